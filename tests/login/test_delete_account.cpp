// The confirmation window and the deletion of a whole account.
#include "controls/forms.h"
#include "controls/msgbox.h"
#include "controls/program_end.h"
#include "controls/richtextbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "lookup/lookup_tab.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {

const QString kConfirmUser = QStringLiteral("Confirm Deletion of User");
const QString kAboutToDelete = QStringLiteral("About to Delete User...");
const QString kUserCancelled = QStringLiteral("Deletion of User Cancelled.");

void Protect(const Fixture& f, qint64 entry)
{
    f.Exec(QStringLiteral("UPDATE Entry SET EntryLock=1 WHERE EntryID=?"), {entry});
}

// Ann (signed in, in her own colour) and Bob, each with a person, a
// category, an ordinary and a protected entry.
struct Accounts {
    qint64 ann = 0, bob = 0;
    frmJournal* w = nullptr;
};

// Both accounts get the same rows, so a delete that missed its user condition would show in Bob's
// counts. The name can be chosen so that a test can search the files for an unusual one.
Accounts SignInBesideBob(Fixture& f, const QString& name = QStringLiteral("Ann"))
{
    Accounts a;
    a.ann = f.AddReturningUser(name, QStringLiteral("pw"));
    a.bob = f.AddReturningUser(QStringLiteral("Bob"), QStringLiteral("pw"));
    // 0xC0FFC0 has equal first and last bytes, so it gives the same colour whether red or blue is
    // stored lowest.
    f.Exec(QStringLiteral("UPDATE Privacy SET Color=? WHERE PrivacyID=?"), {0xC0FFC0, a.ann});
    for (const qint64 user : {a.ann, a.bob}) {
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES ('Mum', ?)"),
               {user});
        f.Exec(QStringLiteral("INSERT INTO Category(CategoryName, PrivacyID) VALUES ('Work', ?)"),
               {user});
        f.AddEntry(user, QDate(2002, 3, 1), QStringLiteral("0800"), QStringLiteral("Plain"));
        // The protected entry is a day newer than the plain one, so it is the one on show after
        // sign-in; faces() relies on that.
        Protect(f, f.AddEntry(user, QDate(2002, 3, 2), QStringLiteral("0800"),
                              QStringLiteral("Kept safe")));
    }
    // Signs in last, once the colour and the rows are stored, so the journal opens with them. The
    // pointer is null if sign-in is refused.
    a.w = f.SignIn(name, QStringLiteral("pw"));
    return a;
}

// The account's rows in Entry, Person, Category and Privacy.
QList<int> RowsOf(const Fixture& f, qint64 user)
{
    QList<int> rows;
    for (const char* table : {"Entry", "Person", "Category", "Privacy"})
        rows << f.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PrivacyID=?")
                             .arg(QLatin1String(table)),
                         {user})
                    .toInt();
    return rows;
}
// Two entries, one person, one category and the account row itself, in the order RowsOf counts
// them.
const QList<int> kFullAccount{2, 1, 1, 1};

// Both questions answered Yes: the window asks for the password twice.
frmUser* OpenAccountDeletion(Fixture& f, frmJournal* w)
{
    // The answers have to be queued before the click, because click() returns only after the
    // message boxes have been dealt with.
    f.boxes.Answer(kConfirmUser, vbYes);
    f.boxes.Answer(kConfirmUser, vbYes);
    w->settingsTab->cmdDeleteUser->click();
    return UserWindow();
}

// Types the two passwords and clicks Done; a deletion is announced first.
void Confirm(Fixture& f, frmUser* u, const QString& password, const QString& confirm)
{
    // Queued even when the passwords will be refused; refused() then checks that this box never
    // came up.
    f.boxes.Answer(kAboutToDelete, vbOK);
    u->txtPswd->setText(password);
    u->txtConfirmPswd->setText(confirm);
    QTest::mouseClick(u->cmdDone, Qt::LeftButton);
}

} // namespace

