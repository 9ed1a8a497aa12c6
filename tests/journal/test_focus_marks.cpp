// The control with the keyboard focus is marked so that it is seen: the
// pixels of its mark differ by at least 3:1 from its look without the focus.
#include "journal/frm_journal.h"
#include "platform/colours.h"
#include "support/fixture.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// The control that Tab leaves for the given one.
QWidget* ComingBefore(QWidget* control)
{
    // The focus chain is a ring. If no other control qualifies, the walk comes back to the given
    // control and returns it.
    QWidget* before = control->previousInFocusChain();
    // A stop for Tab accepts Tab focus and is visible and enabled. A widget with a focus proxy
    // hands the focus on to another one, so it is passed over.
    while (before != control && !((before->focusPolicy() & Qt::TabFocus) && !before->focusProxy() &&
                                  before->isVisible() && before->isEnabled()))
        before = before->previousInFocusChain();
    return before;
}

// How many pixels of the box changed by at least 3:1.
int MarkedPixels(const QImage& without, const QImage& with, const QRect& box)
{
    int marked = 0;
    // QRect::bottom() and right() are the last row and column inside the box, hence <= in both
    // loops.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            marked += ContrastRatio(PackedFromColor(without.pixelColor(x, y)),
                                    PackedFromColor(with.pixelColor(x, y))) >= 3.0;
    return marked;
}

} // namespace

class TestFocusMarks : public QObject {
    Q_OBJECT
private slots:
    void focusedControlIsMarked_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<qint64>("background");
        // The colours hold blue in the high byte, so 0x800000 is dark blue and not dark red.
        for (const qint64 background : {kDefaultBackColor, qint64(0x800000)}) {
            const QByteArray on = background == kDefaultBackColor ? "" : " on dark blue";
            QTest::newRow("Lookup grid" + on) << 1 << u"dbgrdLookup"_qs << background;
            QTest::newRow("People grid" + on) << 3 << u"dbgrdCat"_qs << background;
            QTest::newRow("light colour swatch" + on) << 2 << u"cmdC0(1)"_qs << background;
            QTest::newRow("dark colour swatch" + on) << 2 << u"cmdC0(16)"_qs << background;
            QTest::newRow("tabs" + on) << 4 << u"qt_tabwidget_tabbar"_qs << background;
            QTest::newRow("button" + on) << 0 << u"cmdAdd"_qs << background;
            QTest::newRow("check box" + on) << 4 << u"chkEmotional"_qs << background;
        }
    }
    void focusedControlIsMarked()
    {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(qint64, background);
        Fixture f;
        f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        w->activateWindow();
        // Only an active window has a focus widget; without this wait the key click below could
        // have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->ApplyBackColor(background);
        // A control on a page that is not current is not visible, so the page is chosen before the
        // lookup.
        w->sstabMain->setCurrentIndex(tab);
        auto* target = w->findChild<QWidget*>(control);
        QVERIFY2(target && target->isVisible(), qPrintable(control));

        // The focus starts one stop earlier, so that the first picture shows the target without it
        // and a real Tab key brings it there.
        ComingBefore(target)->setFocus(Qt::OtherFocusReason);
        const QImage without = w->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        const QImage with = w->grab().toImage();

        // The mark may lie on the control's edge or just outside it.
        QRect box(target->mapTo(w, QPoint()), target->size());
        // For the tab bar only the current tab counts. tabRect() is relative to the bar, so it is
        // moved by the bar's place in the window.
        if (auto* tabs = qobject_cast<QTabBar*>(target))
            box = tabs->tabRect(tabs->currentIndex()).translated(box.topLeft());
        // The perimeter is taken before the box is widened. For a control of 100 by 20 it is 240,
        // and a line one pixel wide just outside the control has 244 pixels, so that line is
        // enough.
        const int ring = 2 * (box.width() + box.height());
        box.adjust(-2, -2, 2, 2);
        const int marked = MarkedPixels(without, with, box);
        QVERIFY2(marked >= ring, qPrintable(QStringLiteral("%1 of %2").arg(marked).arg(ring)));
        SaveShot(w, QStringLiteral("focus-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(TestFocusMarks)
#include "test_focus_marks.moc"
