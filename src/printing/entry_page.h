#pragma once
#include "journal/journal_frame.h"

class RichTextBox;

// Appends the page at the end of `document`: the header as plain text in the
// format in force there (after one more line break when leadingBreak), the
// entry's own rich text, and the footer made rich text in `scratch`, whose
// font it always has. The caret ends at the end, nothing selected.
void AppendEntryPage(RichTextBox* document, RichTextBox* scratch, const EntryPage& page,
                     bool leadingBreak = false);

// The line of 80 "=" that divides merged entries, in black Arial 10 pt.
void AppendSeparator(RichTextBox* document);
