/*
 * Takes over the program's message boxes for as long as the object lives: the installed responder
 * captures this, so the destructor has to remove it.
 */
#include "support/scripted_msgbox.h"

ScriptedMsgBox::ScriptedMsgBox()
{
    SetMsgBoxResponder([this](const MsgBoxCall& call) {
        shown << call;
        auto it = m_answers.find(call.title);
        // A title whose answers are used up counts as unscripted too.
        if (it == m_answers.end() || it->isEmpty()) {
            unexpected << call.title + QStringLiteral(": ") + call.text;
            return call.defaultButton();
        }
        return it->takeFirst();
    });
}

ScriptedMsgBox::~ScriptedMsgBox() { SetMsgBoxResponder(nullptr); }

void ScriptedMsgBox::Answer(const QString& title, int button) { m_answers[title] << button; }

QStringList ScriptedMsgBox::Titles() const
{
    QStringList titles;
    for (const MsgBoxCall& call : shown)
        titles << call.title;
    return titles;
}
