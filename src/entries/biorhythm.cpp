#include "entries/journal_tab.h"

#include "controls/picturebox.h"
#include "engine/main_module.h"
#include "platform/dates.h"
#include "platform/rating_colours.h"

#include <QLineEdit>
#include <cmath>

namespace {

// The picture's designed inner width, and its centre line: the entry's day.
constexpr double kWidth = 1875;
constexpr double kCentreX = 924;
constexpr double kCentreBottom = 915;
constexpr double kPi = 3.1415926;

struct Cycle {
    int period;     // days
    double degrees; // per day: 360 / period cut to three decimals
    qint64 colour;
    const char* letter;
    int letterOffset; // the day whose segment the letter follows
};
constexpr Cycle kCycles[] = {
    {23, 15.652, kPhysicalColour, "P", -3},
    {28, 12.857, kEmotionalColour, "E", -1},
    {33, 10.909, kIntellectualColour, "I", 1},
};

// Where in its cycle a day lies, 0 to period - 1 also before the birth.
qint64 Phase(qint64 days, int period) { return (days % period + period) % period; }

} // namespace

// Seven days of the three cycles with the entry's day in the middle; an entry
// date that is no date leaves the last drawing.
void JournalTab::DrawBiorhythm()
{
    const auto entryDate = ReadDate(txtEntryDate->text());
    if (!entryDate || !gDisplayBio)
        return;
    PictureBox& pic = *picBio;
    pic.Cls();
    const double middle = pic.ScaleHeight() / 2.0;
    pic.setForeColor(0);
    pic.setDrawWidth(1);
    pic.Line(0, middle, kWidth, middle);
    pic.Line(kCentreX, 0, kCentreX, kCentreBottom);
    const int tickStep = qRound(1850.0 / 6); // one day
    for (int day = 0; day <= 6; ++day)
        pic.Line(day * tickStep, middle - 50, day * tickStep, middle + 50, 0);

    const double amplitude = middle - 100;
    for (const double y : {middle - amplitude, middle + amplitude})
        pic.Line(0, y, kWidth, y, 0x00FFFF);

    const qint64 days = gBirthDate.daysTo(*entryDate);
    for (const Cycle& cycle : kCycles) {
        const qint64 phase = Phase(days, cycle.period);
        const auto y = [&](qint64 day) {
            return middle - amplitude * std::sin(double(day) * cycle.degrees * kPi / 180);
        };
        for (int offset = -3; offset <= 3; ++offset) {
            pic.Line((offset + 3) * kWidth / 7, y(phase + offset), (offset + 4) * kWidth / 7,
                     y(phase + offset + 1), cycle.colour);
            if (offset != cycle.letterOffset)
                continue;
            pic.setForeColor(cycle.colour);
            // In the lower part the letter would stand on the curve.
            if (pic.CurrentY() > middle - 200)
                pic.setCurrentY(pic.CurrentY() - 200);
            pic.Print(QString::fromLatin1(cycle.letter));
        }
    }
}
