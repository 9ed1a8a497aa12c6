/*
 * Checks the picture box by drawing in twips, 15 to the pixel, and reading single pixels back.
 * init() gives each test a fresh white box; a test then sets pen, fill or font, draws, and looks
 * at the picture, at the current position the drawing left, or at the list of recorded operations.
 * That list keeps the requests in twips, while the picture holds them as pixels and is drawn again
 * when the size changes. Grabs of the widget lie two pixels further right and down than the
 * picture, because of the border.
 */
#include "controls/picturebox.h"
#include "controls/twips.h"
#include "platform/colours.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Packed colours hold red in the lowest byte and blue in the highest of the three, so pure red is
// 0x0000FF.
constexpr qint64 kWhite = 0xFFFFFF;
constexpr qint64 kRed = 0x0000FF;
constexpr qint64 kBlue = 0xFF0000;
constexpr qint64 kYellow = 0x00FFFF;

// The packed colour of the picture's pixel at x, y (pixels).
qint64 PixelAt(const PictureBox& box, int x, int y)
{
    // Packed the way the constants above are written, so that the two compare as plain numbers.
    return PackedFromColor(box.Picture().pixelColor(x, y));
}

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT

private slots:
    void init();

    void innerSize_data();
    void innerSize();
    void clsClearsAndResetsPosition();
    void lines_data();
    void lines();
    void circleFill_data();
    void circleFill();
    void printAdvancesOneLine();
    void drawingSurvivesRepaintAndResize();
    void operationsRecordedInTwips();
    void growingShowsWhatWasDrawnOutside();
    void backColourOfADisabledFrame();

private:
    std::unique_ptr<PictureBox> m_box;
};

void TestPictureBox::init()
{
    // Replacing the box destroys the previous one, so no drawing, colour or position carries over
    // between tests or data rows.
    m_box = std::make_unique<PictureBox>(u"picTest"_s);
    PlaceTwips(m_box.get(), 0, 0, 1935, 975); // 125 x 61 pixels inside the border
    m_box->setBackColor(kWhite);
}

void TestPictureBox::innerSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scaleWidth");
    QTest::addColumn<int>("scaleHeight");

    // The outer size less a two-pixel border on each side.
    QTest::newRow("biorhythm") << 1935 << 975 << 1875 << 915;
    QTest::newRow("ratings chart") << 10575 << 5415 << 10515 << 5355;
    // 45 by 30 twips are 3 by 2 pixels, less than the 4 the border takes; the inner size stops at
    // 0 and does not go negative.
    QTest::newRow("no room inside") << 45 << 30 << 0 << 0;
}

void TestPictureBox::innerSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, scaleWidth);
    QFETCH(int, scaleHeight);

    PlaceTwips(m_box.get(), 120, 240, width, height);
    QCOMPARE(m_box->ScaleWidth(), scaleWidth);
    QCOMPARE(m_box->ScaleHeight(), scaleHeight);
    QCOMPARE(m_box->Picture().size(), QSize(scaleWidth / 15, scaleHeight / 15));
    m_box->Line(0, 0, 300, 300); // drawing without room does nothing harmful
}

void TestPictureBox::clsClearsAndResetsPosition()
{
    m_box->Line(0, 150, 1500, 150, kRed);
    m_box->setBackColor(kYellow);
    // The pixel lies on the line, at y = 150 / 15 = 10, so yellow there shows that a new back
    // colour wipes the drawing.
    QCOMPARE(PixelAt(*m_box, 50, 10), kYellow);

    m_box->Line(0, 150, 1500, 150, kRed);
    // Moved away from 0,0 so that the reset by Cls() can be seen.
    m_box->setCurrentX(700);
    m_box->setCurrentY(300);
    m_box->Cls();
    QCOMPARE(PixelAt(*m_box, 50, 10), kYellow);
    QCOMPARE(m_box->CurrentX(), 0.0);
    QCOMPARE(m_box->CurrentY(), 0.0);
}

