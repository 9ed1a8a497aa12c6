// Deleting the shown entry, ordinary or protected by the password.
#include "controls/beep.h"
#include "controls/msgbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "journal/frm_journal.h"
#include "journal_file/statements.h"
#include "login/frm_user.h"
#include "lookup/lookup_tab.h"
#include "privacy/account_keys.h"
#include "privacy/row_seals.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {

// Clicks the journal tab's delete button over a Fixture database and then checks the rows left,
// the status line and the globals gCurrentEntryID and gLookupRS. An ordinary entry is confirmed in
// a message box, whose answer is queued with f.boxes.Answer before the click. An entry with
// EntryLock set opens the password window instead, and the deletion waits for what is typed there.
// Cases that need neighbours start from ShowMiddleOfThree, so that a deletion reaching too far
// shows up as a missing row.
const QString kQuestion = QStringLiteral("Deletion Confirmation");

// Ann's entries First, Middle (shown) and Last, listed on the Lookup tab
// newest first with Middle current, and an entry of Bob's.
struct ThreeEntries {
    qint64 first = 0, middle = 0, last = 0, bobs = 0;
};

ThreeEntries ShowMiddleOfThree(Fixture& f, const EntryDesk& d)
{
    ThreeEntries e;
    e.first =
        f.AddEntry(d.user, QDate(2002, 3, 1), QStringLiteral("0800"), QStringLiteral("First"));
    e.middle =
        f.AddEntry(d.user, QDate(2002, 3, 5), QStringLiteral("0800"), QStringLiteral("Middle"));
    e.last = f.AddEntry(d.user, QDate(2002, 3, 10), QStringLiteral("0800"), QStringLiteral("Last"));
    // Bob's entry has the same date and time as Middle, so a deletion that picked its row by date
    // instead of by EntryID would take both.
    const qint64 bob = f.AddReturningUser(QStringLiteral("Bob"), QStringLiteral("pw"));
    e.bobs = f.AddEntry(bob, QDate(2002, 3, 5), QStringLiteral("0800"), QStringLiteral("Bob's"));
    // Descending dates put Last (10 March) at position 0, Middle (5 March) at 1 and First (1
    // March) at 2. The position set below depends on this order.
    d.w->lookupTab->datLookup->Open(FixedStatement(Query::AllEntries, d.user) +
                                    QStringLiteral(" ORDER BY EntryDate DESC"));
    gLookupRS = d.w->lookupTab->datLookup->Recordset();
    gLookupRS->setAbsolutePosition(1);
    // Must name the same row as position 1 of the list, and must be set before ShowEntry, which is
    // given no id of its own.
    gCurrentEntryID = e.middle;
    d.w->journalTab->ShowEntry();
    return e;
}

bool EntryExists(const Fixture& f, qint64 entry)
{
    return f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE EntryID=?"), {entry})
               .toInt() == 1;
}

// The lock is written by plain SQL, so the row is sealed after the update, as it then stands.
// SignedInKey() is dereferenced, so a user must be signed in before this is called.
void Protect(const Fixture& f, qint64 entry)
{
    f.Exec(QStringLiteral("UPDATE Entry SET EntryLock=1 WHERE EntryID=?"), {entry});
    SealRow(*f.db(), *SignedInKey(), u"Entry", entry); // as Ann's own
}

} // namespace

