#pragma once
#include "controls/forms.h"

#include <QElapsedTimer>

class DataControl;
class DataControlBar;
class DBCombo;
class DBGrid;
class PictureBox;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolBar;
class RichTextBox;
class SpellingHighlighter;
enum class Query;
struct EntryDraft;

// The journal window. Its handlers are defined in the folder of the part of
// the journal they belong to (named beside each group below); this header
// declares them all.
class frmJournal : public Form {
    Q_OBJECT
public:
    frmJournal();

    // The tabs in their order, as sstabMain numbers them.
    enum Tab { TabJournal = 0, TabLookup, TabSettings, TabPeople, TabChart };
    // What the Journal tab is doing with its entry; set only where the tab's
    // controls are switched over (BeginEditing, EndEditing).
    enum class EntryState { Viewing, Adding, Editing };
    EntryState entryState() const { return m_entryState; }

    // The window's own variables that several handlers share.
    bool Cancel = false;
    QString ErrorStr;
    QString SearchStr;
    QString SortStr;
    QString SearchDescStr;

    // journal/journal_load.cpp, journal/activate.cpp, journal/tabs.cpp
    void Form_Load() override;
    void Form_Activate() override;
    void sstabMain_Click(int previousTab);
    // Each tab's share of Form_Activate, and what arriving at (or leaving) it
    // does, in the tab's folder.
    void ActivateJournalTab(); // entries/journal_activate.cpp
    void EnterJournalTab(int previousTab);
    void ActivateLookupTab();   // lookup/lookup_activate.cpp
    void ActivateSettingsTab(); // settings/settings_activate.cpp
    void EnterSettingsTab();
    void EnterPeopleTab(); // people/people_activate.cpp
    void LeavePeopleTab();
    void EnterChartTab(); // charts/chart_tab.cpp
    // journal/leaving.cpp
    void ResetIdle();
    void tmrLogOff_Timer();
    void cmdLogoff_Click();
    void cmdQuit_Click();
    void cmdHelp_Click();
    // entries/show_entry.cpp
    void ShowEntry();
    void ClearEntry();
    // entries/editing.cpp
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void SaveEntry(bool isEdit);
    void ShowLookupEntry();
    // entries/draft_keeping.cpp: the entry being added or edited is kept as
    // a draft a pause after each change and at each idle tick, and offered
    // again at the next sign-in (Form_Activate) when the program ended first.
    void EntryChanged();
    void KeepEntryDraft();
    void OfferEntryDraft();
    QTimer* tmrDraft;
    // entries/validate.cpp
    void ValidateEntry(bool& Cancel);
    // entries/entry_fields.cpp; one click handler serves the date, time and
    // title boxes, another the text, the sliders and the pickers.
    void EntryBox_Click();
    void EntryControl_Click();
    // In help mode its click opens the help and leaves the box as it was.
    void chkEntryLock_Click();
    void EntryField_KeyUp(int keyCode);
    void txtEntryDate_LostFocus();
    void txtEntryTime_KeyUp(int keyCode);
    void txtEntryTime_LostFocus();
    // entries/formatting.cpp
    void tbToolBar_ButtonClick(QAction* button);
    void cboFonts_Click();
    void cboFontSize_Click();
    void cboFontColor_Click();
    void rtfbDescription_SelChange();
    // Selects a toolbar list's item by program; a new item is applied as a
    // pick applies it. A negative index selects nothing.
    void PickFormatItem(QComboBox* list, int index);
    // entries/spelling.cpp: misspelt words of the entry's text and title
    // marked while adding or editing, and the choices of their menus.
    void MarkSpelling(bool on);
    void SpellingMenu_AddWord(const QString& word);
    void SpellingMenu_Ignore(const QString& word);
    // people/people_lists.cpp
    void LoadPeopleCategoryGrids();
    // charts/biorhythm.cpp
    void DrawBiorhythm();
    // Deleting an entry or the whole account, asking for the password in the
    // confirmation window frmUser first where needed (journal/confirmation.cpp,
    // entries/delete_entry.cpp, settings/delete_user.cpp).
    void OpenConfirmation(const QString& mode);
    void cmdDelete_Click();
    // Form_Activate's first step: deletes the protected entry whose deletion
    // the confirmation window confirmed.
    void CompleteProtectedDeletion();
    void cmdDeleteUser_Click();
    QPushButton* cmdDeleteUser; // on the Personal Settings tab

