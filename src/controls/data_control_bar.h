#pragma once
#include <QFrame>
#include <QPointer>

class DataControl;
class QLabel;

// The visible bar of a data control: arrows to the first, previous, next and
// last row of its record set around its caption. Previous stops at the
// first row and Next at the last.
class DataControlBar : public QFrame {
    Q_OBJECT
public:
    DataControlBar(const QString& name, DataControl* control, QWidget* parent = nullptr);

    QString Caption() const;

private:
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();

    QPointer<DataControl> m_control; // cleared if the control goes first
    QLabel* m_caption;
};
