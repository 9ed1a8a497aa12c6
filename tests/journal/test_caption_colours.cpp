// Every caption stays readable on every background and desktop theme: each
// shows its given colour where that reaches 4.5:1 against the colour painted
// behind it, else the nearest shade of its hue that does.
#include "controls/forms.h"
#include "controls/help.h"
#include "controls/widget_colours.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "platform/colours.h"
#include "support/fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// A desktop theme of light text on dark surfaces, as a dark GTK theme gives.
QPalette DarkDesktop()
{
    QPalette dark(QColor(220, 220, 220), QColor(53, 53, 53), QColor(80, 80, 80), QColor(30, 30, 30),
                  QColor(45, 45, 45), QColor(230, 230, 230), QColor(255, 255, 255),
                  QColor(42, 42, 42), QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    return dark;
}

// What a box of the window's picture shows: the colour of most of it, which
// the text stands on, and the contrast of the pixel farthest from that one,
// the text's own colour at the middle of its strokes.
struct Measured {
    qint64 behind = 0;
    double text = 1;
};

Measured Measure(const QImage& shot, const QRect& box)
{
    QHash<QRgb, int> counts;
    const QRect inside = box & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y)];
    Measured m;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            m.behind = PackedFromColor(QColor(it.key()));
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        m.text = std::max(m.text, ContrastRatio(PackedFromColor(QColor(it.key())), m.behind));
    return m;
}

// The boxes of a widget that hold its text, in its own coordinates; none
// when it shows no text. A check box's or option's text is beside its mark.
QList<QRect> TextBoxes(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? QList<QRect>() : QList<QRect>{label->contentsRect()};
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        return {check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check)};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return {radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)};
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        return {group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                               QStyle::SC_GroupBoxLabel, group)};
    }
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text().isEmpty() ? QList<QRect>() : QList<QRect>{button->rect()};
    if (auto* button = qobject_cast<QToolButton*>(widget))
        return button->text().isEmpty() || (button->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                                            !button->icon().isNull())
                   ? QList<QRect>()
                   : QList<QRect>{button->rect()};
    // A list that takes no typing is drawn as a button.
    if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable())
        return list->currentText().isEmpty() ? QList<QRect>() : QList<QRect>{list->rect()};
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        QList<QRect> boxes;
        for (int i = 0; i < tabs->count(); ++i)
            boxes << tabs->tabRect(i);
        return boxes;
    }
    return {};
}

// Boxes, lists and grids keep their own light surfaces.
bool HasOwnSurface(const QWidget* widget)
{
    const auto* list = qobject_cast<const QComboBox*>(widget);
    return qobject_cast<const QLineEdit*>(widget) || (list && list->isEditable()) ||
           qobject_cast<const QTextEdit*>(widget) ||
           (qobject_cast<const QAbstractItemView*>(widget) &&
            !qobject_cast<const QHeaderView*>(widget));
}

