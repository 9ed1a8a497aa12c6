#include "entries/journal_tab.h"

#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/mouse_pointer.h"
#include "controls/msgbox.h"
#include "controls/read_only.h"
#include "controls/richtextbox.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "entries/entry_pickers.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/entry_draft.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDataStream>
#include <QGroupBox>
#include <QIODevice>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

namespace {

const QString kNewEntry = QStringLiteral("&New Entry");
const QString kEditEntry = QStringLiteral("&Edit Entry");
const QString kSaveEntry = QStringLiteral("&Save Entry");

// The person or category ID to store: an off-list one remembered when the
// entry was shown or accepted, none, or the picker's chosen item.
qint64 StoredId(const EntryPicker& p)
{
    // With ID 7 remembered and its name still showing, 7 is stored even if an active item has the
    // same name. A remembered 0 stores no choice, and an ID below 0 falls through to the picker's
    // own item.
    if (ShowsRememberedName(p) || !p.picker->MatchedWithList()) {
        if (*p.rememberedId >= 1)
            return *p.rememberedId;
        if (*p.rememberedId == 0)
            return 0;
    }
    return qint64(Val(p.picker->BoundText()));
}

// Ending the editing and reading the Lookup list again must not carry the
// focus off what was used to save, least of all onto another tab.
void KeepFocus(const QPointer<QWidget>& focused, QPushButton* saveButton)
{
    QWidget* kept =
        focused && focused->isVisible() && focused->isEnabled() ? focused.data() : saveButton;
    if (QApplication::focusWidget() != kept)
        kept->setFocus(Qt::OtherFocusReason);
}

// The columns a save writes, as the current row holds them, in short. The
// values go into the hash as they lie, so no copy of the words is made; the
// reader's text follows the RTF and is left unopened.
QByteArray SavedColumns(Recordset& rs)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* column :
         {"EntryDate", "EntryTime", "EntryTitle", "EntryDescription", "EntryLock", "PrivacyID",
          "PRating", "ERating", "IRating", "EntryCatID", "EntryPersonID"}) {
        const QVariant value = rs.Fields(QString::fromLatin1(column)).Value();
        const QString text = value.toString();
        // Each value's length before it keeps Null (-1) and empty apart.
        const qint64 length = value.isValid() ? text.size() : -1;
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()),
                                    text.size() * qsizetype(sizeof(char16_t))));
    }
    return hash.result();
}

} // namespace

void JournalTab::NoteEntryAsStored(Recordset& rs)
{
    m_entryAsStored = rs.RecordCount() > 0 ? SavedColumns(rs) : QByteArray();
}

// Empty when the entry is as this copy read it; else what happened to it.
QString JournalTab::ChangeSinceRead()
{
    datTemp->Open(FixedStatement(Query::OneEntry, gCurrentEntryID));
    auto rs = datTemp->Recordset();
    const QString change = rs->RecordCount() == 0                 ? QStringLiteral("deleted")
                           : SavedColumns(*rs) != m_entryAsStored ? QStringLiteral("changed")
                                                                  : QString();
    rs->Close();
    return change;
}

// The other copy's save stays; the words typed here go in as a new entry,
// or stay in the editor, not saved.
void JournalTab::OfferSaveAsNew(const QString& change)
{
    const QString what = QStringLiteral("Another running Daybrook %1 this Entry after you "
                                        "opened it.")
                             .arg(change);
    if (MsgBox(what + kCrLf + kCrLf +
                   QStringLiteral("Your Changes were NOT Saved over it.  Would you like to Save "
                                  "your words as a New Entry?"),
               vbYesNo | vbDefaultButton1 | vbExclamation,
               QStringLiteral("Entry Changed Elsewhere")) == vbNo) {
        m_frame.SetStatus(QStringLiteral("The Entry was NOT Saved: ") + what +
                          QStringLiteral("  Nothing you typed is lost; Save Entry offers again to "
                                         "save it as a New Entry."));
        Beep();
        return;
    }
    auto journal = OpenJournal(gDatabasePath, DatabasePassword());
    WriteTransaction writing(*journal);
    SaveEntry(false);
    RemoveDraft(*journal, gPrivacyID);
    writing.Commit();
    EndEditing();
    m_frame.SetStatus(QStringLiteral("Your words were Added to the Journal as a New Entry."));
    m_frame.RefreshLookupList(false);
}

