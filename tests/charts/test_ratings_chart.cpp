// The Chart tab: the date boxes, Redraw Chart and what the chart draws.
#include "charts/chart_tab.h"
#include "controls/beep.h"
#include "controls/mouse_pointer.h"
#include "controls/picturebox.h"
#include "controls/program_end.h"
#include "engine/main_module.h"
#include "journal/frm_journal.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Red is in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue. Red draws the physical
// rating, blue the emotional and green the intellectual one.
constexpr qint64 kRed = 0x0000FF;
constexpr qint64 kBlue = 0xFF0000;
constexpr qint64 kGreen = 0x00FF00;

// A user Ann who has signed in before, her entries added with their ratings
// (an invalid QVariant is a rating left empty).
struct ChartDesk {
    // Held by reference, so the fixture must be declared before the desk and outlive it.
    Fixture& f;
    qint64 user = 0;
    // Null until Open(). Redraw(), Ops(), Width(), Height() and Y() go through it, so a test calls
    // Open() first; Add() works before that.
    frmJournal* w = nullptr;

    explicit ChartDesk(Fixture& fixture) : f(fixture)
    {
        user = f.AddReturningUser(u"Ann"_s, u"pw"_s);
    }
    // Ratings left out are 5, and owner 0 stands for Ann. The time is text of four digits, hours
    // then minutes.
    void Add(const QDate& date, const QString& time, const QVariant& p = 5, const QVariant& e = 5,
             const QVariant& i = 5, qint64 owner = 0) const
    {
        f.Exec(u"INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, PRating, ERating, "
               "IRating) VALUES (?, ?, ?, 'rated', ?, ?, ?)"_s,
               {owner ? owner : user, date, time, p, e, i});
    }
    // Signs in and opens the Chart tab.
    frmJournal* Open()
    {
        // Signing in comes after the entries are added in these tests, and opening the tab leaves
        // the picture empty until something asks for a drawing.
        w = f.SignIn(u"Ann"_s, u"pw"_s);
        w->sstabMain->setCurrentIndex(frmJournal::TabChart);
        return w;
    }
    // setText() is not typing, so it sends no key to the boxes. click() runs its handlers before
    // it returns, so the operations can be read straight away.
    void Redraw(const QString& start, const QString& end) const
    {
        w->chartTab->txtStDate->setText(start);
        w->chartTab->txtEDate->setText(end);
        w->chartTab->cmdReChart->click();
    }
    // A reference, so a test that compares before and after has to take a copy, as
    // fiftyEntriesAtMost() does.
    const std::vector<PictureOp>& Ops() const { return w->chartTab->picChart->Operations(); }

    // The chart's scale: a rating's height and an entry's place.
    int Width() const { return w->chartTab->picChart->ScaleWidth(); }
    int Height() const { return w->chartTab->picChart->ScaleHeight(); }
    // The division is between whole numbers: a height of 5355 gives 411 + 50 = 461 for one rating.
    // Rating 0 is then at 5455 - 461 = 4994 and rating 10 at 5455 - 5071 = 384, as y grows
    // downwards.
    double Y(int rating) const { return Height() + 100 - (Height() / 13 + 50) * (rating + 1); }
};

// Keeps the order of drawing, so the results can be compared entry by entry. Colour 0 picks out
// the scale lines and the ticks.
std::vector<PictureOp> OpsOf(const std::vector<PictureOp>& ops, PictureOp::Kind kind, qint64 colour)
{
    std::vector<PictureOp> found;
    for (const PictureOp& op : ops)
        if (op.kind == kind && op.colour == colour)
            found.push_back(op);
    return found;
}

// In drawing order: the eleven numbers of the scale come first, then the day labels.
QStringList Texts(const std::vector<PictureOp>& ops)
{
    QStringList texts;
    for (const PictureOp& op : ops)
        if (op.kind == PictureOp::Text)
            texts << op.text;
    return texts;
}

