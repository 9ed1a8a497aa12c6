/*
 * Connects the spelling marks of the entry text and the title box to the tab. Both boxes send
 * their add and ignore requests to the same two handlers, so a word is treated alike wherever it
 * was clicked. CreateSpellingMarks has to run before MarkSpelling, which uses the highlighter it
 * makes.
 */
#include "entries/journal_tab.h"

#include "controls/handler_guard.h"
#include "controls/richtextbox.h"
#include "controls/spelling_highlighter.h"
#include "controls/spelling_line_edit.h"
#include "engine/main_module.h"
#include "platform/spell_checker.h"
#include "privacy/personal_words.h"

namespace {

// CreateJournalTab makes the title box one that marks its words.
SpellingLineEdit* TitleBox(const JournalTab& w)
{
    // The cast gives null for any other kind of line edit, and the callers use the result
    // unchecked.
    return qobject_cast<SpellingLineEdit*>(w.txtEntryTitle);
}

} // namespace

void JournalTab::CreateSpellingMarks()
{
    m_textSpelling = new SpellingHighlighter(rtfbDescription);
    ConnectHandler(m_textSpelling, &SpellingHighlighter::AddWordAsked, this,
                   &JournalTab::SpellingMenu_AddWord);
    ConnectHandler(m_textSpelling, &SpellingHighlighter::IgnoreWordAsked, this,
                   &JournalTab::SpellingMenu_Ignore);
    ConnectHandler(TitleBox(*this), &SpellingLineEdit::AddWordAsked, this,
                   &JournalTab::SpellingMenu_AddWord);
    ConnectHandler(TitleBox(*this), &SpellingLineEdit::IgnoreWordAsked, this,
                   &JournalTab::SpellingMenu_Ignore);
}

void JournalTab::MarkSpelling(bool on)
{
    m_textSpelling->setMarking(on);
    TitleBox(*this)->setMarking(on);
}

void JournalTab::SpellingMenu_AddWord(const QString& word)
{
    ResetIdle();
    // Stored under the signed-in account's id, unlike an ignored word, which goes to the shared
    // checker.
    StorePersonalWord(gPrivacyID, word);
}

// For as long as the person stays signed in; never kept in the file.
void JournalTab::SpellingMenu_Ignore(const QString& word)
{
    ResetIdle();
    SpellChecker::Shared().Ignore(word);
}