void JournalTab::SaveEntry(bool isEdit)
{
    datTemp->Open(FixedStatement(Query::OneEntry, gCurrentEntryID));
    auto rs = datTemp->Recordset();
    if (isEdit) {
        rs->Edit();
    } else {
        rs->AddNew();
        gCurrentEntryID = rs->Fields(QStringLiteral("EntryID")).Value().toLongLong();
    }
    const auto set = [&rs](const char* column, const QVariant& value) {
        rs->Fields(QString::fromLatin1(column)).setValue(value);
    };
    set("EntryDate", ReadDate(Trim(txtEntryDate->text())).value());
    set("EntryTime", Trim(txtEntryTime->text()));
    set("EntryTitle", Trim(txtEntryTitle->text()));
    const QString description = Trim(rtfbDescription->TextRTF());
    set("EntryDescription", description);
    // The search derives the reader's text from the text; a copy an earlier
    // version kept beside it goes.
    set("EntryText", QVariant());
    set("EntryLock", chkEntryLock->isChecked());
    set("PrivacyID", gPrivacyID);
    set("PRating", qint64(sldPhysical->value()));
    set("ERating", qint64(sldEmotional->value()));
    set("IRating", qint64(sldIntellectual->value()));
    set("EntryCatID", StoredId(CategoryPicker(*this)));
    set("EntryPersonID", StoredId(PersonPicker(*this)));
    rs->Update();
    rs->Close();
    // This copy's own save is the entry as it has read it.
    datTemp->Open(FixedStatement(Query::OneEntry, gCurrentEntryID));
    NoteEntryAsStored(*datTemp->Recordset());
    datTemp->Recordset()->Close();
}

// Checks and saves. A fault of the database keeps everything the user typed
// and the adding or editing state, and says so, so the save can be tried again.
bool JournalTab::SaveChecked(bool isEdit)
{
    const qint64 shownEntry = gCurrentEntryID;
    try {
        ValidateEntry(Cancel);
        if (Cancel)
            return false;
        QString change;
        {
            // The entry and the end of its draft are written together, over
            // the entry only as this copy read it.
            auto journal = OpenJournal(gDatabasePath, DatabasePassword());
            WriteTransaction writing(*journal);
            change = isEdit ? ChangeSinceRead() : QString();
            if (change.isEmpty()) {
                SaveEntry(isEdit);
                RemoveDraft(*journal, gPrivacyID);
                writing.Commit();
                return true;
            }
        }
        OfferSaveAsNew(change);
        return false;
    } catch (const EngineError& fault) {
        gCurrentEntryID = shownEntry;
        for (DataControl* data : {datTemp, datTemp2})
            if (auto rs = data->Recordset())
                rs->Close();
        m_frame.SetStatus(
            QStringLiteral("The Entry was NOT Saved: ") + fault.message() +
            QStringLiteral("  Nothing you typed is lost; click Save Entry to try again."));
        Beep();
        return false;
    }
}

void JournalTab::ShowLookupEntry()
{
    // The Lookup list's entry never replaces one being written, whoever asks.
    if (m_entryState != EntryState::Viewing)
        return;
    if (const auto entry = m_frame.LookupRowEntry()) {
        gCurrentEntryID = *entry;
        ShowEntry();
    } else {
        ClearEntry();
    }
}

void JournalTab::BeginEditing(EntryState state)
{
    m_entryState = state;
    m_draftChanged = false;
    QPushButton* saveButton = state == EntryState::Adding ? cmdAdd : cmdEdit;
    saveButton->setText(kSaveEntry);
    cmdCancel->show();
    gEntryBusy = true;
    for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete})
        if (button != saveButton)
            button->setEnabled(false);
    fraEntryMove->hide();
    SetFieldsReadOnly(false);
    rtfbDescription->setLocked(false);
    MarkSpelling(true);
}

