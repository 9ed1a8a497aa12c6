/*
 * Builds the tab that searches the journal and connects its controls: eight kinds of search,
 * pickers and boxes for what to look for, a read-only grid of matches and two print buttons. The
 * constructor calls ConnectLookupTab last, because the connections need the finished widgets. The
 * grid and its bar take their rows from datLookup, while the match count and the printing use
 * gLookupRS, which ActivateLookupTab sets to datLookup's recordset. That must have happened before
 * ShowLookupList or a print handler runs.
 */
#include "lookup/lookup_tab.h"

#include "controls/control_events.h"
#include "controls/controls.h"
#include "controls/data_control_bar.h"
#include "controls/dbcombo.h"
#include "controls/dbgrid.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/twips.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "lookup/option_colours.h"
#include "platform/dates.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The list column is what the user reads and the bound column is the key that goes with it, such
// as PersonName and PersonID.
DBCombo* LookupPicker(QWidget* parent, const QString& name, DataControl* source,
                      const QString& list, const QString& bound, const QString& tip, Place place)
{
    auto* picker = DBCombo::Make(parent, name, place, source, list, bound);
    picker->setText(QStringLiteral("Select One"));
    picker->setToolTip(tip);
    // The tab starts with Title/Entry chosen, a kind of search that needs neither a person nor a
    // category.
    picker->setEnabled(false);
    SetHelpTopic(picker, kTopicLookupTab);
    return picker;
}

// The colour is set from the starting state only. Nothing here makes it follow a later click, so
// whatever changes the choice must recolour the options too.
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, Place place,
                         bool chosen)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    PlaceTwips(option, place.left, place.top, place.width, place.height);
    option->setChecked(chosen);
    SetForeColor(option, chosen ? kChosenOption : kUnchosenOption);
    SetHelpTopic(option, kTopicLookupTab);
    return option;
}

// An Active/Inactive pair in a borderless frame under a list.
QWidget* MakeItemsPair(QWidget* parent, const QString& name, Place place, QRadioButton** active,
                       QRadioButton** inactive)
{
    // The two options are children of this frame, so their places count from its corner. Active
    // takes 0 to 1215, Inactive starts at 1335 after a gap of 120 and ends at 2790, inside the
    // frame's 2895.
    auto* frame = new QWidget(parent);
    frame->setObjectName(name);
    PlaceTwips(frame, place.left, place.top, place.width, place.height);
    const QString tip = QStringLiteral(
        "Click on this option to fill the Person/Group and Category dropdown boxes with %1 Items.");
    *active = MakeOption(frame,
                         name == QStringLiteral("fraPers") ? QStringLiteral("optLookPersAct")
                                                           : QStringLiteral("optLookCatAct"),
                         QStringLiteral("Active"), {0, 0, 1215, place.height}, true);
    (*active)->setToolTip(tip.arg(QStringLiteral("Active")));
    // The name decides which pair this is: fraPers means people, and any other name means
    // categories. The leading space joins the words, as in "Active People/Groups"; without this
    // both pairs would be read out alike, as just Active and Inactive.
    const QString items = name == QStringLiteral("fraPers") ? QStringLiteral(" People/Groups")
                                                            : QStringLiteral(" Categories");
    (*active)->setAccessibleName(QStringLiteral("Active") + items);
    *inactive = MakeOption(frame,
                           name == QStringLiteral("fraPers") ? QStringLiteral("optLookPersInact")
                                                             : QStringLiteral("optLookCatInact"),
                           QStringLiteral("Inactive"), {1335, 0, 1455, place.height}, false);
    (*inactive)->setToolTip(tip.arg(QStringLiteral("Inactive")));
    (*inactive)->setAccessibleName(QStringLiteral("Inactive") + items);
    // The group lets one option of this pair be chosen without touching the other pair or the
    // kinds of search. The frame is its parent and deletes it.
    auto* pair = new QButtonGroup(frame);
    pair->addButton(*active);
    pair->addButton(*inactive);
    return frame;
}

QLineEdit* LookupBox(QWidget* parent, const QString& name, Place place, Qt::Alignment alignment)
{
    QLineEdit* box = MakeTextBox(parent, name, place, alignment);
    SetHelpTopic(box, kTopicLookupTab);
    return box;
}

