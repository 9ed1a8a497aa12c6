/*
 * Builds the People/Category tab: two editable grids, each fed by its own data control, with a
 * toggle button per grid, an Active/Inactive option pair and help text beside them. The
 * constructor first makes the widgets, then connects their signals to handlers that are members of
 * the tab. Order matters, since the pointer members have no initial values and later steps use
 * what earlier ones made. When a data control reports a new recordset, the tab follows that
 * recordset's current row and passes each change to TellChangedOutside.
 */
#include "people/people_tab.h"

#include "controls/controls.h"
#include "controls/dbgrid.h"
#include "controls/handler_guard.h"
#include "controls/twips.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "platform/colours.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Both grids get the same editing rights here, so a change to adding, deleting or updating rows
// reaches people and categories alike. The record selectors are the grey cells that the delete
// hint tells the user to click.
DBGrid* MakeItemGrid(QWidget* parent, const QString& name, DataControl* source, Place place)
{
    auto* grid = new DBGrid(name, parent);
    PlaceTwips(grid, place.left, place.top, place.width, place.height);
    grid->setDataSource(source);
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    grid->setAllowUpdate(true);
    grid->setRecordSelectors(true);
    grid->setAllowRowResizing(false);
    return grid;
}

// A heading in red with its explanation below it.
void MakeHint(QWidget* parent, const QString& headingName, const QString& heading,
              const QString& textName, const QString& text, int top, int textHeight)
{
    // The explanation starts where the 255 twip heading ends. With top 2100 and textHeight 735,
    // the text runs from 2355 to 3090, just clear of the next heading at 3180; a longer text needs
    // the later tops moved too.
    SetForeColor(MakeLabel(parent, headingName, heading, {7080, top, 4095, 255}), kPackedRed);
    MakeLabel(parent, textName, text, {7080, top + 255, 4095, textHeight});
}

} // namespace

