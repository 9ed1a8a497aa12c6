#pragma once
#include <QObject>

class QWidget;

// The key presses of a control that type a character, with that character's
// code (Enter 13, Backspace 8, Esc 27), as the old KeyPress event gave them.
// Reported when the key goes down, before the control acts on it, so an Enter
// that closes a message box never reaches the control afterwards. The control
// still gets every key.
class KeyPressEvents : public QObject {
    Q_OBJECT
public:
    // The control's notifier, made on first use.
    static KeyPressEvents* Of(QWidget* control);

signals:
    void KeyPress(int keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
