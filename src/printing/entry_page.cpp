/*
 * Builds printable entries at the end of a rich text box. A page goes in as three insertions, each
 * after the caret is moved to the end: the header as text, the entry's own rich text, then a
 * footer composed in the scratch box and carried over as rich text.
 */
#include "printing/entry_page.h"

#include "controls/msgbox.h"
#include "controls/richtextbox.h"
#include "platform/clock.h"
#include "platform/dates.h"

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

void CaretToEnd(RichTextBox* box) { box->setSelStart(INT_MAX); }

// The header is in Courier New 10 so its blanks line up, whatever was
// written before it (a separator's bold Arial).
void HeaderFormat(RichTextBox* box)
{
    box->setSelColor(0);
    box->setSelFontName(u"Courier New"_s);
    box->setSelFontSize(10);
    box->setSelBold(false);
    box->setSelItalic(false);
    box->setSelUnderline(false);
}

} // namespace

void AppendEntryPage(RichTextBox* document, RichTextBox* scratch, const EntryPage& page,
                     bool leadingBreak)
{
    // Setting a selection's format or text acts where the caret stands, so it must reach the end
    // first.
    CaretToEnd(document);
    HeaderFormat(document);
    document->setSelText((leadingBreak ? kCrLf : QString()) + u"Date: "_s + page.date +
                         u"     Time: "_s + page.time + QString(7, u' ') + u"Title: "_s +
                         page.title + kCrLf + kCrLf);
    CaretToEnd(document);
    document->setSelRTF(page.rtf);

    // The clock is read once, so the footer's date and time belong together even at midnight.
    const QDateTime printed = Now();
    // The scratch box serves many entries in turn; without emptying it, the previous footer would
    // be printed again.
    scratch->setTextRTF(QString());
    scratch->setSelText(kCrLf + kCrLf + u"Person: "_s + page.person + u"     Category: "_s +
                        page.category + kCrLf + u"Printed: "_s +
                        FormatDateTime(printed, u"mm/dd/yy") + u"  "_s +
                        FormatDateTime(printed, u"hh:mm AMPM") + kCrLf);
    CaretToEnd(document);
    document->setSelRTF(scratch->TextRTF());
}

void AppendSeparator(RichTextBox* document)
{
    CaretToEnd(document);
    document->setSelColor(0);
    document->setSelFontName(u"Arial"_s);
    document->setSelFontSize(10);
    document->setSelText(kCrLf + QString(80, u'=') + kCrLf);
}
