// However the program ends, its journal is left as one file: every
// connection is closed, so the write-ahead log is folded into the journal
// and it and its index are removed.
#include "controls/dbcombo.h"
#include "controls/program_end.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "support/fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// What ls shows beside the journal.
QStringList Beside(const Fixture& f)
{
    // The trailing star also matches names with a suffix, such as Daybrook.mdb-wal. Sorting by
    // name keeps the result comparable with the fixed lists below.
    return QDir(f.folder()).entryList({QStringLiteral("Daybrook.mdb*")}, QDir::Files, QDir::Name);
}

const QStringList kJournalOnly{QStringLiteral("Daybrook.mdb")};
// SQLite keeps the -shm and -wal files while a journal in write-ahead mode is in use, and removes
// them when its last connection closes cleanly. The names stand in sorted order, as Beside returns
// them.
const QStringList kJournalOpen{QStringLiteral("Daybrook.mdb"), QStringLiteral("Daybrook.mdb-shm"),
                               QStringLiteral("Daybrook.mdb-wal")};

} // namespace

// Most endings are played inside the test's own process; only the signal needs a separate one,
// since its exit status is part of the check.
class TestEnding : public QObject {
    Q_OBJECT

private slots:
    void everyWayOfEndingFoldsTheLog_data()
    {
        // Each string must match a comparison in the test exactly: one that matches none runs the
        // wrong-password branch.
        QTest::addColumn<QString>("way");
        QTest::newRow("Quit in the journal window") << "journal quit";
        QTest::newRow("Quit at the login window after Logoff") << "logoff, quit";
        QTest::newRow("closing the login window") << "close login";
        QTest::newRow("Quit after creating an account") << "new user, quit";
        QTest::newRow("the third wrong password") << "three failures";
        QTest::newRow("automatic logoff, then Quit") << "idle, quit";
    }
    void everyWayOfEndingFoldsTheLog()
    {
        QFETCH(QString, way);
        Fixture f;
        f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        frmLogin* login = ShowLoginWindow();
        // Shows that the log exists beforehand; otherwise the last comparison could pass on a
        // journal that was never opened.
        QCOMPARE(Beside(f), kJournalOpen);
        if (way == QStringLiteral("journal quit") || way == QStringLiteral("logoff, quit") ||
            way == QStringLiteral("idle, quit")) {
            frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
            QVERIFY(w);
            if (way == QStringLiteral("journal quit")) {
                QTest::mouseClick(w->cmdQuit, Qt::LeftButton);
            } else {
                if (way == QStringLiteral("logoff, quit")) {
                    QTest::mouseClick(w->cmdLogoff, Qt::LeftButton);
                } else {
                    // The idle timer's ticks, without the wait between them.
                    w->tmrLogOff->start(1);
                }
                // The idle logoff comes from timer ticks, so this keeps the event loop running
                // until the login window shows. The null test comes first because there may be no
                // such window yet.
                QTRY_VERIFY(LoginWindow() && LoginWindow()->isVisible());
                QTest::mouseClick(LoginWindow()->cmdQuit, Qt::LeftButton);
            }
        } else if (way == QStringLiteral("close login")) {
            login->close();
        } else if (way == QStringLiteral("new user, quit")) {
            // Choosing New User opens no journal window, so a null result is expected here.
            QVERIFY(!f.SignIn(QStringLiteral("New User"), QStringLiteral("  ")));
            login->txtUsername->setText(QStringLiteral("Zoe"));
            login->txtPassword->setText(QStringLiteral("secret"));
            login->txtConfirmPassword->setText(QStringLiteral("secret"));
            QTest::mouseClick(login->cmdDone, Qt::LeftButton);
            QCOMPARE(login->lblCopyright->text(), QStringLiteral("New User Created Successfully"));
            // Creating the account leaves the journal open, so it is the Quit below that must fold
            // the log.
            QCOMPARE(Beside(f), kJournalOpen);
            QTest::mouseClick(login->cmdQuit, Qt::LeftButton);
        } else {
            // The answer is queued first because the box comes up during the sign-in loop.
            f.boxes.Answer(QStringLiteral("THREE Invalid Password Attempts"), vbOK);
            // "PW" differs from the real password only in case, and must fail too.
            for (const char* typed : {"PW", "pass", "wrong"})
                QVERIFY(!f.SignIn(QStringLiteral("Ann"), QString::fromLatin1(typed)));
        }
        QVERIFY(ProgramEnded());
        QCOMPARE(Beside(f), kJournalOnly);
    }

    // The session ending (logout, shutdown) sends SIGTERM to the real program.
    void terminationFoldsTheLog()
    {
        Fixture f;
        f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        Connection::CloseAll(); // the journal is the other program's alone
        // With both side files gone, their return later can only be the started program's doing.
        QCOMPARE(Beside(f), kJournalOnly);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Settings and data go to the fixture's folder, not to those of whoever runs the test.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), f.folder());
        env.insert(QStringLiteral("XDG_DATA_HOME"), f.folder());
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(DAYBROOK_PROGRAM),
                      {QStringLiteral("--journal"), f.journalPath()});
        QVERIFY(program.waitForStarted());
        // The login window has read the user list.
        QTRY_COMPARE_WITH_TIMEOUT(Beside(f), kJournalOpen, 30000);
        // On Unix this sends SIGTERM.
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        // A process killed by the signal itself would report CrashExit; NormalExit with code 0
        // means it ended by its own exit path.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(Beside(f), kJournalOnly);
    }
};

QTEST_MAIN(TestEnding)
#include "test_ending.moc"
