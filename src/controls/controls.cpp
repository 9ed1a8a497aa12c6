#include "controls/controls.h"

#include "controls/one_line.h"
#include "controls/password_box.h"
#include "controls/twips.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {
// Hands the widget back as its own type, so a caller can create, place and go on setting it up in
// one expression.
template <typename W> W* Placed(W* widget, const QString& name, Place place)
{
    widget->setObjectName(name);
    PlaceTwips(widget, place.left, place.top, place.width, place.height);
    return widget;
}
} // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, Place place)
{
    return Placed(new QPushButton(caption, parent), name, place);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, Place place,
                  Qt::Alignment alignment)
{
    auto* label = Placed(new QLabel(caption, parent), name, place);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, Place place, Qt::Alignment alignment)
{
    auto* box = Placed(new QLineEdit(parent), name, place);
    box->setAlignment(alignment);
    KeepOnOneLine(box);
    return box;
}

// A password is compared exactly as it was given, so its box takes even a
// pasted line break as it comes.
QLineEdit* MakePasswordBox(QWidget* parent, const QString& name, Place place)
{
    auto* box = Placed(new QLineEdit(parent), name, place);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    HidePassword(box);
    return box;
}

QComboBox* MakeCombo(QWidget* parent, const QString& name, bool editable, Place place)
{
    auto* combo = Placed(new QComboBox(parent), name, place);
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed text is taken as typed, never completed to an item.
    if (editable) {
        combo->setCompleter(nullptr);
        KeepOnOneLine(combo->lineEdit());
    }
    return combo;
}

namespace {
// Qt names a list on Linux only by the relation of the caption whose buddy
// it is; the typing box of an editable one, where a reader lands, needs the
// name itself.
void NameTypingBox(QWidget* control, const QString& name)
{
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(name);
}
} // namespace

void NameByCaption(QLabel* caption, QWidget* control)
{
    caption->setBuddy(control);
    control->setAccessibleName(caption->text());
    NameTypingBox(control, caption->text());
}

void NameControl(QWidget* control, const QString& name)
{
    if (qobject_cast<QComboBox*>(control)) {
        // A caption for readers only, as a list has no other name.
        auto* caption = new QLabel(name, control->parentWidget());
        caption->hide();
        NameByCaption(caption, control);
        return;
    }
    control->setAccessibleName(name);
}

int ListIndexOf(const QComboBox* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text)
            return i;
    return -1;
}

int ListIndexOfNumber(const QComboBox* list, qint64 number)
{
    // An empty item matches no number, not even 0. Halves go to the even neighbour: an item
    // reading 2.5 is found as 2, one reading 3.5 as 4.
    for (int i = 0; i < list->count(); ++i)
        if (!list->itemText(i).isEmpty() && RoundHalfEven(Val(list->itemText(i))) == number)
            return i;
    return -1;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, Place place)
{
    return Placed(new QCheckBox(caption, parent), name, place);
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, Place place)
{
    auto* frame = Placed(new QGroupBox(caption, parent), name, place);
    // Without this the group box paints no background of its own and the parent's shows through.
    frame->setAutoFillBackground(true);
    return frame;
}

QSlider* MakeRatingSlider(QWidget* parent, const QString& name, Place place)
{
    auto* slider = Placed(new QSlider(Qt::Horizontal, parent), name, place);
    slider->setRange(0, 10);
    // Qt's default page step of 10 would cross the whole scale at one click beside the handle.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setValue(5);
    return slider;
}
