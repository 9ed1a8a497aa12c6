// Adding, editing, cancelling and saving entries on the Journal tab.
#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "controls/mouse_pointer.h"
#include "controls/program_end.h"
#include "controls/richtextbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "formats/stored_text.h"
#include "journal/frm_journal.h"
#include "journal_file/statements.h"
#include "lookup/lookup_tab.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

namespace {

// The state table: which buttons show, which work, and whether the fields do.
enum class State { ViewingNone, Viewing, Adding, Editing };

// Derives the whole expected look of the tab from the state, so a test names only the state it
// expects. A failing QCOMPARE returns from this function alone: the test is marked as failed, but
// its remaining lines still run.
void VerifyState(frmJournal* w, State state)
{
    // Adding and Editing share the unlocked fields and the Cancel button. ViewingNone differs from
    // Viewing only in hiding Edit and Delete, as there is no entry for them to act on.
    const bool busy = state == State::Adding || state == State::Editing;
    QCOMPARE(gEntryBusy, busy);
    QCOMPARE(w->journalTab->txtEntryTitle->isReadOnly(), !busy);
    QCOMPARE(w->journalTab->rtfbDescription->Locked(), !busy);
    // isHidden asks whether the control itself was hidden, so the answer holds even while its tab
    // page or window is not on screen, where isVisible would be false for every control.
    QCOMPARE(w->journalTab->cmdCancel->isHidden(), !busy);
    QCOMPARE(w->journalTab->fraEntryMove->isHidden(), busy);
    // The button that starts the work also saves it: cmdAdd turns into Save while adding, cmdEdit
    // while editing. The tests therefore click the same button twice, once to begin and once to
    // store.
    QCOMPARE(w->journalTab->cmdAdd->text(),
             state == State::Adding ? QStringLiteral("&Save Entry") : QStringLiteral("&New Entry"));
    QCOMPARE(w->journalTab->cmdEdit->text(), state == State::Editing
                                                 ? QStringLiteral("&Save Entry")
                                                 : QStringLiteral("&Edit Entry"));
    // While editing, cmdAdd stays in view but disabled, so a second entry cannot be started over
    // the first. While adding it must stay enabled, since it is then the only way to save.
    QCOMPARE(w->journalTab->cmdAdd->isEnabled(), state != State::Editing);
    QCOMPARE(w->journalTab->cmdEdit->isHidden(),
             state == State::ViewingNone || state == State::Adding);
    QCOMPARE(w->journalTab->cmdDelete->isHidden(),
             state == State::ViewingNone || state == State::Adding);
    QCOMPARE(w->journalTab->cmdDelete->isEnabled(), !busy);
    QCOMPARE(MousePointer(w), vbDefault);
}

// The Lookup list over all the user's entries, newest first, at row position.
void ListAll(frmJournal* w, qint64 user, int position)
{
    // Rows count from 0 with the newest first: for entries of 1, 2 and 3 March, position 1 is 2
    // March. Entries of the same date have no fixed order here, so the callers give each entry its
    // own date.
    w->lookupTab->datLookup->Open(FixedStatement(Query::AllEntries, user) +
                                  QStringLiteral(" ORDER BY EntryDate DESC"));
    // The global has to be set after Open, from the recordset that Open leaves in the control,
    // because the tests read the list's position and current row through it.
    gLookupRS = w->lookupTab->datLookup->Recordset();
    gLookupRS->setAbsolutePosition(position);
}

} // namespace

