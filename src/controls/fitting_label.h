#pragma once
#include <QLabel>

// A label whose wrapped text is drawn smaller when it would not fit its box,
// down to a smallest size, so a long message is read whole.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittingLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