// A line from (x1,y1) to (x2,y2) twips colours the pixel given and leaves
// the other untouched.
void TestPictureBox::lines_data()
{
    QTest::addColumn<int>("drawWidth");
    // A QRect built from two corner points gives the second one back as right() and bottom(), so
    // the end of the line comes through unchanged.
    QTest::addColumn<QRect>("line"); // twips: x1, y1 and x2, y2 as its corners
    QTest::addColumn<QPoint>("inked");
    QTest::addColumn<QPoint>("clean");

    QTest::newRow("horizontal") << 1 << QRect(QPoint(0, 150), QPoint(1500, 150)) << QPoint(50, 10)
                                << QPoint(50, 11);
    // 924 / 15 is 61.6 and the line stands in column 62: positions are rounded, not cut off.
    QTest::newRow("vertical") << 1 << QRect(QPoint(924, 0), QPoint(924, 915)) << QPoint(62, 30)
                              << QPoint(63, 30);
    // A pen of 5 pixels centred on row 450 / 15 = 30 covers rows 28 to 32, so row 34 stays clean.
    QTest::newRow("wide") << 5 << QRect(QPoint(0, 450), QPoint(1500, 450)) << QPoint(50, 32)
                          << QPoint(50, 34);
    // A line without length still leaves a dot, here around pixel 40,40.
    QTest::newRow("dot as wide as the pen")
        << 5 << QRect(QPoint(600, 600), QPoint(600, 600)) << QPoint(41, 40) << QPoint(40, 44);
}

void TestPictureBox::lines()
{
    QFETCH(int, drawWidth);
    QFETCH(QRect, line);
    QFETCH(QPoint, inked);
    QFETCH(QPoint, clean);

    m_box->setDrawWidth(drawWidth);
    m_box->Line(line.left(), line.top(), line.right(), line.bottom(), kBlue);
    QCOMPARE(PixelAt(*m_box, inked.x(), inked.y()), kBlue);
    QCOMPARE(PixelAt(*m_box, clean.x(), clean.y()), kWhite);
    // The current position ends at the line's second point, in twips.
    QCOMPARE(m_box->CurrentX(), double(line.right()));
    QCOMPARE(m_box->CurrentY(), double(line.bottom()));

    // Without a colour a line takes the fore colour.
    m_box->setForeColor(kRed);
    // Drawn over the blue line, so red in the same pixel has to come from the fore colour.
    m_box->Line(line.left(), line.top(), line.right(), line.bottom());
    QCOMPARE(PixelAt(*m_box, inked.x(), inked.y()), kRed);
}

void TestPictureBox::circleFill_data()
{
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<qint64>("centre");

    QTest::newRow("solid") << 0 << kBlue;
    // With style 1 the fill colour is ignored and the white ground stays visible inside the
    // circle.
    QTest::newRow("transparent") << 1 << kWhite;
}

void TestPictureBox::circleFill()
{
    QFETCH(int, fillStyle);
    QFETCH(qint64, centre);

    m_box->setFillStyle(fillStyle);
    m_box->setFillColor(kBlue);
    m_box->Circle(900, 450, 90, kRed); // centre 60,30, radius 6 pixels
    QCOMPARE(PixelAt(*m_box, 60, 30), centre);
    // 60 + 6 and, below, 30 - 6 lie on the outline; column 68 is two pixels beyond it.
    QCOMPARE(PixelAt(*m_box, 66, 30), kRed);
    QCOMPARE(PixelAt(*m_box, 60, 24), kRed);
    QCOMPARE(PixelAt(*m_box, 68, 30), kWhite);
    QCOMPARE(m_box->CurrentX(), 900.0);
    QCOMPARE(m_box->CurrentY(), 450.0);
}

void TestPictureBox::printAdvancesOneLine()
{
    m_box->setFont(DesignFont());
    m_box->setForeColor(kRed);
    const double height = m_box->TextHeight(u" 5"_s);
    QVERIFY(height > 150); // Arial 9.75 bold is more than ten pixels high
    QVERIFY(m_box->TextWidth(u"10"_s) > m_box->TextWidth(u"1"_s));
    QCOMPARE(m_box->TextWidth(QString()), 0.0);

    m_box->setCurrentX(300);
    m_box->setCurrentY(150);
    m_box->Print(u"WW"_s);
    // Print ends the line: x goes back to 0, not to the 300 it started from, and y grows by the
    // height of one line.
    QCOMPARE(m_box->CurrentX(), 0.0);
    QCOMPARE(m_box->CurrentY(), 150 + height);

    // The text stands right and below of the position it was printed at.
    const QImage& picture = m_box->Picture();
    // Both start past the last pixel, so if nothing was printed they stay there and the check on
    // inkLeft fails.
    int inkLeft = picture.width();
    int inkTop = picture.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (PixelAt(*m_box, x, y) != kWhite) {
                inkLeft = qMin(inkLeft, x);
                inkTop = qMin(inkTop, y);
            }
    // 300 / 15 = 20, with up to two pixels allowed for the blank edge before the W. The top must
    // lie between row 150 / 15 = 10 and one line height below it.
    QVERIFY2(inkLeft >= 20 && inkLeft <= 22, qPrintable(QString::number(inkLeft)));
    QVERIFY2(inkTop >= 10 && inkTop < 10 + height / 15, qPrintable(QString::number(inkTop)));
}