class TestDeleteAccount : public QObject {
    Q_OBJECT

private slots:
    void twoQuestions_data()
    {
        // The number of answers is also the number of boxes expected: a No at the first question
        // must keep the second from appearing.
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("no at the first") << QList<int>{vbNo};
        QTest::newRow("no at the second") << QList<int>{vbYes, vbNo};
        QTest::newRow("yes to both") << QList<int>{vbYes, vbYes};
    }
    void twoQuestions()
    {
        QFETCH(QList<int>, answers);
        Fixture f;
        Accounts a = SignInBesideBob(f);
        for (int answer : answers)
            f.boxes.Answer(kConfirmUser, answer);
        a.w->settingsTab->cmdDeleteUser->click();

        QCOMPARE(f.boxes.shown.size(), answers.size());
        const QString reallySure =
            QStringLiteral("Are you SURE... I mean REALLY SURE that you want to DELETE\r\nALL "
                           "your Journal Entries AND YOURSELF from this Computer?");
        const QStringList texts{
            reallySure + QStringLiteral("\r\n\r\nYou need to be REALLY SURE HERE, because once "
                                        "you do this... Nothing you Entered will Exist or be "
                                        "Retrievable!!"),
            QStringLiteral("This feature should ONLY be used if you have Already Copied the "
                           "Daybrook.mdb file to another computer!\r\n\r\n") +
                reallySure};
        for (int i = 0; i < answers.size(); ++i) {
            const MsgBoxCall& box = f.boxes.shown[i];
            QCOMPARE(box.title, kConfirmUser);
            QCOMPARE(box.text, texts[i]);
            // The button value also carries flags such as the default button, so only the yes-no
            // bits are compared.
            QCOMPARE(box.buttons & vbYesNo, int(vbYesNo));
            QCOMPARE(box.defaultButton(), int(vbNo));
        }
        // The size is tested first because a single answer has no answers[1].
        const bool opened = answers.size() == 2 && answers[1] == vbYes;
        QCOMPARE(UserWindow() != nullptr, opened);
        QCOMPARE(a.w->isEnabled(), !opened);
        if (!opened)
            QCOMPARE(a.w->lblStatus->text(), QStringLiteral("User Deletion Cancelled!"));
        // Two Yes answers alone delete nothing; the passwords are still to come.
        QCOMPARE(RowsOf(f, a.ann), kFullAccount);
    }

