#pragma once
#include <QString>
#include <Qt>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

// Controls as the window layouts give them: a name (also the objectName, so
// tests find them), a caption and a place in twips within the parent.
struct Place {
    int left, top, width, height;
};

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, Place place);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, Place place,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, Place place,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLineEdit* MakePasswordBox(QWidget* parent, const QString& name, Place place);
QComboBox* MakeCombo(QWidget* parent, const QString& name, bool editable, Place place);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, Place place);
QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, Place place);
// A control named for a screen reader by the caption beside it (its buddy);
// an editable list's typing box, which takes the list's focus, too.
void NameByCaption(QLabel* caption, QWidget* control);
// A control with no caption beside it, named by what it is for.
void NameControl(QWidget* control, const QString& name);
// The first item of a list whose text is text exactly, or -1.
int ListIndexOf(const QComboBox* list, const QString& text);
// The first item whose leading number, taken to the nearest whole number,
// is number, or -1.
int ListIndexOfNumber(const QComboBox* list, qint64 number);

// A slider over the whole ratings scale 0 to 10.
QSlider* MakeRatingSlider(QWidget* parent, const QString& name, Place place);

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;
