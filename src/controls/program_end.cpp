/*
 * Ends the program by hiding its windows, forgetting the key, closing the database connections and
 * stopping the event loop. A termination signal reaches the same end in steps: the handler writes
 * one byte into a socket pair, a notifier wakes the event loop, and EndOnRequest runs the
 * registered writers while key and connections are still there.
 */
#include "controls/program_end.h"

#include "engine/sqlite_db.h"
#include "privacy/account_keys.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

bool g_ended = false;
// A signal handler may only write to a descriptor; the event loop reads it.
int g_requests[2] = {-1, -1};

void Requested(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_requests[1], &byte, 1);
}

std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& Writers()
{
    static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> writers;
    return writers;
}

void EndOnRequest()
{
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(g_requests[0], &byte, 1);
    for (const auto& [owner, write] : Writers())
        if (owner)
            write();
    EndProgram();
}

} // namespace

void EndProgram()
{
    // Set first, so code that runs because a window hides already sees the end.
    g_ended = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    // The key is wiped, and the journal closed: the last connection to close
    // copies the log into the file and removes it.
    ForgetSignedInKey();
    Connection::CloseAll();
    QCoreApplication::exit(0);
}

bool ProgramEnded() { return g_ended; }

void ResetProgramEnded() { g_ended = false; }

void EndProgramOnRequest()
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &Connection::CloseAll);
    // Without the pair no handler is installed, and the signals keep their former effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_requests) != 0)
        return;
    auto* requests = new QSocketNotifier(g_requests[0], QSocketNotifier::Read, qApp);
    QObject::connect(requests, &QSocketNotifier::activated, qApp, &EndOnRequest);
    struct sigaction action = {};
    action.sa_handler = Requested;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

void BeforeRequestedEnd(QObject* owner, std::function<void()> write)
{
    auto& writers = Writers();
    // Entries of destroyed owners go at each registration, so the list does not keep growing.
    std::erase_if(writers, [](const auto& writer) { return !writer.first; });
    writers.emplace_back(owner, std::move(write));
}
