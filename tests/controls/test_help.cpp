// Help topics, the F1 key and the help viewer.
#include "controls/help.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Searches the top-level widgets by name, hidden ones included. Null stands for none as well as
// for several, so QVERIFY(Viewer()) also checks that there is just one.
QWidget* Viewer()
{
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"HelpViewer") {
            if (found)
                return nullptr; // more than one is a fault
            found = w;
        }
    }
    return found;
}

// The text pane of the single viewer; null when Viewer() gives null.
QTextBrowser* HelpText()
{
    QWidget* viewer = Viewer();
    return viewer ? viewer->findChild<QTextBrowser*>(QStringLiteral("txtHelp")) : nullptr;
}

QString HelpPath(const Fixture& f) { return f.folder() + QStringLiteral("/help/Daybrook.html"); }

// The help file the build installs beside the program.
void InstallShippedHelp(const Fixture& f)
{
    // copy() neither makes folders nor replaces an existing file, so the folder comes first and
    // nothing may stand at HelpPath() yet.
    QDir().mkpath(f.folder() + QStringLiteral("/help"));
    QVERIFY(QFile::copy(QStringLiteral(DAYBROOK_TEST_DATA_DIR "/../../help/Daybrook.html"),
                        HelpPath(f)));
}

QStringList AnchorNames(const QTextDocument* document)
{
    QStringList names;
    // An anchor's name sits in the character format of a text fragment, so each fragment of each
    // block is asked.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            names += it.fragment().charFormat().anchorNames();
    }
    return names;
}

