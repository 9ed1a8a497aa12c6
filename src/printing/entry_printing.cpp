#include "journal/frm_journal.h"

#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/mouse_pointer.h"
#include "controls/msgbox.h"
#include "controls/richtextbox.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "printing/entry_page.h"
#include "printing/print_run.h"
#include "store/data_control.h"
#include "store/main_module.h"
#include "store/statements.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEntryJob = u"Daybrook Entry"_s;

QString TextOf(const QVariant& value)
{
    return value.isValid() ? Trim(value.toString()) : QString();
}

// The page of the Lookup list's current row: the row's own columns, and the
// text from the entry's row, read through `finder`.
EntryPage ListedEntryPage(Recordset& row, DataControl* finder)
{
    const auto column = [&](const char* name) {
        return row.Fields(QString::fromLatin1(name)).Value();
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

// Prints what the tab shows, also an entry being added or edited.
void frmJournal::cmdPrint_Click()
{
    ResetIdle();
    HourglassPointer hourglass(this);
    if (Trim(txtEntryDate->text()).isEmpty()) {
        lblStatus->setText(u"Nothing to Print."_s);
        Beep();
        return;
    }
    rtfbTemp->setTextRTF(QString());
    AppendEntryPage(rtfbTemp, rtfbBuild,
                    {txtEntryDate->text(), txtEntryTime->text(), txtEntryTitle->text(),
                     rtfbDescription->TextRTF(), dbcboEntryPerson->Text(), dbcboEntryCat->Text()});
    PrintRun run(this, 1);
    run.Step(u"the Entry"_s);
    run.Print(*rtfbTemp->document(), kEntryJob);
    run.Finish(u"Entry has been sent to the Printer."_s);
}

void frmJournal::cmdPrintListed_Click()
{
    ResetIdle();
    const int count = gLookupRS ? gLookupRS->RecordCount() : 0;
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

    gLookupRS->MoveLast();
    gLookupRS->MoveFirst();
    sstabMain->setCurrentIndex(TabJournal);
    // Draws the tab; what the user does meanwhile waits for the handler's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    HourglassPointer hourglass(this);

    rtfbTemp->setTextRTF(QString());
    PrintRun run(this, merged ? count + 1 : count);
    for (int row = 1; !gLookupRS->Eof() && !run.Failed(); ++row) {
        run.Step(u"Entry %1 of %2"_s.arg(row).arg(count));
        AppendEntryPage(rtfbTemp, rtfbBuild, ListedEntryPage(*gLookupRS, datTemp), true);
        if (merged) {
            AppendSeparator(rtfbTemp);
        } else {
            run.Print(*rtfbTemp->document(), kEntryJob);
            rtfbTemp->setTextRTF(QString());
        }
        gLookupRS->MoveNext();
    }
    gLookupRS->MoveFirst();
    if (merged) {
        run.Step(u"the Entries"_s);
        run.Print(*rtfbTemp->document(), u"Daybrook Entries"_s);
    }
    run.Finish(u"Entries has been sent to the Printer."_s);
}
