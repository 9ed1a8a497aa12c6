#pragma once
#include <QList>
#include <QObject>

class QWidget;

// The old control events Qt has no signal for: a key pressed or released
// (with the old key numbers: Enter 13, Esc 27, Del 46, F1 112, letters and
// digits as their capital characters; a press is heard before the control
// takes the key), a click (the left button pressed and released on the
// control; for a scrolling control such as a text editor, on its viewport)
// and the focus got or lost.
enum OldKeyCode { kKeyReturn = 13, kKeyEscape = 27, kKeyDelete = 46, kKeyF1 = 112, kKeyF2 = 113 };

class ControlEvents : public QObject {
    Q_OBJECT
public:
    // The control's notifier, made on first use.
    static ControlEvents* Of(QWidget* control);
    static int KeyCode(int qtKey);

signals:
    void KeyPress(int keyCode);
    void KeyUp(int keyCode);
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    QList<int> m_keysDown; // Qt's keys pressed on the control, not yet released
};
