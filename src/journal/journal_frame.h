#pragma once
#include <QString>
#include <QWidget>
#include <optional>

class Recordset;

// What a printed entry page shows: date, time and title texts, the entry's
// rich text (RTF), person and category names.
struct EntryPage {
    QString date;
    QString time;
    QString title;
    QString rtf;
    QString person;
    QString category;
};

// What a tab of the journal window asks of the frame, or through it of
// another tab or of printing: the contract between the tabs. A tab's folder
// includes this header and no other tab's; frmJournal answers each call
// itself or passes it on to the one that owns what it asks for.
class JournalFrame {
public:
    // The tabs in their order, as sstabMain numbers them.
    enum Tab { TabJournal = 0, TabLookup, TabSettings, TabPeople, TabChart };
    // The two lists that People/Category keeps and the pickers offer.
    enum class Items { People, Categories };
    // Top, Up, Down and Bottom in the Lookup list.
    enum class LookupMove { First, Previous, Next, Last };

    // The frame.
    virtual void SetStatus(const QString& text) = 0;
    virtual void ResetIdle() = 0; // the idle count from 0 again
    virtual void ShowTab(Tab tab) = 0;
    virtual int CurrentTab() const = 0;
    // Opens the confirmation window frmUser (gConfirmMode = mode) over the
    // disabled window. Its return runs Form_Activate, whose first step is
    // the Journal tab's CompleteProtectedDeletion.
    virtual void OpenConfirmation(const QString& mode) = 0;
    // While an entry is being added or edited: says "You MUST finish Adding
    // or Editing this Entry." with a beep, and answers true.
    virtual bool RefusedWhileWriting() = 0;
    // Every background-coloured surface of the window and its tabs.
    virtual void ApplyBackColor(qint64 packed) = 0;

    // The Journal tab: the entry of the Lookup list's current row (or an
    // empty entry for an empty list); the biorhythm's picture shown or not.
    virtual void ShowLookupEntry() = 0;
    virtual void ShowBiorhythm(bool shown) = 0;

    // The Lookup tab. The EntryID of the list's current row, its first row
    // taken when it has none; nothing for an empty list.
    virtual std::optional<qint64> LookupRowEntry() = 0;
    // False when the list has no rows or the move would pass either end
    // (the status line then says so).
    virtual bool MoveLookupRow(LookupMove move) = 0;
    // The list read again after a save or a deletion, its count and columns
    // shown; keepPosition stays on the same row number.
    virtual void RefreshLookupList(bool keepPosition) = 0;
    // A person or category added from the Journal tab: the Lookup tab's
    // list of them read again, its text cleared.
    virtual void LookupItemAdded(Items items) = 0;

    // Leaving People/Category: the Journal tab's pickers and the Lookup
    // tab's lists read the items again; the Lookup lists show "None".
    virtual void RefreshPickers() = 0;

    // Printing, with what it needs: the entry as the Journal tab shows it,
    // the Lookup list (may be none) and what describes it.
    virtual void PrintEntry(const EntryPage& entry) = 0;
    virtual void PrintListedEntries(Recordset* list) = 0;
    virtual void PrintLookupReport(Recordset* list, const QString& description) = 0;

protected:
    ~JournalFrame() = default;
};

// A page of the journal window's tab control: one tab's controls, data
// controls and handlers, and the frame it asks for everything else.
class TabPage : public QWidget {
    Q_OBJECT
public:
    TabPage(JournalFrame& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {}
    // Most handlers begin here.
    void ResetIdle() { m_frame.ResetIdle(); }

protected:
    JournalFrame& m_frame;
};
