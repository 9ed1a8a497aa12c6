// The login window's start: loading, becoming active, leaving.
#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "controls/handler_guard.h"
#include "controls/program_end.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "platform/colours.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Each test builds its own Fixture, opens the login window with ShowLoginWindow and compares what
// the window shows with what the globals hold. Values planted in globals before the call stand for
// what an earlier user left behind: the opening must either clear them or carry them over to the
// window. Later tests cover the ways out, by the Quit button, by closing the window and by a
// journal that cannot be found.
class TestLoginShell : public QObject {
    Q_OBJECT
private slots:
    void loadFillsListAndLoadsJournalHidden()
    {
        Fixture f;
        f.AddUser(QStringLiteral("zack"), QStringLiteral("pw"));
        f.AddUser(QStringLiteral("Amy"), QStringLiteral("pw"));
        // Both globals get leftover values first, so the checks for 0 and empty below can only
        // pass if opening the window resets them.
        gLoginFailures = 2;
        gConfirmMode = QStringLiteral("DeleteUser");
        frmLogin* login = ShowLoginWindow();
        QCOMPARE(gDatabasePath, f.journalPath());
        QStringList names;
        for (int i = 0; i < login->dbcboUser->count(); ++i)
            names << login->dbcboUser->itemText(i);
        // zack was added before Amy, so this order shows that the list is sorted by name and not
        // by row.
        QCOMPARE(names, QStringList({QStringLiteral("Amy"), QStringLiteral("New User"),
                                     QStringLiteral("zack")}));
        QCOMPARE(login->dbcboUser->Text(), QStringLiteral("Select User"));
        // Two accounts were added here; the third row is the one a fresh journal already has.
        QCOMPARE(gPrivacyRS->RecordCount(), 3);
        QCOMPARE(gLoginFailures, 0);
        QVERIFY(gConfirmMode.isEmpty());
        QVERIFY(JournalWindow());
        QVERIFY(!JournalWindow()->isVisible());
        QCOMPARE(JournalWindow()->journalTab->cboFontSize->count(), 7);
        QCOMPARE(JournalWindow()->settingsTab->cboFontColorDef->itemText(4),
                 QStringLiteral("Yellow"));
        QVERIFY(JournalWindow()->journalTab->cboFonts->count() > 0);
        QVERIFY(login->isVisible());
        SaveShot(login, QStringLiteral("login"));
    }

    void firstStartNoticeOncePerFile()
    {
        Fixture f;
        const QString notice = QStringLiteral("To Create a New User, select New User, move to the "
                                              "Password box and then press [Enter].");
        QCOMPARE(ShowLoginWindow()->lblCopyright->text(), notice);
        // The form is unloaded so that the second start goes through loading again, on the same
        // journal file.
        UnloadForm(kLoginForm);
        QCOMPARE(ShowLoginWindow()->lblCopyright->text() == notice, false);
    }

    void activate_data()
    {
        QTest::addColumn<qint64>("backColor");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<qint64>("shownColor");
        // A colour of 0 means none is set yet and gives the default 0xC0E0FF; other values are
        // shown as they are.
        QTest::newRow("before any sign-in") << qint64(0) << false << qint64(0xC0E0FF);
        QTest::newRow("after a user left") << qint64(0xFFC0C0) << false << qint64(0xFFC0C0);
        QTest::newRow("minimized journal") << qint64(0xC0FFC0) << true << qint64(0xC0FFC0);
    }
    void activate()
    {
        QFETCH(qint64, backColor);
        QFETCH(bool, minimized);
        QFETCH(qint64, shownColor);
        Fixture f;
        gBackColor = backColor;
        gMinimized = minimized;
        gPrivacyID = 5;
        frmLogin* login = ShowLoginWindow();
        QCOMPARE(gPrivacyID, 0);
        QCOMPARE(PackedFromColor(login->palette().color(QPalette::Window)), shownColor);
        QCOMPARE(bool(login->windowState() & Qt::WindowMinimized), minimized);
    }

    void quitAndCloseEndTheProgram()
    {
        {
            Fixture f;
            QTest::mouseClick(ShowLoginWindow()->cmdQuit, Qt::LeftButton);
            QVERIFY(ProgramEnded());
            QVERIFY(!LoginWindow()->isVisible());
        }
        {
            Fixture f;
            ShowLoginWindow()->close();
            QVERIFY(ProgramEnded());
        }
    }

    void missingJournalIsReportedAndEnds()
    {
        Fixture f;
        QFile::remove(f.journalPath());
        // The answer is queued first because the box comes up inside the guarded call.
        f.boxes.Answer(QStringLiteral("Daybrook"), vbOK);
        RunGuarded([] { ShowLoginWindow(); });
        QVERIFY(ProgramEnded());
        QCOMPARE(f.boxes.shown.size(), 1);
        QVERIFY(f.boxes.shown[0].text.contains(QStringLiteral("Daybrook.mdb")));
    }
};

QTEST_MAIN(TestLoginShell)
#include "test_login_shell.moc"
