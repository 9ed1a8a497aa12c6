// What another tool writes into a person's rows is told, not taken as
// theirs: at sign-in one message counts the rows written, changed or removed
// outside Daybrook, a shown entry of them is named in the status line until
// it is saved, and a draft Daybrook did not write is never offered. Rows of
// a journal from before, or of an account that has not signed in since, are
// taken as they are.
#include "controls/dbgrid.h"
#include "crypto/sealing.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "people/people_tab.h"
#include "privacy/account_keys.h"
#include "privacy/entry_draft.h"
#include "privacy/row_seals.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"
#include "support/sqlite3_tool.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

Q_DECLARE_METATYPE(RowsChangedOutside)

namespace {

const QString kTold = QStringLiteral("Changed Outside Daybrook");
const QString kUnsaved = QStringLiteral("Unsaved Entry");

// Ann signed in with two entries typed into the window, then logged off.
struct Written {
    EntryDesk d;
    qint64 first = 0, second = 0;
};
Written WriteAndLeave(Fixture& f)
{
    Written w;
    w.d = OpenDesk(f);
    w.first = AddTypedEntry(w.d.w, QStringLiteral("First day"), QStringLiteral("Words of mine"));
    w.second = AddTypedEntry(w.d.w, QStringLiteral("Second day"), QStringLiteral("More of mine"));
    w.d.w->cmdLogoff->click();
    return w;
}

// Ann signs in again, and the check of her rows is waited for.
frmJournal* SignInAnn(Fixture& f)
{
    frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
    WaitForRowCheck();
    return w;
}

// %1 Ann, %2 her first entry, %3 Mum, %4 Old pal, %5 category Work.
QString Filled(const QString& sql, const Written& w)
{
    QString filled = sql;
    const qint64 ids[] = {w.d.user, w.first, w.d.mum, w.d.oldPal, w.d.work};
    for (int n = 0; n < 5; ++n)
        filled.replace(u'%' + QString::number(n + 1), QString::number(ids[n]));
    return filled;
}

bool SameCounts(const RowsChangedOutside& a, const RowsChangedOutside& b)
{
    return a.added == b.added && a.changed == b.changed && a.removed == b.removed;
}

QByteArray Described(const RowsChangedOutside& r)
{
    return QByteArray::number(r.added) + " new, " + QByteArray::number(r.changed) + " changed, " +
           QByteArray::number(r.removed) + " removed";
}

bool ShowsMark(frmJournal* w)
{
    return w->lblStatus->text() == ChangedOutsideText(QStringLiteral("Entry"));
}

const QString kAtBottom = QStringLiteral("Already at Bottom.");

// Lists every entry (a search of titles and texts for nothing) and shows
// each from the top, Down after Down: the entries whose status line names
// them as changed outside.
QList<qint64> MarkedWhenShown(frmJournal* w)
{
    w->lookupTab->optTitleDescr->click();
    w->lookupTab->txtLookFor->clear();
    w->lookupTab->cmdFilter->click();
    w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
    QList<qint64> marked;
    w->journalTab->cmdTop->click();
    while (w->lblStatus->text() != kAtBottom) {
        if (ShowsMark(w))
            marked << gCurrentEntryID;
        w->journalTab->cmdDown->click();
    }
    return marked;
}

void ShowEntryOfList(frmJournal* w, qint64 entry)
{
    w->journalTab->cmdTop->click();
    while (gCurrentEntryID != entry && w->lblStatus->text() != kAtBottom)
        w->journalTab->cmdDown->click();
}

} // namespace

