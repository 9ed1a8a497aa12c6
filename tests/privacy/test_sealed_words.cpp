// A person's words are readable only with their password: nowhere in the
// journal file or its log, under no other account's key, not where a sealed
// value was moved; a changed password keeps them, the old one opens nothing;
// a journal from before is sealed at each account's next sign-in, all or
// nothing.
#include "controls/dbgrid.h"
#include "crypto/memory_privacy.h"
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "journal_file/deletion.h"
#include "lookup/lookup_tab.h"
#include "privacy/account_keys.h"
#include "privacy/sealed_columns.h"
#include "search/opened_texts.h"
#include "search/word_index.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"
#include "support/memory_scan.h"
#include "support/search_listing.h"
#include "support/sqlite3_tool.h"

#include "controls/msgbox.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

const QString kAnnPassword = QStringLiteral("pw");

// Written as the program writes: a record set, under the signed-in key.
void AddItem(const Fixture& f, const QString& table, qint64 owner, const QString& name,
             const QString& note)
{
    auto rs = Recordset::Open(f.db(), QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table));
    rs->AddNew();
    rs->Fields(table + QStringLiteral("Name")).setValue(name);
    rs->Fields(table + QStringLiteral("Note")).setValue(note);
    rs->Fields(QStringLiteral("PrivacyID")).setValue(owner);
    rs->Update();
}

QList<qint64> Found(const Fixture& f, qint64 owner, const QString& text)
{
    return Ids(SearchListing(f, owner, text));
}

// Ann's entry with a title and a text of words found nowhere else, typed
// into the Journal tab and saved, and a person and a category of her own.
struct Written {
    EntryDesk d;
    qint64 entry = 0;
};
Written WriteWords(Fixture& f)
{
    Written w;
    w.d = OpenDesk(f);
    w.entry = AddTypedEntry(w.d.w, QStringLiteral("Zanzibarite day"),
                            QStringLiteral("Quokkaphile notes"));
    AddItem(f, QStringLiteral("Person"), w.d.user, QStringLiteral("Xylobert Ngata"),
            QStringLiteral("met at school"));
    AddItem(f, QStringLiteral("Category"), w.d.user, QStringLiteral("Garden"),
            QStringLiteral("Vellichorious plans"));
    return w;
}

const QByteArray kUniqueWords[] = {"Zanzibarite", "Quokkaphile", "Xylobert", "Vellichorious"};

QVariant Title(const Fixture& f, qint64 entry)
{
    return f
        .Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry WHERE EntryID=?"), {entry})
        .value(0);
}

} // namespace

class TestSealedWords : public QObject {
    Q_OBJECT

private slots:
    void wordsAreNowhereInTheFileWhileTheProgramShowsThem()
    {
        Fixture f;
        const Written w = WriteWords(f);
        QVERIFY(w.d.w);
        QCOMPARE(w.d.w->journalTab->txtEntryTitle->text(), QStringLiteral("Zanzibarite day"));
        QCOMPARE(Found(f, w.d.user, QStringLiteral("quokkaphile")), QList<qint64>{w.entry});
        QCOMPARE(Found(f, w.d.user, QStringLiteral("zanzibar")), QList<qint64>{w.entry});
        QVERIFY(
            f.Opened(QStringLiteral("SELECT PersonName FROM Person WHERE PrivacyID=?"), {w.d.user})
                .contains(QStringLiteral("Xylobert Ngata")));
        for (const QByteArray& word : kUniqueWords)
            QVERIFY2(!f.FilesContain(word), word.constData());
        // Neither are the names Ann had before she first signed in.
        QVERIFY(!f.FilesContain("Old pal"));
        QCOMPARE(Sqlite3(f.journalPath(), QStringLiteral("PRAGMA integrity_check;")).out,
                 QStringLiteral("ok"));
    }

    void anotherAccountsKeyOpensNothing()
    {
        Fixture f;
        const Written w = WriteWords(f);
        const qint64 bob = f.AddUser(QStringLiteral("Bob"), QStringLiteral("bob"));
        ForgetSignedInKey();
        f.Unlock(bob, QStringLiteral("bob"));
        QCOMPARE(Title(f, w.entry), QVariant(UnopenedText()));
        QVERIFY(
            !f.Opened(QStringLiteral("SELECT PersonName FROM Person WHERE PrivacyID=?"), {w.d.user})
                 .contains(QStringLiteral("Xylobert Ngata")));
        // Nobody signed in: nothing opens either.
        ForgetSignedInKey();
        QCOMPARE(Title(f, w.entry), QVariant(UnopenedText()));
    }

