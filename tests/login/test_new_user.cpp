// Making a new account from the login window.
#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "crypto/password.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "privacy/account_keys.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// These tests open the new-account panel as a user does, by signing in as New User with a blank
// password, then fill it in and check the controls, the label, the message boxes and the rows of
// Privacy. Expected boxes are queued with Answer before the action that raises them. A fresh
// journal holds one Privacy row, so a refused or cancelled panel must leave the count where it
// was, while a created account adds one. Tests that go on to sign in with the new account also
// queue the two guidance boxes of a first login.
class TestNewUser : public QObject {
    Q_OBJECT

    static frmLogin* OpenPanel(Fixture& f)
    {
        frmLogin* login = ShowLoginWindow();
        // This has to follow ShowLoginWindow, which sets the count to 0 itself. Planted here, the
        // 2 can only be cleared by opening the panel, which is what panelOpens checks.
        gLoginFailures = 2;
        // Three blanks count as an empty password. With any real text, such as the "x" in
        // TestSignIn, New User gets a message instead of the panel.
        f.SignIn(QStringLiteral("New User"), QStringLiteral("   "));
        return login;
    }

    // Done is clicked as the last step, so a box that the entries will raise must be queued before
    // this is called. The texts go in untrimmed, which lets callers test how outer blanks are
    // treated.
    static void Fill(frmLogin* login, const QString& name, const QString& password,
                     const QString& confirm)
    {
        login->txtUsername->setText(name);
        login->txtPassword->setText(password);
        login->txtConfirmPassword->setText(confirm);
        QTest::mouseClick(login->cmdDone, Qt::LeftButton);
    }

private slots:
    void panelOpens()
    {
        Fixture f;
        frmLogin* login = OpenPanel(f);
        QCOMPARE(gLoginFailures, 0);
        QVERIFY(!login->txtUsername->isHidden());
        QVERIFY(login->dbcboUser->isHidden());
        // isHidden() tells whether the control itself was hidden, whatever the state of the window
        // around it, so these checks do not depend on the window being on screen.
        QVERIFY(!login->txtConfirmPassword->isHidden() && !login->lblConfirmPassword->isHidden());
        QVERIFY(!login->cmdDone->isHidden() && !login->cmdCancel->isHidden());
        QVERIFY(login->cmdQuit->isHidden());
        QCOMPARE(
            login->lblCopyright->text(),
            QStringLiteral(
                "Create New User.\r\nEnter First Name for User, and then enter Password TWICE."));
        SaveShot(login, QStringLiteral("login_new_user"));
        // Enter in the password box does nothing while the panel is open.
        TypeAndEnter(login->txtPassword, QStringLiteral("x"));
        QVERIFY(!login->txtUsername->isHidden());
    }

