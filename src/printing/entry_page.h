#pragma once
#include <QString>

class RichTextBox;

// What a printed entry page shows: date, time and title texts, the entry's
// rich text (RTF), person and category names.
struct EntryPage {
    QString date;
    QString time;
    QString title;
    QString rtf;
    QString person;
    QString category;
};

// Appends the page at the end of `document`: the header as plain text in the
// format in force there (after one more line break when leadingBreak), the
// entry's own rich text, and the footer made rich text in `scratch`, whose
// font it always has. The caret ends at the end, nothing selected.
void AppendEntryPage(RichTextBox* document, RichTextBox* scratch, const EntryPage& page,
                     bool leadingBreak = false);

// The line of 80 "=" that divides merged entries, in black Arial 10 pt.
void AppendSeparator(RichTextBox* document);