// Leaves kind at its default, which has to be PictureOp::Line for the comparisons to hold.
PictureOp Line(QPointF from, QPointF to, qint64 colour, int width)
{
    PictureOp op;
    op.from = from;
    op.to = to;
    op.colour = colour;
    op.width = width;
    return op;
}

// A disc has the centre in both from and to, and its outline and filling share one colour.
PictureOp Disc(QPointF centre, double radius, qint64 colour)
{
    PictureOp op;
    op.kind = PictureOp::Circle;
    op.from = op.to = centre;
    op.radius = radius;
    op.colour = colour;
    op.width = 2;
    op.fill = colour;
    return op;
}

PictureOp Text(QPointF topLeft, const QString& text, const QFont& font)
{
    PictureOp op;
    op.kind = PictureOp::Text;
    op.from = op.to = topLeft;
    op.text = text;
    op.font = font;
    return op;
}

// The operation's own text is put in last, so a % in it cannot be taken for one of the markers.
QString Describe(const PictureOp& op)
{
    return u"%1 (%2,%3)-(%4,%5) r%6 colour %7 width %8 fill %9 '%10'"_s.arg(op.kind)
        .arg(op.from.x())
        .arg(op.from.y())
        .arg(op.to.x())
        .arg(op.to.y())
        .arg(op.radius)
        .arg(op.colour)
        .arg(op.width)
        .arg(op.fill ? QString::number(*op.fill) : u"none"_s)
        .arg(op.text);
}

// The first difference between two drawings, or nothing.
QString FirstDifference(const std::vector<PictureOp>& actual,
                        const std::vector<PictureOp>& expected)
{
    // Goes as far as the shorter list, so a wrong operation is reported before a wrong count; a
    // count is named when the shared part is equal.
    for (size_t i = 0; i < qMin(actual.size(), expected.size()); ++i)
        if (!(actual[i] == expected[i]))
            return u"operation %1: %2, expected %3"_s.arg(i).arg(Describe(actual[i]),
                                                                 Describe(expected[i]));
    if (actual.size() != expected.size())
        return u"%1 operations, expected %2"_s.arg(actual.size()).arg(expected.size());
    return {};
}

} // namespace

// The tests add entries to a fresh journal, open the tab through ChartDesk and redraw. They then
// compare the list of drawing operations the picture keeps, which gives exact positions where
// pixels would not.
class TestRatingsChart : public QObject {
    Q_OBJECT
private slots:
    // Today is Friday 15 March 2002.
    void enterFillsEmptyBoxesThenDrawsTheWeek()
    {
        Fixture f;
        ChartDesk d(f);
        // Out of the week, and another user's, are not drawn; the same day
        // goes by time.
        d.Add(QDate(2002, 3, 7), u"2300"_s, 1, 1, 1);
        d.Add(QDate(2002, 3, 16), u"0100"_s, 1, 1, 1);
        d.Add(QDate(2002, 3, 10), u"0900"_s, 9, 9, 9, f.AddUser(u"Bob"_s, u"pw"_s));
        // Added out of order on purpose. By date and time they come as the 8th, the 11th at 0700,
        // the 11th at 2000 and the 15th, with the physical ratings 8, 4, 3 and 6.
        d.Add(QDate(2002, 3, 15), u"1000"_s, 6, 2, 7);
        d.Add(QDate(2002, 3, 8), u"0800"_s, 8, 3, 4);
        d.Add(QDate(2002, 3, 11), u"2000"_s, 3, 5, 5);
        d.Add(QDate(2002, 3, 11), u"0700"_s, 4, 6, 6);
        frmJournal* w = d.Open();
        QCOMPARE(w->focusWidget(), w->chartTab->txtStDate);

        // Enter in an empty box fills it and draws nothing yet: the start becomes a week before
        // today, 15 - 7 = 8, and the end becomes today.
        QTest::keyClick(w->chartTab->txtStDate, Qt::Key_Return);
        QCOMPARE(w->chartTab->txtStDate->text(), u"3/8/02"_s);
        QVERIFY(d.Ops().empty());
        QTest::keyClick(w->chartTab->txtEDate, Qt::Key_Return);
        QCOMPARE(w->chartTab->txtEDate->text(), u"3/15/02"_s);
        QVERIFY(d.Ops().empty());

        // Both boxes are filled now, so the same key draws, and the dates are written back with
        // four-digit years.
        QTest::keyClick(w->chartTab->txtStDate, Qt::Key_Return);
        QCOMPARE(w->chartTab->txtStDate->text(), u"3/8/2002"_s);
        QCOMPARE(w->chartTab->txtEDate->text(), u"3/15/2002"_s);
        // Skips the eleven numbers of the scale, which leaves the days. The 11th stands there
        // twice, once for each of its entries.
        QCOMPARE(Texts(d.Ops()).mid(11), (QStringList{u"08"_s, u"11"_s, u"11"_s, u"15"_s}));
        QList<double> physical;
        for (const PictureOp& disc : OpsOf(d.Ops(), PictureOp::Circle, kRed))
            physical << disc.from.y();
        QCOMPARE(physical, (QList<double>{d.Y(8), d.Y(4), d.Y(3), d.Y(6)}));
        QCOMPARE(MousePointer(w), vbDefault);
        SaveShot(w, u"chart_week"_s);

        // Enter in the filled end box draws too.
        w->chartTab->picChart->Cls();
        // The picture was emptied just before, so the four blue discs can come from this key
        // alone.
        QTest::keyClick(w->chartTab->txtEDate, Qt::Key_Return);
        QCOMPARE(OpsOf(d.Ops(), PictureOp::Circle, kBlue).size(), size_t(4));
    }

