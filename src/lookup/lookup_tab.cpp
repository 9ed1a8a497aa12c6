#include "journal/frm_journal.h"

#include "controls/controls.h"
#include "controls/data_control_bar.h"
#include "controls/dbcombo.h"
#include "controls/dbgrid.h"
#include "controls/help.h"
#include "controls/twips.h"
#include "store/data_control.h"

#include <QGroupBox>
#include <QLabel>

namespace {

DBCombo* LookupPicker(QWidget* parent, const QString& name, DataControl* source,
                      const QString& list, const QString& bound, const QString& tip, Place place)
{
    auto* picker = DBCombo::Make(parent, name, place, source, list, bound);
    picker->setText(QStringLiteral("Select One"));
    picker->setToolTip(tip);
    SetHelpTopic(picker, kTopicLookupTab);
    return picker;
}

} // namespace

void frmJournal::CreateLookupTab(QWidget* page)
{
    fraLookup = MakeFrame(page, QStringLiteral("fraLookup"), QString(), {120, 120, 11295, 6855});
    MakeLabel(
        fraLookup, QStringLiteral("Label5"),
        QStringLiteral("Use this Lookup tab to Search for specific Journal Entries.  Choose a "
                       "Search Selector, give the selector some information and click on "
                       "[Search for Entries].  If you just want to see ALL of your Journal "
                       "Entries, click on the [Show All Entries] button."),
        {240, 120, 10815, 735});

    fraSearch = MakeFrame(fraLookup, QStringLiteral("fraSearch"), QStringLiteral("Search Selector"),
                          {120, 900, 11055, 2115});
    SetHelpTopic(fraSearch, kTopicLookupTab);
    datPersonLook = new DataControl(QStringLiteral("datPersonLook"), this);
    datCatLook = new DataControl(QStringLiteral("datCatLook"), this);
    MakeLabel(fraSearch, QStringLiteral("Label6"), QStringLiteral("Person/Group"),
              {3240, 300, 2895, 255});
    dbcboPerson =
        LookupPicker(fraSearch, QStringLiteral("dbcboPerson"), datPersonLook,
                     QStringLiteral("PersonName"), QStringLiteral("PersonID"),
                     QStringLiteral("Select a Person/Group to search for and then press [Enter]."),
                     {3240, 555, 2895, 360});
    MakeLabel(fraSearch, QStringLiteral("Label7"), QStringLiteral("Category"),
              {6360, 300, 2895, 255});
    dbcboCat =
        LookupPicker(fraSearch, QStringLiteral("dbcboCat"), datCatLook,
                     QStringLiteral("CategoryName"), QStringLiteral("CategoryID"),
                     QStringLiteral("Select a Category to search for and then press [Enter]."),
                     {6360, 555, 2895, 360});

    datLookup = new DataControl(QStringLiteral("datLookup"), this);
    dbgrdLookup = new DBGrid(QStringLiteral("dbgrdLookup"), fraLookup);
    PlaceTwips(dbgrdLookup, 120, 3120, 11055, 2895);
    dbgrdLookup->setDataSource(datLookup);
    dbgrdLookup->setAllowAddNew(false);
    dbgrdLookup->setAllowDelete(false);
    dbgrdLookup->setAllowUpdate(false);
    dbgrdLookup->setRecordSelectors(true);
    dbgrdLookup->setTabKeyNavigation(false); // Tab leaves the list
    SetHelpTopic(dbgrdLookup, kTopicLookupTab);
    datLookupBar = new DataControlBar(QStringLiteral("datLookupBar"), datLookup, fraLookup);
    PlaceTwips(datLookupBar, 120, 6015, 11055, 330);
    MakeLabel(
        fraLookup, QStringLiteral("Label20"),
        QStringLiteral("To View a Complete Entry:  Click on the Desired Listing and then Click "
                       "on the Journal Tab OR press [Enter]!"),
        {120, 6405, 11055, 255}, kCentred);
}

void frmJournal::ApplyLookupGridLayout()
{
    dbgrdLookup->setColumnVisible(0, false);
    const int widths[] = {1000, 1000, 3000, 2500, 2500};
    for (int column = 1; column <= 5; ++column)
        dbgrdLookup->setColumnWidthTwips(column, widths[column - 1]);
    dbgrdLookup->setAllowRowResizing(false);
}