    // Through Personal Settings: the key is wrapped anew, no entry rewritten.
    void changedPasswordOpensEverythingAndTheOldOneNothing()
    {
        Fixture f;
        const Written w = WriteWords(f);
        const QVariant sealedTitle =
            f.Scalar(QStringLiteral("SELECT EntryTitle FROM Entry WHERE EntryID=?"), {w.entry});
        w.d.w->settingsTab->txtOldPassword->setText(kAnnPassword);
        w.d.w->settingsTab->txtNewPassword->setText(QStringLiteral("fresh"));
        w.d.w->settingsTab->txtConfirmPassword->setText(QStringLiteral("fresh"));
        w.d.w->settingsTab->cmdPasswordUpdate->click();
        // Sealed anew under a new key.
        QVERIFY(f.Scalar(QStringLiteral("SELECT EntryTitle FROM Entry WHERE EntryID=?"),
                         {w.entry}) != sealedTitle);
        w.d.w->cmdLogoff->click();
        QCOMPARE(SignedInKey(), nullptr);

        QVERIFY(!UnlockAccount(*f.db(), w.d.user, kAnnPassword));
        QVERIFY(!f.SignIn(QStringLiteral("Ann"), kAnnPassword));
        frmJournal* again = f.SignIn(QStringLiteral("Ann"), QStringLiteral("fresh"));
        QVERIFY(again);
        QCOMPARE(again->journalTab->txtEntryTitle->text(), QStringLiteral("Zanzibarite day"));
        QCOMPARE(Found(f, w.d.user, QStringLiteral("quokkaphile")), QList<qint64>{w.entry});
    }

