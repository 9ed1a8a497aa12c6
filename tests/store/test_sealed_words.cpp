// A person's words are readable only with their password: nowhere in the
// journal file or its log, under no other account's key, not where a sealed
// value was moved; a changed password keeps them, the old one opens nothing;
// a journal from before is sealed at each account's next sign-in, all or
// nothing.
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "settings/settings_tab.h"
#include "store/account_keys.h"
#include "store/deletion.h"
#include "store/engine_error.h"
#include "store/main_module.h"
#include "store/recordset.h"
#include "store/sealed_columns.h"
#include "store/sqlite_db.h"
#include "support/fixture.h"
#include "support/search_listing.h"
#include "support/sqlite3_tool.h"

#include <QLineEdit>
#include <QPushButton>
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
