#pragma once
#include <QString>
#include <optional>

// The terminal of the command-line tools.

// Asks on the terminal (/dev/tty, so the tool's output may go elsewhere) and
// reads one line without showing what is typed; the terminal is set back
// also when Ctrl+C ends the tool meanwhile. Nothing when there is no
// terminal. The line's bytes are wiped once it is read.
std::optional<QString> AskHidden(const QString& prompt);

// A line on standard error that tells how far a long task has come,
// rewritten in place ("Exported 1200 of 5000 entries"); only when standard
// error is a terminal. It is ended when the task is.
class ProgressLine {
public:
    // text holds %1 (done) and %2 (in all).
    explicit ProgressLine(QString text);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    void Show(int done, int total);

private:
    QString m_text;
    bool m_shown = false;
    int m_lastShown = -1; // in thousandths of the whole
};
