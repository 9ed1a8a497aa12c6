#pragma once
#include "journal/journal_frame.h"

class DataControl;
class DBGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The People/Category tab: the user's people and categories in two grids,
// active or inactive. Its handlers are defined in people/, in the file named
// beside each group.
class PeopleTab : public TabPage {
    Q_OBJECT
public:
    PeopleTab(JournalFrame& frame, QWidget* parent); // people/people_tab.cpp

    void ApplyBackColor(qint64 packed);
    // people/people_activate.cpp: arriving at the tab and leaving it.
    void EnterPeopleTab();
    void LeavePeopleTab();

    QGroupBox* fraPersonCat;
    DataControl* datPersonLive;
    DataControl* datCatLive;
    DBGrid* dbgrdPerson;
    DBGrid* dbgrdCat;
    QRadioButton* optActive;
    QRadioButton* optInactive;
    QLabel* lblToggleDescription;
    QPushButton* cmdPersonActInact;
    QPushButton* cmdCatActInact;
    // people/people_lists.cpp; ShowItemState marks the option pair and the
    // toggle's description for active (or inactive) items.
    void LoadPeopleCategoryGrids();
    void ShowItemState(bool active);
    void optActive_Click();
    void optInactive_Click();
    void cmdPersonActInact_Click();
    void cmdCatActInact_Click();
    // people/people_grids.cpp
    void dbgrdPerson_BeforeDelete(bool* cancel);
    void dbgrdCat_BeforeDelete(bool* cancel);
    void dbgrdPerson_OnAddNew();
    void dbgrdCat_OnAddNew();
    void dbgrdPerson_BeforeUpdate(bool* cancel);
    void dbgrdCat_BeforeUpdate(bool* cancel);
    // Writes the rows typed in both grids; false when one is kept back (the
    // status line says why).
    bool WritePendingItems();
    // Names the grid's current row in the status line when it was written
    // or changed outside Daybrook.
    void TellChangedOutside(DataControl* live, const QString& table, const QString& what);
    bool m_showsChangedOutside = false;
};
