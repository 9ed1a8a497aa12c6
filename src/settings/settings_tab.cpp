/*
 * Builds the settings page: the constructor makes the controls group by group inside fraSettings,
 * connects the buttons to their handlers, creates the data control the save handlers share, and
 * last gives the input controls names taken from their captions. No saved values are put in here.
 * FillFontLists supplies the choices of the three font lists, and ActivateSettingsTab then shows
 * the saved values; it has to run after the lists are filled to find a value among their items.
 */
#include "settings/settings_tab.h"

#include "controls/controls.h"
#include "controls/handler_guard.h"
#include "controls/twips.h"
#include "controls/wrapping_button.h"
#include "engine/data_control.h"
#include "platform/colours.h"
#include "settings/birth_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The palette's colours as packed &H00BBGGRR& values, three rows of seven:
// pale, lighter and full shades of orange, red, yellow, green, cyan, blue and
// magenta. The first is the colour of a user who never saved one.
constexpr qint64 kPalette[21] = {
    0xC0E0FF, 0xC0C0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
    0x80C0FF, 0x8080FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
    0x0080FF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
};

// A separator between two groups of settings, two pixels thick.
void MakeLine(QWidget* parent, const QString& name, int top)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(2);
    // Half the thickness is taken off so that the line is centred on top: for 1560 it runs from
    // 1545 to 1575. At 15 twips to a pixel, 30 twips are the two pixels.
    PlaceTwips(line, 1200, top - 15, 7800, 30);
}

// What a reader calls each colour of the palette: a shade by row, a hue by
// column.
constexpr const char* kShades[3] = {"Pale ", "Light ", ""};
// Both tables follow the order of kPalette: index / 7 picks the shade and index % 7 the hue. Index
// 9 is row 1, column 2, so 0x80FFFF is called "Light Yellow". The shades carry their own trailing
// space, and the full shade is empty, so that index 20 is plain "Magenta".
constexpr const char* kHues[7] = {"Orange", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta"};

// Makes one palette button; index must lie from 0 to 20, as it is used unchecked in kPalette and
// in the name tables.
QPushButton* MakeColourButton(QWidget* parent, int index)
{
    // Buttons of 255 twips stand 360 apart, which leaves gaps of 105. Index 9 goes to left 840,
    // top 600. The last, index 20, ends at 2535 by 1215, which leaves 120 to the right and bottom
    // edges of fraColors, so a further row or column needs a larger frame.
    auto* button = MakeButton(parent, QStringLiteral("cmdC0(%1)").arg(index), QString(),
                              {120 + 360 * (index % 7), 240 + 360 * (index / 7), 255, 255});
    // The button has no caption, so the colour's name is the only text a screen reader can be
    // given for it.
    NameControl(button,
                QString::fromLatin1(kShades[index / 7]) + QString::fromLatin1(kHues[index % 7]));
    // The palette holds the colour a click tries out; the style sheet shows
    // it as it is, where the style would shade it.
    const QColor colour = ColorFromPacked(kPalette[index]);
    // A copy is changed and set back, since palette() gives read-only access. cmdC0_Click reads
    // the Button role, so it must hold the same colour as the style sheet below.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
    // name() gives the colour as #rrggbb, the reverse of the packed order: 0xC0E0FF for index 0 is
    // written #ffe0c0.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }"
                       "QPushButton:pressed { border: 2px inset gray; }")
            .arg(colour.name()));
    return button;
}

} // namespace