// Each test builds its own Fixture and signs in afresh, drives the real widgets, then checks three
// places that must agree: the controls, globals such as gCurrentEntryID, and the rows of the Entry
// table. Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows
// for its namesake.
class TestEntryEditing : public QObject {
    Q_OBJECT

private slots:
    void newEntryStartsFromTheDefaults()
    {
        Fixture f;
        const qint64 user = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        // The font choices are kept in the user's own Privacy row and are written before signing
        // in, so they are in place by the time the journal window opens.
        f.Exec(QStringLiteral("UPDATE Privacy SET Font='Liberation Serif', Size=12, "
                              "FontColor='Blue' WHERE PrivacyID=?"),
               {user});
        const qint64 shown =
            f.AddEntry(user, QDate(2002, 3, 1), QStringLiteral("0800"), QStringLiteral("Old"));
        // These values differ from those of a new entry, 9 against a rating of 5 and locked
        // against unlocked, so anything carried over from the shown entry would make the checks
        // below fail.
        f.Exec(
            QStringLiteral("UPDATE Entry SET PRating=9, EntryLock=1, EntryCatID=0 WHERE EntryID=?"),
            {shown});
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        VerifyState(w, State::Viewing);

        w->journalTab->cmdAdd->click();
        VerifyState(w, State::Adding);
        // The expected day is fixed at 15 March 2002 whatever day the test runs, and is shown
        // without leading zeros. The save test below finds the same day stored as 2002-03-15.
        QCOMPARE(w->journalTab->txtEntryDate->text(), QStringLiteral("3/15/2002"));
        QCOMPARE(w->focusWidget(), w->journalTab->txtEntryDate);
        QCOMPARE(w->journalTab->txtEntryTime->text(), QString());
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QString());
        QCOMPARE(w->journalTab->rtfbDescription->Text(), QString());
        QCOMPARE(w->journalTab->sldPhysical->value(), 5);
        QVERIFY(!w->journalTab->chkEntryLock->isChecked());
        QCOMPARE(w->journalTab->dbcboEntryPerson->Text(), QString());
        // Zero means that no stored row belongs to what is in the editor; the id arrives only with
        // the save.
        QCOMPARE(gCurrentEntryID, 0);
        QVERIFY(w->journalTab->ToolbarButton(QStringLiteral("Bold"))->isChecked());
        QCOMPARE(w->journalTab->rtfbDescription->SelBold(), QVariant(true));
        QCOMPARE(w->journalTab->rtfbDescription->SelFontName(),
                 QVariant(QStringLiteral("Liberation Serif")));
        QCOMPARE(w->journalTab->rtfbDescription->SelFontSize(), QVariant(12.0));
        // The colour number holds blue in its high byte and red in its low byte, so 0xFF0000 is
        // pure blue here, not red as it would be in the usual RGB notation.
        QCOMPARE(w->journalTab->rtfbDescription->SelColor(), QVariant(qint64(0xFF0000)));
        QCOMPARE(w->journalTab->cboFontColor->currentText(), QStringLiteral("Blue"));