class TestDeleteEntry : public QObject {
    Q_OBJECT

private slots:
    void nothingToDelete()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        QVERIFY(d.w->journalTab->txtEntryDate->text().isEmpty());
        // The check below is on the difference, so beeps made while the desk was opened do not
        // count.
        const int beeps = BeepCount();
        d.w->journalTab->cmdDelete->click();
        QCOMPARE(d.w->lblStatus->text(), QStringLiteral("Nothing to Delete."));
        QCOMPARE(BeepCount(), beeps + 1);
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(!UserWindow());
    }

    void ordinaryEntry_data()
    {
        QTest::addColumn<int>("answer");
        // The cast gives the value the column's declared type, int, which Qt Test expects of each
        // row.
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }
    void ordinaryEntry()
    {
        QFETCH(int, answer);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        const ThreeEntries e = ShowMiddleOfThree(f, d);
        // A marker. Answering No must replace it with the cancel message, while after Yes it must
        // still stand, which proves that a confirmed ordinary deletion leaves the status line
        // alone.
        d.w->lblStatus->setText(QStringLiteral("Said before"));
        f.boxes.Answer(kQuestion, answer);
        d.w->journalTab->cmdDelete->click();

        QCOMPARE(f.boxes.Titles(), QStringList{kQuestion});
        const MsgBoxCall& box = f.boxes.shown.first();
        QCOMPARE(box.text, QStringLiteral("Are you sure you want to DELETE this Journal Entry?"));
        // Masked, because buttons can carry other flags beside the Yes/No pair.
        QCOMPARE(box.buttons & vbYesNo, int(vbYesNo));
        QCOMPARE(box.defaultButton(), int(vbYes));
        QVERIFY(!UserWindow());
        QVERIFY(EntryExists(f, e.first) && EntryExists(f, e.last) && EntryExists(f, e.bobs));
        if (answer == vbNo) {
            QCOMPARE(d.w->lblStatus->text(),
                     QStringLiteral("Deletion of Journal Entry Cancelled."));
            QVERIFY(EntryExists(f, e.middle));
            QCOMPARE(d.w->journalTab->txtEntryTitle->text(), QStringLiteral("Middle"));
            return;
        }
        QVERIFY(!EntryExists(f, e.middle));
        QCOMPARE(d.w->lblStatus->text(), QStringLiteral("Said before"));
        // The re-read Lookup list, at its first row, is what the tab shows.
        QCOMPARE(gLookupRS->RecordCount(), 2);
        // Without Middle the newest-first list is Last, First, so its first row is Last and the
        // older neighbour does not take over.
        QCOMPARE(gCurrentEntryID, e.last);
        QCOMPARE(d.w->journalTab->txtEntryTitle->text(), QStringLiteral("Last"));
        QVERIFY(!d.w->journalTab->cmdDelete->isHidden() && !d.w->journalTab->cmdEdit->isHidden());
    }

    void onlyEntryOfTheList()
    {
        Fixture f;
        // The entry is stored before the sign-in, so the sign-in itself must list and show it;
        // nothing here sets gLookupRS or gCurrentEntryID by hand.
        const qint64 user = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        const qint64 only =
            f.AddEntry(user, QDate(2002, 3, 14), QStringLiteral("0800"), QStringLiteral("Only"));
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Only"));
        f.boxes.Answer(kQuestion, vbYes);
        w->journalTab->cmdDelete->click();

        QVERIFY(!EntryExists(f, only));
        QCOMPARE(gLookupRS->RecordCount(), 0);
        // Zero stands for no current entry once the list has run empty.
        QCOMPARE(gCurrentEntryID, 0);
        for (QLineEdit* box : {w->journalTab->txtEntryDate, w->journalTab->txtEntryTime,
                               w->journalTab->txtEntryTitle})
            QVERIFY(box->text().isEmpty());
        // With no entry left both buttons go; ordinaryEntry checks the opposite, that they stay
        // while another entry can be shown.
        QVERIFY(w->journalTab->cmdEdit->isHidden());
        QVERIFY(w->journalTab->cmdDelete->isHidden());
    }

    // The password window asks instead of the question; the entry goes only
    // with the right password, and the outcome stays on the status line
    // through the journal window's Activate.
    void protectedEntry_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right") << QStringLiteral("pw") << true
                               << QStringLiteral("Deletion Completed.") << QStringLiteral("Last");
        // Differs from the right password in letter case alone, so a comparison that ignored case
        // would delete the entry.
        QTest::newRow("wrong") << QStringLiteral("pW") << false
                               << QStringLiteral("Deletion Cancelled.") << QStringLiteral("Middle");
        QTest::newRow("empty") << QString() << false << QStringLiteral("Deletion Cancelled.")
                               << QStringLiteral("Middle");
    }
    void protectedEntry()
    {
        QFETCH(QString, password);
        QFETCH(bool, deleted);
        QFETCH(QString, status);
        QFETCH(QString, shown);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        const ThreeEntries e = ShowMiddleOfThree(f, d);
        Protect(f, e.middle);
        // Shown a second time because the lock was written to the row behind the tab's back; the
        // check box confirms that the tab has read it.
        d.w->journalTab->ShowEntry();
        QVERIFY(d.w->journalTab->chkEntryLock->isChecked());
        d.w->journalTab->cmdDelete->click();

        // click() has returned while the password window is still open, so the rest of the
        // deletion happens later, when Enter is given there. Until then the row and the current id
        // must stay as they were.
        frmUser* u = UserWindow();
        QVERIFY(u && u->isVisible() && u->isEnabled());
        QVERIFY(!d.w->isEnabled());
        // A window of its own that stays above the journal window.
        QVERIFY(u->isWindow());
        QCOMPARE(u->parentWidget(), d.w);
        QCOMPARE(u->windowHandle()->transientParent(), d.w->windowHandle());
        QCOMPARE(gConfirmMode, QStringLiteral("frmJournal"));
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(EntryExists(f, e.middle));
        QCOMPARE(gCurrentEntryID, e.middle);

        TypeAndEnter(u->txtPswd, password);
        QVERIFY(!UserWindow());
        QVERIFY(d.w->isEnabled() && d.w->isVisible());
        QCOMPARE(EntryExists(f, e.middle), !deleted);
        QVERIFY(EntryExists(f, e.first) && EntryExists(f, e.last) && EntryExists(f, e.bobs));
        // Checked for each password, the right one included: a confirmation left standing would
        // outlast the deletion it was given for.
        QCOMPARE(gDeleteConfirmed, false);
        QCOMPARE(d.w->lblStatus->text(), status);
        // Activate ran; after a deletion the tab shows the last entry, else
        // the entry it showed, which the next Delete Entry aims at.
        QCOMPARE(d.w->lookupTab->datLookup->Caption(), QStringLiteral("1 Match"));
        QCOMPARE(d.w->journalTab->txtEntryTitle->text(), shown);
        if (deleted)
            return;
        QCOMPARE(gCurrentEntryID, e.middle);
        // A second try after a refusal. The right password must now remove Middle and not Last,
        // which is the first row of the list.
        QTest::mouseClick(d.w->journalTab->cmdDelete, Qt::LeftButton);
        QVERIFY(UserWindow());
        TypeAndEnter(UserWindow()->txtPswd, QStringLiteral("pw"));
        QVERIFY(!EntryExists(f, e.middle));
        QVERIFY(EntryExists(f, e.last));
    }

    void protectedWhileEditingAndSaved()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        const ThreeEntries e = ShowMiddleOfThree(f, d);
        // The same button opens and saves the edit: this click starts it, and the second one below
        // stores the lock.
        d.w->journalTab->cmdEdit->click();
        d.w->journalTab->chkEntryLock->setChecked(true);
        d.w->journalTab->cmdEdit->click();
        QCOMPARE(d.w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT EntryLock FROM Entry WHERE EntryID=?"), {e.middle})
                     .toInt(),
                 1);

        // The entry is not shown again by hand here, so the deletion must go by the lock that was
        // saved a moment ago.
        d.w->journalTab->cmdDelete->click();
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(UserWindow());
        TypeAndEnter(UserWindow()->txtPswd, QStringLiteral("not it"));
        QVERIFY(EntryExists(f, e.middle));
        QCOMPARE(d.w->lblStatus->text(), QStringLiteral("Deletion Cancelled."));
    }

    // Nothing of the deleted entry stays readable in the file, its log or a
    // search index once the journal window is closed.
    void deletedTextIsGone_data()
    {
        QTest::addColumn<bool>("protect");
        QTest::newRow("ordinary") << false;
        QTest::newRow("protected") << true;
    }
    void deletedTextIsGone()
    {
        QFETCH(bool, protect);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        // The entry is made through the tab, as a user would make it, so that its text is stored
        // the way the program stores it.
        StartEntry(d.w, QStringLiteral("About zymurgquixote"),
                   QStringLiteral("A day of zymurgquixote and more."));
        d.w->journalTab->chkEntryLock->setChecked(protect);
        d.w->journalTab->cmdAdd->click();
        QCOMPARE(d.w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        // The words lie sealed in the file; those sealed bytes must go too.
        const QByteArray sealed = QByteArray::fromHex(
            f.Scalar(QStringLiteral("SELECT hex(EntryDescription) FROM Entry")).toByteArray());
        // The bytes must be found before the deletion, or the last check would pass with nothing
        // to look for. The length bound keeps a short value from matching by chance.
        QVERIFY(sealed.size() > 40 && f.FilesContain(sealed));

        if (protect) {
            d.w->journalTab->cmdDelete->click();
            TypeAndEnter(UserWindow()->txtPswd, QStringLiteral("pw"));
        } else {
            f.boxes.Answer(kQuestion, vbYes);
            d.w->journalTab->cmdDelete->click();
        }
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Entry")).toInt(), 0);
        // Deleting a row can leave its bytes behind in a database file, so an empty table proves
        // too little. The files are searched only after logging off.
        d.w->cmdLogoff->click();
        QVERIFY(!JournalWindow() || !JournalWindow()->isVisible());
        QVERIFY(!f.FilesContain(sealed));
    }
};

// The .moc include has to follow in this .cpp because the Q_OBJECT class is declared here and not
// in a header.
QTEST_MAIN(TestDeleteEntry)
#include "test_delete_entry.moc"
