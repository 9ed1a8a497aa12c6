#include "controls/status_line.h"

#include "controls/accessible_roles.h"
#include "controls/forms.h"

#include <QLabel>
#include <QTimer>

#include <iterator>

namespace {

constexpr char kAnnouncer[] = "lblStatusAnnouncer";

// Orca voices neither a status bar's new name nor its new text unless it has
// the focus; it does voice a notification that becomes showing, asking for
// its name only when it gets to the event. So each message has a notice of
// its own, taken in turn, whose name stays while the next message is told.
class Announcer : public QObject {
public:
    explicit Announcer(QLabel* line) : QObject(line), m_line(line)
    {
        setObjectName(QLatin1String(kAnnouncer));
        for (QWidget*& notice : m_notices) {
            // No size: nobody sees it come and go.
            notice = new QWidget(line);
            notice->setGeometry(0, 0, 0, 0);
            notice->hide();
            SetAccessibleRole(notice, QAccessible::Notification);
        }
        // Told once the step that set the line is done: only its last
        // message is what the line shows.
        m_due.setSingleShot(true);
        m_due.setInterval(0);
        connect(&m_due, &QTimer::timeout, this, &Announcer::Tell);
    }

    void Due() { m_due.start(); }

private:
    void Tell()
    {
        if (m_line->text().isEmpty())
            return;
        QWidget* notice = m_notices[m_next];
        m_next = (m_next + 1) % std::size(m_notices);
        notice->setAccessibleName(m_line->text());
        // On a line that is not shown the notice does not show either:
        // nothing is said of what nobody sees.
        notice->show();
        notice->hide();
    }

    QLabel* m_line;
    QWidget* m_notices[2] = {};
    size_t m_next = 0;
    QTimer m_due;
};

} // namespace

void SetStatusLine(const QString& formName, const QString& text)
{
    Form* form = LoadedForm(formName);
    // The window's own line, not a label of that name on one of its pages.
    auto* line =
        form ? form->findChild<QLabel*>(QStringLiteral("lblStatus"), Qt::FindDirectChildrenOnly)
             : nullptr;
    // Only our own code names windows: a missing line is a fault of the program.
    if (!line)
        qFatal("No loaded window %s with a status line.", qPrintable(formName));
    ShowStatus(line, text);
}

void MakeStatusLine(QLabel* label)
{
    SetAccessibleRole(label, QAccessible::StatusBar);
    new Announcer(label);
}

void ShowStatus(QLabel* line, const QString& text)
{
    line->setText(text);
    auto* announcer = dynamic_cast<Announcer*>(
        line->findChild<QObject*>(QLatin1String(kAnnouncer), Qt::FindDirectChildrenOnly));
    // Only our own code makes status lines: a line without one is its fault.
    if (!announcer)
        qFatal("The label %s is no status line.", qPrintable(line->objectName()));
    announcer->Due();
}
