/*
 * Sends print jobs one after another and turns their results into a single status text. Both Print
 * overloads refuse to start once Failed() holds and pass the printing call's result through Done,
 * which keeps the error or counts the job. Finish reads that error, the count and the PDF paths,
 * so it belongs after the last job.
 */
#include "printing/print_run.h"

#include "controls/beep.h"
#include "journal/journal_frame.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

PrintRun::PrintRun(JournalFrame& frame, QWidget* window, int steps)
    : m_frame(frame), m_progress(window, steps, [&frame] { frame.ResetIdle(); })
{
}

bool PrintRun::Print(const QTextDocument& document, const QString& jobName)
{
    if (Failed())
        return false;
    return Done(PrintDocument(document, jobName, &m_error));
}

bool PrintRun::Print(const QString& text, const QFont& font, const QString& jobName)
{
    if (Failed())
        return false;
    return Done(PrintPlainText(text, font, jobName, &m_error));
}

bool PrintRun::Done(bool printed)
{
    if (!printed) {
        // Failed() knows an error by its text, so an empty one must be filled or later jobs would
        // still be tried.
        if (m_error.isEmpty())
            m_error = u"The printer gave no reason."_s;
        return false;
    }
    ++m_jobs;
    if (CurrentPrinterName() == kSaveAsPdf)
        m_pdfFiles.append(LastPdfPath());
    return true;
}

void PrintRun::Finish(const QString& sent)
{
    QString status;
    if (Failed()) {
        status = m_jobs == 0 ? u"Nothing was printed.  "_s
                             : u"Printing stopped after %1 print jobs.  "_s.arg(m_jobs);
        // A job the user cancelled fails for that reason alone, and is no fault.
        if (m_progress.Cancelled()) {
            status += u"Printing was cancelled."_s;
        } else {
            status += m_error;
            Beep();
        }
    } else if (m_pdfFiles.size() == 1) {
        status = sent + u"  Saved as "_s + QDir::toNativeSeparators(m_pdfFiles.first());
    } else if (m_pdfFiles.size() > 1) {
        const QString folder = QFileInfo(m_pdfFiles.first()).absolutePath();
        // The folder goes in last, so a percent sign in its name is not taken for a place marker.
        status = sent + u"  Saved as %1 PDF files in %2"_s.arg(m_pdfFiles.size())
                            .arg(QDir::toNativeSeparators(folder));
    } else {
        status = sent;
    }
    m_frame.SetStatus(status);
}
