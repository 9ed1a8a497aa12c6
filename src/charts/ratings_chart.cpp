#include "charts/chart_tab.h"

#include "controls/beep.h"
#include "controls/control_events.h"
#include "controls/mouse_pointer.h"
#include "controls/msgbox.h"
#include "controls/picturebox.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "journal_file/ratings.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/rating_colours.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr int kMostEntries = 50;

// The user's entries from the start to the end date, both days included.
const QString kChartRange =
    QStringLiteral("FROM Entry WHERE PrivacyID=? AND EntryDate>=? AND EntryDate<=?");
// Counted first: a range of years is refused without reading its rows.
const QString kChartCount = QStringLiteral("SELECT count(*) AS Entries ") + kChartRange;
// Their ratings, oldest first.
const QString kChartStatement = QStringLiteral("SELECT EntryDate, PRating, ERating, IRating ") +
                                kChartRange +
                                QStringLiteral(" ORDER BY EntryDate ASC, EntryTime ASC");

struct Series {
    QCheckBox* ChartTab::*box;
    const char* column;
    qint64 colour;
    int radius;    // twips
    int lineWidth; // pixels
};
constexpr Series kSeries[] = {
    {&ChartTab::chkPhysical, "PRating", kPhysicalColour, 90, 5},
    {&ChartTab::chkEmotional, "ERating", kEmotionalColour, 60, 3},
    {&ChartTab::chkIntellectual, "IRating", kIntellectualColour, 30, 2},
};

// Reads a date box and writes the date back in the short date form.
std::optional<QDate> RewriteDate(QLineEdit* box)
{
    const auto date = ReadDate(box->text());
    if (date)
        box->setText(ShortDate(*date));
    return date;
}

void RefuseChart(ChartTab& w, JournalFrame& frame, const QString& status)
{
    w.picChart->Cls();
    frame.SetStatus(status);
    Beep();
}

// One point per entry, oldest on the left; each ticked series is a disc on
// every point, joined by a line from the point before.
void DrawChart(ChartTab& w, Recordset& rs)
{
    PictureBox& pic = *w.picChart;
    pic.Cls();
    const int width = pic.ScaleWidth();
    const int height = pic.ScaleHeight();
    pic.setForeColor(0);
    pic.setDrawWidth(1);

    const int step = height / 13 + 50;
    const auto y = [&](int rating) { return double(height + 100 - step * (rating + 1)); };
    // Where the labels on the 0 line end so far, a blank after each: a day
    // label that would run into the one before it, or into the scale's 0, is
    // left out.
    double labelsEnd = 0;
    for (int rating = 0; rating <= 10; ++rating) {
        pic.Line(0, y(rating), width, y(rating));
        pic.setCurrentX(30);
        pic.setCurrentY(y(rating));
        const QString label = u' ' + QString::number(rating); // the blank of the sign
        pic.Print(label);
        if (rating == 0)
            labelsEnd = 30 + pic.TextWidth(label + u' ');
    }

    const int entries = rs.RecordCount();
    const int entryStep = width / (entries + 2);
    const auto x = [&](int entry) { return double(entry * entryStep + 100); };
    for (int entry = 1; entry <= entries; ++entry)
        pic.Line(x(entry), y(0), x(entry), y(0) - 50, 0);

    std::optional<QPointF> previous[std::size(kSeries)];
    rs.MoveFirst();
    for (int entry = 1; entry <= entries; ++entry, rs.MoveNext()) {
        for (size_t s = 0; s < std::size(kSeries); ++s) {
            const Series& series = kSeries[s];
            if (!(w.*series.box)->isChecked())
                continue;
            const QPointF point(x(entry),
                                y(RatingOf(rs.Fields(QString::fromLatin1(series.column)).Value())));
            pic.setFillStyle(0);
            pic.setFillColor(series.colour);
            pic.setDrawWidth(2);
            pic.Circle(point.x(), point.y(), series.radius, series.colour);
            const QPointF from = previous[s].value_or(point);
            pic.setDrawWidth(series.lineWidth);
            pic.Line(from.x(), from.y(), point.x(), point.y(), series.colour);
            previous[s] = point;
        }
        pic.setDrawWidth(1);
        const QString day =
            FormatDateTime(rs.Fields(QStringLiteral("EntryDate")).Value().toDate(), u"dd");
        const double left = entry * entryStep;
        if (left < labelsEnd)
            continue;
        pic.setCurrentX(left);
        pic.setCurrentY(y(0));
        pic.Print(day);
        labelsEnd = left + pic.TextWidth(day + u' ');
    }
}

// Enter in an empty date box fills it; in a filled one it redraws.
void DateBoxEnter(ChartTab& w, QLineEdit* box, const QDate& fill)
{
    if (Trim(box->text()).isEmpty())
        box->setText(FormatDateTime(fill, u"m/d/yy"));
    else
        w.cmdReChart_Click();
}

} // namespace

// The chart is the one place where a fault of the database is trapped: the
// picture is cleared and the status line says why, and the program goes on.
void ChartTab::cmdReChart_Click()
{
    const auto start = RewriteDate(txtStDate);
    const auto end = start ? RewriteDate(txtEDate) : std::nullopt;
    if (!end) {
        RefuseChart(*this, m_frame, QStringLiteral("Date Errors.  Format is MM/DD/YY"));
        return;
    }
    const QVariantList range{gPrivacyID, *start, *end};
    std::shared_ptr<Recordset> rs;
    try {
        datChart->Open(kChartCount, range);
        const qint64 count =
            datChart->Recordset()->Fields(QStringLiteral("Entries")).Value().toLongLong();
        if (count == 0) {
            RefuseChart(*this, m_frame, QStringLiteral("NO Entries for Date Range."));
            return;
        }
        if (count > kMostEntries) {
            MsgBox(QStringLiteral("There are %1 Entries to chart for that Date Range (Max of 50).  "
                                  "Please select a Shorter Date Range.")
                       .arg(count),
                   vbOKOnly, QStringLiteral("Date Range Too Large"));
            return;
        }
        datChart->Open(kChartStatement, range);
        rs = datChart->Recordset();
    } catch (const EngineError& fault) {
        RefuseChart(*this, m_frame,
                    QStringLiteral("The Chart could NOT be drawn: ") + fault.message());
        return;
    }
    HourglassPointer hourglass(window());
    DrawChart(*this, *rs);
}

void ChartTab::txtStDate_KeyPress(int keyAscii)
{
    gIdleTicks = 0;
    if (keyAscii == kKeyReturn)
        DateBoxEnter(*this, txtStDate, Today().addDays(-7));
}

void ChartTab::txtEDate_KeyPress(int keyAscii)
{
    ResetIdle();
    if (keyAscii == kKeyReturn)
        DateBoxEnter(*this, txtEDate, Today());
}