void TestPictureBox::drawingSurvivesRepaintAndResize()
{
    m_box->Line(0, 150, 1500, 150, kRed);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
    // The widget shows the picture inside its two-pixel border.
    QCOMPARE(PackedFromColor(m_box->grab().toImage().pixelColor(52, 12)), kRed);

    m_box->resize(m_box->size() + QSize(40, 40));
    // 40 pixels more are 40 x 15 = 600 twips.
    QCOMPARE(m_box->ScaleWidth(), 1875 + 600);
    QCOMPARE(PixelAt(*m_box, 50, 10), kRed);
    // This pixel lies outside the old 125 x 61, so the area gained is filled with the back colour.
    QCOMPARE(PixelAt(*m_box, 150, 70), kWhite);
    QCOMPARE(PackedFromColor(m_box->grab().toImage().pixelColor(52, 12)), kRed);
}

// What was asked for, as asked: tests of drawings read these.
void TestPictureBox::operationsRecordedInTwips()
{
    m_box->setFont(DesignFont());
    m_box->setDrawWidth(3);
    // Fractions of a twip must come back from the list as given, not rounded to pixels.
    m_box->Line(10.5, 20, 300, 457.5, kRed);
    m_box->setForeColor(kBlue);
    m_box->setFillStyle(0);
    m_box->setFillColor(kYellow);
    m_box->Circle(900, 450, 90);
    m_box->setFillStyle(1);
    m_box->Circle(100, 200, 30, kRed);
    m_box->setCurrentX(803.6);
    m_box->Print(u"E"_s);

    const auto& ops = m_box->Operations();
    // A line, two circles and a text; the setters between them add no entries of their own.
    QCOMPARE(ops.size(), size_t(4));
    QCOMPARE(ops[0].kind, PictureOp::Line);
    QCOMPARE(ops[0].from, QPointF(10.5, 20));
    QCOMPARE(ops[0].to, QPointF(300, 457.5));
    QCOMPARE(ops[0].colour, kRed);
    QCOMPARE(ops[0].width, 3);
    QCOMPARE(ops[1].kind, PictureOp::Circle);
    QCOMPARE(ops[1].from, QPointF(900, 450));
    QCOMPARE(ops[1].radius, 90.0);
    QCOMPARE(ops[1].colour, kBlue);
    QCOMPARE(ops[1].fill, std::optional<qint64>(kYellow));
    // An empty optional, not a colour: fill style 1 was in force for this circle.
    QCOMPARE(ops[2].fill, std::optional<qint64>());
    QCOMPARE(ops[3].kind, PictureOp::Text);
    QCOMPARE(ops[3].from, QPointF(803.6, 200)); // the circle left the position at its centre
    QCOMPARE(ops[3].text, u"E"_s);
    QCOMPARE(ops[3].colour, kBlue);
    QCOMPARE(ops[3].font, DesignFont());

    m_box->Cls();
    QVERIFY(m_box->Operations().empty());
}

// The picture is drawn again at its new size, so a line that ran past the
// old edge shows once the box grows; shrinking and growing loses nothing.
void TestPictureBox::growingShowsWhatWasDrawnOutside()
{
    m_box->Line(0, 1200, 1500, 1200, kRed); // below the inner 915 twips
    m_box->Line(0, 150, 1500, 150, kBlue);
    m_box->resize(m_box->size() - QSize(0, 40));
    // 61 - 40 = 21 rows are left; 80 more make 101, enough to hold the red line at row 1200 / 15 =
    // 80.
    QCOMPARE(m_box->Picture().height(), 21);
    m_box->resize(m_box->size() + QSize(0, 80));
    QCOMPARE(PixelAt(*m_box, 50, 80), kRed);
    QCOMPARE(PixelAt(*m_box, 50, 10), kBlue);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
    QCOMPARE(PackedFromColor(m_box->grab().toImage().pixelColor(52, 82)), kRed);
}

void TestPictureBox::backColourOfADisabledFrame()
{
    QWidget frame;
    // Disabling the parent also disables the box created inside it.
    frame.setEnabled(false);
    PictureBox box(u"picBio"_s, &frame);
    // If the two colour groups were equal, the comparison below would hold whichever of them
    // BackColor() read.
    QVERIFY(box.palette().color(QPalette::Disabled, QPalette::Base) !=
            box.palette().color(QPalette::Active, QPalette::Base));
    QCOMPARE(box.BackColor(),
             PackedFromColor(box.palette().color(QPalette::Active, QPalette::Base)));
}

QTEST_MAIN(TestPictureBox)
#include "test_picturebox.moc"
