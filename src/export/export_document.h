#pragma once
#include <QDate>
#include <QString>

class QTextDocument;

// The documents an export writes: one per year of entries and an index,
// each made as a rich-text document and then written in the chosen format.

enum class ExportFormat { Markdown, Html, Text };

// The file name ending of each format: "md", "html", "txt".
QString ExtensionOf(ExportFormat format);

// One entry as the export shows it.
struct ExportedEntry {
    QDate date; // invalid when the entry has none
    QString time;
    QString title;
    QString text; // as stored: RTF, or plain text
    QString person;
    QString category;
    int physical = 5;
    int emotional = 5;
    int intellectual = 5;
    bool isProtected = false;
};

// Empties the document and heads it with title (also the HTML page's title).
void BeginExportDocument(QTextDocument& document, const QString& title);

// Appends the entry: its title as a heading, a paragraph of its date, time,
// person or group ("None" for none), category, ratings and protection, its
// text with its formatting, and a dividing line.
void AppendEntry(QTextDocument& document, const ExportedEntry& entry);

// Appends an item of the index's list: link (the file it names) and what
// follows it.
void AppendIndexItem(QTextDocument& document, const QString& link, const QString& file,
                     const QString& rest);

// Appends a plain paragraph.
void AppendParagraph(QTextDocument& document, const QString& text);

// The document as the format writes it.
QString ExportText(const QTextDocument& document, ExportFormat format);
