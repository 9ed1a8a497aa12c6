// Coloured captions stay readable on every background: each shows its given
// colour where that reaches 4.5:1 against the background, else the nearest
// shade of its hue that does.
#include "journal/frm_journal.h"
#include "platform/colours.h"
#include "support/fixture.h"

#include <QTabWidget>
#include <QTest>

class TestCaptionColours : public QObject {
    Q_OBJECT

private slots:
    // Colours are packed with red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red. The
    // rows take both ends of the brightness scale and backgrounds equal to some of the captions'
    // own colours, where the given colour cannot be read at all.
    void captionsReadableOnEveryBackground_data()
    {
        QTest::addColumn<qint64>("background");
        QTest::newRow("default") << kDefaultBackColor;
        QTest::newRow("blue") << qint64(0xFF0000);
        QTest::newRow("dark blue") << qint64(0x800000);
        QTest::newRow("red") << qint64(0x0000FF);
        QTest::newRow("black") << qint64(0x000000);
        QTest::newRow("white") << qint64(0xFFFFFF);
    }

    void captionsReadableOnEveryBackground()
    {
        QFETCH(qint64, background);
        Fixture f;
        f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        // Applied after sign-in, so it replaces the colour the user's settings brought; the
        // palettes must be read after it.
        w->ApplyBackColor(background);
        // Pictures are saved for two of the rows, named by the background in six hex digits, as in
        // journal-tab-800000.
        if (background == kDefaultBackColor || background == 0x800000) {
            w->sstabMain->setCurrentIndex(0);
            SaveShot(w, QStringLiteral("journal-tab-%1").arg(background, 6, 16, QLatin1Char('0')));
        }

        // The colour each caption would have if the background did not matter, packed like the
        // backgrounds.
        const struct {
            const char* name;
            qint64 given;
        } captions[] = {
            {"Label24", 0x0000FF},     {"Label23", 0xFF0000},       {"Label25", 0x00C000},
            {"chkPhysical", 0x0000FF}, {"chkEmotional", 0xFF0000},  {"chkIntellectual", 0x00C000},
            {"lblStatus", 0x0000FF},   {"optTitleDescr", 0x0000FF}, {"optPersonOnly", 0x000012},
        };
        for (const auto& c : captions) {
            // Found by object name, so renaming a widget in the window fails here with that name
            // in the message.
            const auto* caption = w->findChild<QWidget*>(QString::fromLatin1(c.name));
            QVERIFY2(caption, c.name);
            const QColor shown = caption->palette().color(QPalette::WindowText);
            const qint64 packed = PackedFromColor(shown);
            const QString what = QStringLiteral("%1 shown #%2 on #%3")
                                     .arg(QString::fromLatin1(c.name))
                                     .arg(packed, 6, 16, QLatin1Char('0'))
                                     .arg(background, 6, 16, QLatin1Char('0'));
            QVERIFY2(ContrastRatio(packed, background) >= 4.5, qPrintable(what));
            // The given colour must stay wherever it is readable. Red on red has a ratio of 1, so
            // there another shade is required and its hue may differ by at most 6 degrees, which
            // leaves room for rounding to whole channel values. Hue says little for greyish
            // colours, hence the saturation condition.
            if (ContrastRatio(c.given, background) >= 4.5)
                QVERIFY2(packed == c.given, qPrintable(what));
            else if (ColorFromPacked(c.given).hslSaturation() > 128)
                QVERIFY2(std::abs(shown.hslHue() - ColorFromPacked(c.given).hslHue()) <= 6,
                         qPrintable(what));
        }
    }
};

QTEST_MAIN(TestCaptionColours)
#include "test_caption_colours.moc"