QPushButton* PrintButton(QGroupBox* frame, const QString& name, const QString& caption,
                         const QString& tip, Place place)
{
    QPushButton* button = MakeButton(frame, name, caption, place);
    // The print buttons are only 255 twips high, which is 12.75 points, so their captions need
    // this small type.
    button->setFont(DesignFont(8.25));
    button->setToolTip(tip);
    SetHelpTopic(button, kTopicLookupTab);
    return button;
}

} // namespace

// Places are left, top, width and height in twips, counted from the parent's corner; 1440 twips
// make an inch. Qt's default Tab order follows the order in which widgets are created, so moving a
// block here can also change how the keyboard walks through the tab.
LookupTab::LookupTab(JournalFrame& frame, QWidget* parent) : TabPage(frame, parent)
{
    // As tall as the other tabs' frames, so the lower print button shows whole.
    fraLookup = MakeFrame(this, QStringLiteral("fraLookup"), QString(), {120, 120, 11295, 7095});
    MakeLabel(
        fraLookup, QStringLiteral("Label5"),
        QStringLiteral("Use this Lookup tab to Search for specific Journal Entries.  Choose a "
                       "Search Selector, give the selector some information and click on "
                       "[Search for Entries].  If you just want to see ALL of your Journal "
                       "Entries, click on the [Show All Entries] button."),
        {240, 120, 10815, 735});

    // Inset by 120 on either side: 120 + 11055 + 120 makes the 11295 of fraLookup. It ends at 840
    // + 2295 = 3135, which leaves 60 above the grid.
    fraSearch = MakeFrame(fraLookup, QStringLiteral("fraSearch"), QStringLiteral("Search Selector"),
                          {120, 840, 11055, 2295});
    SetHelpTopic(fraSearch, kTopicLookupTab);

    // The kinds in two columns; "w/ Category" under "Date Range Only" reads
    // as the date range with a category.
    const struct {
        // The address of the member, not its value: the loop below creates the button and stores
        // it there.
        QRadioButton** option;
        const char* name;
        // A doubled ampersand shows as one; a single one would turn the next character into a
        // keyboard shortcut.
        const char* caption;
        // The second column starts where the first ends, at 120 + 2295 = 2415, and the rows are
        // 300 apart.
        Place place;
    } kinds[] = {
        {&optTitleDescr, "optTitleDescr", "Title/Entry", {120, 300, 2295, 285}},
        {&optPersonOnly, "optPersonOnly", "Person Only", {120, 600, 2295, 285}},
        {&optPersonCat, "optPersonCat", "Person && Category", {120, 900, 2295, 285}},
        {&optPersonTitle, "optPersonTitle", "Person && Title/Entry", {120, 1200, 2295, 285}},
        {&optCatOnly, "optCatOnly", "Category Only", {2415, 300, 2385, 285}},
        {&optCatTitle, "optCatTitle", "Category && Title/Entry", {2415, 600, 2385, 285}},
        {&optDateOnly, "optDateOnly", "Date Range Only", {2415, 900, 2385, 285}},
        {&optDateCat, "optDateCat", "w/ Category", {2415, 1200, 2385, 285}},
    };
    // One group each: Qt's own exclusivity would reach into the pairs' frames.
    auto* kindGroup = new QButtonGroup(fraSearch);
    // Comparing member addresses marks exactly one row as chosen, so Title/Entry starts out
    // checked and the other kinds do not.
    for (const auto& k : kinds) {
        *k.option = MakeOption(fraSearch, QString::fromLatin1(k.name),
                               QString::fromLatin1(k.caption), k.place, k.option == &optTitleDescr);
        kindGroup->addButton(*k.option);
    }
    // The ampersands make Alt+F and Alt+A press these two buttons, so other captions on the tab
    // should not claim the same letters.
    cmdFilter = MakeButton(fraSearch, QStringLiteral("cmdFilter"),
                           QStringLiteral("Search &for Entries"), {120, 1620, 2235, 495});
    cmdReset = MakeButton(fraSearch, QStringLiteral("cmdReset"),
                          QStringLiteral("Show &All Entries"), {2445, 1620, 2235, 495});
    for (QPushButton* button : {cmdFilter, cmdReset})
        SetHelpTopic(button, kTopicLookupTab);

    // Made before the pickers, which take them as their sources. The statements that fill them
    // come later, from ActivateLookupTab.
    datPersonLook = new DataControl(QStringLiteral("datPersonLook"), this);
    datCatLook = new DataControl(QStringLiteral("datCatLook"), this);
    QLabel* personCaption = MakeLabel(fraSearch, QStringLiteral("Label6"),
                                      QStringLiteral("Person/Group"), {4920, 270, 2895, 255});
    dbcboPerson =
        LookupPicker(fraSearch, QStringLiteral("dbcboPerson"), datPersonLook,
                     QStringLiteral("PersonName"), QStringLiteral("PersonID"),
                     QStringLiteral("Select a Person/Group to search for and then press [Enter]."),
                     {4920, 525, 2895, 360});
    // MakeItemsPair stores the two new buttons through these addresses, which ConnectLookupTab
    // later reads.
    fraPers = MakeItemsPair(fraSearch, QStringLiteral("fraPers"), {4920, 915, 2895, 285},
                            &optLookPersAct, &optLookPersInact);
    QLabel* categoryCaption = MakeLabel(fraSearch, QStringLiteral("Label7"),
                                        QStringLiteral("Category"), {8040, 270, 2895, 255});
    dbcboCat =
        LookupPicker(fraSearch, QStringLiteral("dbcboCat"), datCatLook,
                     QStringLiteral("CategoryName"), QStringLiteral("CategoryID"),
                     QStringLiteral("Select a Category to search for and then press [Enter]."),
                     {8040, 525, 2895, 360});
    NameByCaption(personCaption, dbcboPerson);
    NameByCaption(categoryCaption, dbcboCat);
    fraCat = MakeItemsPair(fraSearch, QStringLiteral("fraCat"), {8040, 915, 2895, 285},
                           &optLookCatAct, &optLookCatInact);

    // As wide as both pickers together: it ends at 4920 + 6015 = 10935, just where the category
    // picker does, at 8040 + 2895. It stays enabled, since the starting kind of search needs it.
    txtLookFor = LookupBox(fraSearch, QStringLiteral("txtLookFor"), {4920, 1290, 6015, 360},
                           Qt::AlignLeft | Qt::AlignVCenter);
    const QString dateTip = QStringLiteral("Date Format is MM/DD/YY.");
    txtStartDate = LookupBox(fraSearch, QStringLiteral("txtStartDate"), {4920, 1755, 1335, 360},
                             Qt::AlignCenter);
    // Fills the gap between the dates exactly: the first box ends at 4920 + 1335 = 6255, and 6255
    // + 495 = 6750 is where the second begins.
    MakeLabel(fraSearch, QStringLiteral("Label9"), QStringLiteral("TO"), {6255, 1815, 495, 255},
              kCentred);
    txtEndDate = LookupBox(fraSearch, QStringLiteral("txtEndDate"), {6750, 1755, 1335, 360},
                           Qt::AlignCenter);
    // The search kind chosen above says what the boxes hold.
    NameControl(txtLookFor, QStringLiteral("Title or Entry Text to Look For"));
    NameControl(txtStartDate, QStringLiteral("First Date"));
    NameControl(txtEndDate, QStringLiteral("Last Date"));
    // The dates start disabled for the same reason as the pickers: a Title/Entry search does not
    // use them.
    for (QLineEdit* box : {txtStartDate, txtEndDate}) {
        box->setToolTip(dateTip);
        box->setEnabled(false);
    }
    QLabel* sortCaption =
        MakeLabel(fraSearch, QStringLiteral("Label10"), QStringLiteral("Sort Order"),
                  {8280, 1815, 1095, 255}, Qt::AlignRight | Qt::AlignTop);
    cboAscDesc = MakeCombo(fraSearch, QStringLiteral("cboAscDesc"), true, {9480, 1755, 1455, 360});
    NameByCaption(sortCaption, cboAscDesc);
    cboAscDesc->addItems({QStringLiteral("Descend"), QStringLiteral("Ascend")});
    // Index 0 is Descend and 1 is Ascend, so code that goes by the index depends on the order of
    // the items above.
    cboAscDesc->setCurrentIndex(0);
    SetHelpTopic(cboAscDesc, kTopicLookupTab);

    // One data control serves both the grid and the bar under it, so the two work on the same
    // rows.
    datLookup = new DataControl(QStringLiteral("datLookup"), this);
    dbgrdLookup = new DBGrid(QStringLiteral("dbgrdLookup"), fraLookup);
    PlaceTwips(dbgrdLookup, 120, 3195, 11055, 2655);
    dbgrdLookup->setFont(DesignFont(9.75));
    NameControl(dbgrdLookup, QStringLiteral("Searched Entries"));
    dbgrdLookup->setDataSource(datLookup);
    // The list is for finding entries, not for changing them, so adding, deleting and editing are
    // all switched off.
    dbgrdLookup->setAllowAddNew(false);
    dbgrdLookup->setAllowDelete(false);
    dbgrdLookup->setAllowUpdate(false);
    dbgrdLookup->setRecordSelectors(true);
    dbgrdLookup->setTabKeyNavigation(false); // Tab leaves the list
    // The dates' two-digit years keep them whole in the list's narrow column.
    dbgrdLookup->setDateText(ShortDateTwoDigitYears);
    // 300 twips are 20 pixels at 96 dots per inch. ShowLookupList forbids resizing the rows, so
    // this height lasts.
    dbgrdLookup->verticalHeader()->setDefaultSectionSize(TwipsToPixels(300));
    SetHelpTopic(dbgrdLookup, kTopicLookupTab);
    datLookupBar = new DataControlBar(QStringLiteral("datLookupBar"), datLookup, fraLookup);
    // Sits directly under the grid, which ends at 3195 + 2655 = 5850, and has the same width.
    PlaceTwips(datLookupBar, 120, 5850, 11055, 330);
    // The two hints leave the print buttons on their right room.
    MakeLabel(
        fraLookup, QStringLiteral("Label20"),
        QStringLiteral("To View a Complete Entry:  Click on the Desired Listing and then Click "
                       "on the Journal Tab OR press [Enter]!"),
        {120, 6255, 8160, 510}, kCentred);
    MakeLabel(fraLookup, QStringLiteral("Label43"),
              QStringLiteral("Press F1 for Help in performing Searches."), {120, 6765, 8160, 255},
              kCentred);
    // Both print buttons share a centre line: 8640 + 1815 / 2 and 8400 + 2295 / 2 both give
    // 9547.5. The hints end at 120 + 8160 = 8280, clear of the wider button at 8400.
    cmdPrintReport = PrintButton(
        fraLookup, QStringLiteral("cmdPrintReport"), QStringLiteral("Print Report"),
        QStringLiteral(
            "This button will Print a Report that matches the listings showing in the grid above."),
        {8640, 6360, 1815, 255});
    cmdPrintListed = PrintButton(
        fraLookup, QStringLiteral("cmdPrintListed"), QStringLiteral("Print All Entries Listed"),
        QStringLiteral("This button will Print All the Actual Entries list in the grid above."),
        {8400, 6720, 2295, 255});
    ConnectLookupTab();
}

