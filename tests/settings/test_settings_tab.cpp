// The Personal Settings tab: what it shows, the palette, each Save button
// with its checks, and what a failed write leaves.
#include "charts/chart_tab.h"
#include "controls/beep.h"
#include "controls/font_families.h"
#include "controls/picturebox.h"
#include "controls/printers.h"
#include "controls/program_end.h"
#include "controls/richtextbox.h"
#include "controls/twips.h"
#include "crypto/password.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "layout_check.h"
#include "lookup/lookup_tab.h"
#include "people/people_tab.h"
#include "platform/colours.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Ann (password "pw"), who has signed in before, on the Personal Settings
// tab; settings are columns of her row to set first ("Color=255").
struct Desk {
    qint64 user = 0;
    // Null when the sign-in gives no window, so a test checks it before touching a control.
    frmJournal* w = nullptr;
};

// The columns are written before the sign-in, so the window opens with them already in the row.
// The settings text goes into the SQL as it stands: text values need their own quotes, as in
// "BDate='1925-03-15'", and several columns are separated by commas. Only the user's id is bound.
Desk OpenSettings(Fixture& f, const QString& settings = {})
{
    Desk d;
    d.user = f.AddReturningUser(u"Ann"_s, u"pw"_s);
    if (!settings.isEmpty())
        f.Exec(u"UPDATE Privacy SET %1 WHERE PrivacyID=?"_s.arg(settings), {d.user});
    d.w = f.SignIn(u"Ann"_s, u"pw"_s);
    if (d.w)
        d.w->sstabMain->setCurrentIndex(frmJournal::TabSettings);
    return d;
}

// The column is put into the SELECT unquoted, so an expression works as well as a name; saveBio
// passes "BDate || ' ' || DisplayBio" to compare two columns at once.
QVariant Column(const Fixture& f, qint64 user, const QString& column)
{
    return f.Scalar(u"SELECT %1 FROM Privacy WHERE PrivacyID=?"_s.arg(column), {user});
}

// Searches the whole window by object name, including names with an index such as "cmdC0(4)". A
// name that is not found gives null, and callers here click the result unchecked, so a renamed
// button must be renamed in the tables too.
QPushButton* Button(frmJournal* w, const QString& name) { return w->findChild<QPushButton*>(name); }

qint64 ShownColour(const QWidget* w)
{
    // Reads the window role of the palette, which is where the tab's background colour is expected
    // to show, and packs it into the number form used by the Color column, in which 255 is red.
    return PackedFromColor(w->palette().color(QPalette::Window));
}

QList<QWidget*> ColouredSurfaces(frmJournal* w)
{
    // The window itself and the frames on its tabs that take the user's colour. Trying out a
    // colour and putting the saved one back are both checked against this one list, so a new
    // coloured frame only has to be added here.
    return {w,
            w->peopleTab->fraPersonCat,
            w->settingsTab->fraSettings,
            w->lookupTab->fraLookup,
            w->chartTab->fraChart,
            w->lookupTab->fraSearch,
            w->journalTab->fraRatings,
            w->journalTab->fraEntry};
}

// The shared variables the tab sets, and the current printer.
QStringList SettingsState()
{
    // Everything is turned into text so that two snapshots compare as lists, and a mismatch is
    // reported with the entry that differs. A new shared setting must be added here for
    // failedWriteChangesNothing to notice it.
    return {QString::number(gBackColor),   gBirthDate.toString(Qt::ISODate),
            QString::number(gDisplayBio),  gFontName,
            QString::number(gFontSize),    gFontColor,
            QString::number(gLogOffTicks), CurrentPrinterName()};
}

} // namespace

