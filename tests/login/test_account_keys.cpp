// An account's key at sign-in: a key someone altered, removed or replaced
// in the file is refused with its reason, never taken for a wrong password
// and never replaced by a new key.
#include "controls/dbcombo.h"
#include "controls/program_end.h"
#include "crypto/sealing.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "journal_file/deletion.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "lookup/lookup_tab.h"
#include "privacy/account_keys.h"
#include "privacy/entry_draft.h"
#include "privacy/personal_words.h"
#include "privacy/row_seals.h"
#include "privacy/sealed_columns.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestAccountKeys : public QObject {
    Q_OBJECT

    // Ann, signed in once so her words are sealed, then logged off.
    static qint64 SealedAnn(Fixture& f)
    {
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        f.AddEntry(ann, QDate(2002, 3, 1), QStringLiteral("1000"), QStringLiteral("Harbour"));
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        if (!journal)
            return 0;
        QTest::mouseClick(journal->cmdLogoff, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ann;
    }

    // Types a password change into Personal Settings and clicks it.
    static void ChangePassword(frmJournal* journal, const QString& old, const QString& fresh)
    {
        journal->settingsTab->txtOldPassword->setText(old);
        journal->settingsTab->txtNewPassword->setText(fresh);
        journal->settingsTab->txtConfirmPassword->setText(fresh);
        journal->settingsTab->cmdPasswordUpdate->click();
    }

    static QVariantList SealedValues(const Fixture& f)
    {
        QVariantList values;
        const auto rows = f.db();
        Statement read(
            *rows, QStringLiteral("SELECT EntryTitle FROM Entry UNION ALL SELECT EntryDescription "
                                  "FROM Entry UNION ALL SELECT PersonName FROM Person WHERE "
                                  "PrivacyID > 1 UNION ALL SELECT Word FROM PersonalWord UNION "
                                  "ALL SELECT DraftEntry FROM Draft"));
        while (read.Step())
            values << read.Blob(0);
        return values;
    }

    static QVariant Contents(const Fixture& f)
    {
        return f.Scalar(QStringLiteral(
            "SELECT (SELECT group_concat(hex(EntryTitle) || hex(EntryDescription)) FROM Entry) || "
            "(SELECT ifnull(group_concat(hex(WrappedKey) || KeyOps || KeyMem), '-') FROM "
            "PrivacyKey) || (SELECT group_concat(ifnull(Password, '-')) FROM Privacy)"));
    }

private slots:
    void refusedWithTheReason_data()
    {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        const QString damaged = QStringLiteral("key in the Journal is damaged");
        const QString missing = QStringLiteral("key is missing or was replaced");
        QTest::newRow("work factor of hours") << "UPDATE PrivacyKey SET KeyOps = 100000"
                                              << "pw" << damaged;
        QTest::newRow("memory of a terabyte") << "UPDATE PrivacyKey SET KeyMem = 1099511627776"
                                              << "pw" << damaged;
        QTest::newRow("no work at all") << "UPDATE PrivacyKey SET KeyOps = 0"
                                        << "pw" << damaged;
        QTest::newRow("salt cut short") << "UPDATE PrivacyKey SET KeySalt = x'0102'"
                                        << "pw" << damaged;
        QTest::newRow("key removed") << "DELETE FROM PrivacyKey"
                                     << "pw" << missing;
        QTest::newRow("key removed, password of another's choosing")
            << "DELETE FROM PrivacyKey; UPDATE Privacy SET Password = 'mine' WHERE PrivacyID > 1"
            << "mine" << missing;
        QTest::newRow("plain password beside the key")
            << "UPDATE Privacy SET Password = 'mine' WHERE PrivacyID > 1"
            << "mine" << missing;
    }
    void refusedWithTheReason()
    {
        QFETCH(QString, tampering);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        Fixture f;
        QVERIFY(SealedAnn(f));
        f.db()->ExecuteScript(tampering);
        const QVariant before = Contents(f);
        // However often it is tried: no count of wrong passwords, no alert.
        for (int attempt = 0; attempt < 3; ++attempt) {
            f.boxes.Answer(QStringLiteral("Sign-in Refused"), vbOK);
            QVERIFY(!f.SignIn(QStringLiteral("Ann"), typed));
            QCOMPARE(LoginWindow()->lblCopyright->text(), QStringLiteral("Sign-in Refused."));
            QCOMPARE(f.boxes.shown.size(), attempt + 1);
            QVERIFY2(f.boxes.shown.last().text.contains(reason),
                     qPrintable(f.boxes.shown.last().text));
            QVERIFY(f.boxes.shown.last().text.contains(QStringLiteral("backup")));
        }
        SaveShot(LoginWindow(), QStringLiteral("login_key_refused"));
        QCOMPARE(gLoginFailures, 0);
        QVERIFY(!ProgramEnded());
        QCOMPARE(SignedInKey(), nullptr);
        QCOMPARE(Contents(f), before);
        QVERIFY(!f.Scalar(QStringLiteral("SELECT SecurityWarn FROM Privacy WHERE PrivacyID > 1"))
                     .isValid());
    }

    // A key wrapped with less work than keys are wrapped now is wrapped
    // again at the next sign-in; the key itself, and so every word, stays.
    void weakKeyIsWrappedAgainAtSignIn()
    {
        Fixture f;
        const qint64 ann = SealedAnn(f);
        QVERIFY(ann);
        const QString work = QStringLiteral("SELECT KeyOps || '/' || KeyMem FROM PrivacyKey");
        const QVariant weak = f.Scalar(work);
        SetKeyDerivationCost(KeyDerivationCost::Moderate);
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        SetKeyDerivationCost(KeyDerivationCost::Minimum);
        QVERIFY(journal);
        QVERIFY(f.Scalar(work) != weak);
        QCOMPARE(
            f.Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry WHERE PrivacyID = ?"),
                     {ann}),
            QVariantList{QStringLiteral("Harbour")});
    }

    // Another running copy changes the accounts while this one's login
    // window is open: sign-in goes by the file as it is then.
    void signInReadsTheAccountAsItIsNow_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("account deleted") << "DELETE FROM PrivacyKey; DELETE FROM Privacy WHERE "
                                            "PrivacyID > 1"
                                         << "pw" << false;
        QTest::newRow("password changed, the old one") << ""
                                                       << "pw" << false;
        QTest::newRow("password changed, the new one") << ""
                                                       << "new" << true;
    }
    void signInReadsTheAccountAsItIsNow()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, typed);
        QFETCH(bool, signsIn);
        Fixture f;
        const qint64 ann = SealedAnn(f);
        QVERIFY(ann);
        QVERIFY(LoginWindow());
        if (elsewhere.isEmpty()) {
            // The file as another copy's password change leaves it.
            f.Unlock(ann, QStringLiteral("pw"));
            WriteTransaction change(*f.db());
            const auto key = RekeyAccount(*f.db(), ann, QStringLiteral("new"));
            change.Commit();
            ForgetSignedInKey();
        }
        f.db()->ExecuteScript(elsewhere);
        QCOMPARE(bool(f.SignIn(QStringLiteral("Ann"), typed)), signsIn);
        if (!signsIn) // the list read again keeps the name typed
            QCOMPARE(LoginWindow()->dbcboUser->Text(), QStringLiteral("Ann"));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM PrivacyKey")).toInt(),
                 elsewhere.isEmpty() ? 1 : 0);
    }

    // A password change seals everything anew under a new key: a copy of the
    // old wrapped key, put back with the old password, opens nothing, and no
    // sealed value of before is left in the file or its log.
    void passwordChangeMakesANewKey()
    {
        Fixture f;
        const qint64 ann = SealedAnn(f);
        QVERIFY(ann);
        // Ann's own row, its name plain.
        f.Unlock(ann, QStringLiteral("pw"));
        const qint64 mum = f.Exec(
            QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES ('Mum', ?)"), {ann});
        SealRow(*f.db(), *SignedInKey(), u"Person", mum);
        ForgetSignedInKey();
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(journal);
        StorePersonalWord(ann, QStringLiteral("quokkaphile"));
        EntryDraft draft;
        draft.title = QStringLiteral("Half written");
        KeepDraft(*f.db(), ann, *SignedInKey(), draft, Fixture::kNow);
        const QVariantList before = SealedValues(f);
        QCOMPARE(before.size(), 5);
        QVariantList oldKey;
        {
            const auto rows = f.db();
            Statement read(*rows, QStringLiteral("SELECT WrappedKey, KeySalt FROM PrivacyKey"));
            QVERIFY(read.Step());
            oldKey << read.Blob(0) << read.Blob(1);
        }
        ChangePassword(journal, QStringLiteral("pw"), QStringLiteral("fresh"));
        QCOMPARE(journal->lblStatus->text(), QStringLiteral("Password Change Accepted.  You will "
                                                            "need to use that Password on the "
                                                            "Next Login."));
        // The old copies are erased once the texts opening after sign-in
        // lets go of the log.
        QTRY_VERIFY(!PurgePending());
        const QVariantList after = SealedValues(f);
        QCOMPARE(after.size(), before.size());
        for (const QVariant& value : before) {
            QVERIFY(!after.contains(value));
            QVERIFY(!f.FilesContain(value.toByteArray()));
        }
        // The Lookup list, read before the change, still opens in this session.
        const auto list = journal->lookupTab->datLookup->Recordset();
        QCOMPARE(list->Value(0, list->FieldIndex(QStringLiteral("EntryTitle"))),
                 QVariant(QStringLiteral("Harbour")));
        // Still read as before in this session, and searched.
        QCOMPARE(f.Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry")),
                 QVariantList{QStringLiteral("Harbour")});

        QTest::mouseClick(journal->cmdLogoff, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.Exec(QStringLiteral("UPDATE PrivacyKey SET WrappedKey = ?, KeySalt = ?"), oldKey);
        f.Unlock(ann, QStringLiteral("pw"));
        QCOMPARE(f.Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry")),
                 QVariantList{UnopenedText()});
        QCOMPARE(
            f.Opened(QStringLiteral("SELECT PersonName FROM Person WHERE PrivacyID = ?"), {ann}),
            QVariantList{UnopenedText()});
        QVERIFY(!ClaimDraft(*f.db(), ann, *SignedInKey()));
    }

    // A change that fails part-way changes nothing: the old password and key
    // go on working, and the status line says so.
    void failedPasswordChangeKeepsTheOldPassword()
    {
        Fixture f;
        const qint64 ann = SealedAnn(f);
        QVERIFY(ann);
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(journal);
        const QVariantList before = SealedValues(f);
        f.Exec(QStringLiteral("CREATE TRIGGER Failing BEFORE UPDATE ON Entry BEGIN SELECT "
                              "RAISE(ABORT, 'disk trouble'); END"));
        ChangePassword(journal, QStringLiteral("pw"), QStringLiteral("fresh"));
        QVERIFY2(journal->lblStatus->text().contains(QStringLiteral("disk trouble")) &&
                     journal->lblStatus->text().contains(
                         QStringLiteral("Your old Password still opens your Journal.")),
                 qPrintable(journal->lblStatus->text()));
        QCOMPARE(SealedValues(f), before);
        QCOMPARE(f.Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry")),
                 QVariantList{QStringLiteral("Harbour")});
        QTest::mouseClick(journal->cmdLogoff, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.SignIn(QStringLiteral("Ann"), QStringLiteral("fresh")));
        QVERIFY(f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw")));
        QCOMPARE(f.Opened(QStringLiteral("SELECT EntryTitle, EntryID FROM Entry")),
                 QVariantList{QStringLiteral("Harbour")});
    }

    // An entry whose title does not open (moved there from another entry)
    // is shown with the notice but cannot be edited, so Save never writes
    // the notice over the sealed bytes.
    void unopenedEntryIsNotEdited()
    {
        Fixture f;
        const qint64 ann = SealedAnn(f);
        QVERIFY(ann);
        const qint64 harbour = f.Scalar(QStringLiteral("SELECT EntryID FROM Entry")).toLongLong();
        const qint64 moved =
            f.AddEntry(ann, QDate(2002, 3, 10), QStringLiteral("1200"), QStringLiteral("Later"));
        // Both written outside Daybrook, and told so.
        for (int told = 0; told < 2; ++told)
            f.boxes.Answer(QStringLiteral("Changed Outside Daybrook"), vbOK);
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(journal);
        WaitForRowCheck();
        QTest::mouseClick(journal->cmdLogoff, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.Exec(QStringLiteral("UPDATE Entry SET EntryTitle = (SELECT EntryTitle FROM Entry WHERE "
                              "EntryID = ?) WHERE EntryID = ?"),
               {harbour, moved});
        const QVariant sealed =
            f.Scalar(QStringLiteral("SELECT EntryTitle FROM Entry WHERE EntryID = ?"), {moved});
        journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(journal);
        WaitForRowCheck();
        QCOMPARE(f.boxes.Titles().count(QStringLiteral("Changed Outside Daybrook")), 2);
        QCOMPARE(journal->journalTab->txtEntryTitle->text(), UnopenedText());
        QTest::mouseClick(journal->journalTab->cmdEdit, Qt::LeftButton);
        QVERIFY(journal->lblStatus->text().startsWith(
            QStringLiteral("This Entry cannot be Edited: its words do not open")));
        SaveShot(journal, QStringLiteral("journal_entry_unopened"));
        QVERIFY(journal->journalTab->cmdCancel->isHidden());
        QVERIFY(journal->journalTab->txtEntryTitle->isReadOnly());
        QCOMPARE(
            f.Scalar(QStringLiteral("SELECT EntryTitle FROM Entry WHERE EntryID = ?"), {moved}),
            sealed);
    }

    // Another running copy changes the password while this one is signed
    // in: the confirmation window checks the password the file holds now.
    void confirmationChecksThePasswordAsItIsNow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the old password") << "pw" << false;
        QTest::newRow("the new password") << "new" << true;
    }
    void confirmationChecksThePasswordAsItIsNow()
    {
        QFETCH(QString, typed);
        QFETCH(bool, deleted);
        Fixture f;
        const qint64 ann = SealedAnn(f);
        QVERIFY(ann);
        f.Exec(QStringLiteral("UPDATE Entry SET EntryLock = 1"));
        f.boxes.Answer(QStringLiteral("Changed Outside Daybrook"), vbOK);
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(journal);
        WaitForRowCheck(); // the protection set outside Daybrook is told
        {
            WriteTransaction change(*f.db());
            const auto key = RekeyAccount(*f.db(), ann, QStringLiteral("new"));
            change.Commit();
        }
        QTest::mouseClick(journal->journalTab->cmdDelete, Qt::LeftButton);
        QVERIFY(UserWindow());
        TypeAndEnter(UserWindow()->txtPswd, typed);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM Entry")).toInt(), deleted ? 0 : 1);
    }
};

QTEST_MAIN(TestAccountKeys)
#include "test_account_keys.moc"