    // The whole drawing of one entry, operation by operation.
    void oneEntry()
    {
        Fixture f;
        ChartDesk d(f);
        // Three different ratings, so a mixed-up series shows as a wrong height.
        d.Add(QDate(2002, 3, 5), u"1200"_s, 7, 4, 10);
        frmJournal* w = d.Open();
        d.Redraw(u"3/5/02"_s, u"3/5/02"_s);

        const QFont font = w->chartTab->picChart->font();
        QCOMPARE(font.family(), u"Arial"_s);
        QVERIFY(font.bold());
        std::vector<PictureOp> expected;
        // For each rating from 0 to 10 a black line across the whole width, then its number with a
        // blank before it, 30 from the left edge.
        for (int v = 0; v <= 10; ++v) {
            expected.push_back(Line({0, d.Y(v)}, {double(d.Width()), d.Y(v)}, 0, 1));
            expected.push_back(Text({30, d.Y(v)}, u' ' + QString::number(v), font));
        }
        // The width is shared among the entries and two more places, in whole numbers: 10515 / 3 =
        // 3505. The disc stands 100 to the right of that, at 3605.
        const int step = d.Width() / 3;
        const double x = step + 100;
        // The tick goes 50 upwards from the line of rating 0, since a smaller y is higher up.
        expected.push_back(Line({x, d.Y(0)}, {x, d.Y(0) - 50}, 0, 1));
        // The radius shrinks in the order of drawing, so where ratings are equal the later discs
        // leave a ring of the earlier ones in sight.
        const struct {
            int rating;
            double radius;
            qint64 colour;
            int width;
        } series[] = {{7, 90, kRed, 5}, {4, 60, kBlue, 3}, {10, 30, kGreen, 2}};
        for (const auto& s : series) {
            expected.push_back(Disc({x, d.Y(s.rating)}, s.radius, s.colour));
            // With no entry before it the line starts and ends at the disc itself, but it is still
            // recorded.
            expected.push_back(Line({x, d.Y(s.rating)}, {x, d.Y(s.rating)}, s.colour, s.width));
        }
        // The day label starts at the step, 100 to the left of the disc's centre, with its top on
        // the line of rating 0.
        expected.push_back(Text({double(step), d.Y(0)}, u"05"_s, font));
        const QString difference = FirstDifference(d.Ops(), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The chart's scale for the picture's 10515 x 5355 twips inside.
        QCOMPARE(d.Width(), 10515);
        // Y() follows whatever height the picture has, so the comparisons above would go along
        // with a changed scale. This fixed number pins it.
        QCOMPARE(d.Y(0), 5355 + 100 - 461.0);
    }

    // Each series is a line from the entry before, entries interleaved.
    void linesJoinTheEntries()
    {
        Fixture f;
        ChartDesk d(f);
        d.Add(QDate(2002, 3, 1), u"1200"_s, 2, 5, 5);
        d.Add(QDate(2002, 3, 2), u"1200"_s, 9, 5, 5);
        d.Add(QDate(2002, 3, 3), u"1200"_s, 0, 5, 5);
        d.Open();
        d.Redraw(u"3/1/02"_s, u"3/3/02"_s);
        // Three entries and two more places make 10515 / 5 = 2103, so the entries stand at 2203,
        // 4306 and 6409.
        const double step = d.Width() / 5;
        const auto at = [&](int entry, int rating) {
            return QPointF(entry * step + 100, d.Y(rating));
        };
        const QString difference =
            FirstDifference(OpsOf(d.Ops(), PictureOp::Line, kRed),
                            {Line(at(1, 2), at(1, 2), kRed, 5), Line(at(1, 2), at(2, 9), kRed, 5),
                             Line(at(2, 9), at(3, 0), kRed, 5)});
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Physical, emotional, intellectual, then the day, for each entry.
        QList<qint64> order;
        // Leaves out texts and black lines, so that the discs and lines of the series remain.
        for (const PictureOp& op : d.Ops())
            if (op.kind != PictureOp::Text && op.colour != 0)
                order << op.colour;
        // A disc and a line for each of three series make six operations to an entry; the seventh
        // is red again, where the second entry begins.
        QCOMPARE(order.mid(0, 7), (QList<qint64>{kRed, kRed, kBlue, kBlue, kGreen, kGreen, kRed}));
    }

    void emptyRatingsAreDrawnAtFive()
    {
        Fixture f;
        ChartDesk d(f);
        d.Add(QDate(2002, 3, 5), u"1200"_s, QVariant(), 2, QVariant());
        // 7.5 is drawn at 8 but 6.5 at 6, which plain rounding up would put at 7.
        d.Add(QDate(2002, 3, 6), u"1200"_s, 7.5, QVariant(), 6.5);
        d.Open();
        d.Redraw(u"3/5/02"_s, u"3/6/02"_s);
        // The heights of one series' discs, in the order of the entries.
        const auto heights = [&](qint64 colour) {
            QList<double> ys;
            for (const PictureOp& disc : OpsOf(d.Ops(), PictureOp::Circle, colour))
                ys << disc.from.y();
            return ys;
        };
        QCOMPARE(heights(kRed), (QList<double>{d.Y(5), d.Y(8)}));
        QCOMPARE(heights(kBlue), (QList<double>{d.Y(2), d.Y(5)}));
        QCOMPARE(heights(kGreen), (QList<double>{d.Y(5), d.Y(6)})); // halves to even
    }

    // The columns say which of the three boxes are ticked, in the order red, blue, green.
    void untickedSeriesAreAbsent_data()
    {
        QTest::addColumn<bool>("physical");
        QTest::addColumn<bool>("emotional");
        QTest::addColumn<bool>("intellectual");
        QTest::newRow("all") << true << true << true;
        QTest::newRow("emotional only") << false << true << false;
        QTest::newRow("no intellectual") << true << true << false;
        QTest::newRow("none") << false << false << false;
    }
    void untickedSeriesAreAbsent()
    {
        QFETCH(bool, physical);
        QFETCH(bool, emotional);
        QFETCH(bool, intellectual);
        Fixture f;
        ChartDesk d(f);
        d.Add(QDate(2002, 3, 5), u"1200"_s);
        d.Add(QDate(2002, 3, 6), u"1200"_s);
        frmJournal* w = d.Open();
        w->chartTab->chkPhysical->setChecked(physical);
        w->chartTab->chkEmotional->setChecked(emotional);
        w->chartTab->chkIntellectual->setChecked(intellectual);
        QVERIFY(d.Ops().empty()); // the boxes draw nothing by themselves
        d.Redraw(u"3/1/02"_s, u"3/9/02"_s);

        // A ticked series has one disc and one line for each of the two entries, as the first
        // entry gets its line of no length too.
        for (const auto& [colour, ticked] : {std::pair{kRed, physical}, std::pair{kBlue, emotional},
                                             std::pair{kGreen, intellectual}}) {
            QCOMPARE(OpsOf(d.Ops(), PictureOp::Circle, colour).size(), size_t(ticked ? 2 : 0));
            QCOMPARE(OpsOf(d.Ops(), PictureOp::Line, colour).size(), size_t(ticked ? 2 : 0));
        }
        // Rating lines, ticks, the numbers and the day numbers stay.
        QCOMPARE(OpsOf(d.Ops(), PictureOp::Line, 0).size(), size_t(11 + 2));
        QCOMPARE(Texts(d.Ops()).size(), 11 + 2);
    }

    // The limit is tested on the whole count before anything is cleared.
    void fiftyEntriesAtMost_data()
    {
        // The two sides of the limit: 50 is still drawn, 51 is not.
        QTest::addColumn<int>("entries");
        QTest::newRow("50 drawn") << 50;
        QTest::newRow("51 refused") << 51;
    }
    void fiftyEntriesAtMost()
    {
        QFETCH(int, entries);
        Fixture f;
        ChartDesk d(f);
        // Two entries a day at the times 1000, 1001 and so on, so the order is that of n. The 51st
        // falls on 26 January, inside the range asked for below.
        for (int n = 0; n < entries; ++n)
            d.Add(QDate(2002, 1, 1).addDays(n / 2), u"%1"_s.arg(1000 + n), n % 11);
        // Lies outside the later range. It gives the picture a first drawing, which a refusal has
        // to leave alone.
        d.Add(QDate(2002, 3, 1), u"1200"_s);
        frmJournal* w = d.Open();
        d.Redraw(u"3/1/02"_s, u"3/1/02"_s);
        // A copy, since the redraw below works on the list itself.
        const std::vector<PictureOp> before = d.Ops();
        const QImage picture = w->chartTab->picChart->Picture();
        const int beeps = BeepCount();
        // The box comes up while the button's click is still running, so its answer has to be
        // ready beforehand.
        if (entries > 50)
            f.boxes.Answer(u"Date Range Too Large"_s, vbOK);

        d.Redraw(u"1/1/02"_s, u"2/28/02"_s);
        if (entries > 50) {
            QCOMPARE(f.boxes.Titles(), QStringList{u"Date Range Too Large"_s});
            QCOMPARE(f.boxes.shown.last().text,
                     u"There are 51 Entries to chart for that Date Range (Max of 50).  Please "
                     "select a Shorter Date Range."_s);
            QCOMPARE(f.boxes.shown.last().buttons, int(vbOKOnly));
            QCOMPARE(gMsgResult, qint64(vbOK));
            // Unlike the refusals in the status line, this one leaves both the operations and the
            // pixels as they were.
            QVERIFY(d.Ops() == before);
            QCOMPARE(w->chartTab->picChart->Picture(), picture);
        } else {
            QVERIFY(f.boxes.shown.isEmpty());
            const auto discs = OpsOf(d.Ops(), PictureOp::Circle, kRed);
            QCOMPARE(discs.size(), size_t(50));
            // The step is 10515 / 52 = 202, so the fiftieth disc stands at 50 * 202 + 100 = 10200,
            // still inside the width. Its rating is 49 % 11 = 5.
            QCOMPARE(discs.back().from.x(), 50 * (d.Width() / 52) + 100.0);
            QCOMPARE(discs.back().from.y(), d.Y(49 % 11));
        }
        // Holds for both rows: neither the drawing nor the message box beeps.
        QCOMPARE(BeepCount(), beeps);
    }

    // Day labels keep their places under the entries; one that would run into
    // the label before it, or into the scale's 0, is left out.
    void dayLabelsNeverOverlap_data()
    {
        // From a week, where there is room for each label, up to the limit of 50, where the step
        // is narrower.
        QTest::addColumn<int>("entries");
        QTest::newRow("7") << 7;
        QTest::newRow("40") << 40;
        QTest::newRow("45") << 45;
        QTest::newRow("50") << 50;
    }
    void dayLabelsNeverOverlap()
    {
        QFETCH(int, entries);
        Fixture f;
        ChartDesk d(f);
        // One entry a day, so an entry's number also gives its date: entry 1 is 1 January and
        // entry 50 is 19 February.
        for (int n = 0; n < entries; ++n)
            d.Add(QDate(2002, 1, 1).addDays(n), u"1200"_s, n % 11);
        frmJournal* w = d.Open();
        d.Redraw(u"1/1/02"_s, u"2/28/02"_s);
        SaveShot(w, u"chart_days_%1"_s.arg(entries));
        const PictureBox& pic = *w->chartTab->picChart;
        const int step = d.Width() / (entries + 2);
        // The first label must clear the 0 of the scale, which is drawn on the same height from x
        // = 30.
        double end = 30 + pic.TextWidth(u" 0 "_s); // a blank after each label
        int shown = 0;
        for (const PictureOp& op : d.Ops()) {
            // Day labels are the texts on the line of rating 0; the one at x = 30 is the scale's
            // own 0.
            if (op.kind != PictureOp::Text || op.from.y() != d.Y(0) || op.from.x() == 30)
                continue;
            // Finds the entry from the place. With 40 entries the step is 10515 / 42 = 250, so a
            // label at 750 belongs to entry 3 and must read 03.
            const int entry = int(op.from.x()) / step;
            QCOMPARE(op.from.x(), double(entry * step));
            QCOMPARE(op.text, QDate(2002, 1, 1).addDays(entry - 1).toString(u"dd"_s));
            QVERIFY2(op.from.x() >= end, qPrintable(u"%1 overlaps"_s.arg(op.text)));
            end = op.from.x() + pic.TextWidth(op.text + u' ');
            ++shown;
        }
        // Leaving out labels would satisfy the check for overlaps, so this asks for a least
        // number: all of 7, and at least 16 of 50.
        if (entries <= 7)
            QCOMPARE(shown, entries);
        else
            QVERIFY(shown >= entries / 3);
    }

    // A refusal clears the picture, says why in the status line and beeps;
    // the start box is rewritten before the end box is read.
    void refusals_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("startAfter");
        QTest::addColumn<QString>("endAfter");
        QTest::addColumn<QString>("status");
        const QString dateError = u"Date Errors.  Format is MM/DD/YY"_s;
        const QString none = u"NO Entries for Date Range."_s;
        // The start is already rewritten with its four-digit year when the empty end is refused.
        QTest::newRow("empty end") << "3/1/02"
                                   << ""
                                   << "3/1/2002"
                                   << "" << dateError;
        // The start is read first, so the good end date stays as it was typed.
        QTest::newRow("empty start") << ""
                                     << "3/9/02"
                                     << ""
                                     << "3/9/02" << dateError;
        QTest::newRow("no date at start") << "soon"
                                          << "3/9/02"
                                          << "soon"
                                          << "3/9/02" << dateError;
        // Blanks around a date are accepted. 30 February is refused and does not roll over into
        // March.
        QTest::newRow("a day February lacks") << " 2/1/02 "
                                              << "2/30/02"
                                              << "2/1/2002"
                                              << "2/30/02" << dateError;
        QTest::newRow("no entries") << "3/6/02"
                                    << "3/9/02"
                                    << "3/6/2002"
                                    << "3/9/2002" << none;
        // The dates are not swapped: the entry of 5 March lies between them, and still none is
        // found.
        QTest::newRow("start after end") << "3/9/02"
                                         << "3/1/02"
                                         << "3/9/2002"
                                         << "3/1/2002" << none;
    }
    void refusals()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, startAfter);
        QFETCH(QString, endAfter);
        QFETCH(QString, status);
        Fixture f;
        ChartDesk d(f);
        d.Add(QDate(2002, 3, 5), u"1200"_s);
        frmJournal* w = d.Open();
        // A chart has to be there first, or the empty picture after the refusal would prove
        // nothing.
        d.Redraw(u"3/5/02"_s, u"3/5/02"_s);
        QVERIFY(!d.Ops().empty());
        const int beeps = BeepCount();

        d.Redraw(start, end);
        QCOMPARE(w->chartTab->txtStDate->text(), startAfter);
        QCOMPARE(w->chartTab->txtEDate->text(), endAfter);
        QCOMPARE(w->lblStatus->text(), status);
        QVERIFY(d.Ops().empty());
        QCOMPARE(BeepCount(), beeps + 1);
    }

    // The chart's statement is the one whose faults do not end the program.
    void databaseFaultIsReported()
    {
        Fixture f;
        ChartDesk d(f);
        d.Add(QDate(2002, 3, 5), u"1200"_s);
        frmJournal* w = d.Open();
        d.Redraw(u"3/5/02"_s, u"3/5/02"_s);
        // The chart's statement still asks for PRating, so the next redraw fails in the database.
        f.Exec(u"ALTER TABLE Entry RENAME COLUMN PRating TO Physical"_s);
        const int beeps = BeepCount();

        d.Redraw(u"3/5/02"_s, u"3/5/02"_s);
        QVERIFY(!ProgramEnded());
        QVERIFY(w->isVisible());
        // The status line carries the database's own words, which name the missing column.
        QVERIFY2(w->lblStatus->text().startsWith(u"The Chart could NOT be drawn: "_s) &&
                     w->lblStatus->text().contains(u"PRating"_s),
                 qPrintable(w->lblStatus->text()));
        QVERIFY(d.Ops().empty());
        QCOMPARE(BeepCount(), beeps + 1);
        // The pointer has to be reset on the failing path as well, or the window would keep its
        // busy look.
        QCOMPARE(MousePointer(w), vbDefault);
    }

    // Typing in the end box counts as activity; in the start box it only
    // restarts the count, and a redraw alone is no activity.
    void idleCount_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<qint64>("ticks");
        QTest::addColumn<QString>("caption");
        // Three ticks give 0:30, so one tick stands for ten seconds.
        const QString idle = u"Daybrook"_s + QString(50, u' ') + u"Idle: 0:30"_s;
        QTest::newRow("key in the end box") << "txtEDate" << qint64(0) << "Daybrook";
        // The count goes back to 0 but the caption keeps the old idle time, while a key in the end
        // box resets both.
        QTest::newRow("key in the start box") << "txtStDate" << qint64(0) << idle;
        QTest::newRow("Redraw Chart") << "cmdReChart" << qint64(3) << idle;
    }
    void idleCount()
    {
        QFETCH(QString, control);
        QFETCH(qint64, ticks);
        QFETCH(QString, caption);
        Fixture f;
        ChartDesk d(f);
        frmJournal* w = d.Open();
        // Filled before the ticks are counted, so that Redraw Chart has two dates to work with.
        w->chartTab->txtStDate->setText(u"3/1/02"_s);
        w->chartTab->txtEDate->setText(u"3/9/02"_s);
        // Calls the timer's handler directly, so the test need not wait half a minute.
        for (int tick = 0; tick < 3; ++tick)
            w->tmrLogOff_Timer();
        const QString idle = w->windowTitle();
        QCOMPARE(idle, u"Daybrook"_s + QString(50, u' ') + u"Idle: 0:30"_s);
        if (control == u"cmdReChart"_s)
            w->chartTab->cmdReChart->click();
        else
            QTest::keyClick(w->findChild<QLineEdit*>(control), Qt::Key_1);
        QCOMPARE(gIdleTicks, ticks);
        QCOMPARE(w->windowTitle(), caption);
    }
};

QTEST_MAIN(TestRatingsChart)
#include "test_ratings_chart.moc"
