/*
 * Builds the Journal tab's controls in code and connects them to the handlers that the tab's other
 * sources define. The constructor creates the entry's fields, toolbar, text box, ratings and
 * buttons, then makes the fields read-only, connects the handlers and starts the watch for drafts,
 * in that order, because those last steps need the controls to exist. Toolbar buttons are known
 * throughout by their key, which is also their object name. The lists stay empty until
 * FillFontLists supplies the formatting items and ActivateJournalTab opens the person and category
 * data.
 */
#include "entries/journal_tab.h"

#include "controls/control_events.h"
#include "controls/controls.h"
#include "controls/dbcombo.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/pick_list.h"
#include "controls/picturebox.h"
#include "controls/richtextbox.h"
#include "controls/spelling_line_edit.h"
#include "controls/twips.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "entries/toolbar_icons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolBar>

namespace {

// One toolbar button. The key serves as icon name, text and object name; the tip also becomes the
// accessible name.
struct ToolbarKey {
    const char* key;
    const char* tip;
    // True for buttons that stay down to show a state of the text; the others only carry out an
    // action.
    bool pressable;
};
// The order here is the order on the toolbar. The keys are compared as strings in
// tbToolBar_ButtonClick, BringToolbarInLine and the separator test below, so renaming one means
// changing it there too.
constexpr ToolbarKey kToolbarKeys[] = {
    {"Bold", "Bold", true},       {"Italic", "Italic", true}, {"Underline", "Underline", true},
    {"Left", "Align Left", true}, {"Center", "Center", true}, {"Right", "Align Right", true},
    {"Cut", "Cut", false},        {"Copy", "Copy", false},    {"Paste", "Paste", false},
    {"Help", "Help", false},
};

const QString kPickerTip =
    QStringLiteral("Create, Edit and Remove these on the People/Category Tab");

} // namespace