    // The window's two faces; neither its title bar, the window manager nor
    // Esc closes it, and in the account face Enter does nothing.
    void faces_data()
    {
        QTest::addColumn<bool>("account");
        QTest::newRow("protected entry") << false;
        QTest::newRow("account") << true;
    }
    void faces()
    {
        QFETCH(bool, account);
        Fixture f;
        Accounts a = SignInBesideBob(f);
        frmUser* u = nullptr;
        if (account) {
            u = OpenAccountDeletion(f, a.w);
        } else {
            // The password window is for protected entries, so make sure that the entry on show is
            // one before clicking Delete.
            QVERIFY(a.w->journalTab->chkEntryLock->isChecked());
            a.w->journalTab->cmdDelete->click();
            u = UserWindow();
        }
        QVERIFY(u && u->isVisible() && u->isEnabled());
        QVERIFY(!a.w->isEnabled());
        QCOMPARE(gConfirmMode,
                 account ? QStringLiteral("DeleteUser") : QStringLiteral("frmJournal"));
        QCOMPARE(u->windowTitle(), QStringLiteral("Deletion Confirmation"));
        // The journal window's title bar cannot close it meanwhile.
        QCOMPARE(u->windowHandle()->modality(), Qt::WindowModal);
        // A window-modal window blocks its transient parent and that one's ancestors, so the
        // modality works only with the journal set as parent.
        QCOMPARE(u->windowHandle()->transientParent(), a.w->windowHandle());
        QVERIFY(
            !(u->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(u->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(u->lblStatus->text(),
                 account
                     ? QStringLiteral("Enter Password TWICE to Confirm User Deletion!")
                     : QStringLiteral("Enter Password to Confirm Deletion of Protected Entry!"));
        QVERIFY(!u->lblpswd->isHidden() && !u->txtPswd->isHidden());
        // The four parts have different classes, so the list needs the common base spelled out.
        // The entry face hides them all, which leaves one password field and neither Done nor
        // Cancel.
        for (QWidget* part : std::initializer_list<QWidget*>{u->lblConfirm, u->txtConfirmPswd,
                                                             u->cmdDone, u->cmdCancel})
            QCOMPARE(part->isHidden(), !account);
        QVERIFY(u->txtPswd->text().isEmpty() && u->txtConfirmPswd->text().isEmpty());
        // focusWidget() names the child that holds the focus within its window, so the check holds
        // even if the desktop has not activated the window.
        QCOMPARE(u->focusWidget(), u->txtPswd);
        SaveShot(u, account ? QStringLiteral("confirm_account") : QStringLiteral("confirm_entry"));

        u->close();
        QTest::keyClick(u->txtPswd, Qt::Key_Escape);
        // Enter is tried with the right password in the account face only; in the entry face it
        // would confirm the deletion and the row counts below would change.
        if (account)
            TypeAndEnter(u->txtPswd, QStringLiteral("pw"));
        QCOMPARE(UserWindow(), u);
        QVERIFY(u->isVisible());
        QVERIFY(!a.w->isEnabled());
        QCOMPARE(RowsOf(f, a.ann), kFullAccount);
    }

    // The idle logoff waits behind the window.
    void idleTimerPaused()
    {
        Fixture f;
        Accounts a = SignInBesideBob(f);
        OpenAccountDeletion(f, a.w);
        // Calling the timer's handler directly saves waiting for real time to pass; the loop goes
        // five ticks beyond the idle limit.
        for (qint64 tick = 0; tick < gLogOffTicks + 5; ++tick)
            a.w->tmrLogOff_Timer();
        // The count stays at zero, not merely below the limit, so no logoff is due the moment the
        // window closes.
        QCOMPARE(gIdleTicks, 0);
        QCOMPARE(a.w->windowTitle(), QStringLiteral("Daybrook"));
        QVERIFY(a.w->isVisible());
        QVERIFY(!LoginWindow());
        QVERIFY(UserWindow()->isVisible());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("cancel");
        const QString pw = QStringLiteral("pw");
        QTest::newRow("second differs") << pw << QStringLiteral("other") << false;
        QTest::newRow("first differs") << QStringLiteral("other") << pw << false;
        QTest::newRow("second empty") << pw << QString() << false;
        // The two fields agree here, so the stored password is what refuses them: 'PW' is not
        // 'pw', as case counts.
        QTest::newRow("both wrong alike") << QStringLiteral("PW") << QStringLiteral("PW") << false;
        QTest::newRow("cancel with the right ones") << pw << pw << true;
    }
    void refused()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(bool, cancel);
        Fixture f;
        Accounts a = SignInBesideBob(f);
        // A known old message, so the cancellation text checked below must have been written after
        // this point.
        a.w->lblStatus->setText(QStringLiteral("Said before"));
        frmUser* u = OpenAccountDeletion(f, a.w);
        // The journal's Activate on return lists the newest entry and shows
        // again the entry shown before.
        const QString shown = a.w->journalTab->txtEntryTitle->text();
        // Dated 15 March, later than the entries of 1 and 2 March, and added while the journal is
        // disabled: the Lookup list can only show it after being read again.
        const qint64 meanwhile = f.AddEntry(a.ann, QDate(2002, 3, 15), QStringLiteral("0900"),
                                            QStringLiteral("Meanwhile"));
        if (cancel) {
            u->txtPswd->setText(password);
            u->txtConfirmPswd->setText(confirm);
            QTest::mouseClick(u->cmdCancel, Qt::LeftButton);
        } else {
            Confirm(f, u, password, confirm);
        }
        QVERIFY(!ProgramEnded());
        QVERIFY(!UserWindow());
        QVERIFY(a.w->isEnabled() && a.w->isVisible());
        QCOMPARE(a.w->lblStatus->text(), kUserCancelled);
        QCOMPARE(a.w->lookupTab->LookupRowEntry(), std::optional<qint64>(meanwhile));
        QCOMPARE(a.w->journalTab->txtEntryTitle->text(), shown);
        QVERIFY(!f.boxes.Titles().contains(kAboutToDelete));
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(RowsOf(f, a.ann), (QList<int>{3, 1, 1, 1})); // with the entry added meanwhile
    }

    void accountDeleted()
    {
        Fixture f;
        Accounts a = SignInBesideBob(f);
        // OpenAccountDeletion runs as an argument, so the window is open before Confirm queues its
        // own answer and types.
        Confirm(f, OpenAccountDeletion(f, a.w), QStringLiteral("pw"), QStringLiteral("pw"));

        QCOMPARE(f.boxes.Titles().last(), kAboutToDelete);
        const MsgBoxCall& box = f.boxes.shown.last();
        QCOMPARE(box.text, QStringLiteral("After the Deletion is Complete, Daybrook will "
                                          "QUIT!\r\n\r\nSorry to see You go..."));
        // vbOKOnly is 0 and cannot be found as a flag; clear yes-no bits are the sign of it.
        QCOMPARE(box.buttons & vbYesNo, int(vbOKOnly));
        QVERIFY(ProgramEnded());
        QCOMPARE(RowsOf(f, a.ann), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(RowsOf(f, a.bob), kFullAccount);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE EntryLock=1")).toInt(),
                 1);
        // The rows of PrivacyID 1 belong to no single person: the New User line of the login list
        // and the None choices must outlast the deletion of an account.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT User FROM Privacy WHERE PrivacyID=1")).toString(),
                 QStringLiteral("New User"));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT PersonName FROM Person WHERE PersonID=1 AND "
                                         "PrivacyID=1"))
                     .toString(),
                 QStringLiteral("None"));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryID=1 "
                                         "AND PrivacyID=1"))
                     .toString(),
                 QStringLiteral("None"));

        // The next start lists the others only.
        UnloadForm(kUserForm);
        UnloadForm(kJournalForm);
        // No event loop runs at this point in the test, so windows due for deletion go only when
        // these events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The ended flag is global and still set by the deletion; a new start begins with it
        // cleared.
        ResetProgramEnded();
        frmLogin* login = ShowLoginWindow();
        QStringList names;
        auto users = login->datUser->Recordset();
        for (users->MoveFirst(); !users->Eof(); users->MoveNext())
            names << users->Fields(QStringLiteral("User")).Value().toString();
        QCOMPARE(names, (QStringList{QStringLiteral("Bob"), QStringLiteral("New User")}));
    }

    // A fault part-way ends the program with the engine's message and
    // leaves every row of the account in place.
    void failureLeavesAccountWhole()
    {
        Fixture f;
        Accounts a = SignInBesideBob(f);
        // RAISE(ABORT) undoes only the statement that failed. Deletes done before it from other
        // tables would remain unless the whole deletion is one transaction that is rolled back,
        // which the row counts below check.
        f.Exec(QStringLiteral("CREATE TRIGGER stuck BEFORE DELETE ON Privacy BEGIN "
                              "SELECT RAISE(ABORT, 'disk I/O error'); END"));
        // Answers are matched by title, so this one can be queued first although its box is the
        // last to appear.
        f.boxes.Answer(QStringLiteral("Daybrook"), vbOK);
        Confirm(f, OpenAccountDeletion(f, a.w), QStringLiteral("pw"), QStringLiteral("pw"));

        QVERIFY(ProgramEnded());
        QCOMPARE(f.boxes.Titles().last(), QStringLiteral("Daybrook"));
        QVERIFY(f.boxes.shown.last().text.contains(QStringLiteral("disk I/O error")));
        QCOMPARE(RowsOf(f, a.ann), kFullAccount);
        // The account's one protected entry is still protected, not merely present.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE PrivacyID=? AND "
                                         "EntryLock=1"),
                          {a.ann})
                     .toInt(),
                 1);
    }

    // Nothing of the account stays readable in the file, its log or a
    // search index.
    void deletedTextIsGone()
    {
        const QByteArray name("Quillonaria");
        Fixture f;
        Accounts a = SignInBesideBob(f, QString::fromLatin1(name));
        a.w->journalTab->cmdAdd->click();
        a.w->journalTab->txtEntryTitle->setText(QStringLiteral("About zymurgquixote"));
        a.w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(a.w->journalTab->rtfbDescription,
                         QStringLiteral("A day of zymurgquixote."));
        // The same button that opened the new entry now saves it, and the tab goes back to
        // viewing.
        a.w->journalTab->cmdAdd->click();
        QCOMPARE(a.w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        // The words lie sealed in the file; those sealed bytes must go too.
        const QByteArray sealed = QByteArray::fromHex(
            f.Scalar(QStringLiteral("SELECT hex(EntryDescription) FROM Entry WHERE PrivacyID = ?"),
                     {a.ann})
                .toByteArray());
        // The bytes must be found before the deletion, or their absence afterwards would prove
        // nothing. The length check rules out an empty or very short value, which could match by
        // chance.
        QVERIFY(sealed.size() > 40 && f.FilesContain(sealed) && f.FilesContain(name));

        Confirm(f, OpenAccountDeletion(f, a.w), QStringLiteral("pw"), QStringLiteral("pw"));
        QVERIFY(ProgramEnded());
        QCOMPARE(RowsOf(f, a.ann), (QList<int>{0, 0, 0, 0}));
        QVERIFY(!f.FilesContain(sealed));
        QVERIFY(!f.FilesContain(name));
    }
};

QTEST_MAIN(TestDeleteAccount)
#include "test_delete_account.moc"
