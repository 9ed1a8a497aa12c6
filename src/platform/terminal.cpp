/*
 * Reads a line from the terminal with echo off, and shows progress on standard error in a line
 * that overwrites itself. Echo is restored on return and also when SIGINT or SIGTERM arrives, for
 * which the earlier settings are kept in globals.
 */
#include "platform/terminal.h"

#include <QByteArray>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal as it was before echo was switched off, for the signal
// handler to put back.
int g_tty = -1;
termios g_saved;

void RestoreAndEnd(int signal)
{
    tcsetattr(g_tty, TCSAFLUSH, &g_saved);
    // With the default action back in place, raising the signal again ends the program as that
    // signal would have.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Write(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return;
        written += n;
    }
}

} // namespace

std::optional<QString> AskHidden(const QString& prompt)
{
    // Reaches the terminal even when standard input and output are redirected.
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    termios hidden;
    if (tcgetattr(tty, &g_saved) != 0) {
        close(tty);
        return std::nullopt;
    }
    // The handler reads g_tty and g_saved, so both are filled before it is installed.
    g_tty = tty;
    hidden = g_saved;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    const auto interrupt = std::signal(SIGINT, RestoreAndEnd);
    const auto terminate = std::signal(SIGTERM, RestoreAndEnd);
    tcsetattr(tty, TCSAFLUSH, &hidden);
    Write(tty, prompt.toLocal8Bit());

    char line[1024];
    size_t length = 0;
    char c = 0;
    while (read(tty, &c, 1) == 1 && c != '\n' && length < sizeof line)
        line[length++] = c;
    const QString typed = QString::fromLocal8Bit(line, qsizetype(length));
    sodium_memzero(line, sizeof line);
    c = 0;

    tcsetattr(tty, TCSAFLUSH, &g_saved);
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, terminate);
    Write(tty, "\n");
    close(tty);
    g_tty = -1;
    return typed;
}

ProgressLine::ProgressLine(QString text) : m_text(std::move(text)) {}

ProgressLine::~ProgressLine()
{
    if (m_shown)
        Write(STDERR_FILENO, "\n");
}

void ProgressLine::Show(int done, int total)
{
    if (!isatty(STDERR_FILENO) || total <= 0)
        return;
    // A thousand steps at most: writing every entry would slow a large export.
    const int step = int(qint64(done) * 1000 / total);
    // 2500 of 10000 is step 250, and so are 2501 to 2509, which write nothing. The final count is
    // written regardless.
    if (step == m_lastShown && done != total)
        return;
    m_lastShown = step;
    m_shown = true;
    // The carriage return goes back to the start of the line, so the new text covers the old.
    Write(STDERR_FILENO, '\r' + m_text.arg(done).arg(total).toLocal8Bit());
}
