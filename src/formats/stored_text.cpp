/*
 * Handles stored text in either form, with IsRtf choosing between the RTF functions and plain
 * insertion.
 */
#include "formats/stored_text.h"

#include "formats/rich_text.h"
#include "formats/rtf_reader.h"

#include <QTextCursor>
#include <QTextDocument>

void InsertStoredText(QStringView stored, QTextCursor& cursor)
{
    if (IsRtf(stored))
        InsertRtf(stored, cursor);
    else
        cursor.insertText(WithParagraphBreaks(stored.toString()));
}

QString ReaderText(QStringView stored)
{
    if (IsRtf(stored))
        return WithLineBreaks(RtfText(stored), u"\r\n");
    // Plain text goes through a scratch document, so it gets the same paragraph breaks as when
    // inserted.
    QTextDocument document;
    QTextCursor cursor(&document);
    InsertStoredText(stored, cursor);
    return WithLineBreaks(document.toRawText(), u"\r\n");
}