// The groups from top to bottom, each with its Save button on the right:
// password, birth date, colour, fonts, logoff minutes, printer.
SettingsTab::SettingsTab(JournalFrame& frame, QWidget* parent) : TabPage(frame, parent)
{
    // Each rectangle is left, top, width and height in twips, measured from the parent's corner.
    // ApplyBackColor colours this frame.
    fraSettings =
        MakeFrame(this, QStringLiteral("fraSettings"), QString(), {360, 120, 10815, 7095});

    // Object names such as Label41 are looked up by the captions table at the end of the
    // constructor; a label renamed here must be renamed there too.
    MakeLabel(fraSettings, QStringLiteral("Label41"), QStringLiteral("Old Password"),
              {1200, 420, 2055, 255});
    txtOldPassword =
        MakePasswordBox(fraSettings, QStringLiteral("txtOldPassword"), {1200, 720, 2055, 375});
    MakeLabel(fraSettings, QStringLiteral("Label14"), QStringLiteral("New Password"),
              {3480, 420, 2055, 255});
    txtNewPassword =
        MakePasswordBox(fraSettings, QStringLiteral("txtNewPassword"), {3480, 720, 2055, 375});
    MakeLabel(fraSettings, QStringLiteral("Label15"), QStringLiteral("Confirm Password"),
              {5760, 420, 2055, 255});
    // Compared with the new password exactly as typed, before the new one is trimmed, so a stray
    // space in just one of the boxes refuses the change.
    txtConfirmPassword =
        MakePasswordBox(fraSettings, QStringLiteral("txtConfirmPassword"), {5760, 720, 2055, 375});
    cmdPasswordUpdate = MakeButton(fraSettings, QStringLiteral("cmdPasswordUpdate"),
                                   QStringLiteral("Apply New Pswd"), {8040, 690, 2415, 435});
    MakeLine(fraSettings, QStringLiteral("Line4"), 1560);

    MakeLabel(fraSettings, QStringLiteral("Label21"), QStringLiteral("Birth Date"),
              {1200, 1740, 1095, 255});
    txtBDate = MakeTextBox(fraSettings, QStringLiteral("txtBDate"), {2400, 1680, 1455, 375},
                           Qt::AlignCenter);
    // The year has four digits since a birth date is often before 1930.
    txtBDate->setToolTip(QStringLiteral("Birth Date Format is %1.").arg(BirthDateForm()));
    chkDisplayBio = MakeCheckBox(fraSettings, QStringLiteral("chkDisplayBio"),
                                 QStringLiteral("Display Biorhythm"), {4080, 1710, 2295, 315});
    // Stores the birth date and the check box together; a date that cannot be read stops both.
    cmdSaveBio = MakeButton(fraSettings, QStringLiteral("cmdSaveBio"), QStringLiteral("Save Bio"),
                            {8040, 1650, 2415, 435});
    MakeLine(fraSettings, QStringLiteral("Line1"), 2160);

    fraColors = MakeFrame(fraSettings, QStringLiteral("fraColors"),
                          QStringLiteral("Background Color"), {960, 2280, 2655, 1335});
    // Appended in palette order, so that a button's place in cmdC0 is its index in kPalette; the
    // click handler finds the button by that place.
    for (int index = 0; index < 21; ++index)
        cmdC0.append(MakeColourButton(fraColors, index));
    MakeLabel(fraSettings, QStringLiteral("Label16"),
              QStringLiteral("Click a Color Button to Try Out a New Background Color."),
              {3840, 2400, 4095, 495});
    MakeLabel(fraSettings, QStringLiteral("Label17"),
              QStringLiteral("Click the Save Color Button to Save your New selection."),
              {3840, 2940, 4095, 495});
    cmdSaveColor = MakeButton(fraSettings, QStringLiteral("cmdSaveColor"),
                              QStringLiteral("Save Color"), {8040, 2730, 2415, 435});
    MakeLine(fraSettings, QStringLiteral("Line5"), 3720);

    MakeLabel(fraSettings, QStringLiteral("Label29"), QStringLiteral("Font Defaults"),
              {1200, 3900, 1455, 255});
    // The font lists must stay editable: setEditText, which shows a saved value missing from the
    // items, does nothing on a list that is not.
    cboFontDef =
        MakeCombo(fraSettings, QStringLiteral("cboFontDef"), true, {2760, 3840, 2895, 360});
    cboFontDef->model()->sort(0);
    cboFontSizeDef =
        MakeCombo(fraSettings, QStringLiteral("cboFontSizeDef"), true, {5760, 3840, 855, 360});
    cboFontColorDef =
        MakeCombo(fraSettings, QStringLiteral("cboFontColorDef"), true, {6720, 3840, 1215, 360});
    cmdSaveFont = MakeButton(fraSettings, QStringLiteral("cmdSaveFont"),
                             QStringLiteral("Save Font"), {8040, 3810, 2415, 435});
    MakeLine(fraSettings, QStringLiteral("Line2"), 4320);

    MakeLabel(fraSettings, QStringLiteral("Label18"), QStringLiteral("Automatic LogOff (Minutes)"),
              {1200, 4500, 2655, 255});
    txtLogMin = MakeTextBox(fraSettings, QStringLiteral("txtLogMin"), {3960, 4440, 735, 375},
                            Qt::AlignCenter);
    // The handler takes numbers above 1, up to and including 60: 1 is refused and 60 is saved, as
    // 360 ticks.
    txtLogMin->setToolTip(QStringLiteral("Enter value in Minutes.  Must be less than 61."));
    cmdSaveLogMin = MakeButton(fraSettings, QStringLiteral("cmdSaveLogMin"),
                               QStringLiteral("Save LogOff Minutes"), {8040, 4470, 2415, 435});
    MakeLine(fraSettings, QStringLiteral("Line3"), 5040);

    MakeLabel(fraSettings, QStringLiteral("Label19"), QStringLiteral("Journal Printer"),
              {1200, 5220, 1455, 255});
    // Left empty here; ActivateSettingsTab fills it anew each time, so the choices follow the
    // printers then installed.
    cboPrinter =
        MakeCombo(fraSettings, QStringLiteral("cboPrinter"), true, {2760, 5160, 4095, 360});
    cmdSavePrinter = MakeButton(fraSettings, QStringLiteral("cmdSavePrinter"),
                                QStringLiteral("Save Printer"), {8040, 5130, 2415, 435});

    // Constructed directly for its wrapping caption, so its object name and place are set by hand.
    cmdDeleteUser = new WrappingButton(QStringLiteral("Delete Myself from this Daybrook software."),
                                       fraSettings);
    cmdDeleteUser->setObjectName(QStringLiteral("cmdDeleteUser"));
    PlaceTwips(cmdDeleteUser, 4080, 5760, 2535, 615);
    ConnectHandler(cmdDeleteUser, &QPushButton::clicked, this, &SettingsTab::cmdDeleteUser_Click);

    // The journal's path under the version, in smaller letters; the lines
    // close up to make room for it.
    lblVersion =
        MakeLabel(fraSettings, QStringLiteral("lblVersion"), QString(), {1200, 6420, 3495, 240});
    // The three lines touch: 6420 + 240 = 6660, 6660 + 210 = 6870, and 6870 + 225 = 7095, the full
    // height of fraSettings. None can grow without moving the others.
    lblJournalPath = MakeLabel(fraSettings, QStringLiteral("lblJournalPath"), QString(),
                               {1200, 6660, 6615, 210});
    lblJournalPath->setFont(DesignFont(8.25, false));
    // ActivateSettingsTab shortens the path to fit a single line of this width, measured in the
    // font set above.
    lblJournalPath->setWordWrap(false);
    lblJournalPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MakeLabel(fraSettings, QStringLiteral("lblNotice"),
              QStringLiteral("A private journal for everyone who shares this computer."),
              {1200, 6870, 6615, 225});
    MakeLabel(fraSettings, QStringLiteral("lblSettingsHelp"), QStringLiteral("Press F1 for Help"),
              {8040, 6600, 2415, 255});

    ConnectHandler(cmdPasswordUpdate, &QPushButton::clicked, this,
                   &SettingsTab::cmdPasswordUpdate_Click);
    ConnectHandler(cmdSaveBio, &QPushButton::clicked, this, &SettingsTab::cmdSaveBio_Click);
    // These handlers need to know which button was clicked. The index is captured by value, since
    // the loop variable is gone by the time of a click.
    for (int index = 0; index < cmdC0.size(); ++index)
        connect(cmdC0[index], &QPushButton::clicked, this,
                [this, index] { RunGuarded([&] { cmdC0_Click(index); }); });
    ConnectHandler(cmdSaveColor, &QPushButton::clicked, this, &SettingsTab::cmdSaveColor_Click);
    ConnectHandler(cmdSaveFont, &QPushButton::clicked, this, &SettingsTab::cmdSaveFont_Click);
    ConnectHandler(cmdSaveLogMin, &QPushButton::clicked, this, &SettingsTab::cmdSaveLogMin_Click);
    ConnectHandler(cmdSavePrinter, &QPushButton::clicked, this, &SettingsTab::cmdSavePrinter_Click);
    // One data control serves the save handlers in turn: WriteUserRow opens it for each save and
    // closes its recordset afterwards, also when the save fails.
    datTemp = new DataControl(QStringLiteral("datTemp"), this);

    // The table copies the control pointers, so it must come after the controls are made.
    const struct {
        const char* caption;
        QWidget* control;
    } captions[] = {{"Label41", txtOldPassword},     {"Label14", txtNewPassword},
                    {"Label15", txtConfirmPassword}, {"Label21", txtBDate},
                    {"Label29", cboFontDef},         {"Label18", txtLogMin},
                    {"Label19", cboPrinter}};
    // findChild gives null when no label has the name, so the strings must match the object names
    // above exactly.
    for (const auto& c : captions)
        NameByCaption(fraSettings->findChild<QLabel*>(QString::fromLatin1(c.caption)), c.control);
    // The size and colour lists stand beside the font list's caption.
    NameControl(cboFontSizeDef, QStringLiteral("Font Defaults: Size"));
    NameControl(cboFontColorDef, QStringLiteral("Font Defaults: Color"));
}

// To be called once: the items are added to those already there, so a second call would list them
// twice. The first item added becomes current, until ActivateSettingsTab selects the saved one.
void SettingsTab::FillFontLists(const QStringList& fonts, const QStringList& sizes,
                                const QStringList& colours)
{
    cboFontDef->addItems(fonts);
    cboFontSizeDef->addItems(sizes);
    cboFontColorDef->addItems(colours);
}