// Each text of the window as it is drawn, measured on its picture; a
// disabled control, which shows greyed text, is left out, as a reader expects.
void CheckTextsOf(QWidget* window, const QString& shown)
{
    const QImage shot = window->grab().toImage();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window))
            continue;
        // A shown entry's fields are read-only, not disabled: only the
        // toolbar is, and it shows greyed text.
        if (!widget->isEnabled())
            continue;
        const QPoint at = widget->mapTo(window, QPoint());
        const QString what =
            QStringLiteral("%1 (%2) on %3")
                .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                     shown);
        for (const QRect& box : TextBoxes(widget)) {
            const Measured m = Measure(shot, box.translated(at));
            QVERIFY2(m.text >= 4.5, qPrintable(QStringLiteral("%1: %2:1 on #%3")
                                                   .arg(what)
                                                   .arg(m.text, 0, 'f', 2)
                                                   .arg(m.behind, 6, 16, QLatin1Char('0'))));
        }
        // A tool's drawing needs 3:1 against what it stands on.
        if (auto* tool = qobject_cast<QToolButton*>(widget);
            tool && !tool->icon().isNull() && tool->isEnabled()) {
            const Measured m = Measure(shot, tool->rect().translated(at));
            QVERIFY2(m.text >= 3, qPrintable(QStringLiteral("%1: %2:1 on #%3")
                                                 .arg(what)
                                                 .arg(m.text, 0, 'f', 2)
                                                 .arg(m.behind, 6, 16, QLatin1Char('0'))));
        }
        if (HasOwnSurface(widget)) {
            const Measured m = Measure(shot, widget->rect().translated(at));
            QVERIFY2(ContrastRatio(m.behind, 0x000000) >= 10,
                     qPrintable(QStringLiteral("%1: surface #%2")
                                    .arg(what)
                                    .arg(m.behind, 6, 16, QLatin1Char('0'))));
        }
    }
}

} // namespace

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
        w->ApplyBackColor(background);
        if (background == kDefaultBackColor || background == 0x800000) {
            w->sstabMain->setCurrentIndex(0);
            SaveShot(w, QStringLiteral("journal-tab-%1").arg(background, 6, 16, QLatin1Char('0')));
        }

        const struct {
            const char* name;
            qint64 given;
        } captions[] = {
            {"Label24", 0x0000FF},     {"Label23", 0xFF0000},       {"Label25", 0x00C000},
            {"chkPhysical", 0x0000FF}, {"chkEmotional", 0xFF0000},  {"chkIntellectual", 0x00C000},
            {"lblStatus", 0x0000FF},   {"optTitleDescr", 0x0000FF}, {"optPersonOnly", 0x000012},
        };
        for (const auto& c : captions) {
            auto* caption = w->findChild<QWidget*>(QString::fromLatin1(c.name));
            QVERIFY2(caption, c.name);
            const QColor shown = caption->palette().color(QPalette::WindowText);
            const qint64 packed = PackedFromColor(shown);
            // A group box shades its inside: the caption stands on that.
            const qint64 behind = PaintedBehind(caption);
            const QString what = QStringLiteral("%1 shown #%2 on #%3")
                                     .arg(QString::fromLatin1(c.name))
                                     .arg(packed, 6, 16, QLatin1Char('0'))
                                     .arg(behind, 6, 16, QLatin1Char('0'));
            QVERIFY2(ContrastRatio(packed, behind) >= 4.5, qPrintable(what));
            if (ContrastRatio(c.given, behind) >= 4.5)
                QVERIFY2(packed == c.given, qPrintable(what));
            else if (ColorFromPacked(c.given).hslSaturation() > 128)
                QVERIFY2(std::abs(shown.hslHue() - ColorFromPacked(c.given).hslHue()) <= 6,
                         qPrintable(what));
        }
    }

    // Under a light or a dark desktop theme, on the designed background and
    // on the darkest and lightest choices, every text of the login window
    // and of each tab is measured on the window's picture.
    void everyTextReadableWhateverTheTheme_data()
    {
        QTest::addColumn<bool>("darkDesktop");
        QTest::addColumn<qint64>("background");
        for (const bool dark : {false, true}) {
            const char* theme = dark ? "dark desktop" : "light desktop";
            QTest::addRow("%s, default", theme) << dark << kDefaultBackColor;
            QTest::addRow("%s, dark blue", theme) << dark << qint64(0x800000);
            QTest::addRow("%s, black", theme) << dark << qint64(0x000000);
            QTest::addRow("%s, white", theme) << dark << qint64(0xFFFFFF);
        }
    }
    void everyTextReadableWhateverTheTheme()
    {
        QFETCH(bool, darkDesktop);
        QFETCH(qint64, background);
        const QPalette desktop = QApplication::palette();
        if (darkDesktop)
            QApplication::setPalette(DarkDesktop());
        {
            Fixture f;
            // Entries enough for the list's arrows to be in use.
            const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
            for (const int day : {1, 2})
                f.AddEntry(ann, QDate(2002, 3, day), QStringLiteral("0900"), QStringLiteral("Day"));
            CheckTextsOf(ShowLoginWindow(), QStringLiteral("the login window"));
            if (darkDesktop && background == kDefaultBackColor)
                SaveShot(LoginWindow(), QStringLiteral("login-dark-desktop"));
            frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
            QVERIFY(w);
            w->ApplyBackColor(background);
            for (int tab = 0; tab < w->sstabMain->count() && !QTest::currentTestFailed(); ++tab) {
                w->sstabMain->setCurrentIndex(tab);
                CheckTextsOf(w, w->sstabMain->tabText(tab));
                if (darkDesktop && tab == 0)
                    SaveShot(w, QStringLiteral("journal-tab-dark-desktop-%1")
                                    .arg(background, 6, 16, QLatin1Char('0')));
            }
            // The formatting tools are in use while an entry is written.
            w->sstabMain->setCurrentIndex(0);
            QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton);
            QVERIFY(w->journalTab->tbToolBar->isEnabled());
            CheckTextsOf(w, QStringLiteral("the Journal tab while writing"));
            f.boxes.Answer(QStringLiteral("Cancel Addition of Journal Entry?"), vbYes);
            w->journalTab->cmdCancel->click();
            w->OpenConfirmation(kConfirmProtectedEntry);
            CheckTextsOf(UserWindow(), QStringLiteral("the confirmation window"));
            ShowHelp(kTopicContents);
            for (QWidget* viewer : QApplication::topLevelWidgets())
                if (viewer->objectName() == u"HelpViewer")
                    CheckTextsOf(viewer, QStringLiteral("the help"));
        }
        QApplication::setPalette(desktop);
    }
};

QTEST_MAIN(TestCaptionColours)
#include "test_caption_colours.moc"
