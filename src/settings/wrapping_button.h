#pragma once
#include <QPushButton>

// A button whose caption wraps onto more lines when it is wider than the
// button, as the old buttons' captions did.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
