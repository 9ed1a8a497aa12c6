#pragma once
#include "journal/journal_frame.h"

#include <QElapsedTimer>

class DataControl;
class DBCombo;
class PictureBox;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class QToolBar;
class Recordset;
class RichTextBox;
class SpellingHighlighter;
struct EntryDraft;

// The Journal tab: the entry shown, added or edited, its formatting
// toolbar, ratings and biorhythm, and the buttons that walk the Lookup list.
// Its handlers are defined in entries/, in the file named beside each group.
class JournalTab : public TabPage {
    Q_OBJECT
public:
    JournalTab(JournalFrame& frame, QWidget* parent); // entries/journal_tab.cpp

    // What the tab is doing with its entry; set only where the tab's
    // controls are switched over (BeginEditing, EndEditing).
    enum class EntryState { Viewing, Adding, Editing };
    EntryState entryState() const { return m_entryState; }
    // Whether the shown entry was written or changed outside Daybrook.
    bool ShowsChangedOutside() const { return m_showsChangedOutside; }

    // The tab's own variables that several handlers share.
    bool Cancel = false;
    QString ErrorStr;

    // The toolbar's and the font defaults' lists hold the same items.
    void FillFontLists(const QStringList& fonts, const QStringList& sizes,
                       const QStringList& colours);
    void ApplyBackColor(qint64 packed);
    // entries/journal_activate.cpp: the tab's share of Form_Activate,
    // arriving at the tab, the pickers reading their lists again (after
    // People/Category), the biorhythm's picture and caption shown or hidden.
    void ActivateJournalTab();
    void EnterJournalTab(int previousTab);
    void RefreshPickers();
    void ShowBiorhythm(bool shown);
    // entries/show_entry.cpp: also Print Entry, which prints what is shown.
    void ShowEntry();
    void ClearEntry();
    void cmdPrint_Click();
    // entries/editing.cpp
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void SaveEntry(bool isEdit);
    void SetFieldsReadOnly(bool readOnly);
    void ShowLookupEntry();
    // entries/draft_keeping.cpp: the entry being added or edited is kept as
    // a draft a pause after each change and at each idle tick, and offered
    // again at the next sign-in (Form_Activate) when the program ended first.
    void EntryChanged();
    void KeepEntryDraft();
    void OfferEntryDraft();
    // The entry being written kept as its draft at once and the tab back to
    // viewing, so the window can be left; false (the status line says why)
    // when the draft could not be written.
    bool PutEntryAside();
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
    // entries/biorhythm.cpp
    void DrawBiorhythm();
    // entries/delete_entry.cpp. A protected entry is deleted once the
    // confirmation window has taken the password: CompleteProtectedDeletion
    // is Form_Activate's first step.
    void cmdDelete_Click();
    void CompleteProtectedDeletion();
    // entries/lookup_moves.cpp: Top, Up, Down and Bottom in the Lookup list.
    void cmdTop_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdBottom_Click();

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

private:
    void ConnectJournalTab();
    // entries/lookup_moves.cpp: moves the Lookup list's row and shows its entry.
    void ShowLookupRow(JournalFrame::LookupMove move);
    // entries/editing.cpp
    // Into adding or editing and back to viewing, as the tab's state table
    // has them.
    void BeginEditing(EntryState state);
    void EndEditing();
    bool SaveChecked(bool isEdit);
    // The entry's saved columns as this copy last read or wrote them, so a
    // save finds what another running copy changed or deleted since.
    void NoteEntryAsStored(Recordset& rs);
    QString ChangeSinceRead();
    void OfferSaveAsNew(const QString& change);
    QByteArray m_entryAsStored;
    // entries/draft_keeping.cpp
    void WatchEntryForDraft();
    bool WriteEntryDraft();
    void DiscardEntryDraft();
    void RestoreEntryDraft(const EntryDraft& draft);
    bool m_draftChanged = false; // since the last keep
    bool m_draftOffered = false;
    QElapsedTimer m_lastKeep;
    // entries/formatting.cpp
    void BringToolbarInLine();
    // entries/spelling.cpp
    void CreateSpellingMarks();
    SpellingHighlighter* m_textSpelling = nullptr;
    // entries/delete_entry.cpp
    void DeleteCurrentEntry();
    EntryState m_entryState = EntryState::Viewing;
    // entries/show_entry.cpp: the status line tells of the shown entry.
    bool m_showsChangedOutside = false;
};
