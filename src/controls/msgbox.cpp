/*
 * Puts a question or notice to the user and returns the number of the chosen button. MsgBox packs
 * its arguments into a MsgBoxCall, hands it to the installed responder or else to a real dialog,
 * and stores the answer in gMsgResult.
 */
#include "controls/msgbox.h"

#include "engine/main_module.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

namespace {
MsgBoxResponder g_responder;
// A count rather than a flag, since a box's event loop can lead to another box.
int g_open = 0;

int ShowDialog(const MsgBoxCall& call)
{
    // The window's hourglass or help pointer is not the box's.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(call.title);
    QString text = call.text;
    box.setText(text.replace(kCrLf, QStringLiteral("\n")));
    // The icon styles are values of one field, not separate bits: 48 is also 16 + 32. For 308 (4 +
    // 48 + 256) the masks give Yes/No and the warning icon, with No as default.
    const int icon = call.buttons & 0x70;
    box.setIcon(icon == vbCritical      ? QMessageBox::Critical
                : icon == vbQuestion    ? QMessageBox::Question
                : icon == vbExclamation ? QMessageBox::Warning
                : icon == vbInformation ? QMessageBox::Information
                                        : QMessageBox::NoIcon);
    if ((call.buttons & 0x7) == vbYesNo) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton(call.defaultButton() == vbNo ? no : yes);
        // Escape or closing the box answers No.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? vbYes : vbNo;
    }
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    return vbOK;
}
} // namespace

int MsgBoxCall::defaultButton() const
{
    if ((buttons & 0x7) != vbYesNo)
        return vbOK;
    return (buttons & vbDefaultButton2) ? vbNo : vbYes;
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    const MsgBoxCall call{title, prompt, buttons};
    ++g_open;
    const int result = g_responder ? g_responder(call) : ShowDialog(call);
    --g_open;
    gMsgResult = result;
    return result;
}

bool MsgBoxOpen() { return g_open > 0; }

void SetMsgBoxResponder(MsgBoxResponder responder) { g_responder = std::move(responder); }
