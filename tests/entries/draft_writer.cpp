// The program test_entry_draft kills. On the journal in the folder it is
// given, Ann signs in and starts a new entry ("add") or edits the shown one
// ("edit", or "save" to save the changes), types into the focused boxes,
// prints "kept" once the draft is in the journal (or "saved"), and runs on
// until it is killed. "end" adds a new entry too and, once it is kept, types
// the last words and prints "typed", for a termination signal to end it.
#include "controls/dbcombo.h"
#include "controls/program_end.h"
#include "controls/richtextbox.h"
#include "draft_typing.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <cstdio>

namespace {

// Keys go where a person's keys go: to the widget with the focus.
void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    EndProgramOnRequest();
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    Fixture f(args[1]);
    frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
    if (!w)
        return 3;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return 4;
    const bool saving = args[2] == QStringLiteral("save");
    const bool editing = saving || args[2] == QStringLiteral("edit");
    (editing ? w->journalTab->cmdEdit : w->journalTab->cmdAdd)->click();

    w->journalTab->txtEntryTitle->setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(kDraftTitle);
    w->journalTab->rtfbDescription->setFocus();
    Press(Qt::Key_End, Qt::ControlModifier);
    // A new entry starts in bold; an edited one goes on in its plain text.
    if (editing)
        w->journalTab->ToolbarButton(QStringLiteral("Bold"))->trigger();
    Type(kBoldWords);
    w->journalTab->ToolbarButton(QStringLiteral("Bold"))->trigger();
    w->journalTab->ToolbarButton(QStringLiteral("Italic"))->trigger();
    Type(u' ' + kItalicWords);
    w->journalTab->dbcboEntryPerson->setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(kDraftPerson);
    w->journalTab->sldPhysical->setFocus();
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);

    if (saving) {
        w->journalTab->cmdEdit->click();
        if (w->journalTab->entryState() != JournalTab::EntryState::Viewing)
            return 6;
        std::puts("saved");
        std::fflush(stdout);
        return app.exec();
    }
    if (!QTest::qWaitFor(
            [&] { return f.Scalar(QStringLiteral("SELECT count(*) FROM Draft")).toInt() > 0; },
            30000))
        return 5;
    std::puts("kept");
    std::fflush(stdout);
    if (args[2] == QStringLiteral("end")) {
        w->journalTab->rtfbDescription->setFocus();
        Press(Qt::Key_End, Qt::ControlModifier);
        Type(u' ' + kLastWords);
        std::puts("typed");
        std::fflush(stdout);
    }
    return app.exec();
}
