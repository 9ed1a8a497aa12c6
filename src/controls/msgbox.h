#pragma once
#include <QString>
#include <functional>

// Message boxes as the windows use them: OK or Yes/No, a default button, and
// the pressed button's number (1 OK, 6 Yes, 7 No), which is also stored in
// gMsgResult.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
};
enum MsgBoxResult : int { vbOK = 1, vbYes = 6, vbNo = 7 };

struct MsgBoxCall {
    QString title;
    QString text;              // lines joined by CR LF, as given
    int buttons;               // the style flags
    int defaultButton() const; // vbOK, vbYes or vbNo
};

int MsgBox(const QString& prompt, int buttons, const QString& title);

// True while a message box of ours is open: the idle timer must not act then.
bool MsgBoxOpen();

// Tests answer boxes through a responder instead of a real dialog.
using MsgBoxResponder = std::function<int(const MsgBoxCall&)>;
void SetMsgBoxResponder(MsgBoxResponder responder);

inline const QString kCrLf = QStringLiteral("\r\n");