    // A sealed value copied into another entry, or into another account's
    // row, does not open there: the program says so and goes on.
    void movedValuesDoNotOpen()
    {
        Fixture f;
        const Written w = WriteWords(f);
        const qint64 other = f.AddEntry(w.d.user, QDate(2002, 3, 14), QStringLiteral("0900"),
                                        QStringLiteral("Plain"));
        const qint64 bob = f.AddUser(QStringLiteral("Bob"), QStringLiteral("bob"));
        MakeAccountKey(*f.db(), bob, QStringLiteral("bob"));
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) SELECT PersonName, ? "
                              "FROM Person WHERE PrivacyID = ?"),
               {bob, w.d.user});
        f.Exec(QStringLiteral("UPDATE Entry SET EntryTitle = (SELECT EntryTitle FROM Entry WHERE "
                              "EntryID = ?) WHERE EntryID = ?"),
               {w.entry, other});
        QCOMPARE(Title(f, other), QVariant(UnopenedText()));
        QCOMPARE(Title(f, w.entry), QVariant(QStringLiteral("Zanzibarite day")));
        // Shown in the window as such.
        gLookupEntryPending = false;
        gCurrentEntryID = other;
        w.d.w->journalTab->ShowEntry();
        QCOMPARE(w.d.w->journalTab->txtEntryTitle->text(), UnopenedText());

        ForgetSignedInKey();
        f.Unlock(bob, QStringLiteral("bob"));
        const QVariantList bobs =
            f.Opened(QStringLiteral("SELECT PersonName FROM Person WHERE PrivacyID=?"), {bob});
        QVERIFY(!bobs.isEmpty());
        for (const QVariant& name : bobs)
            QCOMPARE(name, QVariant(UnopenedText()));
    }

    // A journal from before (plain words and a plain search index): Ann's
    // words are sealed at her sign-in, the index is gone and no plain copy
    // stays in the file; Bob, who has not signed in, stays plain until he does.
    void journalFromBeforeIsSealedAtSignIn()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), kAnnPassword);
        const qint64 bob = f.AddReturningUser(QStringLiteral("Bob"), QStringLiteral("bob"));
        f.Exec(QStringLiteral("CREATE VIRTUAL TABLE EntrySearch USING fts5(EntryTitle, "
                              "EntryText, content='Entry', content_rowid='EntryID', "
                              "tokenize='trigram')"));
        f.Exec(QStringLiteral("CREATE TRIGGER EntrySearchAdd AFTER INSERT ON Entry BEGIN INSERT "
                              "INTO EntrySearch(rowid, EntryTitle, EntryText) VALUES "
                              "(new.EntryID, new.EntryTitle, new.EntryText); END"));
        const qint64 entry = f.AddEntry(ann, QDate(2002, 3, 1), QStringLiteral("1000"),
                                        QStringLiteral("Marmalade sky"));
        f.Exec(QStringLiteral("UPDATE Entry SET EntryText = 'Text of Marmalade sky'"));
        f.Exec(QStringLiteral("INSERT INTO EntrySearch(EntrySearch) VALUES ('rebuild')"));
        f.AddEntry(bob, QDate(2002, 3, 1), QStringLiteral("1000"), QStringLiteral("Bobs secret"));
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES ('Auntie Flo', ?)"),
               {ann});
        Connection::CloseAll(); // opening it again drops the index

        QVERIFY(f.SignIn(QStringLiteral("Ann"), kAnnPassword));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE "
                                         "'EntrySearch%'")),
                 QVariant(qlonglong(0)));
        for (const char* word : {"Marmalade", "Auntie Flo"})
            QVERIFY2(!f.FilesContain(word), word);
        QVERIFY(f.FilesContain("Bobs secret"));
        QCOMPARE(JournalWindow()->journalTab->txtEntryTitle->text(),
                 QStringLiteral("Marmalade sky"));
        QCOMPARE(Found(f, ann, QStringLiteral("marmalade")), QList<qint64>{entry});
        QCOMPARE(Sqlite3(f.journalPath(), QStringLiteral("PRAGMA integrity_check;")).out,
                 QStringLiteral("ok"));
    }

    // A fault part-way through the sealing leaves the journal as it was, and
    // the sign-in does not happen.
    void failedSealingLeavesTheJournalAsItWas()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), kAnnPassword);
        QList<qint64> entries;
        for (int i = 0; i < 5; ++i)
            entries << f.AddEntry(ann, QDate(2002, 3, 1 + i), QStringLiteral("1000"),
                                  QStringLiteral("Entry %1").arg(i));
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES ('Mum', ?)"),
               {ann});
        f.Exec(QStringLiteral("CREATE TRIGGER Failing BEFORE UPDATE ON Entry WHEN old.EntryID = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")
                   .arg(entries[3]));
        const auto contents = [&f] {
            return f.Scalar(QStringLiteral(
                "SELECT (SELECT group_concat(EntryID || typeof(EntryTitle) || EntryTitle) FROM "
                "Entry) || (SELECT group_concat(PersonName || typeof(PersonName)) FROM Person) "
                "|| (SELECT count(*) FROM PrivacyKey)"));
        };
        const QVariant before = contents();
        QVERIFY_THROWS_EXCEPTION(EngineError, UnlockAccount(*f.db(), ann, kAnnPassword));
        QCOMPARE(contents(), before);
        QCOMPARE(SignedInKey(), nullptr);

        f.Exec(QStringLiteral("DROP TRIGGER Failing"));
        QVERIFY(UnlockAccount(*f.db(), ann, kAnnPassword));
        QCOMPARE(Title(f, entries[3]), QVariant(QStringLiteral("Entry 3")));
        QVERIFY(!f.FilesContain("Entry 3"));
    }

    // An entry deleted through the window leaves no word in any part of the
    // word index, no trace in EntryTouched, and none of its sealed bytes (nor
    // the index's before the deletion) in the file or its log.
    void deletedEntryLeavesNothingInTheIndex()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        StartEntry(d.w, QStringLiteral("Keeper day"), QStringLiteral("Ordinary notes"));
        d.w->journalTab->cmdAdd->click();
        const qint64 kept = gCurrentEntryID;
        StartEntry(d.w, QStringLiteral("Zanzibarite day"), QStringLiteral("Quokkaphile notes"));
        d.w->journalTab->cmdAdd->click();
        const qint64 doomed = gCurrentEntryID;
        QVERIFY(IndexAccountWords(f.journalPath(), d.user, *SignedInKey()));
        const auto index = [&] {
            return WordIndex::Load(f.db()->handle(), d.user, *SignedInKey());
        };
        QCOMPARE(index()->EntriesWith("quokkaphile"), std::vector<qint64>{doomed});
        QByteArrayList sealed{QByteArray::fromHex(
            f.Scalar(QStringLiteral("SELECT hex(EntryDescription) FROM Entry WHERE EntryID=?"),
                     {doomed})
                .toByteArray())};
        for (const QVariant& part : f.Opened(QStringLiteral("SELECT hex(Words) FROM EntryWords")))
            sealed << QByteArray::fromHex(part.toByteArray());
        for (const QByteArray& bytes : sealed)
            QVERIFY(f.FilesContain(bytes));

        f.boxes.Answer(QStringLiteral("Deletion Confirmation"), vbYes);
        d.w->journalTab->cmdDelete->click();
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM Entry WHERE EntryID=?"), {doomed}),
                 QVariant(qlonglong(0)));
        const auto parts = index()->OpenedParts();
        QVERIFY(parts);
        for (const QByteArray& part : *parts)
            for (const char* word : {"zanzibarite", "quokkaphile"})
                QVERIFY2(!part.contains(word), word);
        QCOMPARE(index()->EntriesWith("ordinary"), std::vector<qint64>{kept});
        QCOMPARE(index()->EntryCount(), 1);
        QCOMPARE(
            f.Scalar(QStringLiteral("SELECT count(*) FROM EntryTouched WHERE EntryID=?"), {doomed}),
            QVariant(qlonglong(0)));
        d.w->cmdLogoff->click();
        for (const QByteArray& bytes : sealed)
            QVERIFY(!f.FilesContain(bytes));
    }

    // A journal whose deletions named the deleted entries in EntryTouched
    // forgets those names at its next opening, and names none from then on.
    void journalFromBeforeForgetsDeletedEntries()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), kAnnPassword);
        f.Exec(QStringLiteral("DROP TRIGGER EntryTouchedGone"));
        f.Exec(QStringLiteral("CREATE TRIGGER EntryTouchedRemove AFTER DELETE ON Entry BEGIN "
                              "INSERT OR REPLACE INTO EntryTouched(EntryID, Stamp, Plain) VALUES "
                              "(old.EntryID, (SELECT IFNULL(MAX(Stamp), 0) + 1 FROM "
                              "EntryTouched), 0); END"));
        const qint64 kept =
            f.AddEntry(ann, QDate(2002, 3, 1), QStringLiteral("0800"), QStringLiteral("Kept"));
        const qint64 gone =
            f.AddEntry(ann, QDate(2002, 3, 2), QStringLiteral("0800"), QStringLiteral("Gone"));
        f.Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID = ?"), {gone});
        const auto named = [&](qint64 entry) {
            return f.Scalar(QStringLiteral("SELECT count(*) FROM EntryTouched WHERE EntryID = ?"),
                            {entry});
        };
        QCOMPARE(named(gone), QVariant(qlonglong(1)));
        Connection::CloseAll();
        QCOMPARE(named(gone), QVariant(qlonglong(0)));
        QCOMPARE(named(kept), QVariant(qlonglong(1)));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_master WHERE "
                                         "type = 'trigger' AND name GLOB 'EntryTouched*'")),
                 QVariant(QStringLiteral("EntryTouchedAdd,EntryTouchedChange,EntryTouchedGone")));
    }

    // After Logoff no word of the person's is left in the program's memory:
    // not in the texts opened for searching, the record sets, the editor or
    // what Qt copied of them. The words reach the journal through the stock
    // sqlite3 tool, so only the program's own reading brings them here; the
    // test says where any still stands.
    void logoffLeavesNoWordInMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer keeps freed blocks as they were");
