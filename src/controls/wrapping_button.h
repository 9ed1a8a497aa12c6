#pragma once
#include <QPushButton>

// A button whose caption runs over several lines when it is wider than the
// button, as the old buttons' captions did; text() stays the caption.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
