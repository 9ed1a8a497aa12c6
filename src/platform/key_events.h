#pragma once
#include <QObject>

class QWidget;

// Key notifications of one control with the old key numbers (Enter 13,
// Esc 27, Del 46, F1 112, letters and digits as their capital characters).
class KeyEvents : public QObject {
    Q_OBJECT
public:
    // The control's notifier, made on first use.
    static KeyEvents* Of(QWidget* control);
    static int KeyCode(int qtKey);

signals:
    void KeyUp(int keyCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
