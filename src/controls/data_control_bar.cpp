/*
 * Moves a data control's record set by four arrow buttons and shows the control's caption between
 * them. Each click asks Rows for the current record set, so a set replaced since the last click is
 * picked up without any reconnecting. With no control, no open set or no rows, a click does
 * nothing. The caption is read once at construction and afterwards follows CaptionChanged.
 */
#include "controls/data_control_bar.h"

#include "controls/handler_guard.h"
#include "controls/status_line.h"
#include "engine/data_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QToolButton* MakeArrow(QWidget* bar, const QString& name, const QString& glyph, const QString& move)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(glyph);
    button->setAccessibleName(move);
    button->setAutoRaise(true);
    // A click on an arrow leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

// The control's record set when it has rows to move through.
Recordset* Rows(DataControl* control)
{
    auto rs = control ? control->Recordset() : nullptr;
    // The pointer does not own the record set: a handler uses it within its click and does not
    // keep it.
    return rs && rs->IsOpen() && rs->RecordCount() > 0 ? rs.get() : nullptr;
}

} // namespace

// The control must exist here, as its caption is read at once; only later may it go before the bar
// does.
DataControlBar::DataControlBar(const QString& name, DataControl* control, QWidget* parent)
    : QFrame(parent), m_control(control), m_caption(new QLabel(control->Caption(), this))
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    MakeStatusLine(m_caption);

    auto* first = MakeArrow(this, QStringLiteral("cmdFirst"), QStringLiteral("|\u25C0"),
                            QStringLiteral("First Row"));
    auto* previous = MakeArrow(this, QStringLiteral("cmdPrevious"), QStringLiteral("\u25C0"),
                               QStringLiteral("Previous Row"));
    auto* next = MakeArrow(this, QStringLiteral("cmdNext"), QStringLiteral("\u25B6"),
                           QStringLiteral("Next Row"));
    auto* last = MakeArrow(this, QStringLiteral("cmdLast"), QStringLiteral("\u25B6|"),
                           QStringLiteral("Last Row"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(first);
    row->addWidget(previous);
    // The stretch gives the caption all the spare width, while the arrows keep theirs.
    row->addWidget(m_caption, 1);
    row->addWidget(next);
    row->addWidget(last);

    ConnectHandler(first, &QToolButton::clicked, this, &DataControlBar::cmdFirst_Click);
    ConnectHandler(previous, &QToolButton::clicked, this, &DataControlBar::cmdPrevious_Click);
    ConnectHandler(next, &QToolButton::clicked, this, &DataControlBar::cmdNext_Click);
    ConnectHandler(last, &QToolButton::clicked, this, &DataControlBar::cmdLast_Click);
    // With the label as context, the connection ends when the label goes, and the bar owns the
    // label.
    connect(control, &DataControl::CaptionChanged, m_caption,
            [this](const QString& caption) { ShowStatus(m_caption, caption); });
}

QString DataControlBar::Caption() const { return m_caption->text(); }

void DataControlBar::cmdFirst_Click()
{
    if (Recordset* rs = Rows(m_control))
        rs->MoveFirst();
}

void DataControlBar::cmdPrevious_Click()
{
    if (Recordset* rs = Rows(m_control)) {
        rs->MovePrevious();
        // Stepping back from the first row leaves the set before its rows, with no current one;
        // MoveFirst makes the first row current again.
        if (rs->Bof())
            rs->MoveFirst();
    }
}

void DataControlBar::cmdNext_Click()
{
    if (Recordset* rs = Rows(m_control)) {
        rs->MoveNext();
        // On row 3 of 3, MoveNext passes the end, Eof turns true and MoveLast returns to row 3.
        if (rs->Eof())
            rs->MoveLast();
    }
}

void DataControlBar::cmdLast_Click()
{
    if (Recordset* rs = Rows(m_control))
        rs->MoveLast();
}