class TestRowSeals : public QObject {
    Q_OBJECT

private slots:
    void changesOutsideAreToldAtSignIn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<RowsChangedOutside>("told");
        // The entry named when shown; "unopened": its title does not open.
        QTest::addColumn<QString>("marked");
        const auto row = [](const char* name, const char* sql, RowsChangedOutside told,
                            const char* marked = "") {
            QTest::newRow(name) << QString::fromLatin1(sql) << told << QString::fromLatin1(marked);
        };
        row("date", "UPDATE Entry SET EntryDate = '2001-01-01' WHERE EntryID = %2", {0, 1, 0},
            "first");
        row("time", "UPDATE Entry SET EntryTime = '0300' WHERE EntryID = %2", {0, 1, 0}, "first");
        row("rating", "UPDATE Entry SET PRating = 9 WHERE EntryID = %2", {0, 1, 0}, "first");
        row("protection", "UPDATE Entry SET EntryLock = 1 WHERE EntryID = %2", {0, 1, 0}, "first");
        row("person link", "UPDATE Entry SET EntryPersonID = %3 WHERE EntryID = %2", {0, 1, 0},
            "first");
        row("category link", "UPDATE Entry SET EntryCatID = %5 WHERE EntryID = %2", {0, 1, 0},
            "first");
        row("plain title", "UPDATE Entry SET EntryTitle = 'Forged words' WHERE EntryID = %2",
            {0, 1, 0}, "first");
        row("title of the other entry",
            "UPDATE Entry SET EntryTitle = (SELECT EntryTitle FROM Entry WHERE EntryID <> %2 AND "
            "PrivacyID = %1) WHERE EntryID = %2",
            {0, 1, 0}, "unopened");
        row("new plain entry",
            "INSERT INTO Entry(PrivacyID, EntryDate, EntryTitle, EntryDescription, EntryLock) "
            "VALUES (%1, '2002-03-15', 'Planted', 'Planted text', 0)",
            {1, 0, 0}, "planted");
        row("names swapped",
            "CREATE TEMP TABLE Was AS SELECT PersonID, PersonName FROM Person WHERE PersonID IN "
            "(%3, %4); UPDATE Person SET PersonName = (SELECT PersonName FROM Was WHERE "
            "Was.PersonID <> Person.PersonID) WHERE PersonID IN (%3, %4)",
            {0, 2, 0});
        row("inactive flag", "UPDATE Person SET Inactive = 0 WHERE PersonID = %4", {0, 1, 0});
        row("entry removed", "DELETE FROM Entry WHERE EntryID = %2", {0, 0, 1});
        row("category taken away", "UPDATE Category SET PrivacyID = %1 + 100 WHERE CategoryID = %5",
            {0, 0, 1});
        row("own word planted", "INSERT INTO PersonalWord(PrivacyID, Word) VALUES (%1, 'zqx')",
            {1, 0, 0});
        row("count removed too",
            "DELETE FROM RowSealed; UPDATE Entry SET PRating = 9 WHERE EntryID = %2", {0, 1, 0},
            "first");
        row("nothing", "SELECT 1", {0, 0, 0});
    }
    void changesOutsideAreToldAtSignIn()
    {
        QFETCH(QString, sql);
        QFETCH(RowsChangedOutside, told);
        QFETCH(QString, marked);
        Fixture f;
        const Written w = WriteAndLeave(f);
        // The rows Ann had before her first sign-in were taken as hers.
        QCOMPARE(f.boxes.Titles(), QStringList());
        QCOMPARE(Sqlite3(f.journalPath(), Filled(sql, w) + u';').err, QString());

        if (told.Total() > 0)
            f.boxes.Answer(kTold, vbOK);
        frmJournal* j = SignInAnn(f);
        QVERIFY(j);
        QVERIFY2(SameCounts(RowsFoundChangedOutside(), told),
                 Described(RowsFoundChangedOutside()).constData());
        QCOMPARE(f.boxes.Titles(), told.Total() > 0 ? QStringList{kTold} : QStringList());
        if (told.Total() > 0)
            QCOMPARE(f.boxes.shown.first().text, RowsChangedOutsideMessage(told));

        // The entry shown at sign-in, and each entry shown from the list:
        // the changed one is named.
        const qint64 newest =
            f.Scalar(QStringLiteral("SELECT max(EntryID) FROM Entry")).toLongLong();
        const qint64 markedEntry = marked == u"first" || marked == u"unopened" ? w.first
                                   : marked == u"planted"                      ? newest
                                                                               : 0;
        QCOMPARE(j->lblStatus->text().endsWith(ChangedOutsideText(QStringLiteral("Entry"))),
                 markedEntry != 0 && gCurrentEntryID == markedEntry);
        SaveShot(j, QStringLiteral("entry_changed_outside_") +
                        QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        QCOMPARE(MarkedWhenShown(j), markedEntry ? QList<qint64>{markedEntry} : QList<qint64>());
        if (!markedEntry || marked == u"unopened") // an entry that does not open is not edited
            return;
        // Saved, it is Ann's own again, and her next sign-in is quiet.
        ShowEntryOfList(j, markedEntry);
        j->journalTab->cmdEdit->click();
        j->journalTab->txtEntryTitle->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" kept"));
        j->journalTab->cmdEdit->click();
        QCOMPARE(j->lblStatus->text(), QStringLiteral("Changes to Entry Saved to Journal."));
        QCOMPARE(MarkedWhenShown(j), QList<qint64>());
        j->cmdLogoff->click();
        f.boxes.shown.clear();
        QVERIFY(SignInAnn(f));
        QCOMPARE(f.boxes.Titles(), QStringList());
    }

    // A person made active by another tool is named while the People tab's
    // grid stands on it, until it is saved there.
    void changedPersonIsNamedInItsGrid()
    {
        Fixture f;
        const Written w = WriteAndLeave(f);
        f.Exec(QStringLiteral("UPDATE Person SET Inactive = 0 WHERE PersonID = ?"), {w.d.oldPal});
        f.boxes.Answer(kTold, vbOK);
        frmJournal* j = SignInAnn(f);
        QVERIFY(j);
        j->activateWindow(); // typing and leaving a row go by the keyboard focus
        QVERIFY(QTest::qWaitForWindowActive(j));
        const QString named = ChangedOutsideText(QStringLiteral("Person/Group"));
        j->sstabMain->setCurrentIndex(frmJournal::TabPeople);
        DBGrid* grid = j->peopleTab->dbgrdPerson;
        grid->setFocus();
        QVERIFY(j->lblStatus->text() != named); // Mum
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(j->lblStatus->text(), named); // Old pal
        SaveShot(j, QStringLiteral("person_changed_outside"));
        for (int column = 0; column < grid->model()->columnCount(); ++column) // name, note
            QCOMPARE(grid->isColumnHidden(column), column != 1 && column != 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" from school"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(grid->model()->index(grid->currentIndex().row(), 1).data().toString(),
                 QStringLiteral("Old pal from school"));
        QVERIFY(j->lblStatus->text() != named);
    }

    // A removed row is told once; a quiet journal stays quiet.
    // The message comes over the journal window when the check is done, as
    // the window's thread goes on with its events.
    void removalIsToldOnce()
    {
        Fixture f;
        const Written w = WriteAndLeave(f);
        f.Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID = ?"), {w.first});
        f.boxes.Answer(kTold, vbOK);
        frmJournal* j = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(j && j->isVisible());
        while (f.boxes.shown.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCOMPARE(f.boxes.Titles(), QStringList{kTold});
        QVERIFY(SameCounts(RowsFoundChangedOutside(), {0, 0, 1}));
        j->cmdLogoff->click();
        f.boxes.shown.clear();
        QVERIFY(SignInAnn(f));
        QCOMPARE(f.boxes.Titles(), QStringList());
    }

    // A draft is offered only as Daybrook kept it.
    void draftNotWrittenByDaybrookIsNeverOffered_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("offered");
        QTest::newRow("as kept") << QStringLiteral("SELECT 1") << true;
        QTest::newRow("re-dated") << QStringLiteral("UPDATE Draft SET DraftSaved = "
                                                    "'2002-03-15T09:00:00'")
                                  << false;
        QTest::newRow("plain, naming her entry")
            << QStringLiteral("UPDATE Draft SET DraftEntry = '{\"EntryID\":%2,\"Title\":"
                              "\"Attacker words\"}'")
            << false;
        QTest::newRow("plain, planted")
            << QStringLiteral("DELETE FROM Draft; INSERT INTO Draft(PrivacyID, DraftSaved, "
                              "DraftEntry) VALUES (%1, '2002-03-15T14:00:00', "
                              "'{\"EntryID\":%2,\"Title\":\"Attacker words\"}')")
            << false;
    }
    void draftNotWrittenByDaybrookIsNeverOffered()
    {
        QFETCH(QString, sql);
        QFETCH(bool, offered);
        Fixture f;
        Written w = WriteAndLeave(f);
        f.Unlock(w.d.user, QStringLiteral("pw"));
        EntryDraft draft;
        draft.entryId = w.first;
        draft.title = QStringLiteral("My own half-written words");
        KeepDraft(*f.db(), w.d.user, *SignedInKey(), draft, Fixture::kNow);
        ForgetSignedInKey();
        QCOMPARE(Sqlite3(f.journalPath(), Filled(sql, w) + u';').err, QString());

        f.boxes.Answer(offered ? kUnsaved : kTold, offered ? vbNo : vbOK);
        frmJournal* j = SignInAnn(f);
        QVERIFY(j);
        QCOMPARE(f.boxes.Titles(), QStringList{offered ? kUnsaved : kTold});
        QVERIFY(!j->journalTab->txtEntryTitle->text().contains(QStringLiteral("Attacker")));
    }

    // A new key keeps Ann's own rows hers and the changed ones told.
    void newKeyKeepsWhatWasOwn()
    {
        Fixture f;
        const Written w = WriteAndLeave(f);
        f.Exec(QStringLiteral("UPDATE Entry SET ERating = 1 WHERE EntryID = ?"), {w.first});
        f.Exec(QStringLiteral("UPDATE Person SET Inactive = 0 WHERE PersonID = ?"), {w.d.oldPal});
        f.Unlock(w.d.user, QStringLiteral("pw"));
        const auto newKey = DataKey::Random();
        bool resealed = false;
        {
            WriteTransaction writing(*f.db());
            ResealAccountRows(*f.db(), w.d.user, *SignedInKey(), *newKey,
                              [&resealed] { resealed = true; });
            writing.Commit();
        }
        QVERIFY(resealed);
        struct Row {
            const char16_t* table;
            qint64 id;
            bool own;
        };
        for (const Row& row : {Row{u"Entry", w.first, false}, Row{u"Entry", w.second, true},
                               Row{u"Person", w.d.oldPal, false}, Row{u"Person", w.d.mum, true}})
            QCOMPARE(RowSealHolds(*f.db(), *newKey, row.table, row.id), row.own);
        ForgetSignedInKey();
    }

    // A password change (a new key) keeps Ann's own rows hers and the
    // changed one told.
    void passwordChangeKeepsWhatWasOwn()
    {
        Fixture f;
        const Written w = WriteAndLeave(f);
        f.Exec(QStringLiteral("UPDATE Entry SET ERating = 1 WHERE EntryID = ?"), {w.first});
        f.boxes.Answer(kTold, vbOK);
        frmJournal* j = SignInAnn(f);
        QVERIFY(j);
        j->settingsTab->txtOldPassword->setText(QStringLiteral("pw"));
        j->settingsTab->txtNewPassword->setText(QStringLiteral("fresh"));
        j->settingsTab->txtConfirmPassword->setText(QStringLiteral("fresh"));
        j->settingsTab->cmdPasswordUpdate->click();
        j->cmdLogoff->click();
        f.boxes.shown.clear();
        f.boxes.Answer(kTold, vbOK);
        QVERIFY(f.SignIn(QStringLiteral("Ann"), QStringLiteral("fresh")));
        WaitForRowCheck();
        QVERIFY2(SameCounts(RowsFoundChangedOutside(), {0, 1, 0}),
                 Described(RowsFoundChangedOutside()).constData());
    }

    // A journal of the form before row seals (its tables without them) has
    // its rows taken as they are at each account's next sign-in; from then
    // on a change outside is told.
    // Rows without seals beside a key from before row seals are a journal of
    // that form, taken as they stand; beside a key this program wrapped they
    // are seals removed by another tool, and told.
    void rowsWithoutSeals_data()
    {
        QTest::addColumn<bool>("keyFromBefore");
        QTest::newRow("journal from before") << true;
        QTest::newRow("seals removed beside a key of ours") << false;
    }
    void rowsWithoutSeals()
    {
        QFETCH(bool, keyFromBefore);
        Fixture f;
        const Written w = WriteAndLeave(f);
        Connection::CloseAll();
        QCOMPARE(
            Sqlite3(f.journalPath(), QStringLiteral("ALTER TABLE Entry DROP COLUMN RowSeal; "
                                                    "ALTER TABLE Person DROP COLUMN RowSeal; "
                                                    "ALTER TABLE Category DROP COLUMN RowSeal; "
                                                    "ALTER TABLE Draft DROP COLUMN RowSeal; "
                                                    "ALTER TABLE PersonalWord DROP COLUMN RowSeal; "
                                                    "DROP TABLE RowSealed;"))
                .err,
            QString());

        // The key wrapped at the tests' least strength reads as one from
        // before when the program wraps at a greater one.
        if (keyFromBefore)
            SetKeyDerivationCost(KeyDerivationCost::Moderate);
        else
            f.boxes.Answer(kTold, vbOK);
        frmJournal* j = SignInAnn(f);
        SetKeyDerivationCost(KeyDerivationCost::Minimum);
        QVERIFY(j);
        if (!keyFromBefore) {
            QCOMPARE(f.boxes.Titles(), QStringList{kTold});
            QVERIFY(SameCounts(RowsFoundChangedOutside(), {6, 0, 0}));
            return;
        }
        QCOMPARE(f.boxes.Titles(), QStringList());
        j->cmdLogoff->click();

        f.Exec(QStringLiteral("UPDATE Entry SET ERating = 1 WHERE EntryID = ?"), {w.second});
        f.boxes.Answer(kTold, vbOK);
        QVERIFY(SignInAnn(f));
        QVERIFY(SameCounts(RowsFoundChangedOutside(), {0, 1, 0}));
    }
};

QTEST_MAIN(TestRowSeals)
#include "test_row_seals.moc"