    // Each row breaks one rule and keeps the others, so the title of the box tells which check
    // refused the entry.
    void refusedChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("blank name") << "   "
                                    << "pw"
                                    << "pw"
                                    << "Enter First Name"
                                    << "User box is Blank.";
        // The blanks around the name show that it is trimmed before it is compared. Letter case
        // counts here: accountIsAddedTrimmedAndHashed enters "  new user " and is accepted.
        QTest::newRow("New User") << " New User "
                                  << "pw"
                                  << "pw"
                                  << "Name Error"
                                  << "You cannot enter 'New User' as the Username.";
        // The two blank entries equal each other, so comparing password and confirmation would not
        // catch this row; it needs the check for blanks.
        QTest::newRow("blank password") << "Ann"
                                        << "  "
                                        << "  "
                                        << "Enter Password"
                                        << "Password box is Blank.";
        QTest::newRow("confirm differs in case") << "Ann"
                                                 << "pw"
                                                 << "PW"
                                                 << "Re-Enter Both Passwords"
                                                 << "Password and Confirm do NOT Match.";
    }
    void refusedChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        frmLogin* login = OpenPanel(f);
        f.boxes.Answer(title, vbOK);
        Fill(login, name, password, confirm);
        // One box, not several: checking stops at the first rule that fails.
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].text, text);
        QCOMPARE(login->txtUsername->text(), name); // left for correction
        // The one row is the one the fresh journal came with, so nothing was written before the
        // refusal.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Privacy")).toInt(), 1);
    }

    void accountIsAddedTrimmedAndHashed()
    {
        Fixture f;
        frmLogin* login = OpenPanel(f);
        // " pass " and "pass" are accepted as equal, so both are trimmed before they are compared.
        // The trimmed form is also what opens the account below. Signing in does not trim:
        // TestSignIn has " pw" refused for "pw".
        Fill(login, QStringLiteral("  new user "), QStringLiteral(" pass "),
             QStringLiteral("pass"));
        QCOMPARE(login->lblCopyright->text(), QStringLiteral("New User Created Successfully"));
        QVERIFY(login->txtUsername->isHidden() && !login->dbcboUser->isHidden() &&
                !login->cmdQuit->isHidden());
        QVERIFY(login->txtPassword->text().isEmpty());
        // The stored name must equal 'new user' without its outer blanks. PrivacyID > 1 keeps a
        // row with the id 1 out of the count.
        QCOMPARE(
            f.Scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM Privacy WHERE User = 'new user' AND PrivacyID > 1"))
                .toInt(),
            1);
        // No row is added after the new account, so the highest id is its id.
        const qint64 id =
            f.Scalar(QStringLiteral("SELECT MAX(PrivacyID) FROM Privacy")).toLongLong();
        // The key alone checks the password: the row holds no cheaper verifier.
        QVERIFY(PasswordOpensAccount(*f.db(), id, QStringLiteral("pass")));
        // The column holds the fixed marker kCheckedByKey, neither the password nor a hash of it.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT Password FROM Privacy WHERE PrivacyID=?"), {id}),
                 QVariant(QString::fromLatin1(kCheckedByKey)));
        // Settings left Null make sign-in use its defaults, as the "all Null" row in TestSignIn
        // shows. The Null LastDate also makes the next sign-in a first login.
        QCOMPARE(f.Scalar(QStringLiteral(
                              "SELECT COUNT(*) FROM Privacy WHERE PrivacyID=? AND Color IS NULL "
                              "AND LogOffLimit IS NULL AND BDate IS NULL AND LastDate IS NULL "
                              "AND Font IS NULL AND Printer IS NULL"),
                          {id})
                     .toInt(),
                 1);
        // The list was refilled after the insert: it now has New User and the new account.
        QCOMPARE(login->dbcboUser->count(), 2);

        // LastDate is still Null, so this sign-in raises both guidance boxes, and each needs an
        // answer.
        f.boxes.Answer(QStringLiteral("First Login"), vbOK);
        f.boxes.Answer(QStringLiteral("First Time on the Personal Settings Tab"), vbNo);
        QVERIFY(f.SignIn(QStringLiteral("new user"), QStringLiteral("pass")));
    }

    // Sign-in finds the first account of a name, letter case aside: a second
    // one could never sign in, and its wrong tries would count against the first.
    void existingNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("same name") << "Ann";
        QTest::newRow("other letter case, blanks around") << " aNN ";
    }
    void existingNameIsRefused()
    {
        QFETCH(QString, name);
        Fixture f;
        const qint64 ann = f.AddUser(QStringLiteral("Ann"), QStringLiteral("old"));
        frmLogin* login = OpenPanel(f);
        f.boxes.Answer(QStringLiteral("Name Error"), vbOK);
        Fill(login, name, QStringLiteral("new"), QStringLiteral("new"));
        QCOMPARE(f.boxes.Titles(), QStringList{QStringLiteral("Name Error")});
        // The message repeats the name as typed, less its outer blanks: " aNN " is reported as
        // aNN, not as the stored Ann.
        QCOMPARE(f.boxes.shown[0].text,
                 QStringLiteral("There is already a User named %1.\r\nPlease enter a different "
                                "First Name.")
                     .arg(name.trimmed()));
        QVERIFY(!login->txtUsername->isHidden()); // left for correction
        // The fresh journal's row and Ann make 2; a third would mean that the refused account was
        // added.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Privacy")).toInt(), 2);
        // The old password must still open Ann's account, so the refused attempt has not replaced
        // her key with one for "new".
        QVERIFY(PasswordOpensAccount(*f.db(), ann, QStringLiteral("old")));
    }

    // Enter in the Confirm box is Done; the new name is then chosen and the
    // password box has the focus, so the password and Enter sign in.
    void enterInConfirmThenThePassword()
    {
        Fixture f;
        frmLogin* login = OpenPanel(f);
        login->txtUsername->setText(QStringLiteral("Ann"));
        login->txtPassword->setText(QStringLiteral("pw"));
        TypeAndEnter(login->txtConfirmPassword, QStringLiteral("pw"));
        QCOMPARE(login->lblCopyright->text(), QStringLiteral("New User Created Successfully"));
        QCOMPARE(login->dbcboUser->Text(), QStringLiteral("Ann"));
        // Asked of the window, focusWidget() gives the child that has the focus or would get it,
        // so this holds even if the window is not active.
        QCOMPARE(login->focusWidget(), login->txtPassword);
        // OpenPanel planted a 2, so the new user starts with all three tries.
        QCOMPARE(gLoginFailures, 0);

        f.boxes.Answer(QStringLiteral("First Login"), vbOK);
        f.boxes.Answer(QStringLiteral("First Time on the Personal Settings Tab"), vbNo);
        TypeAndEnter(login->txtPassword, QStringLiteral("pw"));
        QVERIFY(JournalWindow() && JournalWindow()->isVisible());
    }

    void enterInConfirmIsRefusedAsDoneIs()
    {
        Fixture f;
        frmLogin* login = OpenPanel(f);
        login->txtUsername->setText(QStringLiteral("Ann"));
        login->txtPassword->setText(QStringLiteral("pw"));
        f.boxes.Answer(QStringLiteral("Re-Enter Both Passwords"), vbOK);
        TypeAndEnter(login->txtConfirmPassword, QStringLiteral("px"));
        QCOMPARE(f.boxes.Titles(), QStringList{QStringLiteral("Re-Enter Both Passwords")});
        QVERIFY(!login->txtConfirmPassword->isHidden());
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Privacy")).toInt(), 1);
    }

    // The Enter that dismisses the message is pressed in the message box and
    // released in Confirm: that release is no second Done.
    void oneEnterOneMessage()
    {
        Fixture f;
        frmLogin* login = OpenPanel(f);
        login->txtUsername->setText(QStringLiteral("Ann"));
        login->txtPassword->setText(QStringLiteral("pw"));
        login->txtConfirmPassword->setText(QStringLiteral("px"));
        login->txtConfirmPassword->setFocus();
        f.boxes.Answer(QStringLiteral("Re-Enter Both Passwords"), vbOK);
        QTest::keyPress(login->txtConfirmPassword, Qt::Key_Return);
        QTest::keyRelease(login->txtConfirmPassword, Qt::Key_Return);
        // One press is followed by two releases; the second stands for the Enter that began in the
        // message box. If Done ran on every release, a second box would appear here.
        QTest::keyRelease(login->txtConfirmPassword, Qt::Key_Return);
        QCOMPARE(f.boxes.Titles(), QStringList{QStringLiteral("Re-Enter Both Passwords")});
        // The next Enter typed in Confirm is Done again.
        f.boxes.Answer(QStringLiteral("Re-Enter Both Passwords"), vbOK);
        // No text is typed that could make Confirm equal "pw", so the same refusal comes back and
        // the count of boxes reaches 2.
        TypeAndEnter(login->txtConfirmPassword, QString());
        QCOMPARE(f.boxes.shown.size(), 2);
    }

    void cancelClosesThePanel()
    {
        Fixture f;
        frmLogin* login = OpenPanel(f);
        login->txtUsername->setText(QStringLiteral("Ann"));
        QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
        QVERIFY(login->txtUsername->isHidden() && login->txtUsername->text().isEmpty());
        // Cancel empties and hides the name box but leaves the panel's instructions in the label.
        QVERIFY(login->lblCopyright->text().startsWith(QStringLiteral("Create New User.")));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Privacy")).toInt(), 1);
    }
};

QTEST_MAIN(TestNewUser)
#include "test_new_user.moc"