// The lists on the left, each with its toggle button above its right end;
// what to do with them on the right.
PeopleTab::PeopleTab(JournalFrame& frame, QWidget* parent) : TabPage(frame, parent)
{
    // Parent of the labels, grids, buttons and options below, so their positions count from its
    // corner, not the tab's.
    fraPersonCat =
        MakeFrame(this, QStringLiteral("fraPersonCat"), QString(), {120, 120, 11295, 6855});
    // Made before the grids, because MakeItemGrid hands these pointers on as data sources. As
    // children of the tab they are deleted along with it.
    datPersonLive = new DataControl(QStringLiteral("datPersonLive"), this);
    datCatLive = new DataControl(QStringLiteral("datCatLive"), this);

    MakeLabel(fraPersonCat, QStringLiteral("lblPersonGrid"), QStringLiteral("People / Groups"),
              {120, 240, 2775, 255});
    // Right edges line up: 4080 + 2775 is 6855, the same as the grid's 120 + 6735.
    cmdPersonActInact =
        MakeButton(fraPersonCat, QStringLiteral("cmdPersonActInact"),
                   QStringLiteral("Person Active/Inactive"), {4080, 120, 2775, 405});
    dbgrdPerson = MakeItemGrid(fraPersonCat, QStringLiteral("dbgrdPerson"), datPersonLive,
                               {120, 600, 6735, 2655});
    MakeLabel(fraPersonCat, QStringLiteral("lblCatGrid"), QStringLiteral("Categories"),
              {120, 3540, 2775, 255});
    cmdCatActInact =
        MakeButton(fraPersonCat, QStringLiteral("cmdCatActInact"),
                   QStringLiteral("Category Active/Inactive"), {4080, 3420, 2775, 405});
    dbgrdCat =
        MakeItemGrid(fraPersonCat, QStringLiteral("dbgrdCat"), datCatLive, {120, 3900, 6735, 2655});

    MakeLabel(fraPersonCat, QStringLiteral("Label50"), QStringLiteral("Display Items that are:"),
              {7080, 240, 4095, 255});
    // The labels are found again by object name, so these texts must match the names given to
    // MakeLabel above.
    NameByCaption(fraPersonCat->findChild<QLabel*>(QStringLiteral("lblPersonGrid")), dbgrdPerson);
    NameByCaption(fraPersonCat->findChild<QLabel*>(QStringLiteral("lblCatGrid")), dbgrdCat);
    optActive = new QRadioButton(QStringLiteral("Active"), fraPersonCat);
    // Told apart from the Lookup tab's pairs by what they show.
    NameControl(optActive, QStringLiteral("Display Active Items"));
    optActive->setObjectName(QStringLiteral("optActive"));
    PlaceTwips(optActive, 7320, 540, 1455, 375);
    // Both options share the frame as parent, so Qt keeps them exclusive: checking one clears the
    // other.
    optActive->setChecked(true);
    optInactive = new QRadioButton(QStringLiteral("Inactive"), fraPersonCat);
    optInactive->setObjectName(QStringLiteral("optInactive"));
    NameControl(optInactive, QStringLiteral("Display Inactive Items"));
    PlaceTwips(optInactive, 8880, 540, 1455, 375);

    // Laid out like a MakeHint heading, but kept in a member because its caption changes with the
    // kind of items shown.
    lblToggleDescription = MakeLabel(fraPersonCat, QStringLiteral("lblToggleDescription"),
                                     QString(), {7080, 1020, 4095, 255});
    SetForeColor(lblToggleDescription, kPackedRed);
    // Fills the caption left empty above, and comes only after both options and the label exist,
    // since it works on all three.
    ShowItemState(true);
    MakeLabel(fraPersonCat, QStringLiteral("Label51"),
              QStringLiteral("Click within the item you wish to toggle.  Then click on the "
                             "[Active/Inactive] button next to that grid."),
              {7080, 1275, 4095, 735});
    MakeHint(fraPersonCat, QStringLiteral("Label53"), QStringLiteral("Editing an Item:"),
             QStringLiteral("Label52"),
             QStringLiteral("1st click highlights cell contents.  2nd click displays insertion "
                            "cursor. [Esc] key discards changes."),
             2100, 735);
    MakeHint(fraPersonCat, QStringLiteral("Label45"), QStringLiteral("To ADD a New Item:"),
             QStringLiteral("Label13"),
             QStringLiteral("Use the bottom row of each grid (where the * shows on the left.)  "
                            "Enter the Item into the PersonName or CategoryName column, then "
                            "move up/down one row using your mouse or cursor arrow keys."),
             3180, 1215);
    MakeHint(fraPersonCat, QStringLiteral("Label46"), QStringLiteral("To DELETE an Item:"),
             QStringLiteral("Label12"),
             QStringLiteral("Click on the grey cell to the left of the row you wish to remove, "
                            "then press the [Del] key on the keyboard.  You will be asked to "
                            "confirm deletion."),
             4740, 975);
    MakeLabel(fraPersonCat, QStringLiteral("Label47"), QStringLiteral("Press F1 for Help"),
              {7080, 6240, 4095, 255});

    // A radio button's clicked signal comes from a click, not from setChecked, so marking the pair
    // in code does not run these handlers.
    ConnectHandler(optActive, &QRadioButton::clicked, this, &PeopleTab::optActive_Click);
    ConnectHandler(optInactive, &QRadioButton::clicked, this, &PeopleTab::optInactive_Click);
    ConnectHandler(cmdPersonActInact, &QPushButton::clicked, this,
                   &PeopleTab::cmdPersonActInact_Click);
    ConnectHandler(cmdCatActInact, &QPushButton::clicked, this, &PeopleTab::cmdCatActInact_Click);
    // The Before handlers receive a bool pointer named cancel, through which they can answer the
    // grid; the OnAddNew handlers take nothing.
    ConnectHandler(dbgrdPerson, &DBGrid::BeforeDelete, this, &PeopleTab::dbgrdPerson_BeforeDelete);
    ConnectHandler(dbgrdCat, &DBGrid::BeforeDelete, this, &PeopleTab::dbgrdCat_BeforeDelete);
    ConnectHandler(dbgrdPerson, &DBGrid::OnAddNew, this, &PeopleTab::dbgrdPerson_OnAddNew);
    ConnectHandler(dbgrdCat, &DBGrid::OnAddNew, this, &PeopleTab::dbgrdCat_OnAddNew);
    ConnectHandler(dbgrdPerson, &DBGrid::BeforeUpdate, this, &PeopleTab::dbgrdPerson_BeforeUpdate);
    ConnectHandler(dbgrdCat, &DBGrid::BeforeUpdate, this, &PeopleTab::dbgrdCat_BeforeUpdate);
    // Typing in either grid counts as activity for ResetIdle.
    for (DBGrid* grid : {dbgrdPerson, dbgrdCat})
        ConnectHandler(grid, &DBGrid::Typing, this, &PeopleTab::ResetIdle);
    // The grids' current row is named in the status line when it was
    // written or changed outside Daybrook, each time a row becomes current.
    struct Sealed {
        DataControl* live;
        QString table, what;
    };
    // Pairs each data control with its table and the wording for the status line.
    for (const Sealed& s :
         {Sealed{datPersonLive, QStringLiteral("Person"), QStringLiteral("Person/Group")},
          Sealed{datCatLive, QStringLiteral("Category"), QStringLiteral("Category")}}) {
        // Captures s by value: the list and its entries are gone once the loop ends, while the
        // lambda lives on in the connections.
        const auto tell = [this, s] { TellChangedOutside(s.live, s.table, s.what); };
        // The connection belongs to one recordset object, so each new recordset needs its own. A
        // null recordset is not connected.
        connect(s.live, &DataControl::RecordsetChanged, this, [this, s, tell] {
            if (const auto rs = s.live->Recordset())
                connect(rs.get(), &Recordset::CurrentChanged, this, tell);
            // The row already current was set before the connection above, so it is reported here
            // once.
            tell();
        });
    }
}

void PeopleTab::ApplyBackColor(qint64 packed) { SetBackColor(fraPersonCat, packed); }
