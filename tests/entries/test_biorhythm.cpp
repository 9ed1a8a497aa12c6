// The biorhythm beside the entry on the Journal tab.
#include "controls/picturebox.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kRed = 0x0000FF;
constexpr qint64 kBlue = 0xFF0000;
constexpr qint64 kGreen = 0x00FF00;
constexpr qint64 kYellow = 0x00FFFF;
// The picture's inner height is 915 twips: the middle line, and the curves'
// highest and lowest values.
constexpr double kMiddle = 457.5;
constexpr double kAmplitude = 357.5;
constexpr double kSlot = 1875.0 / 7;

const QDate kBirth(1970, 6, 1);

// Ann, born on 1 June 1970, her biorhythm display as given, signed in with
// one entry of the date given shown.
frmJournal* SignInWithEntry(Fixture& f, const QDate& entryDate, bool displayBio = true)
{
    const qint64 user = f.AddReturningUser(u"Ann"_s, u"pw"_s);
    f.Exec(u"UPDATE Privacy SET BDate=?, DisplayBio=? WHERE PrivacyID=?"_s,
           {kBirth, displayBio, user});
    f.AddEntry(user, entryDate, u"1200"_s, u"shown"_s);
    return f.SignIn(u"Ann"_s, u"pw"_s);
}

std::vector<PictureOp> Segments(const frmJournal* w, qint64 colour)
{
    std::vector<PictureOp> found;
    for (const PictureOp& op : w->journalTab->picBio->Operations())
        if (op.kind == PictureOp::Line && op.colour == colour)
            found.push_back(op);
    return found;
}

const PictureOp* Letter(const frmJournal* w, const QString& letter)
{
    for (const PictureOp& op : w->journalTab->picBio->Operations())
        if (op.kind == PictureOp::Text && op.text == letter)
            return &op;
    return nullptr;
}

// The curve's height on a day of its cycle.
double CurveY(qint64 day, double degreesPerDay)
{
    return kMiddle - kAmplitude * std::sin(double(day) * degreesPerDay * 3.1415926 / 180);
}

} // namespace

class TestBiorhythm : public QObject {
    Q_OBJECT
private slots:
    // The frame: the middle line, the centre line of the entry's day, a
    // tick for each day and the yellow lines of the highest and lowest values.
    void frame()
    {
        Fixture f;
        frmJournal* w = SignInWithEntry(f, QDate(2002, 3, 15));
        QVERIFY(w->journalTab->picBio->isVisible());
        QCOMPARE(w->journalTab->picBio->ScaleHeight(), 915);
        const auto& ops = w->journalTab->picBio->Operations();
        QVERIFY(ops.size() > 11);
        const auto line = [](double x1, double y1, double x2, double y2) {
            return std::tuple{x1, y1, x2, y2};
        };
        QList<std::tuple<double, double, double, double>> frame;
        for (size_t i = 0; i < 11; ++i) {
            QCOMPARE(ops[i].kind, PictureOp::Line);
            QCOMPARE(ops[i].colour, i < 9 ? 0 : kYellow);
            QCOMPARE(ops[i].width, 1);
            frame << line(ops[i].from.x(), ops[i].from.y(), ops[i].to.x(), ops[i].to.y());
        }
        QList<std::tuple<double, double, double, double>> expected{line(0, kMiddle, 1875, kMiddle),
                                                                   line(924, 0, 924, 915)};
        for (int x = 0; x <= 1848; x += 308)
            expected << line(x, kMiddle - 50, x, kMiddle + 50);
        expected << line(0, 100, 1875, 100) << line(0, 815, 1875, 815);
        QCOMPARE(frame, expected);
        QCOMPARE(Segments(w, kRed).size(), size_t(7));
        QCOMPARE(Segments(w, kBlue).size(), size_t(7));
        QCOMPARE(Segments(w, kGreen).size(), size_t(7));
    }

    // Each curve's phase is its day in the cycle: the segment of day o runs
    // from the value of day o to that of day o + 1 around the entry's day.
    void phases_data()
    {
        QTest::addColumn<QDate>("entryDate");
        QTest::addColumn<int>("physical");
        QTest::addColumn<int>("emotional");
        QTest::addColumn<int>("intellectual");
        QTest::newRow("birthday") << kBirth << 0 << 0 << 0;
        QTest::newRow("10 days on") << kBirth.addDays(10) << 10 << 10 << 10;
        QTest::newRow("30 days on") << kBirth.addDays(30) << 7 << 2 << 30;
        QTest::newRow("1 day before birth") << kBirth.addDays(-1) << 22 << 27 << 32;
        QTest::newRow("100 days before birth") << kBirth.addDays(-100) << 15 << 12 << 32;
        QTest::newRow("years on") << QDate(2002, 3, 15) << 18 << 18 << 27; // 11610 days
    }
    void phases()
    {
        QFETCH(QDate, entryDate);
        QFETCH(int, physical);
        QFETCH(int, emotional);
        QFETCH(int, intellectual);
        Fixture f;
        frmJournal* w = SignInWithEntry(f, QDate(2002, 3, 15));
        w->journalTab->txtEntryDate->setText(entryDate.toString(u"M/d/yyyy"_s));
        w->journalTab->DrawBiorhythm();

        const struct {
            qint64 colour;
            int phase;
            double degrees;
        } cycles[] = {
            {kRed, physical, 15.652}, {kBlue, emotional, 12.857}, {kGreen, intellectual, 10.909}};
        for (const auto& c : cycles) {
            const auto segments = Segments(w, c.colour);
            QCOMPARE(segments.size(), size_t(7));
            for (int o = -3; o <= 3; ++o) {
                const PictureOp& s = segments[size_t(o + 3)];
                QCOMPARE(s.from.x(), (o + 3) * kSlot);
                QCOMPARE(s.to.x(), (o + 4) * kSlot);
                QCOMPARE(s.from.y(), CurveY(c.phase + o, c.degrees));
                QCOMPARE(s.to.y(), CurveY(c.phase + o + 1, c.degrees));
            }
        }
    }

