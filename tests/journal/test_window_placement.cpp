// Windows are placed inside the screen's available area, also when a large
// scale factor makes them bigger than the screen.
#include "controls/forms.h"
#include "controls/help.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "support/fixture.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

// The first test checks the arithmetic of PlacedWithin alone; the second checks that the real
// windows keep to it on a screen made too small for one of them.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placedWithinTheAvailableArea_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("placed");
        const QRect screen(0, 0, 1280, 900);
        // The space left over is halved: (1280 - 800) / 2 is 240 and (900 - 600) / 2 is 150.
        QTest::newRow("fits: centred") << QSize(800, 600) << screen << QPoint(240, 150);
        QTest::newRow("too big both ways") << QSize(1582, 1120) << screen << QPoint(0, 0);
        // Each direction is treated by itself. Centring would give x = -60, so x stays at the left
        // edge, while y is (900 - 500) / 2 = 200.
        QTest::newRow("too wide only") << QSize(1400, 500) << screen << QPoint(0, 200);
        QTest::newRow("too tall only") << QSize(600, 1000) << screen << QPoint(340, 0);
        // The area does not start at 0,0. The width exceeds 1220, so x is the area's left edge,
        // 60; y is 30 + (870 - 400) / 2 = 265.
        QTest::newRow("panel at the top left")
            << QSize(1300, 400) << QRect(60, 30, 1220, 870) << QPoint(60, 265);
    }
    void placedWithinTheAvailableArea()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, placed);
        QCOMPARE(PlacedWithin(frame, available), placed);
    }

    // The run's screen is 1280x900 at a scale factor of 2 (see main), so the
    // journal window does not fit it.
    void windowsStayOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Qt measures in scaled units, so 1280x900 at a factor of 2 is 640x450. This fails first
        // if main's settings did not take effect.
        QCOMPARE(available.size(), QSize(640, 450));
        Fixture f;
        f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        frmLogin* login = ShowLoginWindow();
        QVERIFY(available.contains(login->frameGeometry()));
        frmJournal* journal = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(journal && journal->isVisible());
        // Without this the next check would prove nothing about a window that is too big.
        QVERIFY(journal->width() > available.width());
        QCOMPARE(journal->frameGeometry().topLeft(), available.topLeft());
        ShowHelp(0);
        QWidget* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"HelpViewer")
                help = w;
        QVERIFY(help && help->isVisible());
        // The help, unlike the journal window, has to fit the area completely.
        QVERIFY2(available.contains(help->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(help->frameGeometry().x())
                                .arg(help->frameGeometry().y())
                                .arg(help->frameGeometry().width())
                                .arg(help->frameGeometry().height())));
    }
};

int main(int argc, char* argv[])
{
    // The platform and the scale factor are read when QApplication is created, so both are set
    // before it. That is why this test has its own main and not QTEST_MAIN.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DAYBROOK_TEST_DATA_DIR "/small_screen.json");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_placement.moc"