    // The frame.
    QTabWidget* sstabMain;
    QLabel* lblStatus;
    QPushButton* cmdHelp;
    QPushButton* cmdLogoff;
    QPushButton* cmdQuit;
    QTimer* tmrLogOff;

    // Journal tab (entries/journal_tab.cpp).
    QGroupBox* fraEntry;
    QLineEdit* txtEntryDate;
    QLabel* lblDay;
    QLineEdit* txtEntryTime;
    QLineEdit* txtEntryTitle;
    QToolBar* tbToolBar;
    QComboBox* cboFonts;
    QComboBox* cboFontSize;
    QComboBox* cboFontColor;
    QWidget* fraDescr;
    RichTextBox* rtfbDescription;
    DBCombo* dbcboEntryPerson;
    DBCombo* dbcboEntryCat;
    QCheckBox* chkEntryLock;
    QGroupBox* fraRatings;
    QSlider* sldPhysical;
    QSlider* sldEmotional;
    QSlider* sldIntellectual;
    QLabel* lblBio;
    PictureBox* picBio;
    QWidget* fraEntryMove;
    QPushButton* cmdTop;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdBottom;
    QPushButton* cmdCancel;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    DataControl* datTemp;
    DataControl* datTemp2;
    DataControl* datPerson;
    DataControl* datCat;
    // The formatting toolbar's buttons by key: "Bold", "Italic", ...
    QAction* ToolbarButton(const QString& key) const;

    // Lookup tab (lookup/lookup_tab.cpp).
    QGroupBox* fraLookup;
    QGroupBox* fraSearch;
    DBCombo* dbcboPerson;
    DBCombo* dbcboCat;
    DBGrid* dbgrdLookup;
    DataControlBar* datLookupBar;
    DataControl* datLookup;
    DataControl* datPersonLook;
    DataControl* datCatLook;
    // Lookup: the selector's controls, the search, moving through the list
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
    void cmdTop_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdBottom_Click();
    void cmdReset_Click();
    void dbgrdLookup_KeyUp(int keyCode);

    // Personal Settings tab (settings/settings_tab.cpp).
    QGroupBox* fraSettings;
    QLineEdit* txtBDate;
    QCheckBox* chkDisplayBio;
    QComboBox* cboFontDef;
    QComboBox* cboFontSizeDef;
    QComboBox* cboFontColorDef;
    QLineEdit* txtLogMin;
    QComboBox* cboPrinter;
    QLabel* lblVersion;
    QLabel* lblJournalPath; // the journal file in use, under the version
    // --- Personal Settings: the password, palette and save buttons ---------
    QLineEdit* txtOldPassword;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmPassword;
    QPushButton* cmdPasswordUpdate;
    QPushButton* cmdSaveBio;
    QGroupBox* fraColors;
    QList<QPushButton*> cmdC0; // the palette, 21 colours
    QPushButton* cmdSaveColor;
    QPushButton* cmdSaveFont;
    QPushButton* cmdSaveLogMin;
    QPushButton* cmdSavePrinter;
    // settings/palette.cpp: trying out a colour; ApplyBackColor colours
    // every background-coloured surface.
    void cmdC0_Click(int index);
    void ApplyBackColor(qint64 packed);
    // settings/save_settings.cpp: each group's button.
    void cmdPasswordUpdate_Click();
    void cmdSaveColor_Click();
    void cmdSaveBio_Click();
    void cmdSaveFont_Click();
    void cmdSaveLogMin_Click();
    void cmdSavePrinter_Click();
    // ------------------------------------------------------------------------

