/*
 * Checks the entry on the tab before it is saved and gathers the problems into ErrorStr.
 * ValidateEntry trims the text, tests the boxes, then lets CheckPicker settle the person and the
 * category, which may ask the user questions and add a row. When problems remain they go to the
 * status line and cancel is set. CheckPicker keeps its search open on one data control while
 * AddNewRow writes through the other, so the two must differ.
 */
#include "entries/journal_tab.h"

#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/msgbox.h"
#include "controls/richtextbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/entry_pickers.h"
#include "formats/rtf_writer.h"
#include "journal_file/statements.h"
#include "platform/characters.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr qsizetype kMaxTime = 50;
constexpr qsizetype kMaxTitle = 100;
constexpr qsizetype kMaxName = 100;

// Empty lines at the end of the text go as Backspace would take them, in
// one undo step: the document, its undo history and its pictures stay.
void RemoveTrailingEmptyLines(RichTextBox* box)
{
    QTextDocument* document = box->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Each pass removes one paragraph break, and the RTF is read again to see whether more is to
    // go. A line of text followed by two empty lines is three blocks, and two passes leave one.
    for (QString rtf = box->TextRTF(); TrimTrailingEmptyParagraphs(rtf) != rtf;
         rtf = box->TextRTF()) {
        // Stops when only one block is left or the last one has text. Without this the deletion
        // would eat real characters, or the loop would never end.
        if (document->blockCount() < 2 || !document->lastBlock().text().isEmpty())
            break;
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
    cursor.endEditBlock();
}

bool AskYesNo(const QString& statement, const QString& question, const QString& title)
{
    // No is the default button, so pressing Enter unread neither adds a name nor accepts an
    // inactive one.
    return MsgBox(statement + kCrLf + kCrLf + question, vbYesNo | vbDefaultButton2, title) == vbYes;
}

// Adds the typed name to the user's rows; the picker then selects it.
void AddNewRow(const EntryPicker& c, const QString& name, DataControl* writer, JournalFrame& frame)
{
    writer->Open(FixedStatement(c.allRowsStatement, gPrivacyID));
    auto rs = writer->Recordset();
    rs->AddNew();
    // The new row's key is read before Update, while the recordset still stands on that row; it is
    // needed below to select the item.
    const qint64 key = rs->Fields(c.keyColumn).Value().toLongLong();
    rs->Fields(c.nameColumn).setValue(name);
    rs->Fields(QStringLiteral("PrivacyID")).setValue(gPrivacyID);
    rs->Update();
    rs->Close();

    // The list must be read again before the key is set, or the picker would find no item for it.
    c.list->Recordset()->Requery();
    c.picker->setBoundText(QString::number(key));
    c.rememberedName->clear();
    *c.rememberedId = -1;
    frame.LookupItemAdded(c.items);
}

// Settles a name typed into the picker that is not one of its items; returns
// the problems found, each ending in two blanks.
QString CheckPicker(const EntryPicker& c, DataControl* finder, DataControl* writer,
                    JournalFrame& frame)
{
    // The name remembered when the entry was shown stands as it is, even when
    // an active item has the same name.
    if (ShowsRememberedName(c))
        return {};
    const QString typed = c.picker->Text();
    // An empty picker is allowed and gives id 0; an item of the list gives -1. Neither needs a
    // question.
    if (typed.isEmpty() || c.picker->MatchedWithList()) {
        c.rememberedName->clear();
        *c.rememberedId = typed.isEmpty() ? 0 : -1;
        return {};
    }

    QString problems;
    // This statement covers the inactive rows too, so a name found here but not in the picker is
    // an inactive one, and a name not found is new.
    finder->Open(FixedStatement(c.allRowsStatement, gPrivacyID));
    auto rs = finder->Recordset();
    rs->FindFirst(c.nameColumn + QStringLiteral(" = ?"), typed);
    if (!rs->NoMatch()) {
        if (AskYesNo(QStringLiteral("The %1 you selected is INACTIVE.").arg(c.noun),
                     QStringLiteral("Do you wish to Save this entry tagged to an Inactive %1?")
                         .arg(c.noun),
                     QStringLiteral("Inactive %1 Detected").arg(c.noun))) {
            // The row's own spelling goes to both the picker and the remembered name, so the two
            // agree and the next check does not ask again.
            const QString stored = rs->Fields(c.nameColumn).Value().toString();
            c.picker->setText(stored);
            *c.rememberedName = stored;
            *c.rememberedId = rs->Fields(c.keyColumn).Value().toLongLong();
        } else {
            problems +=
                QStringLiteral("The Inactive %1 selection should be changed.  ").arg(c.noun);
        }
    } else if (!AskYesNo(QStringLiteral("The %1 you selected is NEW.").arg(c.noun),
                         QStringLiteral("Do you wish to ADD this NEW %1?").arg(c.noun),
                         QStringLiteral("NEW %1 Detected").arg(c.noun))) {
        // Declining is a problem to report, because the picker still shows a name that has no row.
        problems += QStringLiteral("The NEW %1 selection NOT Added.  ").arg(c.noun);
    } else if (CharacterCount(typed) > kMaxName) {
        // Tested only after the user has agreed to add the name. Exactly 100 characters still
        // pass.
        MsgBox(QStringLiteral("The NEW %1 you entered is longer than 100 characters.").arg(c.noun) +
                   kCrLf + kCrLf + QStringLiteral("You must shorten the Name."),
               vbOKOnly, QStringLiteral("NEW %1 Name Too Long").arg(c.noun));
        problems += QStringLiteral("New %1 Name is Too Long (100 Max).  ").arg(c.noun);
    } else {
        AddNewRow(c, typed, writer, frame);
    }
    rs->Close();
    return problems;
}

} // namespace

void JournalTab::ValidateEntry(bool& cancel)
{
    cancel = false;
    ErrorStr.clear();

    // Done before the checks, so they and the save see the shortened text.
    RemoveTrailingEmptyLines(rtfbDescription);

    if (Trim(txtEntryDate->text()).isEmpty())
        ErrorStr += QStringLiteral("The Date is Blank.  MM/DD/YY  ");
    else if (!IsDate(txtEntryDate->text()))
        ErrorStr += QStringLiteral("The Date is Invalid.  MM/DD/YY  ");
    if (Trim(txtEntryTitle->text()).isEmpty())
        ErrorStr += QStringLiteral("The Title Box is Blank.  Please Type A Title.  ");
    if (Trim(rtfbDescription->Text()).isEmpty())
        ErrorStr += QStringLiteral("The Entry Box is Blank.  Please Type Your Entry.  ");
    // The limits apply to the trimmed text, so blanks at either end do not count.
    if (CharacterCount(Trim(txtEntryTime->text())) > kMaxTime)
        ErrorStr += QStringLiteral("The Time Box text is Too Long.  Maximum of 50 characters.  ");
    if (CharacterCount(Trim(txtEntryTitle->text())) > kMaxTitle)
        ErrorStr += QStringLiteral("The Title Box text is Too Long.  Maximum of 100 characters.  ");

    // Both pickers are settled whatever the checks above found, so the user gets all problems in
    // one message. Person comes first, and its questions are asked first.
    ErrorStr += CheckPicker(PersonPicker(*this), datTemp2, datTemp, m_frame);
    ErrorStr += CheckPicker(CategoryPicker(*this), datTemp2, datTemp, m_frame);

    // Every message ends in two blanks, which keeps them apart when joined.
    if (!Trim(ErrorStr).isEmpty()) {
        m_frame.SetStatus(ErrorStr);
        Beep();
        cancel = true;
    }
}
