#pragma once
#include "controls/msgbox.h"

#include <QList>
#include <QMap>
#include <QStringList>

// Answers message boxes by title in the order scripted and records every box
// shown. A box nobody scripted is answered with its default button and
// listed in unexpected, which the fixture checks at the end of each test.
class ScriptedMsgBox {
public:
    ScriptedMsgBox();
    ~ScriptedMsgBox();
    void Answer(const QString& title, int button);
    QList<MsgBoxCall> shown;
    QStringList unexpected;
    QStringList Titles() const;

private:
    QMap<QString, QList<int>> m_answers;
};
