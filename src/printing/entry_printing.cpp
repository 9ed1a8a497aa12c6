#include "printing/printing.h"

#include "controls/beep.h"
#include "controls/mouse_pointer.h"
#include "controls/msgbox.h"
#include "controls/richtextbox.h"
#include "controls/twips.h"
#include "engine/data_control.h"
#include "journal_file/statements.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "printing/entry_page.h"
#include "printing/print_run.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEntryJob = u"Daybrook Entry"_s;

// Hidden boxes of the window for one print: rtfbTemp holds the document
// being printed, rtfbBuild is where a page's footer becomes rich text.
struct PrintBoxes {
    explicit PrintBoxes(QWidget* window)
        : rtfbTemp(std::make_unique<RichTextBox>(window)),
          rtfbBuild(std::make_unique<RichTextBox>(window))
    {
        // The header takes the format the document box starts with: a fixed
        // pitch, so its blanks line up as typed.
        rtfbTemp->setObjectName(u"rtfbTemp"_s);
        rtfbTemp->setFont(DesignFont(10, false, u"Courier New"_s));
        rtfbTemp->setBaseFont(u"Courier New"_s, 10);
        rtfbTemp->hide();
        rtfbTemp->setHoldsParagraphsInParts(false);
        rtfbBuild->setObjectName(u"rtfbBuild"_s);
        rtfbBuild->setFont(DesignFont(9.75, true));
        rtfbBuild->setBaseFont(u"Arial"_s, 9.75);
        rtfbBuild->hide();
        rtfbBuild->setHoldsParagraphsInParts(false);
    }
    std::unique_ptr<RichTextBox> rtfbTemp;
    std::unique_ptr<RichTextBox> rtfbBuild;
};

// A column without a value becomes empty text, so the page still has its labels.
QString TextOf(const QVariant& value)
{
    return value.isValid() ? Trim(value.toString()) : QString();
}

// The page of a row of the Lookup list, read without moving the list: the
// row's own columns, and the text from the entry's row, read through `finder`.
EntryPage ListedEntryPage(const Recordset& rows, int row, DataControl* finder)
{
    const auto column = [&](const char* name) {
        return rows.Value(row, rows.FieldIndex(QString::fromLatin1(name)));
    };
    finder->Open(FixedStatement(Query::OneEntry, column("EntryID").toLongLong()));
    const auto entry = finder->Recordset();
    const QString rtf =
        entry->RecordCount() > 0 ? TextOf(entry->Fields(u"EntryDescription"_s).Value()) : QString();
    entry->Close();
    const QVariant date = column("EntryDate");
    return {date.isValid() ? ShortDate(date.toDate()) : QString(),
            TextOf(column("EntryTime")),
            TextOf(column("EntryTitle")),
            rtf,
            TextOf(column("PersonName")),
            TextOf(column("CategoryName"))};
}

} // namespace

void PrintEntry(JournalFrame& frame, QWidget* window, const EntryPage& entry)
{
    frame.ResetIdle();
    HourglassPointer hourglass(window);
    // A blank date means there is no entry to print; this is checked before boxes or a job are
    // made.
    if (Trim(entry.date).isEmpty()) {
        frame.SetStatus(u"Nothing to Print."_s);
        Beep();
        return;
    }
    PrintBoxes boxes(window);
    boxes.rtfbTemp->setTextRTF(QString());
    AppendEntryPage(boxes.rtfbTemp.get(), boxes.rtfbBuild.get(), entry);
    PrintRun run(frame, window, 1);
    run.Step(u"the Entry"_s);
    run.Print(*boxes.rtfbTemp->document(), kEntryJob);
    run.Finish(u"Entry has been sent to the Printer."_s);
}

void PrintListedEntries(JournalFrame& frame, QWidget* window, Recordset* list)
{
    frame.ResetIdle();
    const int count = list ? list->RecordCount() : 0;
    if (count < 1)
        return;
    if (MsgBox(u"Are you Sure you want to Print the Actual Entry Pages for All those listed in "
               u"the Grid (a Total of "_s +
                   QString::number(count) + u")?"_s,
               vbYesNo | vbDefaultButton2, u"Confirm Actual Entry List Printing"_s) == vbNo)
        return;
    if (count > 50 && MsgBox(u"This list contains more than 50 Entries."_s + kCrLf + kCrLf +
                                 u"Is it still OK to Print?"_s,
                             vbYesNo | vbDefaultButton2, u"Long Report Warning"_s) == vbNo)
        return;
    const bool merged =
        count < 2 || MsgBox(u"Do you want the Entries Merged to Save Paper?"_s + kCrLf + kCrLf +
                                u"'NO' for Single Page Per Entry."_s,
                            vbYesNo | vbDefaultButton1, u"Merged the Entries"_s) == vbYes;

    // The list begins at its first row, whose entry the tab change shows;
    // the rows are then read where they are, the list staying there.
    list->MoveFirst();
    frame.ShowTab(JournalFrame::TabJournal);
    // Draws the tab; what the user does meanwhile waits for the handler's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    HourglassPointer hourglass(window);

    PrintBoxes boxes(window);
    RichTextBox* document = boxes.rtfbTemp.get();
    document->setTextRTF(QString());
    DataControl finder(u"datTemp"_s);
    PrintRun run(frame, window, merged ? count + 1 : count);
    // The list's grid stays on the row the user chose: printing reads the
    // rows where they are.
    for (int row = 0; row < count && !run.Failed(); ++row) {
        run.Step(u"Entry %1 of %2"_s.arg(row + 1).arg(count));
        AppendEntryPage(document, boxes.rtfbBuild.get(), ListedEntryPage(*list, row, &finder),
                        true);
        if (merged) {
            AppendSeparator(document);
        } else {
            run.Print(*document->document(), kEntryJob);
            document->setTextRTF(QString());
        }
    }
    if (merged && !run.Failed()) {
        run.Step(u"the Entries"_s);
        run.Print(*document->document(), u"Daybrook Entries"_s);
    }
    run.Finish(u"Entries has been sent to the Printer."_s);
}
