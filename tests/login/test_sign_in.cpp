// Signing in: the Enter key in the password box and everything it sets.
#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "controls/printers.h"
#include "controls/program_end.h"
#include "crypto/password.h"
#include "crypto/password_hash.h"
#include "engine/main_module.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Accounts are put into the fixture's journal, then names and passwords are tried through SignIn,
// which gives the journal window on success and null on refusal. After each try the tests check
// the label, the failure count, the account's row in Privacy and the globals that receive the
// user's settings. gLoginFailures carries over from one try to the next, so the order of the tries
// within a test matters. Most accounts come from Returning, so that only boxes a test expects can
// come up.
class TestSignIn : public QObject {
    Q_OBJECT

    // A user past the first login, so no guidance boxes appear.
    static qint64 Returning(const Fixture& f, const QString& name, const QString& password)
    {
        const qint64 id = f.AddUser(name, password);
        // A LastDate is what sets a returning user apart from one at the first login; the date
        // itself does not matter to these tests.
        f.Exec(QStringLiteral("UPDATE Privacy SET LastDate = '2002-03-01' WHERE PrivacyID = ?"),
               {id});
        return id;
    }

private slots:
    void refusalsThatDoNotCount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no user chosen") << "Select User"
                                        << "anything"
                                        << "Please Select User.";
        // The empty message means that the label must keep the text it had before the try.
        QTest::newRow("name in no row") << "Nobody"
                                        << "pw"
                                        << "";
        QTest::newRow("password for New User")
            << "New User"
            << "x"
            << "To Create a New User please Empty Password box and press [Enter].";
    }
    void refusalsThatDoNotCount()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Fixture f;
        Returning(f, QStringLiteral("Ann"), QStringLiteral("pw"));
        frmLogin* login = ShowLoginWindow();
        const QString before = login->lblCopyright->text();
        // With 2 failures already counted, one more would end the program, so a refusal wrongly
        // counted shows up at once.
        gLoginFailures = 2;
        QVERIFY(!f.SignIn(name, password));
        QCOMPARE(login->lblCopyright->text(), message.isEmpty() ? before : message);
        // Choosing New User sets the count back to 0 even when its password is refused; the other
        // two refusals leave it at 2.
        QCOMPARE(gLoginFailures, name == QStringLiteral("New User") ? 0 : 2);
        QVERIFY(!ProgramEnded());
    }

    void threeFailuresEndTheProgramAndMarkTheLastAccount()
    {
        Fixture f;
        const qint64 ann = Returning(f, QStringLiteral("Ann"), QStringLiteral("pw"));
        const qint64 bob = Returning(f, QStringLiteral("Bob"), QStringLiteral("pw"));
        f.boxes.Answer(QStringLiteral("THREE Invalid Password Attempts"), vbOK);
        // Letter case counts in a password: "PW" does not match "pw".
        QVERIFY(!f.SignIn(QStringLiteral("Ann"), QStringLiteral("PW")));
        QCOMPARE(LoginWindow()->lblCopyright->text(), QStringLiteral("Invalid Password"));
        // The name is found whatever its letter case, but the blank before "pw" is not trimmed, so
        // this is the second failure.
        QVERIFY(!f.SignIn(QStringLiteral("ann"), QStringLiteral(" pw")));
        QVERIFY(!ProgramEnded());
        // The count belongs to the program and not to an account: two failures for Ann and this
        // first one for Bob make three.
        QVERIFY(!f.SignIn(QStringLiteral("Bob"), QStringLiteral("wrong")));
        QVERIFY(ProgramEnded());
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(
            f.boxes.shown[0].text,
            QStringLiteral("You have Failed to Login THREE Times...\r\n\r\nQuiting Daybrook!!"));
        QCOMPARE(
            f.Scalar(QStringLiteral("SELECT SecurityWarn FROM Privacy WHERE PrivacyID=?"), {bob}),
            QVariant(QStringLiteral("2002-03-15")));
        // Ann had two of the three failures, yet her SecurityWarn stays Null, which Scalar gives
        // as an invalid QVariant. Only the account of the third try is marked.
        QVERIFY(
            !f.Scalar(QStringLiteral("SELECT SecurityWarn FROM Privacy WHERE PrivacyID=?"), {ann})
                 .isValid());
    }

    void successResetsTheCount()
    {
        Fixture f;
        Returning(f, QStringLiteral("Ann"), QStringLiteral("pw"));
        // Two failures are the most that can come before a success, as the third ends the program.
        QVERIFY(!f.SignIn(QStringLiteral("Ann"), QStringLiteral("x")));
        QVERIFY(!f.SignIn(QStringLiteral("Ann"), QStringLiteral("y")));
        QVERIFY(f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw")));
        QCOMPARE(gLoginFailures, 0);
        QVERIFY(!LoginWindow() || !LoginWindow()->isVisible());
    }

    void plainPasswordIsUpgradedThenMatchesThroughTheKey()
    {
        Fixture f;
        // The row is written directly in SQL, so its Password column holds plain text, with a
        // leading blank that is part of the password.
        const qint64 id = f.Exec(QStringLiteral("INSERT INTO Privacy(User, Password, LastDate) "
                                                "VALUES ('Old', ' Secret', '2002-03-01')"));
        // Leaving out the blank is refused, so plain passwords are compared exactly.
        QVERIFY(!f.SignIn(QStringLiteral("Old"), QStringLiteral("Secret")));
        QVERIFY(f.SignIn(QStringLiteral("Old"), QStringLiteral(" Secret")));
        const QString stored =
            f.Scalar(QStringLiteral("SELECT Password FROM Privacy WHERE PrivacyID=?"), {id})
                .toString();
        QCOMPARE(stored, QString::fromLatin1(kCheckedByKey)); // the key checks it from now on
        QTest::mouseClick(JournalWindow()->cmdLogoff, Qt::LeftButton);
        // Objects handed to deleteLater() go only when their DeferredDelete event is handled.
        // Sending these events here clears them away before the next sign-in.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The column now holds only the marker, so this second sign-in can succeed only through
        // the key made by the first.
        QVERIFY(f.SignIn(QStringLiteral("Old"), QStringLiteral(" Secret")));
    }

    void passwordRule()
    {
        const QString hash = HashSecret(QStringLiteral("pässword"));
        QVERIFY(PasswordMatches(QStringLiteral("pässword"), hash));
        QVERIFY(!PasswordMatches(QStringLiteral("Pässword"), hash));
        QVERIFY(hash != HashSecret(QStringLiteral("pässword"))); // a fresh salt each time
        // The marker typed as a password must not match the marker in the column, or it would open
        // every account that is checked by its key.
        QVERIFY(!PasswordMatches(QString::fromLatin1(kCheckedByKey),
                                 QString::fromLatin1(kCheckedByKey)));
        QVERIFY(PasswordMatches(QString(), QString()));
        // A column with no value matches nothing, not even an empty entry, whereas an empty stored
        // text does match one.
        QVERIFY(!PasswordMatches(QString(), QVariant()));
        // Text that starts like a hash is treated as a hash even when the rest is absent. Compared
        // as plain text, these two equal strings would match.
        QVERIFY(!PasswordMatches(QStringLiteral("$argon2id$"), QStringLiteral("$argon2id$")));
    }

    void settingsAreCopied_data()
    {
        QTest::addColumn<QString>("columns"); // SQL assignments for the user's row
        QTest::addColumn<qint64>("backColor");
        QTest::addColumn<qint64>("ticks");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<bool>("bio");
        QTest::addColumn<QString>("font");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("printer");
        // With every setting Null the defaults apply; 12640511 is 0xC0E0FF, the colour the login
        // window shows before any sign-in.
        QTest::newRow("all Null") << "" << qint64(12640511) << qint64(42) << QDate() << false
                                  << "Arial" << qint64(10) << "Black"
                                  << "Office";
        // Halves are rounded to the even neighbour: LogOffLimit 45.5 gives 46 and Size 12.5 gives
        // 12. Cutting off the fraction would give 45, and rounding halves up would give 13.
        QTest::newRow("all set")
            << "Color=16761024, LogOffLimit=45.5, BDate='1970-06-01', DisplayBio=1, "
               "Printer='Laser', Font='Courier New', Size=12.5, FontColor='Blue'"
            << qint64(16761024) << qint64(46) << QDate(1970, 6, 1) << true << "Courier New"
            << qint64(12) << "Blue"
            << "Laser";
        // DisplayBio has no effect without a BDate, and a printer that is not installed gives way
        // to the default, Office.
        QTest::newRow("bio without a birth date, unknown printer")
            << "DisplayBio=1, Printer='Gone'" << qint64(12640511) << qint64(42) << QDate() << false
            << "Arial" << qint64(10) << "Black"
            << "Office";
    }
    void settingsAreCopied()
    {
        QFETCH(QString, columns);
        QFETCH(qint64, backColor);
        QFETCH(qint64, ticks);
        QFETCH(QDate, birth);
        QFETCH(bool, bio);
        QFETCH(QString, font);
        QFETCH(qint64, size);
        QFETCH(QString, colour);
        QFETCH(QString, printer);
        Fixture f;
        // Two printers are set up with Office as the default, so "Laser" can only come from the
        // user's row.
        SetTestPrinters({QStringLiteral("Office"), QStringLiteral("Laser")},
                        QStringLiteral("Office"));
        const qint64 id = Returning(f, QStringLiteral("Ann"), QStringLiteral("pw"));
        // The "all Null" row has no assignments, and an UPDATE with nothing after SET is not valid
        // SQL.
        if (!columns.isEmpty())
            f.Exec(QStringLiteral("UPDATE Privacy SET ") + columns +
                       QStringLiteral(" WHERE PrivacyID=?"),
                   {id});
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(journal);
        QCOMPARE(gPrivacyID, id);
        QCOMPARE(gBackColor, backColor);
        QCOMPARE(gLogOffTicks, ticks);
        QCOMPARE(gBirthDate, birth);
        QCOMPARE(gDisplayBio, bio);
        QCOMPARE(gFontName, font);
        QCOMPARE(gFontSize, size);
        QCOMPARE(gFontColor, colour);
        QCOMPARE(CurrentPrinterName(), printer);
        // Returning wrote a LastDate, so this must not count as a first login.
        QVERIFY(!gFirstLogin);
        QVERIFY(!LoginWindow() || !LoginWindow()->isVisible());
    }
};

QTEST_MAIN(TestSignIn)
#include "test_sign_in.moc"
