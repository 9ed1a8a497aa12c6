#pragma once
#include "controls/forms.h"
#include "journal/journal_frame.h"

class ChartTab;
class DataControl;
class JournalTab;
class LookupTab;
class PeopleTab;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class SettingsTab;

// The journal window: the frame around the five tabs. Each tab is a class
// of its own folder (entries/, lookup/, settings/, people/, charts/) with
// its controls and handlers; what one asks of the frame or of another goes
// through the calls of JournalFrame, which the frame answers here.
class frmJournal : public Form, public JournalFrame {
    Q_OBJECT
public:
    frmJournal();

    // journal/journal_load.cpp, journal/activate.cpp, journal/tabs.cpp
    void Form_Load() override;
    void Form_Activate() override;
    void sstabMain_Click(int previousTab);
    // journal/leaving.cpp
    void ResetIdle() override;
    void tmrLogOff_Timer();
    void cmdLogoff_Click();
    void cmdQuit_Click();
    void cmdHelp_Click();

    QTabWidget* sstabMain;
    QLabel* lblStatus;
    QPushButton* cmdHelp;
    QPushButton* cmdLogoff;
    QPushButton* cmdQuit;
    QTimer* tmrLogOff;
    DataControl* datTemp; // the signed-in user's row

    // The tabs, in sstabMain's order.
    JournalTab* journalTab;
    LookupTab* lookupTab;
    SettingsTab* settingsTab;
    PeopleTab* peopleTab;
    ChartTab* chartTab;

    // The calls of the tabs (journal/journal_frame.h), in journal/tab_calls.cpp.
    void SetStatus(const QString& text) override;
    void ShowTab(Tab tab) override;
    int CurrentTab() const override;
    void OpenConfirmation(const QString& mode) override; // journal/confirmation.cpp
    bool RefusedWhileWriting() override;                 // journal/leaving.cpp
    void ApplyBackColor(qint64 packed) override;
    void ShowLookupEntry() override;
    void ShowBiorhythm(bool shown) override;
    std::optional<qint64> LookupRowEntry() override;
    bool MoveLookupRow(LookupMove move) override;
    void RefreshLookupList(bool keepPosition) override;
    void LookupItemAdded(Items items) override;
    void RefreshPickers() override;
    void PrintEntry(const EntryPage& entry) override;
    void PrintListedEntries(Recordset* list) override;
    void PrintLookupReport(Recordset* list, const QString& description) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // journal/frm_journal.cpp: the window's size state at show, for gMinimized.
    void showEvent(QShowEvent* event) override;

private:
    void CreateFrame();
    // journal/leaving.cpp
    // Refused while an entry is being added or edited.
    bool EntryInProgress() const;
    // Refuses (and says why) while an entry or a grid row cannot be left.
    bool LeavingRefused();
    void LeaveToLogin();
    void StampLastDate();
    // Keys, clicks and focus moves in any of the program's windows count as
    // activity: the idle count starts again.
    void WatchActivity();
    void ActivitySeen();

    void sstabMain_Changed(int newTab);
    void FollowWindowState(); // journal/frm_journal.cpp
    int m_currentTab = 0;
};