void JournalTab::EndEditing()
{
    m_entryState = EntryState::Viewing;
    SetFieldsReadOnly(true);
    rtfbDescription->setLocked(true);
    MarkSpelling(false);
    cmdAdd->setText(kNewEntry);
    cmdEdit->setText(kEditEntry);
    cmdCancel->hide();
    gEntryBusy = false;
    for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete})
        button->setEnabled(true);
    fraEntryMove->show();
    if (gLookupEntryPending) {
        ShowLookupEntry();
        gLookupEntryPending = false;
    }
}

// A shown entry is read, field by field, but changed only by Edit Entry.
void JournalTab::SetFieldsReadOnly(bool readOnly)
{
    for (QWidget* field : std::initializer_list<QWidget*>{
             txtEntryDate, txtEntryTime, txtEntryTitle, dbcboEntryPerson, dbcboEntryCat,
             chkEntryLock, sldPhysical, sldEmotional, sldIntellectual})
        SetReadOnly(field, readOnly);
    tbToolBar->setEnabled(!readOnly);
}

void JournalTab::cmdAdd_Click()
{
    ResetIdle();
    if (m_entryState == EntryState::Viewing) {
        HourglassPointer hourglass(window());
        ClearEntry();
        // Before editing begins, so an entry nobody typed into has no draft.
        txtEntryDate->setText(ShortDate(Today()));
        BeginEditing(EntryState::Adding);
        txtEntryDate->setFocus();
    } else if (m_entryState == EntryState::Adding) {
        HourglassPointer hourglass(window());
        const QPointer<QWidget> focused = QApplication::focusWidget();
        if (!SaveChecked(false))
            return;
        EndEditing();
        m_frame.SetStatus(QStringLiteral("New Entry Added to Journal."));
        m_frame.RefreshLookupList(false);
        cmdEdit->show();
        cmdDelete->show();
        KeepFocus(focused, cmdAdd);
    }
}

void JournalTab::cmdEdit_Click()
{
    ResetIdle();
    if (m_entryState == EntryState::Viewing) {
        if (!EntryWordsOpen(*OpenJournal(gDatabasePath, DatabasePassword()), gCurrentEntryID)) {
            m_frame.SetStatus(QStringLiteral(
                "This Entry cannot be Edited: its words do not open with your Password, and "
                "saving would destroy them.  See Help: What your password protects."));
            Beep();
            return;
        }
        HourglassPointer hourglass(window());
        BeginEditing(EntryState::Editing);
        rtfbDescription->setFocus();
    } else if (m_entryState == EntryState::Editing) {
        HourglassPointer hourglass(window());
        const QPointer<QWidget> focused = QApplication::focusWidget();
        if (!SaveChecked(true))
            return;
        EndEditing();
        m_frame.SetStatus(QStringLiteral("Changes to Entry Saved to Journal."));
        m_frame.RefreshLookupList(true);
        KeepFocus(focused, cmdEdit);
    }
}

// Dropping a new entry asks first, as nothing stored could bring it back; dropping changes shows
// the stored entry again without a question.
void JournalTab::cmdCancel_Click()
{
    ResetIdle();
    if (m_entryState == EntryState::Adding) {
        if (MsgBox(QStringLiteral("Are you sure you want to Cancel this Journal Entry?"),
                   vbYesNo | vbDefaultButton1,
                   QStringLiteral("Cancel Addition of Journal Entry?")) == vbNo)
            return;
        HourglassPointer hourglass(window());
        // Cleared before EndEditing, which may show a waiting Lookup entry; clearing afterwards
        // would wipe that entry from the fields.
        ClearEntry();
        EndEditing();
        DiscardEntryDraft();
        m_frame.SetStatus(QStringLiteral("Addition to Journal Cancelled."));
    } else if (m_entryState == EntryState::Editing) {
        HourglassPointer hourglass(window());
        ShowEntry();
        EndEditing();
        DiscardEntryDraft();
        m_frame.SetStatus(QStringLiteral("Changes to Entry Cancelled."));
    }
}
