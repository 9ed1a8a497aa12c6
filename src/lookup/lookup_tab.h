#pragma once
#include "journal/journal_frame.h"

class DataControl;
class DataControlBar;
class DBCombo;
class DBGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
enum class Query;

// The Lookup tab: the search selector, the list of entries found (gLookupRS)
// and its two print buttons. Its handlers are defined in lookup/, in the
// file named beside each group.
class LookupTab : public TabPage {
    Q_OBJECT
public:
    LookupTab(JournalFrame& frame, QWidget* parent); // lookup/lookup_tab.cpp

    // The tab's own variables that several handlers share.
    QString SearchStr;
    QString SortStr;
    QString SearchDescStr;

    void ApplyBackColor(qint64 packed);
    // lookup/lookup_activate.cpp: the tab's share of Form_Activate.
    void ActivateLookupTab();
    // What the other tabs ask of the lists (see journal/journal_frame.h):
    // lookup/lookup_list.cpp, and lookup/navigation.cpp for MoveLookupRow.
    std::optional<qint64> LookupRowEntry();
    bool MoveLookupRow(JournalFrame::LookupMove move);
    void RefreshLookupList(bool keepPosition);
    void LookupItemAdded(JournalFrame::Items items);
    void RefreshPickers();

    QGroupBox* fraLookup;
    QGroupBox* fraSearch;
    DBCombo* dbcboPerson;
    DBCombo* dbcboCat;
    DBGrid* dbgrdLookup;
    DataControlBar* datLookupBar;
    DataControl* datLookup;
    DataControl* datPersonLook;
    DataControl* datCatLook;
    // The selector's controls, the search, moving through the list
    // (lookup/lookup_tab.cpp, selector.cpp, search.cpp, navigation.cpp).
    QRadioButton* optPersonOnly;
    QRadioButton* optPersonCat;
    QRadioButton* optPersonTitle;
    QRadioButton* optCatOnly;
    QRadioButton* optCatTitle;
    QRadioButton* optTitleDescr;
    QRadioButton* optDateOnly;
    QRadioButton* optDateCat;
    QWidget* fraPers;
    QRadioButton* optLookPersAct;
    QRadioButton* optLookPersInact;
    QWidget* fraCat;
    QRadioButton* optLookCatAct;
    QRadioButton* optLookCatInact;
    QLineEdit* txtLookFor;
    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
    QComboBox* cboAscDesc;
    QPushButton* cmdFilter;
    QPushButton* cmdReset;
    // The printing service prints the list (lookup/lookup_tab.cpp).
    QPushButton* cmdPrintReport;
    QPushButton* cmdPrintListed;
    void cmdFilter_Click();
    void ClearSelectorHighlight();
    void optPersonOnly_Click();
    void optPersonCat_Click();
    void optPersonTitle_Click();
    void optCatOnly_Click();
    void optCatTitle_Click();
    void optTitleDescr_Click();
    void optDateOnly_Click();
    void optDateCat_Click();
    void optLookPersAct_Click();
    void optLookPersInact_Click();
    void optLookCatAct_Click();
    void optLookCatInact_Click();
    void txtStartDate_GotFocus();
    void txtEndDate_GotFocus();
    void txtStartDate_KeyPress(int keyAscii);
    void txtEndDate_KeyPress(int keyAscii);
    void txtLookFor_KeyPress(int keyAscii);
    void dbcboPerson_KeyPress(int keyAscii);
    void dbcboCat_KeyPress(int keyAscii);
    void cmdReset_Click();
    void dbgrdLookup_KeyUp(int keyCode);
    void cmdPrintReport_Click();
    void cmdPrintListed_Click();

private:
    void ConnectLookupTab();
    // The list's count and columns, after every query.
    void ShowLookupList();
    struct SelectorRow;
    void ChooseSearchKind(QRadioButton* option, const SelectorRow& row);
    void ChooseLookupItems(QRadioButton* option, QRadioButton* partner, DataControl* list,
                           Query statement);
    void DateBox_KeyPress(QLineEdit* box, const QString& placeholder, int keyAscii);
    // The search; false when it was refused or failed (the list stays).
    bool Search();
};
