/*
 * Keeps an entry that is being added or edited as a draft in the journal, so that it can be taken
 * up again after a later sign-in. A change to a field marks the draft as changed and restarts a
 * single-shot timer; when it fires, the fields are written with the signed-in key, and a
 * successful write clears the mark. Putting the entry aside and the session's end write without
 * that wait. The kept draft is offered once, then removed or put back into the fields.
 */
#include "entries/journal_tab.h"

#include "controls/dbcombo.h"
#include "controls/handler_guard.h"
#include "controls/msgbox.h"
#include "controls/program_end.h"
#include "controls/richtextbox.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/entry_draft.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

namespace {

// A pause in typing this long keeps the draft; writes are at least
// kSpacingMs apart however often the idle timer ticks.
constexpr int kPauseMs = 3000;
constexpr qint64 kSpacingMs = 2000;

std::shared_ptr<Connection> Journal() { return OpenJournal(gDatabasePath, DatabasePassword()); }

QString RestoreQuestion(const KeptDraft& kept)
{
    const QString title = kept.draft.title.trimmed().isEmpty()
                              ? QStringLiteral("(no Title)")
                              : u'"' + kept.draft.title.trimmed() + u'"';
    // The program ended, or the automatic logoff came, before a Save or Cancel.
    return (kept.draft.entryId > 0
                ? QStringLiteral("Your Changes to this Journal Entry were kept but never Saved:")
                : QStringLiteral("This new Journal Entry was kept but never Saved:")) +
           kCrLf + kCrLf + QStringLiteral("     ") + title + kCrLf +
           QStringLiteral("     Last kept on ") + ShortDate(kept.kept.date()) +
           QStringLiteral(" at ") + FormatDateTime(kept.kept, u"hh:nn") + kCrLf + kCrLf +
           QStringLiteral("Would you like to continue this Entry where you left off?  No "
                          "discards it.");
}

} // namespace

// Creates tmrDraft, so it has to run before a method here starts or stops the timer.
void JournalTab::WatchEntryForDraft()
{
    tmrDraft = new QTimer(this);
    tmrDraft->setObjectName(QStringLiteral("tmrDraft"));
    tmrDraft->setSingleShot(true);
    ConnectHandler(tmrDraft, &QTimer::timeout, this, &JournalTab::KeepEntryDraft);
    for (QLineEdit* box : {txtEntryDate, txtEntryTime, txtEntryTitle})
        ConnectHandler(box, &QLineEdit::textChanged, this, &JournalTab::EntryChanged);
    // QTextEdit sends this signal for a change of formatting too, so a new font or colour alone
    // also leads to a draft.
    ConnectHandler(rtfbDescription, &QTextEdit::textChanged, this, &JournalTab::EntryChanged);
    for (DBCombo* picker : {dbcboEntryPerson, dbcboEntryCat})
        ConnectHandler(picker, &QComboBox::editTextChanged, this, &JournalTab::EntryChanged);
    for (QSlider* slider : {sldPhysical, sldEmotional, sldIntellectual})
        ConnectHandler(slider, &QSlider::valueChanged, this, &JournalTab::EntryChanged);
    ConnectHandler(chkEntryLock, &QCheckBox::toggled, this, &JournalTab::EntryChanged);
    // The session's end does not wait for a pause in the typing.
    BeforeRequestedEnd(this, [this] {
        if (m_entryState != EntryState::Viewing && m_draftChanged)
            WriteEntryDraft();
    });
}

void JournalTab::EntryChanged()
{
    // Filling the fields to show an entry sends the same signals as typing; those must not make a
    // draft.
    if (m_entryState == EntryState::Viewing)
        return;
    m_draftChanged = true;
    // Starting a running timer begins its wait again, so the pause counts from the last change.
    tmrDraft->start(kPauseMs);
}

// Nothing changed since the last keep writes nothing.
void JournalTab::KeepEntryDraft()
{
    if (m_entryState == EntryState::Viewing || !m_draftChanged || !SignedInKey())
        return;
    if (m_lastKeep.isValid() && m_lastKeep.elapsed() < kSpacingMs) {
        // With the last attempt 1200 ms ago, the timer waits the remaining 800 ms and comes back
        // here.
        tmrDraft->start(int(kSpacingMs - m_lastKeep.elapsed()));
        return;
    }
    WriteEntryDraft();
}

// False means the write failed and the entry stays open for editing. The write must come before
// EndEditing, which sets the state that decides the draft's entryId and may show a pending Lookup
// entry over the typed words.
bool JournalTab::PutEntryAside()
{
    if (m_draftChanged && !WriteEntryDraft())
        return false;
    tmrDraft->stop();
    EndEditing();
    return true;
}