    // People/Category tab (people/people_tab.cpp).
    QGroupBox* fraPersonCat;
    DataControl* datPersonLive;
    DataControl* datCatLive;
    // --- People/Category: the two lists and their active/inactive state ----
    DBGrid* dbgrdPerson;
    DBGrid* dbgrdCat;
    QRadioButton* optActive;
    QRadioButton* optInactive;
    QLabel* lblToggleDescription;
    QPushButton* cmdPersonActInact;
    QPushButton* cmdCatActInact;
    // people/people_lists.cpp; ShowItemState marks the option pair and the
    // toggle's description for active (or inactive) items.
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
    // ------------------------------------------------------------------------

    // Chart tab (charts/chart_tab.cpp; the handlers in charts/ratings_chart.cpp).
    QGroupBox* fraChart;
    PictureBox* picChart;
    QLineEdit* txtStDate;
    QLineEdit* txtEDate;
    QPushButton* cmdReChart;
    QCheckBox* chkPhysical;
    QCheckBox* chkEmotional;
    QCheckBox* chkIntellectual;
    DataControl* datChart;
    void cmdReChart_Click();
    // keyAscii: the character typed, 13 for Enter.
    void txtStDate_KeyPress(int keyAscii);
    void txtEDate_KeyPress(int keyAscii);

    // Printing (printing/): Print Entry on the Journal tab, and the two
    // print buttons of the Lookup tab, which CreatePrintingControls adds
    // once the tabs are made.
    void CreatePrintingControls();
    void cmdPrint_Click();
    void cmdPrintListed_Click();
    void cmdPrintReport_Click();
    QPushButton* cmdPrintReport;
    QPushButton* cmdPrintListed;
    RichTextBox* rtfbTemp;  // hidden: the document being printed
    RichTextBox* rtfbBuild; // hidden: where the footer becomes rich text

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // journal/frm_journal.cpp: the window's size state at show, for gMinimized.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* AddTab(const QString& caption);
    void CreateFrame();
    void CreateJournalTab(QWidget* page);
    void CreateLookupTab(QWidget* page);
    void CreateSettingsTab(QWidget* page);
    void CreatePeopleTab(QWidget* page);
    void CreateChartTab(QWidget* page);
    void ConnectJournalTab();
    // Refused while an entry is being added or edited.
    bool EntryInProgress() const;
    void RefuseWhileEditing();
    // Refuses (and says why) while an entry or a grid row cannot be left.
    bool LeavingRefused();
    void LeaveToLogin();
    void StampLastDate();

    void sstabMain_Changed(int newTab);
    void FollowWindowState(); // journal/frm_journal.cpp
    // lookup/lookup_tab.cpp: the Lookup list's count and columns, after
    // every query.
    void ShowLookupList();
    // Lookup (lookup/selector.cpp, search.cpp, navigation.cpp).
    struct SelectorRow;
    void ConnectLookupTab();
    void ChooseSearchKind(QRadioButton* option, const SelectorRow& row);
    void ChooseLookupItems(QRadioButton* option, QRadioButton* partner, DataControl* list,
                           Query statement);
    void DateBox_KeyPress(QLineEdit* box, const QString& placeholder, int keyAscii);
    // The search; false when it was refused or failed (the list stays).
    bool Search();
    // entries/editing.cpp
    // Into adding or editing and back to viewing, as the tab's state table
    // has them.
    void BeginEditing(EntryState state);
    void EndEditing();
    bool SaveChecked(bool isEdit);
    // entries/draft_keeping.cpp
    void WatchEntryForDraft();
    void DiscardEntryDraft();
    void RestoreEntryDraft(const EntryDraft& draft);
    bool m_draftChanged = false; // since the last keep
    bool m_draftOffered = false;
    QElapsedTimer m_lastKeep;
    void RefreshLookupList(bool keepPosition);
    // entries/formatting.cpp
    void BringToolbarInLine();
    // entries/spelling.cpp
    void CreateSpellingMarks();
    SpellingHighlighter* m_textSpelling = nullptr;
    // entries/delete_entry.cpp
    void DeleteCurrentEntry();
    int m_currentTab = 0;
    EntryState m_entryState = EntryState::Viewing;
};