#endif
        KeepMemoryPrivate();
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), kAnnPassword);
        MemoryScan scan;
        QStringList rows;
        for (int entry = 0; entry < 12; ++entry)
            rows << QStringLiteral("(%1, '2002-03-%2', '0800', %3 || ' day', "
                                   "'{\\rtf1\\ansi ' || %4 || ' notes\\par }', 5, 5, 5, 0)")
                        .arg(ann)
                        .arg(entry + 1, 2, 10, QLatin1Char('0'))
                        .arg(scan.SqlWord(2 * entry), scan.SqlWord(2 * entry + 1));
        f.db()->Checkpoint();
        QCOMPARE(Sqlite3(f.journalPath(),
                         QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, "
                                        "EntryTitle, EntryDescription, PRating, ERating, IRating, "
                                        "EntryLock) VALUES %1;")
                             .arg(rows.join(u", ")))
                     .exitCode,
                 0);

        frmJournal* w = f.SignIn(QStringLiteral("Ann"), kAnnPassword);
        QVERIFY(w);
        w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
        w->lookupTab->optTitleDescr->click();
        w->lookupTab->txtLookFor->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("notes"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(gLookupRS->RecordCount(), 12);
        w->lookupTab->dbgrdLookup->setFocus();
        for (int row = 0; row < 11; ++row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
            w->lookupTab->dbgrdLookup->setFocus();
        }
        QVERIFY(!scan.Found().isEmpty());
        w->cmdLogoff->click();
        QVERIFY(!JournalWindow() || !JournalWindow()->isVisible());
        // As the program's event loop goes on after the handler: the
        // unloaded window is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList found = scan.Found();
        qInfo("Words left in memory after Logoff: %s",
              found.isEmpty() ? "none" : qPrintable(found.join(u"; ")));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u"; ")));
    }

    void deletedAccountLeavesNoKey()
    {
        Fixture f;
        const Written w = WriteWords(f);
        DeleteAccount(*f.db(), w.d.user);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM PrivacyKey")),
                 QVariant(qlonglong(0)));
    }
};

QTEST_MAIN(TestSealedWords)
#include "test_sealed_words.moc"