        // What is typed takes those defaults.
        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(w->journalTab->rtfbDescription, QStringLiteral("Dear diary"));
        // Puts the caret after "De", inside the typed words, so the format read back is that of
        // the characters themselves and not merely the one waiting for the next key.
        w->journalTab->rtfbDescription->setSelStart(2);
        QCOMPARE(w->journalTab->rtfbDescription->SelBold(), QVariant(true));
        QCOMPARE(w->journalTab->rtfbDescription->SelFontName(),
                 QVariant(QStringLiteral("Liberation Serif")));
    }

    void saveShowsTheNewEntryAndRequeriesTheList()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        // The blanks around the title here and around the time below are there to be trimmed: "
        // Spring walk " must be stored as "Spring walk" and " 1405 " as "1405".
        StartEntry(w, QStringLiteral("  Spring walk "), QStringLiteral("We walked."));
        w->journalTab->txtEntryTime->setText(QStringLiteral(" 1405 "));
        w->journalTab->sldPhysical->setValue(8);
        w->journalTab->sldIntellectual->setValue(0);
        w->journalTab->chkEntryLock->setChecked(true);
        w->journalTab->dbcboEntryCat->setText(QStringLiteral("Work"));
        w->journalTab->cmdAdd->click();

        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        VerifyState(w, State::Viewing);
        const qint64 id = f.Scalar(QStringLiteral("SELECT MAX(EntryID) FROM Entry")).toLongLong();
        QCOMPARE(gCurrentEntryID, id);
        // Both sides are compared as text, so it does not matter whether the database hands back a
        // number or a string. ERating is the slider left at its 5, IRating proves that 0 is stored
        // as a real rating and not replaced by the default, and EntryPersonID is 0 because no
        // person was chosen.
        const struct {
            const char* column;
            QVariant value;
        } stored[] = {{"EntryDate", QStringLiteral("2002-03-15")},
                      {"EntryTime", QStringLiteral("1405")},
                      {"EntryTitle", QStringLiteral("Spring walk")},
                      {"EntryLock", 1},
                      {"PrivacyID", d.user},
                      {"PRating", 8},
                      {"ERating", 5},
                      {"IRating", 0},
                      {"EntryCatID", d.work},
                      {"EntryPersonID", 0}};
        for (const auto& s : stored)
            QCOMPARE(EntryColumn(f, id, QString::fromLatin1(s.column)).toString(),
                     s.value.toString());
        // The description is stored as RTF, so it is loaded into a second control and only its
        // plain text is compared; the exact markup is not part of what this test fixes.
        RichTextBox back;
        back.setTextRTF(EntryColumn(f, id, QStringLiteral("EntryDescription")).toString());
        QCOMPARE(back.Text(), QStringLiteral("We walked."));

        // The list was re-queried: its first row is the new entry.
        QCOMPARE(gLookupRS->RecordCount(), 1);
        QCOMPARE(gLookupRS->AbsolutePosition(), 0);
        QCOMPARE(gLookupRS->Fields(QStringLiteral("EntryID")).Value().toLongLong(), id);
    }

    void editKeepsTheListPositionAndTheOffListCategory()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        for (int day = 1; day <= 3; ++day)
            f.AddEntry(d.user, QDate(2002, 3, day), QString(), QStringLiteral("Day %1").arg(day),
                       d.mum, d.school);
        // The list reads Day 3, Day 2, Day 1, so position 1 is Day 2. A middle row is used because
        // a requery that fell back to the first row would then be noticed.
        ListAll(w, d.user, 1);
        // ShowEntry displays the entry named by gCurrentEntryID, so the id must be set first.
        gCurrentEntryID = gLookupRS->Fields(QStringLiteral("EntryID")).Value().toLongLong();
        const qint64 edited = gCurrentEntryID;
        w->journalTab->ShowEntry();
        QCOMPARE(w->journalTab->dbcboEntryCat->Text(), QStringLiteral("School"));

        w->journalTab->cmdEdit->click();
        VerifyState(w, State::Editing);
        QCOMPARE(w->focusWidget(), w->journalTab->rtfbDescription);
        w->journalTab->txtEntryTitle->setText(QStringLiteral("Day two, changed"));
        w->journalTab->cmdEdit->click();

        QVERIFY(f.boxes.shown.isEmpty()); // the inactive category stands unasked
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Changes to Entry Saved to Journal."));
        VerifyState(w, State::Viewing);
        QCOMPARE(gCurrentEntryID, edited);
        QCOMPARE(EntryColumn(f, edited, QStringLiteral("EntryTitle")).toString(),
                 QStringLiteral("Day two, changed"));
        // The typed change touched the title alone, so both ids must come back unchanged, even for
        // a category that is no longer offered in the list.
        QCOMPARE(EntryColumn(f, edited, QStringLiteral("EntryCatID")).toLongLong(), d.school);
        QCOMPARE(EntryColumn(f, edited, QStringLiteral("EntryPersonID")).toLongLong(), d.mum);
        // Still three rows, so the save updated the entry instead of inserting a copy.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Entry")).toInt(), 3);
        QCOMPARE(gLookupRS->AbsolutePosition(), 1);
    }

    void emptiedPersonIsStoredAsNone()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        // The entry begins with a person, so the 0 found later can only come from the emptied box
        // being written. The category is checked too, to show that clearing one picker leaves the
        // other alone.
        gCurrentEntryID =
            f.AddEntry(d.user, QDate(2002, 3, 1), QString(), QStringLiteral("t"), d.oldPal, d.work);
        d.w->journalTab->ShowEntry();
        d.w->journalTab->cmdEdit->click();
        d.w->journalTab->dbcboEntryPerson->setText(QString());
        d.w->journalTab->cmdEdit->click();
        QCOMPARE(EntryColumn(f, gCurrentEntryID, QStringLiteral("EntryPersonID")).toLongLong(), 0);
        QCOMPARE(EntryColumn(f, gCurrentEntryID, QStringLiteral("EntryCatID")).toLongLong(),
                 d.work);
    }

    void savingAfterVisitingLookupShowsTheLookupEntry()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        const qint64 older =
            f.AddEntry(d.user, QDate(2002, 3, 1), QString(), QStringLiteral("Older"));
        f.AddEntry(d.user, QDate(2002, 3, 2), QString(), QStringLiteral("Newer"));
        StartEntry(w, QStringLiteral("Fresh"), QStringLiteral("text"));
        // The list reads Newer, Older, so position 1 selects Older, which is neither the entry
        // being written nor the first row.
        ListAll(w, d.user, 1);
        // The answer is queued before the tabs are switched, because the box comes up during the
        // switch itself.
        f.boxes.Answer(QStringLiteral("Cannot Display Lookup Entry"), vbOK);
        w->sstabMain->setCurrentIndex(1);
        w->sstabMain->setCurrentIndex(0);
        // The request to show the Lookup entry is held back, not dropped, while an entry is being
        // written.
        QVERIFY(gLookupEntryPending);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Fresh"));

        w->journalTab->cmdAdd->click();
        QVERIFY(!gLookupEntryPending);
        // The save stores Fresh first and then carries out the waiting request, so the current id
        // is that of Older and not of the row just added.
        QCOMPARE(gCurrentEntryID, older);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Older"));
        // A count of exactly 1 shows that Fresh was saved although it is no longer on screen, and
        // that it was not saved twice.
        QCOMPARE(f.Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry"))
                     .count(QStringLiteral("Fresh")),
                 1);
    }

    // Neither Delete Myself nor the window's Activate (as on the return from
    // another window) puts another entry in place of the one being written.
    void entryBeingWrittenStaysInPlace_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("deleteMyself");
        QTest::newRow("adding, Delete Myself") << false << true;
        QTest::newRow("editing, Delete Myself") << true << true;
        QTest::newRow("adding, Activate") << false << false;
        QTest::newRow("editing, Activate") << true << false;
    }
    void entryBeingWrittenStaysInPlace()
    {
        QFETCH(bool, editing);
        QFETCH(bool, deleteMyself);
        // Serves as a marker: whichever entry contains these words is the one that received the
        // typing.
        const QString typed = QStringLiteral(" and words typed meanwhile");
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        const qint64 older =
            f.AddEntry(d.user, QDate(2002, 3, 1), QString(), QStringLiteral("Older"));
        const qint64 last =
            f.AddEntry(d.user, QDate(2002, 3, 2), QString(), QStringLiteral("Last"));
        // Real key and mouse events follow, and QApplication::focusWidget() is null unless a
        // window of the program is active.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (editing) {
            gCurrentEntryID = older;
            w->journalTab->ShowEntry();
            QTest::mouseClick(w->journalTab->cmdEdit, Qt::LeftButton);
        } else {
            // A new entry starts with the focus in the date box, so it is moved to the description
            // before typing. Editing puts the focus there by itself.
            QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton);
            w->journalTab->txtEntryTitle->setText(QStringLiteral("Fresh"));
            w->journalTab->rtfbDescription->setFocus();
        }
        QTest::keyClicks(QApplication::focusWidget(), typed);
        const QString title = w->journalTab->txtEntryTitle->text();

        if (deleteMyself) {
            // The beep counter is compared with its value beforehand, so beeps from earlier steps
            // do not matter. The refusal is a single beep and a status text, without a message box
            // or the user window.
            const int beeps = BeepCount();
            w->sstabMain->setCurrentIndex(frmJournal::TabSettings);
            QTest::mouseClick(w->settingsTab->cmdDeleteUser, Qt::LeftButton);
            QVERIFY(f.boxes.shown.isEmpty());
            QVERIFY(!UserWindow());
            QCOMPARE(BeepCount(), beeps + 1);
            QCOMPARE(w->lblStatus->text(),
                     QStringLiteral("You MUST finish Adding or Editing this Entry."));
            w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        } else {
            ShowForm(kJournalForm);
        }
        VerifyState(w, editing ? State::Editing : State::Adding);
        QCOMPARE(gCurrentEntryID, editing ? older : 0);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), title);
        QVERIFY(w->journalTab->rtfbDescription->Text().contains(typed));

        QTest::mouseClick(editing ? w->journalTab->cmdEdit : w->journalTab->cmdAdd, Qt::LeftButton);
        VerifyState(w, State::Viewing);
        // Two entries existed at the start: an edit leaves 2, an addition makes 3.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Entry")).toInt(), editing ? 2 : 3);
        QVERIFY(ReaderText(EntryColumn(f, editing ? older : gCurrentEntryID,
                                       QStringLiteral("EntryDescription"))
                               .toString())
                    .contains(typed));
        // The other entry is checked as well, since text written to the wrong row would still
        // leave the count right.
        QVERIFY(!ReaderText(EntryColumn(f, last, QStringLiteral("EntryDescription")).toString())
                     .contains(typed));
        QCOMPARE(EntryColumn(f, last, QStringLiteral("EntryTitle")),
                 QVariant(QStringLiteral("Last")));
    }

    void cancelWhileAdding()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        StartEntry(w, QStringLiteral("Half written"), QStringLiteral("some"));

        // Answers No first, which must leave the entry and its title as they were, then Yes. Each
        // reply is matched to its box by the caption, so it is queued anew for the second click.
        f.boxes.Answer(QStringLiteral("Cancel Addition of Journal Entry?"), vbNo);
        w->journalTab->cmdCancel->click();
        QCOMPARE(f.boxes.shown.last().text,
                 QStringLiteral("Are you sure you want to Cancel this Journal Entry?"));
        QCOMPARE(f.boxes.shown.last().defaultButton(), int(vbYes));
        VerifyState(w, State::Adding);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Half written"));

        f.boxes.Answer(QStringLiteral("Cancel Addition of Journal Entry?"), vbYes);
        w->journalTab->cmdCancel->click();
        // The table is empty, so there is no earlier entry to return to and the tab ends in
        // ViewingNone.
        VerifyState(w, State::ViewingNone);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QString());
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Addition to Journal Cancelled."));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Entry")).toInt(), 0);
    }

    void cancelWhileEditingRestoresTheStoredEntry()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        gCurrentEntryID = f.AddEntry(d.user, QDate(2002, 3, 1), QStringLiteral("0900"),
                                     QStringLiteral("Kept"), d.mum, d.school);
        // Ratings away from the middle value of 5 show that the sliders were read back from the
        // row and not merely reset.
        f.Exec(QStringLiteral("UPDATE Entry SET PRating=2, ERating=9 WHERE EntryID=?"),
               {gCurrentEntryID});
        w->journalTab->ShowEntry();
        w->journalTab->cmdEdit->click();
        w->journalTab->txtEntryTitle->setText(QStringLiteral("Changed"));
        w->journalTab->dbcboEntryPerson->setText(QStringLiteral("Somebody"));
        w->journalTab->dbcboEntryCat->setText(QStringLiteral("Work"));
        w->journalTab->sldPhysical->setValue(10);
        w->journalTab->sldEmotional->setValue(0);

        // Unlike an addition, a cancelled edit asks nothing, because the stored row is still there
        // to be shown again.
        w->journalTab->cmdCancel->click();
        QVERIFY(f.boxes.shown.isEmpty());
        VerifyState(w, State::Viewing);
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Changes to Entry Cancelled."));
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Kept"));
        QCOMPARE(w->journalTab->dbcboEntryPerson->Text(), QStringLiteral("Mum"));
        QCOMPARE(w->journalTab->dbcboEntryCat->Text(), QStringLiteral("School"));
        // The category is held both in the picker and in this global, so the restore has to reach
        // both.
        QCOMPARE(gEntryCatID, d.school);
        QCOMPARE(w->journalTab->sldPhysical->value(), 2);
        QCOMPARE(w->journalTab->sldEmotional->value(), 9);
    }

    // A fault of the database while writing keeps the entry in the editor.
    void failedSaveKeepsTheEntry_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("adding") << false;
        QTest::newRow("editing") << true;
    }
    void failedSaveKeepsTheEntry()
    {
        QFETCH(bool, editing);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        // Stays 0 while adding, which is also what gCurrentEntryID must still be after the failed
        // save.
        qint64 shown = 0;
        if (editing) {
            shown = gCurrentEntryID =
                f.AddEntry(d.user, QDate(2002, 3, 1), QString(), QStringLiteral("Before"));
            w->journalTab->ShowEntry();
            w->journalTab->cmdEdit->click();
            w->journalTab->txtEntryTitle->setText(QStringLiteral("Precious words"));
        } else {
            StartEntry(w, QStringLiteral("Precious words"), QStringLiteral("Do not lose me"));
        }
        // RAISE(ABORT) makes SQLite refuse the statement with this message and undo its changes.
        // The trigger is set on UPDATE for an edit and on INSERT for an addition, so it hits the
        // one statement that the save depends on.
        f.Exec(QStringLiteral("CREATE TRIGGER full BEFORE %1 ON Entry BEGIN SELECT RAISE(ABORT, "
                              "'disk full'); END")
                   .arg(editing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT")));
        QPushButton* save = editing ? w->journalTab->cmdEdit : w->journalTab->cmdAdd;
        save->click();

        QVERIFY(!ProgramEnded());
        QVERIFY(w->lblStatus->text().startsWith(QStringLiteral("The Entry was NOT Saved: ")));
        QVERIFY(w->lblStatus->text().contains(QStringLiteral("disk full")));
        VerifyState(w, editing ? State::Editing : State::Adding);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Precious words"));
        QCOMPARE(gCurrentEntryID, shown);

        // With the fault gone, the same button must work again without retyping. The count of 1
        // below shows that the failed attempt left no row behind.
        f.Exec(QStringLiteral("DROP TRIGGER full"));
        save->click();
        VerifyState(w, State::Viewing);
        QCOMPARE(f.Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry"))
                     .count(QStringLiteral("Precious words")),
                 1);
    }

    void screenshotWhileAdding()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        StartEntry(w, QStringLiteral("A formatted day"), QString());
        w->journalTab->txtEntryTime->setText(QStringLiteral("0930"));
        w->journalTab->dbcboEntryPerson->setText(QStringLiteral("Mum"));
        // RTF gives font sizes in half points, so \fs28 is 14 points and \fs20 is 10. The colour
        // table opens with an empty default entry, which makes \cf1 blue and \cf2 red.
        w->journalTab->rtfbDescription->setTextRTF(
            QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}{\\f1 Liberation Serif;}}"
                           "{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
                           "\\qc\\f0\\fs28\\b A good morning\\b0\\par\\ql\\f1\\fs20 We walked by "
                           "the \\i river\\i0 and "
                           "saw \\cf1 blue\\cf0  and \\cf2 red\\cf0  boats.\\par \\ul "
                           "Underlined\\ulnone  end.\\par }"));
        w->journalTab->rtfbDescription->setFocus();
        // With the caret at the start, the toolbar reflects the heading, hence the 14 expected in
        // the size list.
        w->journalTab->rtfbDescription->setSelStart(0);
        QCOMPARE(w->journalTab->cboFontSize->currentText(), QStringLiteral("14"));
        VerifyState(w, State::Adding);
        SaveShot(w, QStringLiteral("journal_adding"));
    }
};

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestEntryEditing)
#include "test_entry_editing.moc"