// A table pairs each option with its handler, so a new kind of search needs a row here as well as
// one in the constructor's table.
void LookupTab::ConnectLookupTab()
{
    ConnectHandler(cmdFilter, &QPushButton::clicked, this, &LookupTab::cmdFilter_Click);
    ConnectHandler(cmdReset, &QPushButton::clicked, this, &LookupTab::cmdReset_Click);
    const struct {
        QRadioButton* option;
        // One loop can connect them all because the handlers share this signature, with no
        // argument and no result.
        void (LookupTab::*handler)();
    } options[] = {
        {optPersonOnly, &LookupTab::optPersonOnly_Click},
        {optPersonCat, &LookupTab::optPersonCat_Click},
        {optPersonTitle, &LookupTab::optPersonTitle_Click},
        {optCatOnly, &LookupTab::optCatOnly_Click},
        {optCatTitle, &LookupTab::optCatTitle_Click},
        {optTitleDescr, &LookupTab::optTitleDescr_Click},
        {optDateOnly, &LookupTab::optDateOnly_Click},
        {optDateCat, &LookupTab::optDateCat_Click},
        {optLookPersAct, &LookupTab::optLookPersAct_Click},
        {optLookPersInact, &LookupTab::optLookPersInact_Click},
        {optLookCatAct, &LookupTab::optLookCatAct_Click},
        {optLookCatInact, &LookupTab::optLookCatInact_Click},
    };
    // Connected to clicked rather than toggled: setChecked in code does not run the handlers, and
    // a choice runs only the handler of the button clicked, not that of the one losing its mark.
    for (const auto& o : options)
        ConnectHandler(o.option, &QRadioButton::clicked, this, o.handler);

    // A click places the cursor after the focus has come: it selects the
    // placeholder again.
    for (const auto signal : {&ControlEvents::GotFocus, &ControlEvents::Click}) {
        // Both signals lead to the same handler, so a click that also brings the focus can run it
        // twice. The handler must therefore bear being repeated.
        ConnectHandler(ControlEvents::Of(txtStartDate), signal, this,
                       &LookupTab::txtStartDate_GotFocus);
        ConnectHandler(ControlEvents::Of(txtEndDate), signal, this,
                       &LookupTab::txtEndDate_GotFocus);
    }
    ConnectHandler(ControlEvents::Of(txtStartDate), &ControlEvents::KeyPress, this,
                   &LookupTab::txtStartDate_KeyPress);
    ConnectHandler(ControlEvents::Of(txtEndDate), &ControlEvents::KeyPress, this,
                   &LookupTab::txtEndDate_KeyPress);
    ConnectHandler(ControlEvents::Of(txtLookFor), &ControlEvents::KeyPress, this,
                   &LookupTab::txtLookFor_KeyPress);
    // DBCombo has a KeyPress signal of its own, so the pickers do without the ControlEvents object
    // that the plain boxes and the grid go through.
    ConnectHandler(dbcboPerson, &DBCombo::KeyPress, this, &LookupTab::dbcboPerson_KeyPress);
    ConnectHandler(dbcboCat, &DBCombo::KeyPress, this, &LookupTab::dbcboCat_KeyPress);
    ConnectHandler(ControlEvents::Of(dbgrdLookup), &ControlEvents::KeyUp, this,
                   &LookupTab::dbgrdLookup_KeyUp);

    ConnectHandler(cmdPrintReport, &QPushButton::clicked, this, &LookupTab::cmdPrintReport_Click);
    ConnectHandler(cmdPrintListed, &QPushButton::clicked, this, &LookupTab::cmdPrintListed_Click);
}

