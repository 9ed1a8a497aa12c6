#pragma once
#include "controls/printers.h"

#include <QStringList>

class JournalFrame;
class QFont;
class QTextDocument;
class QWidget;

// The print jobs of one click, on the current printer: their progress shown
// over the window (the user counts as active meanwhile), and their outcome
// told in the status line. After a failed job, or once the user cancelled,
// no further job is printed.
class PrintRun {
public:
    PrintRun(JournalFrame& frame, QWidget* window, int steps);

    // The next step begins: what it is ("Entry 3 of 51").
    void Step(const QString& what) { m_progress.Step(what); }
    // The share of a step that composes a text (0 to 1); false once the
    // user cancelled.
    bool Within(double done) { return m_progress.Within(done); }
    bool Print(const QTextDocument& document, const QString& jobName);
    bool Print(const QString& text, const QFont& font, const QString& jobName);
    bool Failed() const { return !m_error.isEmpty() || m_progress.Cancelled(); }

    // The status line: `sent` followed by the PDF files written when every
    // job went out, else what was not printed and why.
    void Finish(const QString& sent);

private:
    bool Done(bool printed);

    JournalFrame& m_frame;
    PrintProgress m_progress;
    int m_jobs = 0;
    QStringList m_pdfFiles;
    QString m_error;
};