// The topics the last test looks for in the shipped file, both as anchor and as link.
const QList<int> kTopics = {1000, 1100, 1200, 1300, 1400, 1500};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    // The key is installed once for the whole class, while init() runs ahead of each test and data
    // row, so that what one leaves behind is not taken for the next one's result.
    void initTestCase() { InstallHelpKey(); }
    void init() { ResetHelp(); }

    // F1 through the platform window, as a person presses it, and the Help
    // button's F1 sent to the window must agree.
    void f1TakesTheNearestTopic_data()
    {
        QTest::addColumn<QString>("focus"); // empty: nothing has the focus
        QTest::addColumn<int>("windowTopic");
        QTest::addColumn<int>("expected");
        // The search goes from the focused widget outward: txtOwn's 1500 wins over the frame's
        // 1200 and the window's 1300.
        QTest::newRow("own topic") << QStringLiteral("txtOwn") << 1300 << 1500;
        QTest::newRow("container's") << QStringLiteral("txtPlain") << 1300 << 1200;
        // txtZero does carry the property, but with the value 0 the search goes on to the frame as
        // if it were not set.
        QTest::newRow("topic 0 is none") << QStringLiteral("txtZero") << 1300 << 1200;
        QTest::newRow("window's") << QStringLiteral("cmdOutside") << 1300 << 1300;
        QTest::newRow("nothing focused") << QString() << 1300 << 1300;
        // Topic 0 is still a request: the viewer must open for it too.
        QTest::newRow("no topic anywhere") << QStringLiteral("cmdOutside") << 0 << 0;
    }
    void f1TakesTheNearestTopic()
    {
        QFETCH(QString, focus);
        QFETCH(int, windowTopic);
        QFETCH(int, expected);
        Fixture f;
        QWidget window;
        window.setProperty("helpContextId", windowTopic);
        auto* frame = new QGroupBox(&window);
        frame->setProperty("helpContextId", 1200);
        auto* own = new QLineEdit(frame);
        own->setObjectName(QStringLiteral("txtOwn"));
        own->setProperty("helpContextId", 1500);
        (new QLineEdit(frame))->setObjectName(QStringLiteral("txtPlain"));
        auto* zero = new QLineEdit(frame);
        zero->setObjectName(QStringLiteral("txtZero"));
        zero->setProperty("helpContextId", 0);
        (new QPushButton(&window))->setObjectName(QStringLiteral("cmdOutside"));
        auto* layout = new QVBoxLayout(frame);
        for (QWidget* child : frame->findChildren<QLineEdit*>())
            layout->addWidget(child);
        (new QVBoxLayout(&window))->addWidget(frame);
        // cmdOutside is the window's one push button, so it can be found without a name. It stands
        // outside the frame and so out of reach of topic 1200.
        window.layout()->addWidget(window.findChild<QPushButton*>());

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (focus.isEmpty()) {
            // Showing a window can give a child the focus, so it is taken away again; the window's
            // own focusWidget() must then be empty too.
            if (QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
            QVERIFY(!window.focusWidget());
        } else {
            window.findChild<QWidget*>(focus)->setFocus();
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }

        QTest::keyClick(window.windowHandle(), Qt::Key_F1);
        QCOMPARE(LastHelpTopic(), expected);
        QVERIFY(Viewer() && Viewer()->isVisible());

        // Otherwise the topic left by the first key could satisfy the comparison below even if
        // SendHelpKey() did nothing.
        ResetHelp();
        SendHelpKey(&window);
        QCOMPARE(LastHelpTopic(), expected);
    }

    void unreadableHelpFileIsNamed_data()
    {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("missing") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void unreadableHelpFileIsNamed()
    {
        QFETCH(bool, folderInItsPlace);
        Fixture f;
        // A folder made under the file's own name gives a path that exists but cannot be read as a
        // file.
        if (folderInItsPlace)
            QVERIFY(QDir().mkpath(HelpPath(f)));
        ShowHelp(1100);
        // The topic is recorded even though the file could not be shown, and the text names the
        // path that was tried.
        QCOMPARE(LastHelpTopic(), 1100);
        QVERIFY(Viewer() && Viewer()->isVisible());
        QVERIFY(HelpText()->toPlainText().contains(HelpPath(f)));

        // Once the file is there, the next request shows it.
        if (folderInItsPlace)
            QVERIFY(QDir(HelpPath(f)).removeRecursively());
        InstallShippedHelp(f);
        ShowHelp(1200);
        QVERIFY(!HelpText()->toPlainText().contains(HelpPath(f)));
        // The topic number is the URL fragment, so ShowHelp(1200) ends at #1200; the jump needs an
        // anchor of that name in the document.
        QCOMPARE(HelpText()->source().fragment(), QStringLiteral("1200"));
        QVERIFY(AnchorNames(HelpText()->document()).contains(QStringLiteral("1200")));
    }

    void oneViewerWithHistory()
    {
        Fixture f;
        InstallShippedHelp(f);
        ShowHelp(1100);
        ShowHelp(1400);
        QWidget* viewer = Viewer();
        QVERIFY(viewer); // exactly one
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Daybrook Help"));
        QCOMPARE(HelpText()->source().fragment(), QStringLiteral("1400"));
        const int at1400 = HelpText()->verticalScrollBar()->value();
        // A position above 0 proves that the jump scrolled, and gives the position after Back
        // something to be compared with.
        QVERIFY(at1400 > 0);

        QTest::mouseClick(viewer->findChild<QPushButton*>(QStringLiteral("cmdBack")),
                          Qt::LeftButton);
        // Each ShowHelp() is a step in the history, so one step back from 1400 is 1100, which
        // stands higher in the text.
        QCOMPARE(HelpText()->source().fragment(), QStringLiteral("1100"));
        QVERIFY(HelpText()->verticalScrollBar()->value() < at1400);

        // F1 inside the viewer itself opens nothing more.
        QTest::keyClick(HelpText(), Qt::Key_F1);
        // Back does not count as a request: the last topic is still 1400 while the text shows
        // 1100, and F1 here changes neither.
        QCOMPARE(LastHelpTopic(), 1400);
        QCOMPARE(HelpText()->source().fragment(), QStringLiteral("1100"));

        ShowHelp(0);
        // Topic 0 stands for no anchor, so the file opens without a fragment, at its top.
        QVERIFY(!HelpText()->source().hasFragment());
        QCOMPARE(HelpText()->verticalScrollBar()->value(), 0);
        QCOMPARE(LastHelpTopic(), 0);
        SaveShot(viewer, QStringLiteral("help_viewer"));
    }

    void viewerClosesByEscOrItsButton_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Close button") << false;
    }
    void viewerClosesByEscOrItsButton()
    {
        QFETCH(bool, byEsc);
        Fixture f;
        InstallShippedHelp(f);
        ShowHelp(1100);
        QWidget* viewer = Viewer();
        // Esc is sent through the platform window, so the viewer has to be active first.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        if (byEsc)
            QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
        else
            QTest::mouseClick(viewer->findChild<QPushButton*>(QStringLiteral("cmdClose")),
                              Qt::LeftButton);
        // The pointer is used after closing, so closing has to hide the window and not delete it.
        QVERIFY(!viewer->isVisible());
        ShowHelp(1200); // and opens again
        QVERIFY(Viewer() && Viewer()->isVisible());
    }

    void shippedHelpFileHasEveryTopic()
    {
        Fixture f;
        InstallShippedHelp(f);
        QFile file(HelpPath(f));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lower case throughout, so that a tag written as <SCRIPT is found too.
        const QString html = QString::fromUtf8(file.readAll()).toLower();
        // The file must stand alone, running no script and loading nothing from elsewhere. Ruling
        // out src= excludes images as well, and a failure names the text that was found.
        for (const char* outside : {"<script", "<link", "src=", "http:", "https:", "url("})
            QVERIFY2(!html.contains(QLatin1String(outside)), outside);

        ShowHelp(0);
        // Anchors come from the document as the viewer parsed it, links from the raw HTML, so a
        // topic needs both a target and an entry leading to it.
        const QStringList anchors = AnchorNames(HelpText()->document());
        for (int topic : kTopics) {
            QVERIFY2(anchors.contains(QString::number(topic)), qPrintable(QString::number(topic)));
            QVERIFY(html.contains(QStringLiteral("href=\"#%1\"").arg(topic))); // contents
        }
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