// Each test builds its own Fixture, signs Ann in where it needs the window, fills the boxes and
// clicks the real buttons. The result is then looked for where it should have gone: her Privacy
// row, the shared variable, the status line and, for a refusal, the recorded message box. Answers
// to boxes have to be queued before the click, because the box comes up during it.
class TestSettingsTab : public QObject {
    Q_OBJECT
private slots:
    void controlsCarryTheirTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("text");
        // The object name doubles as the row's tag, so a failure names the control. The property
        // is kept as bytes because QObject::property takes a plain C string.
        const auto row = [](const char* name, const char* property, const QString& text) {
            QTest::newRow(name) << QString::fromLatin1(name) << QByteArray(property) << text;
        };
        row("Label41", "text", u"Old Password"_s);
        row("Label14", "text", u"New Password"_s);
        row("Label15", "text", u"Confirm Password"_s);
        row("cmdPasswordUpdate", "text", u"Apply New Pswd"_s);
        row("Label21", "text", u"Birth Date"_s);
        row("txtBDate", "toolTip", u"Birth Date Format is MM/DD/YYYY."_s);
        row("chkDisplayBio", "text", u"Display Biorhythm"_s);
        row("cmdSaveBio", "text", u"Save Bio"_s);
        row("fraColors", "title", u"Background Color"_s);
        row("Label16", "text", u"Click a Color Button to Try Out a New Background Color."_s);
        row("Label17", "text", u"Click the Save Color Button to Save your New selection."_s);
        row("cmdSaveColor", "text", u"Save Color"_s);
        row("Label29", "text", u"Font Defaults"_s);
        row("cmdSaveFont", "text", u"Save Font"_s);
        row("Label18", "text", u"Automatic LogOff (Minutes)"_s);
        row("txtLogMin", "toolTip", u"Enter value in Minutes.  Must be less than 61."_s);
        row("cmdSaveLogMin", "text", u"Save LogOff Minutes"_s);
        row("Label19", "text", u"Journal Printer"_s);
        row("cmdSavePrinter", "text", u"Save Printer"_s);
        row("cmdDeleteUser", "text", u"Delete Myself from this Daybrook software."_s);
        row("lblVersion", "text", u"Daybrook Version 1.0"_s);
        row("lblSettingsHelp", "text", u"Press F1 for Help"_s);
    }
    void controlsCarryTheirTexts()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, property);
        QFETCH(QString, text);
        Fixture f;
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        // The search starts at the settings frame rather than the window, so a control with the
        // same name on another tab cannot satisfy the row.
        QWidget* control = d.w->settingsTab->fraSettings->findChild<QWidget*>(name);
        QVERIFY(control);
        // Reading by property name lets one test body serve labels, buttons, tooltips and group
        // box titles. A property the control does not have reads as an empty string and fails the
        // comparison.
        QCOMPARE(control->property(property.constData()).toString(), text);
    }

    // The journal in use, under the version; a long path shortened in the
    // middle so it fits, and given whole to the tooltip and screen readers.
    void journalPathUnderTheVersion_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short") << QString() << false;
        QTest::newRow("long") << u"/a folder with a long name/and another long name below it/"
                                 "and a third one for good measure/and the last of them"_s
                              << true;
    }
    void journalPathUnderTheVersion()
    {
        QFETCH(QString, folder);
        QFETCH(bool, shortened);
        Fixture f;
        // The "short" row stays with the fixture's own journal, and only the "long" row moves to a
        // path that has to be shortened.
        QString journal = f.journalPath();
        if (!folder.isEmpty()) {
            journal = f.folder() + folder + u"/Daybrook.mdb"_s;
            QVERIFY(QDir().mkpath(QFileInfo(journal).absolutePath()));
            // The fixture's own journal by another name, so Ann is in it.
            QVERIFY(QFile::link(f.journalPath(), journal));
            // The path must be in the settings file before OpenSettings runs, since the sign-in
            // there opens the window. The QSettings object is a temporary, and its destructor
            // writes the value out at the end of this statement.
            QSettings(SettingsFilePath(), QSettings::IniFormat).setValue(u"Journal"_s, journal);
        }
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        const QLabel* label = d.w->settingsTab->lblJournalPath;
        const QString whole = u"Journal file: "_s + journal;
        QCOMPARE(label->toolTip(), whole);
        QCOMPARE(label->accessibleName(), whole);
        // The label shows the whole text exactly when the row expects no shortening; the tooltip
        // and accessible name checked above hold it either way.
        QCOMPARE(label->text() == whole, !shortened);
        // The start and the file name must both survive, which only a cut in the middle leaves
        // intact.
        QVERIFY(label->text().startsWith(u"Journal file: /"_s));
        QVERIFY(label->text().endsWith(u"/Daybrook.mdb"_s));
        // Measured with the label's own font, as the width in pixels depends on the font in use
        // and not on the number of characters.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->y() >= d.w->settingsTab->lblVersion->geometry().bottom());
        QCOMPARE(label->x(), d.w->settingsTab->lblVersion->x());
        for (const QString& fault : LayoutFaults(d.w->settingsTab->fraSettings))
            QFAIL(qPrintable(fault));
        SaveShot(d.w, u"settings_tab_journal_"_s + QString::fromLatin1(QTest::currentDataTag()));
    }

    void tabsAreLaidOutWhole()
    {
        Fixture f;
        // A saved birth date puts ten characters into the box, so its width can be measured
        // against a real value further down.
        Desk d = OpenSettings(f, u"BDate='1925-03-15'"_s);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        for (QLineEdit* box : {w->settingsTab->txtOldPassword, w->settingsTab->txtNewPassword,
                               w->settingsTab->txtConfirmPassword})
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        // The expected places are given in twips and converted edge by edge with TwipsToPixels, so
        // the comparison follows whatever rounding that function uses.
        QCOMPARE(w->settingsTab->cmdDeleteUser->geometry(),
                 QRect(TwipsToPixels(4080), TwipsToPixels(5760), TwipsToPixels(2535),
                       TwipsToPixels(615)));
        QCOMPARE(w->settingsTab->fraColors->geometry(),
                 QRect(TwipsToPixels(960), TwipsToPixels(2280), TwipsToPixels(2655),
                       TwipsToPixels(1335)));
        for (int line : {1, 2, 3, 4, 5})
            QVERIFY(w->settingsTab->fraSettings->findChild<QWidget*>(u"Line%1"_s.arg(line)));
        // The date has to leave more than 8 pixels of the box free, as the frame and inner margins
        // of a line edit take some of its width.
        QVERIFY(w->settingsTab->txtBDate->fontMetrics().horizontalAdvance(
                    w->settingsTab->txtBDate->text()) +
                    8 <
                w->settingsTab->txtBDate->width());

        // QFAIL leaves the test at the first fault found and prints its text; an empty list
        // passes.
        for (const QString& fault : LayoutFaults(w->settingsTab->fraSettings))
            QFAIL(qPrintable(fault));
        // LayoutFaults looks at direct children only, so the palette buttons inside fraColors need
        // a call of their own.
        for (const QString& fault : LayoutFaults(w->settingsTab->fraColors))
            QFAIL(qPrintable(fault));
        SaveShot(w, u"settings_tab"_s);
    }

    // The palette's colours, in its three rows of seven.
    void paletteTriesOutColours()
    {
        // Listed in the order of the button index. Other tests rely on these places: index 15 is
        // 255 and index 3 is 12648384.
        const qint64 colours[21] = {12640511, 12632319, 12648447, 12648384, 16777152, 16761024,
                                    16761087, 8438015,  8421631,  8454143,  8454016,  16777088,
                                    16744576, 16744703, 33023,    255,      65535,    65280,
                                    16776960, 16711680, 16711935};
        Fixture f;
        Desk d = OpenSettings(f, u"Color=16761024"_s);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        QCOMPARE(w->settingsTab->cmdC0.size(), 21);
        for (int i = 0; i < 21; ++i) {
            QPushButton* button = Button(w, u"cmdC0(%1)"_s.arg(i));
            // The lookup by name and the array must give the same button, because some tests click
            // through cmdC0 and idleCount goes by the name.
            QCOMPARE(button, w->settingsTab->cmdC0[i]);
            QCOMPARE(button->parentWidget(), w->settingsTab->fraColors);
            QCOMPARE(PackedFromColor(button->palette().color(QPalette::Button)), colours[i]);
            // The column is i % 7 and the row i / 7, 360 twips apart. Button 15 is in column 1 of
            // row 2, so its left edge is at 120 + 360 = 480 twips and its top at 240 + 720 = 960.
            QCOMPARE(button->geometry(),
                     QRect(TwipsToPixels(120 + 360 * (i % 7)), TwipsToPixels(240 + 360 * (i / 7)),
                           TwipsToPixels(255), TwipsToPixels(255)));
        }

        QTest::mouseClick(w->settingsTab->cmdC0[15], Qt::LeftButton);
        for (QWidget* surface : ColouredSurfaces(w))
            QCOMPARE(ShownColour(surface), 255);
        SaveShot(w, u"settings_tab_red"_s);
        // Trying out a colour repaints the window but leaves the shared variable and the stored
        // column at the old value. That is why activating the window, just below, can bring the
        // saved colour back.
        QCOMPARE(gBackColor, 16761024);
        QCOMPARE(Column(f, d.user, u"Color"_s), QVariant(16761024));
        w->Form_Activate();
        for (QWidget* surface : ColouredSurfaces(w))
            QCOMPARE(ShownColour(surface), 16761024);
    }

    // Save Color keeps what the window shows, tried out or not.
    void saveColor_data()
    {
        QTest::addColumn<QList<int>>("tries"); // palette indexes; -1: the window becomes active
        QTest::addColumn<qint64>("saved");
        QTest::newRow("no palette click") << QList<int>{} << qint64(16761024);
        QTest::newRow("tried out") << QList<int>{15} << qint64(255);
        QTest::newRow("two tries") << QList<int>{15, 3} << qint64(12648384);
        // Activation drops the colour tried out, so the save that follows stores 16761024 again
        // and not 255.
        QTest::newRow("tried, then active again") << QList<int>{15, -1} << qint64(16761024);
    }
    void saveColor()
    {
        QFETCH(QList<int>, tries);
        QFETCH(qint64, saved);
        Fixture f;
        Desk d = OpenSettings(f, u"Color=16761024"_s);
        QVERIFY(d.w);
        for (int index : tries) {
            if (index < 0)
                d.w->Form_Activate();
            else
                d.w->settingsTab->cmdC0[index]->click();
        }
        // No colour is handed to the button: with no tries it has to store the colour the window
        // opened with, and after two tries the last one.
        d.w->settingsTab->cmdSaveColor->click();
        QCOMPARE(Column(f, d.user, u"Color"_s), QVariant(saved));
        QCOMPARE(gBackColor, saved);
        QCOMPARE(d.w->lblStatus->text(), u"Color Selection Saved."_s);
    }

    void saveBio_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ticked");
        // The validity of this value also tells the test body which outcome to expect, so an
        // accepted row must always give a date here.
        QTest::addColumn<QVariant>("stored"); // BDate, or invalid when refused
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << true << QVariant() << QString();
        QTest::newRow("blanks") << u"   "_s << true << QVariant() << u"   "_s;
        QTest::newRow("no date") << u"soon"_s << true << QVariant() << u"soon"_s;
        QTest::newRow("no such day") << u"2/30/1950"_s << true << QVariant() << u"2/30/1950"_s;
        QTest::newRow("four-digit year before 1930")
            << u"3/15/1925"_s << true << QVariant(u"1925-03-15"_s) << u"03/15/1925"_s;
        QTest::newRow("blanks around, not ticked")
            << u"  3/15/1925 "_s << false << QVariant(u"1925-03-15"_s) << u"03/15/1925"_s;
        // A two-digit 25 is taken as 2025, a hundred years away from the row that types 1925 in
        // full. The box therefore has to show four digits, or saving it a second time would move
        // the date.
        QTest::newRow("two-digit year")
            << u"3/15/25"_s << true << QVariant(u"2025-03-15"_s) << u"03/15/2025"_s;
        QTest::newRow("month name")
            << u"March 15, 1925"_s << false << QVariant(u"1925-03-15"_s) << u"03/15/1925"_s;
    }
    void saveBio()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ticked);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        Fixture f;
        // Both columns start with known values that no row types, so a refusal can be seen to
        // leave them and a save to change them.
        Desk d = OpenSettings(f, u"BDate='1970-06-01', DisplayBio=0"_s);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        const bool refused = !stored.isValid();
        if (refused)
            f.boxes.Answer(u"Birth Date Error."_s, vbOK);
        w->settingsTab->txtBDate->setText(typed);
        w->settingsTab->chkDisplayBio->setChecked(ticked);
        w->settingsTab->cmdSaveBio->click();

        // An accepted date is rewritten as MM/DD/YYYY whatever way it was typed, so "March 15,
        // 1925" becomes 03/15/1925. A refused one stays as typed, blanks included, for the user to
        // correct.
        QCOMPARE(w->settingsTab->txtBDate->text(), shown);
        if (refused) {
            QCOMPARE(f.boxes.shown.size(), 1);
            // The form the box reads and its tooltip names.
            QCOMPARE(f.boxes.shown[0].text, u"Incorrect Date Format for Birth Date.  MM/DD/YYYY"_s);
            QVERIFY(w->settingsTab->txtBDate->toolTip().contains(u"MM/DD/YYYY."_s));
            QCOMPARE(f.boxes.shown[0].buttons, int(vbOKOnly));
            // The biorhythm choice waits for a birth date.
            QCOMPARE(Column(f, d.user, u"BDate || ' ' || DisplayBio"_s),
                     QVariant(u"1970-06-01 0"_s));
            QCOMPARE(gBirthDate, QDate(1970, 6, 1));
            QVERIFY(!gDisplayBio);
            // isHidden is asked and not isVisible: the journal tab is not the current one here, so
            // its controls are not visible whatever the biorhythm setting is.
            QVERIFY(w->journalTab->picBio->isHidden());
            return;
        }
        QCOMPARE(Column(f, d.user, u"BDate"_s), stored);
        QCOMPARE(Column(f, d.user, u"DisplayBio"_s), QVariant(ticked ? 1 : 0));
        // The shared variable must follow the row at once, without a new sign-in. The column holds
        // an ISO date, so it parses straight into a QDate.
        QCOMPARE(gBirthDate, QDate::fromString(stored.toString(), Qt::ISODate));
        QCOMPARE(gDisplayBio, ticked);
        QCOMPARE(w->journalTab->picBio->isHidden(), !ticked);
        QCOMPARE(w->journalTab->lblBio->isHidden(), !ticked);
        QCOMPARE(w->lblStatus->text(), u"Bio Settings Saved."_s);
    }

    // Shown and read back with its four-digit year, the birth date keeps it
    // through saves, activations and sign-ins; no date of any year stands
    // for "no birth date", which is an empty BDate.
    void birthDateStaysThroughTwoSaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("date");
        QTest::newRow("before 1930") << u"3/15/1925"_s << u"03/15/1925"_s << QDate(1925, 3, 15);
        QTest::newRow("1 January 1800") << u"1/1/1800"_s << u"01/01/1800"_s << QDate(1800, 1, 1);
    }
    void birthDateStaysThroughTwoSaves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QDate, date);
        Fixture f;
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        // A row without a birth date shows an empty box, not a substitute date.
        QCOMPARE(d.w->settingsTab->txtBDate->text(), QString());
        d.w->settingsTab->txtBDate->setText(typed);
        d.w->settingsTab->chkDisplayBio->setChecked(true);
        d.w->settingsTab->cmdSaveBio->click();
        // Activation fills the box again from the saved value, so the second save reads the
        // program's own way of writing the date and not what was typed.
        d.w->Form_Activate();
        QCOMPARE(d.w->settingsTab->txtBDate->text(), shown);
        d.w->settingsTab->cmdSaveBio->click();
        QCOMPARE(Column(f, d.user, u"BDate"_s), QVariant(date.toString(Qt::ISODate)));
        QCOMPARE(gBirthDate, date);

        d.w->cmdLogoff->click();
        // Objects released with deleteLater wait for the event loop, which the test does not
        // return to here. Delivering those events now clears the old window away before the next
        // sign-in; d.w must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmJournal* again = f.SignIn(u"Ann"_s, u"pw"_s);
        QVERIFY(again);
        // The date has now passed through the database and a new window, and the save below must
        // still give the same day.
        QCOMPARE(again->settingsTab->txtBDate->text(), shown);
        QVERIFY(again->settingsTab->chkDisplayBio->isChecked());
        again->settingsTab->cmdSaveBio->click();
        QCOMPARE(Column(f, d.user, u"BDate"_s), QVariant(date.toString(Qt::ISODate)));
    }

    void saveLogOffMinutes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // the box's text, empty when saved
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("ticks");
        // Both limits are refused with their own text. Input without a number, such as "ten" or
        // nothing, gets the same refusal as 1.
        const QString higher = u"Automatic LogOff Minutes MUST be set Higher than 1 Minute."_s;
        const QString less = u"Automatic LogOff Minutes MUST be set Less than 61 Minutes."_s;
        QTest::newRow("1") << u"1"_s << higher << QVariant() << qint64(42);
        // A minute is six ticks: 1.5 minutes are stored as 9 and 60 minutes as 360.
        QTest::newRow("1.5") << u"1.5"_s << QString() << QVariant(9.0) << qint64(9);
        QTest::newRow("60") << u"60"_s << QString() << QVariant(360.0) << qint64(360);
        QTest::newRow("60.5") << u"60.5"_s << less << QVariant() << qint64(42);
        QTest::newRow("61") << u"61"_s << less << QVariant() << qint64(42);
        QTest::newRow("a text") << u"ten"_s << higher << QVariant() << qint64(42);
        QTest::newRow("empty") << QString() << higher << QVariant() << qint64(42);
        // 7.25 minutes are 43.5 ticks. The column keeps the fraction, while the shared limit is a
        // whole number rounded half to even, giving 44; in the next row 16.5 becomes 16. Ordinary
        // rounding up would give 17 there.
        QTest::newRow("half a tick, to even")
            << u" 7.25 min"_s << QString() << QVariant(43.5) << qint64(44);
        QTest::newRow("half a tick, down to even")
            << u"2.75"_s << QString() << QVariant(16.5) << qint64(16);
    }
    void saveLogOffMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QVariant, stored);
        QFETCH(qint64, ticks);
        Fixture f;
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        if (!refusal.isEmpty())
            f.boxes.Answer(u"LogOff Minutes Error."_s, vbOK);
        d.w->settingsTab->txtLogMin->setText(typed);
        d.w->settingsTab->cmdSaveLogMin->click();

        QCOMPARE(f.boxes.shown.size(), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty())
            QCOMPARE(f.boxes.shown[0].text, refusal);
        QCOMPARE(Column(f, d.user, u"LogOffLimit"_s), stored);
        // After a refusal the limit must still be 42, which is what it is for a row with no
        // LogOffLimit saved.
        QCOMPARE(gLogOffTicks, ticks);
        if (refusal.isEmpty())
            QCOMPARE(d.w->lblStatus->text(), u"LogOff Minutes Saved."_s);
    }

    // The old password is checked as typed; the new one is stored hashed and
    // trimmed, and is the one the next sign-in takes.
    void changePassword_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("typedNew");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("signsIn");   // the password that works afterwards
        QTest::addColumn<QString>("refusedAt"); // one that does not
        // The typed blanks are trimmed before the new password is stored, so the form with blanks
        // no longer opens the account.
        QTest::newRow("blanks at the ends")
            << u"pw"_s << u"  new pw  "_s << u"  new pw  "_s << u"new pw"_s << u"  new pw  "_s;
        // An empty new password is accepted when the confirmation is empty too, and the old one
        // then stops working.
        QTest::newRow("empty new password")
            << u"pw"_s << QString() << QString() << QString() << u"pw"_s;
        QTest::newRow("wrong old password")
            << u"PW"_s << u"new"_s << u"new"_s << u"pw"_s << u"new"_s;
        QTest::newRow("old password with a blank")
            << u"pw "_s << u"new"_s << u"new"_s << u"pw"_s << u"new"_s;
        // The two boxes are compared before trimming; afterwards "new" and "new " would be equal
        // and the change would go through.
        QTest::newRow("confirmation differs by a blank")
            << u"pw"_s << u"new"_s << u"new "_s << u"pw"_s << u"new"_s;
    }
    void changePassword()
    {
        QFETCH(QString, old);
        QFETCH(QString, typedNew);
        QFETCH(QString, confirm);
        QFETCH(QString, signsIn);
        QFETCH(QString, refusedAt);
        Fixture f;
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        // A row is a refusal exactly when "pw" still signs in afterwards, so a row for an accepted
        // change must not choose "pw" as its new password.
        const bool accepted = signsIn != u"pw"_s;
        if (!accepted)
            f.boxes.Answer(u"Password Change Cancelled!!!"_s, vbOK);
        w->settingsTab->txtOldPassword->setText(old);
        w->settingsTab->txtNewPassword->setText(typedNew);
        w->settingsTab->txtConfirmPassword->setText(confirm);
        w->settingsTab->cmdPasswordUpdate->click();

        // The key alone checks the password: the row holds no second verifier.
        QCOMPARE(Column(f, d.user, u"Password"_s), QVariant(QString::fromLatin1(kCheckedByKey)));
        QVERIFY(PasswordOpensAccount(*f.db(), d.user, signsIn));
        // Checking a password that must fail matters as much as the one above: it shows that a
        // change has closed the old way in, or that a refused one has not opened a new one.
        QVERIFY(!PasswordOpensAccount(*f.db(), d.user, refusedAt));
        if (accepted) {
            QCOMPARE(w->lblStatus->text(), u"Password Change Accepted.  You will need to use that "
                                           "Password on the Next Login."_s);
        } else {
            QCOMPARE(f.boxes.shown.size(), 1);
            QCOMPARE(f.boxes.shown[0].text, u"Incorrect Old Password OR New Password did not "
                                            "match Confirm Password"_s);
        }
        QCOMPARE(w->settingsTab->txtNewPassword->text(), typedNew); // the boxes keep what was typed

        w->cmdLogoff->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Signing in from a closed session goes through the whole path and not just the key check.
        // The password that must fail is tried first, while nobody is signed in.
        QVERIFY(!f.SignIn(u"Ann"_s, refusedAt));
        QVERIFY(f.SignIn(u"Ann"_s, signsIn));
    }

    // Once an account has a key, a Password written into its row by another
    // tool checks nothing: the old password is the key's.
    void passwordColumnChecksNothingOnceKeyed()
    {
        Fixture f;
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        // Plain text goes into the column of an account that already has its key, as an outside
        // tool might write it.
        f.Exec(u"UPDATE Privacy SET Password='chosen' WHERE PrivacyID=?"_s, {d.user});
        // One answer is queued, for the first change only; the second is expected to need no box.
        f.boxes.Answer(u"Password Change Cancelled!!!"_s, vbOK);
        const auto change = [&d](const QString& old) {
            d.w->settingsTab->txtOldPassword->setText(old);
            d.w->settingsTab->txtNewPassword->setText(u"fresh"_s);
            d.w->settingsTab->txtConfirmPassword->setText(u"fresh"_s);
            d.w->settingsTab->cmdPasswordUpdate->click();
        };
        change(u"chosen"_s);
        QCOMPARE(f.boxes.Titles(), QStringList{u"Password Change Cancelled!!!"_s});
        change(u"pw"_s);
        // Still the one box from the first attempt, so the change with the key's password went
        // through without a refusal.
        QCOMPARE(f.boxes.shown.size(), 1);
        QVERIFY(PasswordOpensAccount(*f.db(), d.user, u"fresh"_s));
        QVERIFY(!PasswordOpensAccount(*f.db(), d.user, u"chosen"_s));
    }

    void savePrinter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("found");
        QTest::newRow("another printer") << u"Laser"_s << u"Laser"_s << true;
        QTest::newRow("blanks around its name") << u" Laser  "_s << u"Laser"_s << true;
        QTest::newRow("the current one") << u"Office"_s << u"Office"_s << true;
        // The PDF choice can be saved although it is not among the printers set up for the test.
        QTest::newRow("PDF") << kSaveAsPdf << kSaveAsPdf << true;
        QTest::newRow("unknown name") << u"Nowhere"_s << u"Office"_s << false;
        // Names are matched with their letter case, so "laser" does not find "Laser" and the
        // choice stays with Office.
        QTest::newRow("letter case differs") << u"laser"_s << u"Office"_s << false;
    }
    void savePrinter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, current);
        QFETCH(bool, found);
        Fixture f;
        // The printers must be in place before the sign-in, so that the saved "Office" exists when
        // the window opens.
        SetTestPrinters({u"Office"_s, u"Laser"_s}, u"Office"_s);
        Desk d = OpenSettings(f, u"Printer='Office'"_s);
        QVERIFY(d.w);
        // The count is compared as a difference, so beeps made before the click do not matter.
        const int beeps = BeepCount();
        // setEditText puts in text that need not be an item of the list, which the rows with
        // blanks and unknown names depend on.
        d.w->settingsTab->cboPrinter->setEditText(typed);
        d.w->settingsTab->cmdSavePrinter->click();
        QCOMPARE(CurrentPrinterName(), current);
        QCOMPARE(Column(f, d.user, u"Printer"_s), QVariant(current));
        QCOMPARE(d.w->lblStatus->text(),
                 found ? u"Printer Selection Saved."_s
                       : u"Printer NOT Found: the Printer Selection was NOT Changed."_s);
        QCOMPARE(BeepCount(), beeps + (found ? 0 : 1));
        // After a failed search the box goes back to the printer in use, so "Nowhere" is replaced
        // by "Office"; a name found with blanks around it is shown trimmed.
        QCOMPARE(d.w->settingsTab->cboPrinter->currentText(), current);
    }

    // What is typed into an editable list is taken as typed, never
    // completed to an item that begins with it.
    void editableListsTakeTextAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"cboPrinter", "cboFontDef", "cboFontSizeDef", "cboFontColorDef", "cboAscDesc"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void editableListsTakeTextAsTyped()
    {
        QFETCH(QString, name);
        Fixture f;
        SetTestPrinters({u"Office Laser"_s}, u"Office Laser"_s);
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        // Searched from the window because cboAscDesc is on the lookup tab and not on this one.
        auto* list = d.w->findChild<QComboBox*>(name);
        QVERIFY(list && list->isEditable());
        // The list's own tab has to be in front, as a widget on a hidden page cannot take the
        // keyboard focus.
        d.w->sstabMain->setCurrentIndex(name == u"cboAscDesc"_s ? frmJournal::TabLookup
                                                                : frmJournal::TabSettings);
        QString item;
        // Looks for the first item with at least two characters, so that there is a beginning to
        // type. The check below stops the test if the list has none.
        for (int i = 0; i < list->count() && item.size() < 2; ++i)
            item = list->itemText(i);
        QVERIFY(item.size() >= 2);
        list->setFocus();
        list->lineEdit()->clear();
        QTest::keyClicks(list, item.left(2));
        // Gives a completer the chance to open its list before the test looks for a popup.
        QCoreApplication::processEvents();
        QCOMPARE(list->currentText(), item.left(2));
        QCOMPARE(QApplication::activePopupWidget(), nullptr); // no items offered to pick
        // Leaving the box is a second moment at which a list could replace the text with a
        // matching item, so the text is compared again afterwards.
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(list->currentText(), item.left(2));
    }

    void saveFont_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("storedFont");
        QTest::addColumn<double>("storedSize");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("storedColour");
        QTest::newRow("from the lists") << u"Courier New"_s << u"14"_s << u"Red"_s
                                        << u"Courier New"_s << 14.0 << qint64(14) << u"Red"_s;
        // Blanks around the font and colour names are dropped. The size is stored as 12.5, but the
        // shared size is whole points rounded half to even, so it becomes 12; in the next row 13.5
        // becomes 14.
        QTest::newRow("typed with blanks")
            << u"  Times New Roman "_s << u"12.5"_s << u" Blue "_s << u"Times New Roman"_s << 12.5
            << qint64(12) << u"Blue"_s;
        // The number at the start is read and the "pt" after it ignored.
        QTest::newRow("half up to even") << u"Arial"_s << u"13.5 pt"_s << u"Green"_s << u"Arial"_s
                                         << 13.5 << qint64(14) << u"Green"_s;
        // A size without a number is saved as 0 and not refused.
        QTest::newRow("no number")
            << u"Arial"_s << u"big"_s << u"Pink"_s << u"Arial"_s << 0.0 << qint64(0) << u"Pink"_s;
    }
    void saveFont()
    {
        QFETCH(QString, font);
        QFETCH(QString, size);
        QFETCH(QString, colour);
        QFETCH(QString, storedFont);
        QFETCH(double, storedSize);
        QFETCH(qint64, points);
        QFETCH(QString, storedColour);
        Fixture f;
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        d.w->settingsTab->cboFontDef->setEditText(font);
        d.w->settingsTab->cboFontSizeDef->setEditText(size);
        d.w->settingsTab->cboFontColorDef->setEditText(colour);
        d.w->settingsTab->cmdSaveFont->click();
        QCOMPARE(Column(f, d.user, u"Font"_s), QVariant(storedFont));
        QCOMPARE(Column(f, d.user, u"Size"_s).toDouble(), storedSize);
        QCOMPARE(Column(f, d.user, u"FontColor"_s), QVariant(storedColour));
        QCOMPARE(gFontName, storedFont);
        QCOMPARE(gFontSize, points);
        QCOMPARE(gFontColor, storedColour);
        QCOMPARE(d.w->lblStatus->text(), u"Font Settings Saved."_s);
    }

    // Saved defaults show as they were saved, on the lists or off them, and
    // Save Font then stores them again unchanged.
    void savedFontDefaultsShownAsSaved_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("shownSize");
        QTest::newRow("off the lists") << u"Fancy Script"_s << 11.0 << u"Purple"_s << u"11"_s;
        QTest::newRow("on the lists") << u"Courier New"_s << 14.0 << u"Red"_s << u"14"_s;
        QTest::newRow("size between two items") << u"Arial"_s << 9.0 << u"Blue"_s << u"9"_s;
    }
    void savedFontDefaultsShownAsSaved()
    {
        QFETCH(QString, font);
        QFETCH(double, size);
        QFETCH(QString, colour);
        QFETCH(QString, shownSize);
        Fixture f;
        // The values are put between the quotes in the SQL as they are, so a font or colour name
        // in the table must not contain an apostrophe.
        Desk d = OpenSettings(
            f, u"Font='%1', Size=%2, FontColor='%3'"_s.arg(font).arg(size).arg(colour));
        QVERIFY(d.w);
        // Reads the three boxes anew at each call, so the same check serves before the save and
        // after the activation.
        const auto shown = [&] {
            return QStringList{d.w->settingsTab->cboFontDef->currentText(),
                               d.w->settingsTab->cboFontSizeDef->currentText(),
                               d.w->settingsTab->cboFontColorDef->currentText()};
        };
        // The parentheses are needed: the preprocessor does not treat braces as grouping, and the
        // commas inside would split the list into further macro arguments.
        QCOMPARE(shown(), (QStringList{font, shownSize, colour}));
        SaveShot(d.w, u"settings-font-defaults-"_s + QString::fromLatin1(QTest::currentDataTag()));
        QTest::mouseClick(d.w->settingsTab->cmdSaveFont, Qt::LeftButton);
        QCOMPARE(d.w->lblStatus->text(), u"Font Settings Saved."_s);
        // Joined with ||, SQLite writes a real number with its decimal point, so 11 comes back as
        // 11.0. The expected text is therefore formatted with one decimal, as in "Arial/9.0/Blue".
        QCOMPARE(Column(f, d.user, u"Font || '/' || Size || '/' || FontColor"_s),
                 QVariant(u"%1/%2/%3"_s.arg(font).arg(size, 0, 'f', 1).arg(colour)));
        // The window becoming active again shows them as saved too.
        d.w->settingsTab->cboFontDef->setCurrentIndex(0);
        // Moving the lists to their first items leaves something for the activation to put right;
        // without it the last comparison would pass even if activation did nothing.
        d.w->settingsTab->cboFontSizeDef->setCurrentIndex(0);
        d.w->settingsTab->cboFontColorDef->setCurrentIndex(0);
        d.w->Form_Activate();
        QCOMPARE(shown(), (QStringList{font, shownSize, colour}));
    }

    // Each family once under its plain name, sorted, with the three names
    // entries are usually written in.
    void fontListsOfferPlainFamilies()
    {
        const QStringList families = FontFamilies();
        QVERIFY(!families.isEmpty());
        QStringList sorted = families;
        // Sorted without regard to letter case, so a family starting with a small letter stands
        // among the others and not after them.
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(families, sorted);
        // A set drops duplicates, so equal sizes mean that no family appears twice.
        QCOMPARE(QSet<QString>(families.begin(), families.end()).size(), families.size());
        // Qt adds the foundry in square brackets when several foundries have a family of the same
        // name; such a name must not reach the lists.
        for (const QString& family : families)
            QVERIFY2(!family.contains(u'['), qPrintable(family));
        // These are generic aliases and not families, and what they stand for depends on the
        // machine.
        for (const char* generic : {"Sans Serif", "Serif", "Monospace"})
            QVERIFY(!families.contains(QLatin1String(generic)));
        // The three names can be expected only where the Liberation fonts, which have the same
        // metrics, are installed; elsewhere the check is left out and the rest still runs.
        if (QFontDatabase::hasFamily(u"Liberation Sans"_s))
            for (const char* name : {"Arial", "Courier New", "Times New Roman"})
                QVERIFY2(families.contains(QLatin1String(name)), name);

        Fixture f;
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        // The default font here and the font of an entry are chosen from the same families in the
        // same order, so a saved default can be found in the journal's list.
        for (const QComboBox* list : {d.w->settingsTab->cboFontDef, d.w->journalTab->cboFonts}) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            QCOMPARE(items, families);
        }
    }

    // The default shows by its name on the tab, and New Entry shows the font
    // the text is typed in.
    void defaultFontShownWhereItIsUsed_data()
    {
        QTest::addColumn<QString>("font");
        QTest::newRow("Arial") << u"Arial"_s;
        QTest::newRow("Courier New") << u"Courier New"_s;
        QTest::newRow("Times New Roman") << u"Times New Roman"_s;
    }
    void defaultFontShownWhereItIsUsed()
    {
        QFETCH(QString, font);
        // Without these fonts the three names need not be offered, so the row is skipped rather
        // than failed.
        if (!QFontDatabase::hasFamily(u"Liberation Sans"_s))
            QSKIP("the metric twins of fonts-liberation are not installed");
        Fixture f;
        Desk d = OpenSettings(f); // no font saved: Arial
        QVERIFY(d.w);
        frmJournal* w = d.w;
        QCOMPARE(w->settingsTab->cboFontDef->currentText(), u"Arial"_s);
        // findText gives -1 for a name that is not in the list, which clears the choice; the
        // comparison of gFontName after the save would then fail.
        w->settingsTab->cboFontDef->setCurrentIndex(w->settingsTab->cboFontDef->findText(font));
        w->settingsTab->cmdSaveFont->click();
        QCOMPARE(gFontName, font);
        w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        w->journalTab->cmdAdd->click();
        QCOMPARE(w->journalTab->cboFonts->currentText(), font);
        // The list and the text box are checked separately, since the list could name the right
        // font while the text is typed in another.
        QCOMPARE(w->journalTab->rtfbDescription->BaseFontName(), font);
    }

    // A failed write says so and changes nothing, not even the printer.
    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        // The words the status line must begin with, followed there by " NOT Saved: " and the
        // database's own message.
        QTest::addColumn<QString>("what");
        QTest::newRow("password") << u"cmdPasswordUpdate"_s << u"Password Change"_s;
        QTest::newRow("colour") << u"cmdSaveColor"_s << u"Color Selection"_s;
        QTest::newRow("birth date") << u"cmdSaveBio"_s << u"Bio Settings"_s;
        QTest::newRow("fonts") << u"cmdSaveFont"_s << u"Font Settings"_s;
        QTest::newRow("logoff minutes") << u"cmdSaveLogMin"_s << u"LogOff Minutes"_s;
        QTest::newRow("printer") << u"cmdSavePrinter"_s << u"Printer Selection"_s;
    }
    void failedWriteChangesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, what);
        Fixture f;
        SetTestPrinters({u"Office"_s, u"Laser"_s}, u"Office"_s);
        Desk d = OpenSettings(f);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        // All boxes are filled for every row, whichever button it clicks, and with values that
        // would be accepted. The failure then comes from the write and not from a check of the
        // input, and a button that touched another setting would show up in the comparison.
        w->settingsTab->txtOldPassword->setText(u"pw"_s);
        w->settingsTab->txtNewPassword->setText(u"new"_s);
        w->settingsTab->txtConfirmPassword->setText(u"new"_s);
        w->settingsTab->cmdC0[15]->click();
        w->settingsTab->txtBDate->setText(u"3/15/1925"_s);
        w->settingsTab->chkDisplayBio->setChecked(true);
        w->settingsTab->cboFontDef->setEditText(u"Courier New"_s);
        w->settingsTab->txtLogMin->setText(u"5"_s);
        w->settingsTab->cboPrinter->setEditText(u"Laser"_s);
        // Taken after the boxes are filled, since typing or trying out a colour does not change
        // the saved settings, and before the write that fails.
        const QStringList before = SettingsState();
        const QVariant row = f.Scalar(u"SELECT Password || Color || LogOffLimit || Font FROM "
                                      "Privacy WHERE PrivacyID=?"_s,
                                      {d.user});
        // The trigger stops an UPDATE of Privacy whatever the column, so all six buttons meet it,
        // and ABORT undoes the statement. Reading still works. It is created only now because the
        // sign-in and the setup may need to write.
        f.Exec(u"CREATE TRIGGER Broken BEFORE UPDATE ON Privacy BEGIN SELECT RAISE(ABORT, "
               "'disk I/O error'); END"_s);
        const int beeps = BeepCount();

        Button(w, button)->click();

        QVERIFY2(w->lblStatus->text().startsWith(what + u" NOT Saved: "_s),
                 qPrintable(w->lblStatus->text()));
        QVERIFY(w->lblStatus->text().contains(u"disk I/O error"_s));
        QCOMPARE(BeepCount() - beeps, 1);
        QVERIFY(!ProgramEnded());
        // The current printer is part of this state: a printer chosen before the write, and not
        // put back after it failed, would show here.
        QCOMPARE(SettingsState(), before);
        // The tick for the biorhythm was set above, but the chart may appear only once the choice
        // is stored.
        QVERIFY(w->journalTab->picBio->isHidden());
        f.Exec(u"DROP TRIGGER Broken"_s);
        QCOMPARE(f.Scalar(u"SELECT Password || Color || LogOffLimit || Font FROM Privacy WHERE "
                          "PrivacyID=?"_s,
                          {d.user}),
                 row);
    }

    // Every handler of the tab counts as the user's activity, except the
    // deletion button, whose handler comes with the deletion of accounts.
    void idleCount_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("resets");
        // One palette button stands for all 21; its row goes by the object name with the index,
        // which Button looks up.
        for (const char* name : {"cmdPasswordUpdate", "cmdSaveBio", "cmdSaveColor", "cmdSaveFont",
                                 "cmdSaveLogMin", "cmdSavePrinter", "cmdC0(4)"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        QTest::newRow("cmdDeleteUser") << u"cmdDeleteUser"_s << false;
    }
    void idleCount()
    {
        QFETCH(QString, button);
        QFETCH(bool, resets);
        Fixture f;
        // Without a birth date cmdSaveBio would be refused with a box that has no answer queued
        // here.
        Desk d = OpenSettings(f, u"BDate='1970-06-01'"_s);
        QVERIFY(d.w);
        // The password boxes are empty, so that button ends in its refusal, which must count as
        // activity too. The answer below is for the deletion button, where No keeps the account. A
        // row needs at most one of the two.
        f.boxes.Answer(u"Password Change Cancelled!!!"_s, vbOK);
        f.boxes.Answer(u"Confirm Deletion of User"_s, vbNo);
        // Any value but 0 would do: the count and the changed title are both set to something a
        // handler has to undo, so a reset can be told from a button that did nothing.
        gIdleTicks = 5;
        d.w->setWindowTitle(u"Daybrook idle"_s);
        Button(d.w, button)->click();
        QCOMPARE(gIdleTicks, resets ? 0 : 5);
        // Resetting the idle count also puts the plain title back, and a handler that does not
        // reset must leave both alone.
        QCOMPARE(d.w->windowTitle(), resets ? u"Daybrook"_s : u"Daybrook idle"_s);
    }
};

// The macro creates the application object that the widgets need before any test runs. The moc
// file is included after it because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestSettingsTab)
#include "test_settings_tab.moc"