bool JournalTab::WriteEntryDraft()
{
    const DataKey* key = SignedInKey();
    if (!key)
        return false;
    EntryDraft d;
    // 0 stands for a new entry; RestoreEntryDraft looks for a stored entry only above 0.
    d.entryId = m_entryState == EntryState::Editing ? gCurrentEntryID : 0;
    d.date = txtEntryDate->text();
    d.time = txtEntryTime->text();
    d.title = txtEntryTitle->text();
    d.rtf = rtfbDescription->TextRTF();
    d.personText = dbcboEntryPerson->Text();
    d.personName = gEntryPersonName;
    d.personId = gEntryPersonID;
    d.categoryText = dbcboEntryCat->Text();
    d.categoryName = gEntryCatName;
    d.categoryId = gEntryCatID;
    d.physical = sldPhysical->value();
    d.emotional = sldEmotional->value();
    d.intellectual = sldIntellectual->value();
    d.locked = chkEntryLock->isChecked();
    if (m_entryState == EntryState::Editing)
        d.entryAsStored = m_entryAsStored;
    // Started before the attempt, so a failed write also counts for the spacing.
    m_lastKeep.start();
    // A draft that cannot be written must not end the program nor stop the
    // typing; the next pause tries again.
    try {
        KeepDraft(*Journal(), gPrivacyID, *key, d, Now());
        // Cleared only after KeepDraft returns; after a fault the mark stays, and the words still
        // count as not kept.
        m_draftChanged = false;
        return true;
    } catch (const EngineError& fault) {
        m_frame.SetStatus(QStringLiteral("Your unsaved Entry could NOT be kept as a draft: ") +
                          fault.message());
        return false;
    }
}

// The timer stops and the mark goes first, so no waiting keep can write the draft again after its
// removal.
void JournalTab::DiscardEntryDraft()
{
    tmrDraft->stop();
    m_draftChanged = false;
    RemoveDraft(*Journal(), gPrivacyID);
}

// Once a sign-in, when the window has shown the last entry.
void JournalTab::OfferEntryDraft()
{
    if (m_draftOffered)
        return;
    // Set before the question, so a call that comes while it is open does not ask again.
    m_draftOffered = true;
    const DataKey* key = SignedInKey();
    if (!key)
        return;
    const auto kept = ClaimDraft(*Journal(), gPrivacyID, *key);
    if (!kept)
        return;
    if (MsgBox(RestoreQuestion(*kept), vbYesNo | vbDefaultButton1,
               QStringLiteral("Unsaved Entry")) == vbNo) {
        RemoveDraft(*Journal(), gPrivacyID);
        return;
    }
    RestoreEntryDraft(kept->draft);
}

// Editing the same entry when it is still there; otherwise a new entry. The
// draft stays in the journal until Save Entry or Cancel.
void JournalTab::RestoreEntryDraft(const EntryDraft& d)
{
    bool editing = false;
    if (d.entryId > 0) {
        datTemp->Open(FixedStatement(Query::OneEntry, d.entryId));
        auto rs = datTemp->Recordset();
        // The entry must still exist and belong to the signed-in user; otherwise the words come
        // back as a new entry.
        editing = rs->RecordCount() > 0 &&
                  rs->Fields(QStringLiteral("PrivacyID")).Value().toLongLong() == gPrivacyID;
        rs->Close();
    }
    if (editing) {
        gCurrentEntryID = d.entryId;
        ShowEntry();
        // The draft's own hash lets ChangeSinceRead notice, at the save, a change made to the
        // entry since the interrupted editing read it.
        if (!d.entryAsStored.isEmpty())
            m_entryAsStored = d.entryAsStored;
        BeginEditing(EntryState::Editing);
    } else {
        ClearEntry();
        BeginEditing(EntryState::Adding);
    }
    txtEntryDate->setText(d.date);
    // Setting the text moves no focus, so the weekday label and a shown biorhythm are brought up
    // to date by hand.
    txtEntryDate_LostFocus();
    txtEntryTime->setText(d.time);
    txtEntryTitle->setText(d.title);
    rtfbDescription->setTextRTF(d.rtf);
    // Name and ID return with the picker's text, since StoredId uses this ID while the text
    // matches the name.
    gEntryPersonName = d.personName;
    gEntryPersonID = d.personId;
    dbcboEntryPerson->setText(d.personText);
    gEntryCatName = d.categoryName;
    gEntryCatID = d.categoryId;
    dbcboEntryCat->setText(d.categoryText);
    sldPhysical->setValue(d.physical);
    sldEmotional->setValue(d.emotional);
    sldIntellectual->setValue(d.intellectual);
    chkEntryLock->setChecked(d.locked);
    // Filling the fields above called EntryChanged; the draft is already in the journal, so its
    // mark and timer are undone.
    m_draftChanged = false;
    tmrDraft->stop();

    rtfbDescription->setFocus();
    rtfbDescription->moveCursor(QTextCursor::End);
    m_frame.SetStatus(editing ? QStringLiteral("Your unsaved Changes to this Entry are back.  "
                                               "Save Entry keeps them; Cancel discards them.")
                              : QStringLiteral("Your unsaved Entry is back.  Save Entry adds "
                                               "it to the Journal; Cancel discards it."));
}
