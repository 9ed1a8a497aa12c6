#include "printing/printing.h"

#include "controls/beep.h"
#include "controls/mouse_pointer.h"
#include "controls/msgbox.h"
#include "engine/recordset.h"
#include "platform/characters.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "printing/print_run.h"

#include <QFont>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A column's text cut to `cut` characters and filled with blanks to `width`
// characters, so the columns after it keep their places.
QString Field(const QString& text, int cut, int width)
{
    const QString field = FirstCharacters(text, cut);
    return field + QString(std::max<qsizetype>(0, width - CharacterCount(field)), u' ');
}

QString TextOf(const QVariant& value)
{
    return value.isValid() ? Trim(value.toString()) : QString();
}

// A row's date: years 1930 to 2029 with two digits, as the Lookup list shows
// them; other years with four.
QString ReportDate(const QVariant& value)
{
    if (!value.isValid())
        return QString();
    const QDate date = value.toDate();
    return FormatDateTime(date, InTwoDigitYears(date) ? u"mm/dd/yy" : u"m/d/yyyy");
}

// The columns of the list that a report line shows.
struct ReportColumns {
    explicit ReportColumns(const Recordset& rows)
        : date(rows.FieldIndex(u"EntryDate"_s)), time(rows.FieldIndex(u"EntryTime"_s)),
          title(rows.FieldIndex(u"EntryTitle"_s)), person(rows.FieldIndex(u"PersonName"_s)),
          category(rows.FieldIndex(u"CategoryName"_s))
    {
    }
    int date, time, title, person, category;
};

// One line per row, each field at the heading's position; the date column is
// dateWidth wide (10, more for a four-digit year that would fill it).
QString RowLine(const Recordset& rows, int row, const ReportColumns& c, int dateWidth)
{
    return Field(ReportDate(rows.Value(row, c.date)), dateWidth - 2, dateWidth) +
           Field(TextOf(rows.Value(row, c.time)), 8, 10) +
           Field(TextOf(rows.Value(row, c.title)), 28, 30) +
           Field(TextOf(rows.Value(row, c.person)), 18, 20) +
           Field(TextOf(rows.Value(row, c.category)), 18, 20);
}

// The report of the list's rows from the first to the last, read without
// moving the list (so its grid stays on the row the user chose), its
// progress told to `run` every few rows; nothing once the user cancelled.
std::optional<QString> ReportText(const Recordset& rows, const QString& description, PrintRun& run)
{
    constexpr int kRowsAtATime = 1024;
    const int count = rows.RecordCount();
    const ReportColumns columns(rows);
    const auto going = [&](int row, int pass) {
        return row % kRowsAtATime != 0 || run.Within((pass * count + row) / (2.0 * count));
    };
    const QString title = u"Daybrook Lookup Report"_s;
    const QDateTime printed = Now();
    int dateWidth = 10;
    for (int row = 0; row < count; ++row) {
        if (!going(row, 0))
            return std::nullopt;
        dateWidth = std::max<int>(dateWidth, ReportDate(rows.Value(row, columns.date)).size() + 2);
    }
    QString text =
        QString(int(RoundHalfEven((85 - title.size()) / 2.0)), u' ') + title + kCrLf + description +
        kCrLf + u"Printed Date: "_s + FormatDateTime(printed, u"mm/dd/yy") + u"    Time: "_s +
        FormatDateTime(printed, u"hh:mm AMPM") + kCrLf + kCrLf + Field(u"Date"_s, 4, dateWidth) +
        u"Time      Title                         Person              Category"_s + kCrLf +
        Field(u"===="_s, 4, dateWidth) +
        u"====      =====                         ======              ========"_s + kCrLf;
    for (int row = 0; row < count; ++row) {
        if (!going(row, 1))
            return std::nullopt;
        text += RowLine(rows, row, columns, dateWidth) + kCrLf;
    }
    return text + kCrLf + u"Matches: "_s + QString::number(count) + kCrLf;
}

} // namespace

void PrintLookupReport(JournalFrame& frame, QWidget* window, Recordset* list,
                       const QString& description)
{
    frame.ResetIdle();
    const int count = list ? list->RecordCount() : 0;
    if (count < 1) {
        frame.SetStatus(u"Nothing to Print."_s);
        Beep();
        return;
    }
    if (count > 50 && MsgBox(u"This report may be more than One Page."_s + kCrLf + kCrLf +
                                 u"Is it still OK to Print?"_s,
                             vbYesNo | vbDefaultButton1, u"Long Report Warning"_s) == vbNo)
        return;

    HourglassPointer hourglass(window);
    list->MoveFirst();
    PrintRun run(frame, window, 2);
    run.Step(u"the Report"_s);
    if (const std::optional<QString> report = ReportText(*list, description, run)) {
        run.Step(u"the Report"_s);
        run.Print(*report + kCrLf, QFont(u"Courier New"_s, 10), u"Daybrook Lookup Report"_s);
    }
    run.Finish(u"Report has been sent to the Printer."_s);
}