// The inner frame is coloured as well as the outer one, so the two keep the same background.
void LookupTab::ApplyBackColor(qint64 packed)
{
    for (QWidget* surface : {fraLookup, fraSearch})
        SetBackColor(surface, packed);
}

// The printing service prints the list with what describes it.
void LookupTab::cmdPrintReport_Click()
{
    // The description travels apart from the rows, so whatever refills the list must also set
    // SearchDescStr, as ActivateLookupTab does with "Last Entry". Otherwise the report would name
    // the previous search.
    m_frame.PrintLookupReport(gLookupRS.get(), SearchDescStr);
}

// Prints from the same rows as the report, but passes no description of the search.
void LookupTab::cmdPrintListed_Click() { m_frame.PrintListedEntries(gLookupRS.get()); }

// Brings the caption and the columns into line with gLookupRS. ActivateLookupTab and
// RefreshLookupList call it after they have opened or reread the rows, since the count is taken at
// the moment of the call.
void LookupTab::ShowLookupList()
{
    const int matches = gLookupRS->RecordCount();
    // Only a count of exactly 1 takes the singular; an empty list reads "0 Matches".
    datLookup->setCaption(matches == 1 ? QStringLiteral("1 Match")
                                       : QString::number(matches) + QStringLiteral(" Matches"));
    dbgrdLookup->setColumnVisible(0, false);
    // Together 10000 twips, which leaves 1055 of the grid's 11055 for the record selectors and a
    // scroll bar.
    const int widths[] = {1000, 1000, 3000, 2500, 2500};
    // Column 0 is hidden, so the widths begin at column 1: column 1 takes widths[0] and column 5
    // takes widths[4]. The upper limit must stay equal to the number of widths, or the loop reads
    // past the array.
    for (int column = 1; column <= 5; ++column)
        dbgrdLookup->setColumnWidthTwips(column, widths[column - 1]);
    // Years outside the two-digit window keep four digits: smaller, but whole.
    dbgrdLookup->setColumnFitsText(1, true);
    dbgrdLookup->setAllowRowResizing(false);
}
