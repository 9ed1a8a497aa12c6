/*
 * Checks the visible direct children of a frame and returns one readable message for each fault,
 * so that a test can fail with the text itself. LayoutFaults first asks TextFault about a
 * control's own text, then checks that the control lies inside the frame, then compares it with
 * the controls after it; NameOf supplies the names. Controls nested deeper are not looked at, so
 * an inner frame needs a call of its own.
 */
#include "layout_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QString NameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// Why the widget's own text does not fit it, or nothing.
QString TextFault(const QWidget* w)
{
    const QSize size = w->size();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        const int needed =
            label->wordWrap() ? label->heightForWidth(size.width()) : label->sizeHint().height();
        if (needed > size.height() ||
            (!label->wordWrap() && label->sizeHint().width() > size.width()))
            return QStringLiteral("text cut off");
        return {};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        // Room for the bevel on either side.
        const int margin = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
        const QRect text =
            button->fontMetrics().boundingRect(QRect(0, 0, size.width() - margin, size.height()),
                                               Qt::AlignCenter | Qt::TextWordWrap, button->text());
        const bool oneLine =
            button->fontMetrics().horizontalAdvance(button->text()) + margin <= size.width();
        // Matched by class name, so a subclass with its own Q_OBJECT counts as a plain button,
        // whose caption must fit on one line.
        const bool wraps = QString::fromLatin1(button->metaObject()->className()) ==
                           QLatin1String("WrappingButton");
        if (!oneLine && !(wraps && text.height() + 4 <= size.height()))
            return QStringLiteral("caption cut off");
        return {};
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const QSize hint = w->sizeHint();
        if (hint.width() > size.width() || hint.height() > size.height())
            return QStringLiteral("caption cut off");
    }
    return {};
}

} // namespace

QStringList LayoutFaults(const QWidget* frame)
{
    QStringList faults;
    // isHidden speaks of the control itself and not of its parents, so a frame on a tab that is
    // not in front can still be checked.
    QList<const QWidget*> shown;
    for (const QObject* child : frame->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isHidden())
            shown << w;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (const QString fault = TextFault(shown[i]); !fault.isEmpty())
            faults << NameOf(shown[i]) + QStringLiteral(": ") + fault;
        if (!frame->rect().contains(shown[i]->geometry()))
            faults << NameOf(shown[i]) + QStringLiteral(": outside its frame");
        // Starting at i + 1 names each pair once. Controls that only touch do not intersect:
        // pixels 0 to 9 and 10 to 19 share none.
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << NameOf(shown[i]) + QStringLiteral(" overlaps ") + NameOf(shown[j]);
    }
    return faults;
}
