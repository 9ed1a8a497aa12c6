/*
 * Keeps one help window and decides which topic it opens at. F1, caught by an application-wide
 * filter, and SendHelpKey both look up a topic from a widget towards its window, then pass it to
 * ShowHelp, which loads the help file at that anchor and brings the viewer forward. The viewer,
 * the last topic and the filter are shared by the functions here. InstallHelpKey needs the
 * QApplication to exist, since the filter is attached to it.
 */
#include "controls/help.h"

#include "controls/accessible_roles.h"
#include "controls/forms.h"
#include "controls/widget_colours.h"
#include "platform/settings.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The help file opened in a browser of our own, with its history for Back and
// Forward.
class HelpViewer : public QWidget {
public:
    HelpViewer()
    {
        setObjectName(QStringLiteral("HelpViewer"));
        setWindowTitle(QStringLiteral("Daybrook Help"));
        // The help's own colours are set for a light page.
        setPalette(DesignedPalette());
        SetAccessibleRole(this, QAccessible::Window);
        auto* back = Button(QStringLiteral("cmdBack"), QStringLiteral("< &Back"));
        auto* forward = Button(QStringLiteral("cmdForward"), QStringLiteral("&Forward >"));
        auto* contents = Button(QStringLiteral("cmdContents"), QStringLiteral("&Contents"));
        auto* closeButton = Button(QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
        m_text = new QTextBrowser(this);
        m_text->setObjectName(QStringLiteral("txtHelp"));
        m_text->setOpenExternalLinks(false);
        m_text->setAccessibleName(QStringLiteral("Help Topic"));
        // Both start disabled because the browser's availability signals, connected below, report
        // only later changes in its history.
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(back, &QPushButton::clicked, m_text, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, m_text, &QTextBrowser::forward);
        connect(contents, &QPushButton::clicked, this, &HelpViewer::ShowContents);
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        // Escape closes the viewer too. Closing only hides it, so the next ShowHelp finds the same
        // window with its history.
        new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
        connect(m_text, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        connect(m_text, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(back);
        buttons->addWidget(forward);
        buttons->addWidget(contents);
        buttons->addStretch();
        buttons->addWidget(closeButton);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(m_text);
        resize(660, 620);
    }

    void Open(int topic)
    {
        const QString path = HelpFilePath();
        // Opened only to learn whether it can be read; the browser loads the page itself through
        // the URL.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowUnreadable(path);
            return;
        }
        QUrl url = QUrl::fromLocalFile(path);
        // Topic 1100 gives the fragment "1100", matching the anchor id="1100"; 0 adds no fragment
        // and so shows the top.
        if (topic > 0)
            url.setFragment(QString::number(topic));
        m_text->setSource(url);
    }

    void ShowContents() { Open(0); }

private:
    QPushButton* Button(const QString& name, const QString& caption)
    {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    }

    void ShowUnreadable(const QString& path)
    {
        // Without this, Back and Forward would still offer pages visited before the failure.
        m_text->clearHistory();
        // Both paths are filled in by one arg call, so a "%2" inside the first is left alone;
        // escaping keeps "<" or "&" in a path from being read as markup.
        m_text->setHtml(
            QStringLiteral("<h2>Help is not available</h2>"
                           "<p>Daybrook could not open its help file:</p>"
                           "<p><b>%1</b></p>"
                           "<p>Check that the file is there and that you may read it. Its "
                           "place is the <i>HelpFile</i> line of the settings file "
                           "<b>%2</b>.</p>")
                .arg(path.toHtmlEscaped(), SettingsFilePath().toHtmlEscaped()));
    }

    QTextBrowser* m_text;
};

// Becomes null by itself when the viewer is deleted, which is how ShowHelp knows to build a new
// one.
QPointer<HelpViewer> g_viewer;
// -1 stays distinct from 0, which is a real request for the top.
int g_lastTopic = -1;

// F1 reaches the widget with the focus (or the active window when nothing has
// it); the filter sees it there before any widget can swallow it.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1)
            return false;
        // The platform window sees the key first; it is not one of ours.
        auto* widget = qobject_cast<QWidget*>(watched);
        // F1 is passed on untouched inside the viewer itself and while a modal widget is active.
        if (!widget || widget->window() == g_viewer || QApplication::activeModalWidget())
            return false;
        // A held key opens the help once; its repeats are still swallowed below.
        if (!key->isAutoRepeat())
            ShowHelp(HelpTopicFor(widget));
        key->accept();
        return true;
    }
};

HelpKeyFilter* g_filter = nullptr;

} // namespace

void SetHelpTopic(QWidget* widget, HelpTopic topic)
{
    widget->setProperty("helpContextId", int(topic));
}

int HelpTopicFor(const QWidget* widget)
{
    // The climb ends at the window, so a dialog does not inherit its parent window's topic. An
    // unmarked box on a tab marked 1200, in a window marked 1000, gives 1200.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const int topic = w->property("helpContextId").toInt();
        if (topic > 0)
            return topic;
    }
    return 0;
}

void ShowHelp(int topic)
{
    g_lastTopic = topic;
    // Noted before the viewer is made, so only a new one is placed; later calls leave it where the
    // user moved it.
    const bool opening = !g_viewer;
    if (opening)
        g_viewer = new HelpViewer;
    g_viewer->Open(topic);
    g_viewer->setWindowState(g_viewer->windowState() & ~Qt::WindowMinimized);
    g_viewer->show();
    // Once shown, its frame is known and counts in fitting it to the screen.
    if (opening)
        PlaceOnScreen(g_viewer);
    g_viewer->raise();
    g_viewer->activateWindow();
}

void CloseHelp()
{
    if (g_viewer)
        g_viewer->close();
}

void InstallHelpKey()
{
    if (g_filter)
        return;
    g_filter = new HelpKeyFilter(qApp);
    qApp->installEventFilter(g_filter);
}

void SendHelpKey(QWidget* window)
{
    if (!window)
        return;
    // A window remembers its focus widget while inactive, so this works without the window being
    // in front.
    QWidget* focus = window->focusWidget();
    ShowHelp(HelpTopicFor(focus ? focus : window));
}

int LastHelpTopic() { return g_lastTopic; }

void ResetHelp()
{
    g_lastTopic = -1;
    delete g_viewer;
}
