/*
 * Builds the export's rich-text documents and turns them into the chosen format.
 * BeginExportDocument must come first, as it empties the document and sets its font and title; the
 * Append functions then add at the end, each through NewParagraph. ExportText reads the finished
 * document without changing it. One document can thus serve for several files in turn.
 */
#include "export/export_document.h"

#include "formats/stored_text.h"
#include "formats/text_formats.h"
#include "platform/dates.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::Literals::StringLiterals;

namespace {

QTextCursor AtEnd(QTextDocument& document)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

// A new paragraph at the end, free of what the one before it was (a list
// item, a heading, an entry's own colours); the first one fills the
// document's empty first paragraph.
QTextCursor NewParagraph(QTextDocument& document, const QTextBlockFormat& format = {})
{
    QTextCursor cursor = AtEnd(document);
    // A document always has one paragraph. Inserting a block here would leave an empty line above
    // the heading, so the existing one is given the format instead.
    if (document.isEmpty()) {
        cursor.setBlockFormat(format);
        cursor.setBlockCharFormat({});
        cursor.setCharFormat({});
    } else {
        // The empty character format keeps bold or link formatting of the paragraph before from
        // running on into this one.
        cursor.insertBlock(format, {});
    }
    return cursor;
}

void AppendHeading(QTextDocument& document, int level, const QString& text)
{
    QTextBlockFormat heading;
    heading.setHeadingLevel(level);
    NewParagraph(document, heading).insertText(text);
}

} // namespace

QString ExtensionOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Markdown:
        return u"md"_s;
    case ExportFormat::Html:
        return u"html"_s;
    case ExportFormat::Text:
        return u"txt"_s;
    }
    return {};
}

void BeginExportDocument(QTextDocument& document, const QString& title)
{
    document.clear();
    // Nothing here is undone; keeping the steps would cost time and memory.
    document.setUndoRedoEnabled(false);
    // Text that names no font is shown as the program shows it.
    QFont base(u"Arial"_s);
    // Set after clear and before any text, so the heading is laid out with it too.
    base.setPointSizeF(10);
    document.setDefaultFont(base);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    AppendHeading(document, 1, title);
}

void AppendEntry(QTextDocument& document, const ExportedEntry& entry)
{
    AppendHeading(document, 2, entry.title);

    QTextCursor fields = NewParagraph(document);
    QTextCharFormat label;
    label.setFontWeight(QFont::Bold);
    const QString none = u"None"_s;
    // A valid date reads as "Monday, 2024-01-01", the weekday in front of the ISO form.
    const QString date = entry.date.isValid() ? FormatDateTime(entry.date, u"dddd") + u", "_s +
                                                    entry.date.toString(Qt::ISODate)
                                              : none;
    const std::pair<QString, QString> lines[] = {
        {u"Date"_s, date},
        {u"Time"_s, entry.time},
        {u"Person/Group"_s, entry.person.isEmpty() ? none : entry.person},
        {u"Category"_s, entry.category.isEmpty() ? none : entry.category},
        {u"Ratings"_s, u"Physical %1, Emotional %2, Intellectual %3"_s.arg(entry.physical)
                           .arg(entry.emotional)
                           .arg(entry.intellectual)},
        {u"Protected from Deletion"_s, entry.isProtected ? u"Yes"_s : u"No"_s},
    };
    for (const auto& [name, value] : lines) {
        // Only the first field stands at the start of the block. The line separator keeps all of
        // them in one paragraph, each on its own line.
        if (!fields.atBlockStart())
            fields.insertText(QString(QChar::LineSeparator), {});
        fields.insertText(name + u':', label);
        // The value gets an empty format of its own; without it, it would take on the label's
        // bold.
        fields.insertText(u' ' + value, {});
    }

    // The stored text starts in a fresh paragraph, so its own formatting cannot reach back into
    // the fields.
    QTextCursor text = NewParagraph(document);
    InsertStoredText(entry.text, text);

    QTextBlockFormat rule;
    // The line is a property of an otherwise empty paragraph, drawn across the full width. The
    // next paragraph brings its own format and so does not repeat it.
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    NewParagraph(document, rule);
}

void AppendIndexItem(QTextDocument& document, const QString& link, const QString& file,
                     const QString& rest)
{
    QTextCursor cursor = NewParagraph(document);
    const QTextBlock previous = cursor.block().previous();
    // An item joins the list of the paragraph just before it, and starts a new list when there is
    // none. Items appended one after another so form a single list, while a plain paragraph
    // between them would split it.
    if (QTextList* list = previous.textList())
        list->add(cursor.block());
    else
        cursor.createList(QTextListFormat::ListDisc);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref(file);
    cursor.insertText(link, anchor);
    // The empty format ends the link, so the rest is plain text.
    cursor.insertText(rest, {});
}

void AppendParagraph(QTextDocument& document, const QString& text)
{
    NewParagraph(document).insertText(text);
}

QString ExportText(const QTextDocument& document, ExportFormat format)
{
    switch (format) {
    case ExportFormat::Markdown:
        return MarkdownText(document);
    case ExportFormat::Html: {
        // Qt gives a list item with formatting of its own two style
        // attributes; a page may have only one.
        static const QRegularExpression twoStyles(uR"re((<li style="[^"]*)" style=")re"_s);
        // Dropping the quote and the second attribute name joins the two values: "color:red;" and
        // "margin:0;" become "color:red;margin:0;".
        return document.toHtml().replace(twoStyles, u"\\1"_s);
    }
    case ExportFormat::Text:
        return PlainText(document);
    }
    return {};
}