    // On the birthday every curve crosses the middle upwards at the entry's day.
    void birthdayCrossesTheMiddleUpwards()
    {
        Fixture f;
        frmJournal* w = SignInWithEntry(f, kBirth);
        for (const qint64 colour : {kRed, kBlue, kGreen}) {
            const PictureOp& today = Segments(w, colour)[3];
            QCOMPARE(qRound(today.from.x() * 10), 8036);
            QCOMPARE(today.from.y(), kMiddle);
            QVERIFY(today.to.y() < kMiddle);
            QVERIFY(Segments(w, colour)[2].from.y() > kMiddle);
        }
    }

    // 23 days on, the physical curve is the birthday's again; the others not.
    void physicalRepeatsAfter23Days()
    {
        Fixture f;
        frmJournal* w = SignInWithEntry(f, kBirth);
        const auto physical = Segments(w, kRed);
        const auto emotional = Segments(w, kBlue);
        w->journalTab->txtEntryDate->setText(kBirth.addDays(23).toString(u"M/d/yyyy"_s));
        w->journalTab->DrawBiorhythm();
        QVERIFY(Segments(w, kRed) == physical);
        QVERIFY(!(Segments(w, kBlue) == emotional));
    }

    // Each letter follows its segment's end, 200 twips higher when that lies
    // below M - 200, in the series' colour.
    void letters_data()
    {
        QTest::addColumn<int>("days"); // after the birth
        QTest::addColumn<QString>("letter");
        QTest::addColumn<qint64>("colour");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("pointY");
        QTest::addColumn<double>("letterY");
        // P ends at day -2 (low), E at the day itself, I at day 2.
        const double pLow = CurveY(-2, 15.652);
        const double iBirthday = CurveY(2, 10.909);
        const double eHigh = CurveY(5, 12.857); // 64 degrees: above M - 200
        QTest::newRow("P low") << 0 << "P" << kRed << kSlot << pLow << pLow - 200;
        QTest::newRow("E on the middle")
            << 0 << "E" << kBlue << 3 * kSlot << kMiddle << kMiddle - 200;
        QTest::newRow("I a little high")
            << 0 << "I" << kGreen << 5 * kSlot << iBirthday << iBirthday - 200;
        QTest::newRow("E high") << 5 << "E" << kBlue << 3 * kSlot << eHigh << eHigh;
    }
    void letters()
    {
        QFETCH(int, days);
        QFETCH(QString, letter);
        QFETCH(qint64, colour);
        QFETCH(double, x);
        QFETCH(double, pointY);
        QFETCH(double, letterY);
        Fixture f;
        frmJournal* w = SignInWithEntry(f, kBirth.addDays(days));
        QCOMPARE(Segments(w, colour)[size_t(letter == u"P"_s   ? 0
                                            : letter == u"E"_s ? 2
                                                               : 4)]
                     .to,
                 QPointF(x, pointY));
        const PictureOp* printed = Letter(w, letter);
        QVERIFY(printed);
        QCOMPARE(printed->from, QPointF(x, letterY));
        QCOMPARE(printed->colour, colour);
        QCOMPARE(w->journalTab->picBio->ForeColor(), kGreen); // left so until the next drawing
    }

    // An unreadable date or the display switched off leaves the last drawing.
    void nothingDrawn_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("displayBio");
        QTest::newRow("no date") << "3/32/02" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("display off") << "3/1/02" << false;
    }
    void nothingDrawn()
    {
        QFETCH(QString, date);
        QFETCH(bool, displayBio);
        Fixture f;
        frmJournal* w = SignInWithEntry(f, kBirth);
        const auto before = w->journalTab->picBio->Operations();
        QVERIFY(!before.empty());
        gDisplayBio = displayBio;
        w->journalTab->txtEntryDate->setText(date);
        w->journalTab->DrawBiorhythm();
        QVERIFY(w->journalTab->picBio->Operations() == before);
    }

    void displayOffDrawsNothing()
    {
        Fixture f;
        frmJournal* w = SignInWithEntry(f, QDate(2002, 3, 15), false);
        QVERIFY(!w->journalTab->picBio->isVisible());
        QCOMPARE(w->journalTab->txtEntryDate->text(), u"3/15/2002"_s);
        QVERIFY(w->journalTab->picBio->Operations().empty());
    }

    // Leaving the date box while writing an entry draws for the typed date.
    void leavingTheDateBoxRedraws()
    {
        Fixture f;
        frmJournal* w = SignInWithEntry(f, QDate(2002, 3, 15));
        SaveShot(w, u"journal_biorhythm"_s);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->journalTab->cmdAdd->click();
        w->journalTab->txtEntryDate->setFocus();
        w->journalTab->txtEntryDate->setText(kBirth.toString(u"M/d/yy"_s));
        w->journalTab->txtEntryTime->setFocus();
        QCOMPARE(Segments(w, kRed)[3].from.y(), kMiddle);
        QCOMPARE(Segments(w, kGreen)[3].from.y(), kMiddle);
    }
};

QTEST_MAIN(TestBiorhythm)
#include "test_biorhythm.moc"
