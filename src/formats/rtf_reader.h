#pragma once
#include <QByteArray>
#include <QStringView>

class QTextCursor;
class QTextDocument;

// Reads Rich Text Format as Windows rich-edit controls write it (and the
// common rest of the format) into a QTextDocument. Malformed input never
// fails: what could be read is kept. Linear in the input's length.

// True when `text` is RTF (begins "{\rtf"); anything else is plain text.
bool IsRtf(QStringView text);

// Inserts the document at the cursor, which ends up after it. Characters
// above U+00FF in `rtf` stand for themselves, as in text that was kept as
// Unicode; the others are the bytes of the RTF.
void InsertRtf(QStringView rtf, QTextCursor& cursor);

// The text InsertRtf would insert into an empty document, as the document
// gives it (paragraphs apart by U+2029), read without building one: many
// times quicker.
QString RtfText(QStringView rtf);

// Replaces the whole content of `into`.
void ReadRtf(const QByteArray& rtf, QTextDocument* into);
