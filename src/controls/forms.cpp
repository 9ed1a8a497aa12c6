/*
 * Keeps the windows in one table by name and takes them through loading, showing and unloading. A
 * registered maker runs at the first load, and later loads return the same window until it is
 * unloaded. Loading or unloading a name that was never registered ends the program, while
 * LoadedForm answers null for it.
 */
#include "controls/forms.h"

#include "controls/focus_mark.h"
#include "controls/widget_colours.h"

#include <QHash>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

struct Entry {
    std::function<Form*()> make;
    QPointer<Form> loaded;
};

QHash<QString, Entry>& Forms()
{
    static QHash<QString, Entry> forms;
    return forms;
}

Entry& Named(const QString& name)
{
    const auto found = Forms().find(name);
    // Only our own code names windows: an unknown name is a fault of the program.
    if (found == Forms().end())
        qFatal("No window named %s is registered.", qPrintable(name));
    return *found;
}

} // namespace

Form::Form(QWidget* parent) : QWidget(parent)
{
    setPalette(DesignedPalette());
    InstallFocusMark();
}

QPoint PlacedWithin(const QSize& frame, const QRect& available)
{
    // A frame 800 wide in an area 1000 wide that starts at 50 goes to 50 + 100 = 150. One 1200
    // wide gives -100, which becomes 0, so it starts at 50.
    return {available.left() + std::max(0, (available.width() - frame.width()) / 2),
            available.top() + std::max(0, (available.height() - frame.height()) / 2)};
}

void PlaceOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The title bar and borders come on top of the window's size, so they are taken off the area
    // first. The minimum size wins over the area.
    const QSize decorations = window->frameGeometry().size() - window->size();
    window->resize(
        window->size().boundedTo(available.size() - decorations).expandedTo(window->minimumSize()));
    window->move(PlacedWithin(window->frameGeometry().size(), available));
}

void RegisterForm(const QString& name, std::function<Form*()> make)
{
    Forms()[name].make = std::move(make);
}

Form* LoadForm(const QString& name)
{
    Entry& entry = Named(name);
    if (!entry.loaded) {
        // Set before Form_Load runs, so a call for the same name from in there gets this window,
        // not a second one.
        entry.loaded = entry.make();
        PlaceOnScreen(entry.loaded);
        entry.loaded->Form_Load();
    }
    return entry.loaded;
}

Form* LoadedForm(const QString& name)
{
    const auto found = Forms().constFind(name);
    return found == Forms().cend() ? nullptr : found->loaded.data();
}

Form* ShowForm(const QString& name)
{
    Form* form = LoadForm(name);
    form->setEnabled(true);
    form->show();
    form->Form_Activate();
    return form;
}

void UnloadForm(const QString& name)
{
    Entry& entry = Named(name);
    if (!entry.loaded)
        return;
    entry.loaded->hide();
    entry.loaded->deleteLater();
    // Cleared at once because the deletion comes later: the next LoadForm must make a new window,
    // not return the dying one.
    entry.loaded = nullptr;
}