JournalTab::JournalTab(JournalFrame& frame, QWidget* parent) : TabPage(frame, parent)
{
    // Places are left, top, width and height in twips, 15 to the pixel: this frame starts 8 pixels
    // in and is 721 pixels wide and 441 high. A child's place counts from its own parent's corner.
    fraEntry = MakeFrame(this, QStringLiteral("fraEntry"), QString(), {120, 120, 10815, 6615});

    QLabel* dateCaption = MakeLabel(fraEntry, QStringLiteral("Label1"), QStringLiteral("Date"),
                                    {120, 240, 1215, 255}, kCentred);
    txtEntryDate = MakeTextBox(fraEntry, QStringLiteral("txtEntryDate"), {120, 480, 1215, 405},
                               Qt::AlignCenter);
    NameByCaption(dateCaption, txtEntryDate);
    lblDay = MakeLabel(fraEntry, QStringLiteral("lblDay"), QString(), {1320, 480, 615, 375},
                       Qt::AlignHCenter | Qt::AlignVCenter);
    QLabel* timeCaption = MakeLabel(fraEntry, QStringLiteral("Label2"), QStringLiteral("Time"),
                                    {2040, 240, 1095, 255}, kCentred);
    txtEntryTime = MakeTextBox(fraEntry, QStringLiteral("txtEntryTime"), {2040, 480, 1095, 405},
                               Qt::AlignCenter);
    NameByCaption(timeCaption, txtEntryTime);
    txtEntryTime->setToolTip(QStringLiteral(
        "Military Time is suggested (0000-2400).  Press [Enter] to insert the current Military "
        "Time.  Auto-converted Formats are:   _ _a/p    _ _ : _ _a/p   _ _ _ _a/p."));
    QLabel* titleCaption = MakeLabel(fraEntry, QStringLiteral("Label3"), QStringLiteral("Title"),
                                     {5640, 240, 1335, 255}, kCentred);
    // Held as a plain QLineEdit in the class, but made as a SpellingLineEdit so that its misspelt
    // words can be marked.
    txtEntryTitle = new SpellingLineEdit(fraEntry);
    NameByCaption(titleCaption, txtEntryTitle);
    txtEntryTitle->setObjectName(QStringLiteral("txtEntryTitle"));
    PlaceTwips(txtEntryTitle, 3240, 480, 6615, 405);
    txtEntryTitle->setToolTip(QStringLiteral(
        "Required because it is the only description of this Entry that is displayed in Lookup."));

    tbToolBar = new QToolBar(fraEntry);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    PlaceTwips(tbToolBar, 120, 960, 9465, 390);
    tbToolBar->setIconSize(QSize(16, 16));
    for (const ToolbarKey& k : kToolbarKeys) {
        QAction* button = tbToolBar->addAction(ToolbarIcon(QString::fromLatin1(k.key)),
                                               QString::fromLatin1(k.key));
        // ToolbarButton finds the action by this name, and the click handler reads it to tell the
        // buttons apart.
        button->setObjectName(QString::fromLatin1(k.key));
        button->setToolTip(QString::fromLatin1(k.tip));
        button->setCheckable(k.pressable);
        // Alignment and the rest are set with the keyboard too.
        tbToolBar->widgetForAction(button)->setFocusPolicy(Qt::TabFocus);
        if (QString::fromLatin1(k.key) == QStringLiteral("Right") ||
            QString::fromLatin1(k.key) == QStringLiteral("Paste"))
            tbToolBar->addSeparator();
    }
    // The font and size lists show the selection's font and size even when
    // the list has no such item; only a pick from them applies one.
    cboFonts = PickList::Make(tbToolBar, QStringLiteral("cboFonts"), {0, 0, 2655, 330});
    cboFontSize = PickList::Make(tbToolBar, QStringLiteral("cboFontSize"), {0, 0, 735, 330});
    // A plain combo is enough for colours: BringToolbarInLine only selects one of its items and
    // never shows a colour the list lacks.
    cboFontColor = MakeCombo(tbToolBar, QStringLiteral("cboFontColor"), false, {0, 0, 1095, 330});
    // Each toolbar button is named by what its tip says it does.
    for (QAction* button : tbToolBar->actions())
        if (QWidget* shown = tbToolBar->widgetForAction(button))
            NameControl(shown, button->toolTip());
    // Has to follow the naming loop, which would otherwise put the bare tip "Help" back as the
    // name.
    tbToolBar->widgetForAction(ToolbarButton(QStringLiteral("Help")))
        ->setAccessibleName(QStringLiteral("Help on the Next Field Clicked"));
    NameControl(cboFonts, QStringLiteral("Font"));
    NameControl(cboFontSize, QStringLiteral("Font Size"));
    NameControl(cboFontColor, QStringLiteral("Font Color"));
    // Added after the naming loop, which walks all the toolbar's actions and would name the lists
    // by their actions' tips instead of the names just given. They stand to the right of Help in
    // this order.
    tbToolBar->addWidget(cboFonts);
    tbToolBar->addWidget(cboFontSize);
    tbToolBar->addWidget(cboFontColor);
    MakeLabel(fraEntry, QStringLiteral("Label44"), QStringLiteral("Press F1 for Help"),
              {9720, 960, 975, 495}, kCentred)
        ->setFont(DesignFont(8.25));

    // A child of the tab laid over fraEntry, not inside it. Qt stacks later siblings on top, so
    // creating it before fraEntry would hide it behind the frame. Its top of 1560 is 1440 in the
    // frame's own measure, 90 twips (6 pixels) below the toolbar, which ends at 960 + 390 = 1350.
    // Moving the frame doesn't move the text with it.
    fraDescr = new QWidget(this);
    fraDescr->setObjectName(QStringLiteral("fraDescr"));
    PlaceTwips(fraDescr, 240, 1560, 10575, 3375);
    rtfbDescription = new RichTextBox(fraDescr);
    rtfbDescription->setObjectName(QStringLiteral("rtfbDescription"));
    PlaceTwips(rtfbDescription, 0, 0, 10575, 3375);
    // Matches m_entryState, which starts as Viewing.
    rtfbDescription->setLocked(true);
    NameControl(rtfbDescription, QStringLiteral("Journal Entry"));
    CreateSpellingMarks();

    auto* personLabel = MakeLabel(fraEntry, QStringLiteral("Label8"),
                                  QStringLiteral("Person/ Group"), {240, 5040, 855, 495}, kCentred);
    personLabel->setFont(DesignFont(9));
    // Created before the picker that is handed it. It has no statement yet; ActivateJournalTab
    // opens it later with the active people.
    datPerson = new DataControl(QStringLiteral("datPerson"), this);
    dbcboEntryPerson =
        DBCombo::Make(fraEntry, QStringLiteral("dbcboEntryPerson"), {1080, 5160, 2895, 360},
                      datPerson, QStringLiteral("PersonName"), QStringLiteral("PersonID"));
    QLabel* categoryLabel = MakeLabel(fraEntry, QStringLiteral("Label4"),
                                      QStringLiteral("Category"), {120, 5640, 975, 255}, kCentred);
    datCat = new DataControl(QStringLiteral("datCat"), this);
    dbcboEntryCat =
        DBCombo::Make(fraEntry, QStringLiteral("dbcboEntryCat"), {1080, 5640, 2895, 360}, datCat,
                      QStringLiteral("CategoryName"), QStringLiteral("CategoryID"));
    NameByCaption(personLabel, dbcboEntryPerson);
    NameByCaption(categoryLabel, dbcboEntryCat);
    for (DBCombo* picker : {dbcboEntryPerson, dbcboEntryCat}) {
        picker->setToolTip(kPickerTip);
        SetHelpTopic(picker, kTopicPeopleTab);
    }

    chkEntryLock = MakeCheckBox(fraEntry, QStringLiteral("chkEntryLock"),
                                QStringLiteral("Protect THIS Journal Entry from Deletion"),
                                {240, 6120, 3735, 255});
    chkEntryLock->setFont(DesignFont(8.25));
    chkEntryLock->setToolTip(QStringLiteral(
        "This will Require you to enter Your Password in order to Delete the Entry."));

    fraRatings = MakeFrame(fraEntry, QStringLiteral("fraRatings"),
                           QStringLiteral("Your Person Ratings for THIS Journal Entry"),
                           {4080, 4920, 4575, 1575});
    fraRatings->setFont(DesignFont(8.25));
    // One row of the ratings: a coloured caption and the slider beside it. Both places are
    // relative to fraRatings.
    struct Rating {
        const char* label;
        const char* caption;
        const char* slider;
        const char* tip;
        // Packed with red in the lowest byte: 0x0000FF is red, 0xFF0000 blue and 0x00C000 green,
        // the colours picBio's tip names for the same three ratings.
        qint64 colour;
        Place labelPlace;
        int top;
    };
    // The order matters: sldPhysical, sldEmotional and sldIntellectual are taken from the finished
    // sliders by position, so a row moved here must be moved there too.
    const Rating ratings[] = {
        {"Label24",
         "Physical",
         "sldPhysical",
         "Set YOUR personal evaluation of your Physical Strength.",
         0x0000FF,
         {135, 420, 975, 255},
         420},
        {"Label23",
         "Emotional",
         "sldEmotional",
         "Set YOUR personal evaluation of your Emotional Strength.",
         0xFF0000,
         {135, 780, 975, 255},
         780},
        {"Label25",
         "Intellectual",
         "sldIntellectual",
         "Set YOUR personal evaluation of your Intellectual Strength.",
         0x00C000,
         {120, 1140, 975, 255},
         1140},
    };
    // Qt's slider track begins at the slider's very edge, where the right-set
    // captions end: they stand 6 pixels further left than designed.
    const int captionGap = 90;
    QSlider* sliders[3];
    int i = 0;
    for (const Rating& r : ratings) {
        Place captionPlace = r.labelPlace;
        // For Physical, left goes from 135 to 45, so the caption ends at 45 + 975 = 1020 and
        // leaves 75 twips (5 pixels) before the slider at 1095. Unshifted it would end at 1110,
        // inside the slider.
        captionPlace.left -= captionGap;
        QLabel* label =
            MakeLabel(fraRatings, QString::fromLatin1(r.label), QString::fromLatin1(r.caption),
                      captionPlace, Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(DesignFont(9));
        SetForeColor(label, r.colour);
        sliders[i] =
            MakeRatingSlider(fraRatings, QString::fromLatin1(r.slider), {1095, r.top, 3375, 375});
        sliders[i]->setToolTip(QString::fromLatin1(r.tip));
        // The index moves on in the row's last statement, so the lines above all work on the same
        // slider.
        NameByCaption(label, sliders[i++]);
    }
    sldPhysical = sliders[0];
    sldEmotional = sliders[1];
    sldIntellectual = sliders[2];
    // Words above the sliders' scale. Neutral has its middle at 2430 + 367 = 2797, about a pixel
    // from the sliders' own middle at 1095 + 1687 = 2782; a change to the sliders' left or width
    // calls for moving these as well.
    const struct {
        const char* name;
        const char* caption;
        int left, width;
    } scale[] = {{"Label26", "Poor", 1155, 495},
                 {"Label28", "Neutral", 2430, 735},
                 {"Label27", "Great", 3960, 555}};
    for (const auto& mark : scale)
        MakeLabel(fraRatings, QString::fromLatin1(mark.name), QString::fromLatin1(mark.caption),
                  {mark.left, 240, mark.width, 180}, kCentred)
            ->setFont(DesignFont(8.25));

    lblBio = MakeLabel(fraEntry, QStringLiteral("lblBio"),
                       QStringLiteral("Your Biorhythm for that Date"), {9000, 5040, 1455, 450},
                       kCentred);
    lblBio->setFont(DesignFont(8.25));
    // The caption and the picture both start hidden; ShowBiorhythm shows or hides them together,
    // on activation according to gDisplayBio.
    lblBio->hide();
    picBio = new PictureBox(QStringLiteral("picBio"), fraEntry);
    PlaceTwips(picBio, 8760, 5520, 1935, 975);
    picBio->setToolTip(QStringLiteral("The CENTER vertical line is TODAY.  Red =Physical  "
                                      "Blue=Emotional  Green=Intellectual"));
    picBio->hide();

    datTemp = new DataControl(QStringLiteral("datTemp"), this);
    datTemp2 = new DataControl(QStringLiteral("datTemp2"), this);

    fraEntryMove = new QWidget(this);
    fraEntryMove->setObjectName(QStringLiteral("fraEntryMove"));
    PlaceTwips(fraEntryMove, 120, 6720, 2895, 495);
    fraEntryMove->setToolTip(QStringLiteral("Use these buttons to move through the Lookup List."));
    // %1 takes each button's own words, as in "move UP one Entry in the Searched Entries List".
    const QString tip = QStringLiteral(
        "Use this button to move %1 in the Searched Entries List on the Lookup tab.");
    const struct {
        // The address of the class's member, so that the loop can store the new button in it.
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* where;
        // Two columns of two buttons: the right one starts at 2160 and ends at 2895, the width of
        // fraEntryMove; the lower row starts at 255 and ends at 495, its height.
        Place place;
    } moves[] = {
        {&cmdTop, "cmdTop", "Top", "to the TOP Entry", {0, 0, 735, 240}},
        {&cmdUp, "cmdUp", "Up", "UP one Entry", {0, 255, 735, 240}},
        {&cmdDown, "cmdDown", "Down", "DOWN one Entry", {2160, 0, 735, 240}},
        {&cmdBottom, "cmdBottom", "Bottom", "to the BOTTOM Entry", {2160, 255, 735, 240}},
    };
    for (const auto& m : moves) {
        *m.button = MakeButton(fraEntryMove, QString::fromLatin1(m.name),
                               QString::fromLatin1(m.caption), m.place);
        (*m.button)->setFont(DesignFont(8.25));
        (*m.button)->setToolTip(tip.arg(QString::fromLatin1(m.where)));
    }
    // Fills the gap between the two columns exactly, from 735 to 735 + 1425 = 2160.
    QLabel* moveLabel = MakeLabel(fraEntryMove, QStringLiteral("Label42"),
                                  QStringLiteral("   Searched   Entry   Control"),
                                  {735, 0, 1425, 495}, Qt::AlignCenter);
    moveLabel->setFont(DesignFont(8.25));
    moveLabel->setToolTip(QStringLiteral(
        "Use these buttons to move through the Searched Entries List from the Lookup tab."));

    cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                           {3360, 6840, 975, 375});
    // Cancel, Edit and Delete start hidden, which leaves New Entry and Print Entry as the row's
    // visible buttons at first.
    cmdCancel->hide();
    cmdAdd = MakeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&New Entry"),
                        {4440, 6840, 1335, 375});
    cmdEdit = MakeButton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit Entry"),
                         {5880, 6840, 1335, 375});
    cmdEdit->hide();
    cmdDelete = MakeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete Entry"),
                           {7440, 6840, 1455, 375});
    cmdDelete->hide();
    cmdPrint = MakeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print Entry"),
                          {9360, 6840, 1335, 375});
    // The text box is no child of the entry's frame; Tab reaches it between
    // the toolbar above it and the fields below, as they stand on the page.
    QWidget::setTabOrder(cboFontColor, rtfbDescription);
    // Without this link Tab would go by order of creation, in which the text box comes after the
    // toolbar's lists but belongs to another parent.
    QWidget::setTabOrder(rtfbDescription, dbcboEntryPerson);
    // None of ConnectJournalTab's handlers is connected yet, so changes made to the fields here
    // can't run one.
    SetFieldsReadOnly(true);
    ConnectJournalTab();
    WatchEntryForDraft();
}

