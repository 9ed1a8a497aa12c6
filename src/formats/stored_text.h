#pragma once
#include <QString>
#include <QStringView>

class QTextCursor;

// Inserts an entry's stored text (RTF, or plain text) at the cursor, which
// ends up after it.
void InsertStoredText(QStringView stored, QTextCursor& cursor);

// The text a reader sees in an entry's stored text, as the rich-text box
// gives it: paragraphs ended by CR LF.
QString ReaderText(QStringView stored);