// Called once, at the end of the constructor, because each sender must already exist. Fields that
// behave alike share one handler.
void JournalTab::ConnectJournalTab()
{
    ConnectHandler(cmdAdd, &QPushButton::clicked, this, &JournalTab::cmdAdd_Click);
    ConnectHandler(cmdEdit, &QPushButton::clicked, this, &JournalTab::cmdEdit_Click);
    ConnectHandler(cmdCancel, &QPushButton::clicked, this, &JournalTab::cmdCancel_Click);
    ConnectHandler(cmdDelete, &QPushButton::clicked, this, &JournalTab::cmdDelete_Click);
    ConnectHandler(cmdPrint, &QPushButton::clicked, this, &JournalTab::cmdPrint_Click);
    // The buttons that walk the Lookup list.
    ConnectHandler(cmdTop, &QPushButton::clicked, this, &JournalTab::cmdTop_Click);
    ConnectHandler(cmdUp, &QPushButton::clicked, this, &JournalTab::cmdUp_Click);
    ConnectHandler(cmdDown, &QPushButton::clicked, this, &JournalTab::cmdDown_Click);
    ConnectHandler(cmdBottom, &QPushButton::clicked, this, &JournalTab::cmdBottom_Click);

    // QLineEdit has no click signal, nor one for key releases or lost focus; ControlEvents
    // supplies them for the control it is given.
    for (QLineEdit* box : {txtEntryDate, txtEntryTime, txtEntryTitle})
        ConnectHandler(ControlEvents::Of(box), &ControlEvents::Click, this,
                       &JournalTab::EntryBox_Click);
    // The time box is left out because it has a key handler of its own below. The list's type is
    // spelled out since the pointers differ in type and the compiler couldn't deduce a common one.
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtEntryDate, txtEntryTitle, rtfbDescription})
        ConnectHandler(ControlEvents::Of(field), &ControlEvents::KeyUp, this,
                       &JournalTab::EntryField_KeyUp);
    ConnectHandler(ControlEvents::Of(txtEntryDate), &ControlEvents::LostFocus, this,
                   &JournalTab::txtEntryDate_LostFocus);
    ConnectHandler(ControlEvents::Of(txtEntryTime), &ControlEvents::KeyUp, this,
                   &JournalTab::txtEntryTime_KeyUp);
    ConnectHandler(ControlEvents::Of(txtEntryTime), &ControlEvents::LostFocus, this,
                   &JournalTab::txtEntryTime_LostFocus);
    for (QWidget* control : std::initializer_list<QWidget*>{rtfbDescription, sldPhysical,
                                                            sldEmotional, sldIntellectual})
        ConnectHandler(ControlEvents::Of(control), &ControlEvents::Click, this,
                       &JournalTab::EntryControl_Click);
    for (DBCombo* picker : {dbcboEntryPerson, dbcboEntryCat})
        ConnectHandler(picker, &DBCombo::Click, this, &JournalTab::EntryControl_Click);
    // clicked, not toggled, so ticking the box by program when an entry is shown doesn't run the
    // handler.
    ConnectHandler(chkEntryLock, &QCheckBox::clicked, this, &JournalTab::chkEntryLock_Click);

    // One connection serves all the buttons; the handler tells them apart by object name. The
    // signal comes from a mouse click, a key press on a button and trigger() alike, but not from
    // setChecked.
    ConnectHandler(tbToolBar, &QToolBar::actionTriggered, this, &JournalTab::tbToolBar_ButtonClick);
    // The usual keys in the text press the toolbar's style buttons; the text
    // takes the focus only while an entry is being written.
    const struct {
        QKeySequence::StandardKey keys;
        const char* button;
    } styleKeys[] = {{QKeySequence::Bold, "Bold"},
                     {QKeySequence::Italic, "Italic"},
                     {QKeySequence::Underline, "Underline"}};
    for (const auto& style : styleKeys) {
        // Owned by the text box and limited to it and its children, so the keys do nothing while
        // the focus is in another field.
        auto* shortcut = new QShortcut(style.keys, rtfbDescription);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Triggering the action flips it and makes the toolbar emit actionTriggered, so a key
        // takes the same path as a click, with the same check for viewing.
        connect(shortcut, &QShortcut::activated, ToolbarButton(QString::fromLatin1(style.button)),
                &QAction::trigger);
    }
    // The member is declared as QComboBox, so the cast is needed to reach Picked. It holds only as
    // long as PickList::Make creates this list and the size list.
    ConnectHandler(static_cast<PickList*>(cboFonts), &PickList::Picked, this,
                   &JournalTab::cboFonts_Click);
    ConnectHandler(static_cast<PickList*>(cboFontSize), &PickList::Picked, this,
                   &JournalTab::cboFontSize_Click);
    // activated comes only from a user's choice; currentIndexChanged would also fire when
    // BringToolbarInLine shows the selection's colour and would apply that colour again.
    ConnectHandler(cboFontColor, &QComboBox::activated, this, &JournalTab::cboFontColor_Click);
    // Closes the circle: as the selection moves through the text, the buttons and lists follow it.
    ConnectHandler(rtfbDescription, &RichTextBox::SelChange, this,
                   &JournalTab::rtfbDescription_SelChange);
}

// Works because addAction makes the toolbar the action's parent. An unknown key gives null, which
// the callers don't test for, so pass only keys from kToolbarKeys.
QAction* JournalTab::ToolbarButton(const QString& key) const
{
    return tbToolBar->findChild<QAction*>(key);
}

// Appends without clearing, so a second call would list each item twice. It has to run before
// ActivateJournalTab, which looks up the default font, size and colour in these lists.
void JournalTab::FillFontLists(const QStringList& fonts, const QStringList& sizes,
                               const QStringList& colours)
{
    cboFonts->addItems(fonts);
    cboFontSize->addItems(sizes);
    cboFontColor->addItems(colours);
}

// Colours the two frames only; the text box and the row of buttons below are not children of
// either.
void JournalTab::ApplyBackColor(qint64 packed)
{
    for (QWidget* surface : {fraRatings, fraEntry})
        SetBackColor(surface, packed);
}
