#pragma once
#include <QElapsedTimer>
#include <QStringList>
#include <functional>
#include <memory>

class QFont;
class QProgressDialog;
class QTextDocument;
class QWidget;

// The printers the program prints on, by device name. Besides the installed
// printers there is always one more, "Save as PDF", which writes each job to
// a new PDF file in the user's documents folder.
inline const QString kSaveAsPdf = QStringLiteral("Save as PDF");

// The installed printers in the system's order, each once, then "Save as PDF".
QStringList InstalledPrinters();

// The program's one current printer: at start the system's default printer
// (the first installed one when the system names none), "Save as PDF" when
// no printer is installed.
QString CurrentPrinterName();
// Makes the printer with exactly this device name current. A name that is
// not in InstalledPrinters() leaves the current printer as it was and gives
// false.
bool SetCurrentPrinter(const QString& deviceName);

// Each prints one job on the current printer, paginated. PrintDocument keeps
// the document's formatting; PrintPlainText prints the lines as given (CR LF,
// LF or CR end a line; long lines are not wrapped) in the font. On failure
// they give false and a message for the user in *error.
bool PrintDocument(const QTextDocument& document, const QString& jobName, QString* error);
bool PrintPlainText(const QString& text, const QFont& font, const QString& jobName, QString* error);
// The PDF file that the last "Save as PDF" job wrote, so the window can name it.
QString LastPdfPath();

// How far the jobs of one long print have come, in a box over the window
// once they take more than a moment, with a Cancel button. While the box
// shows, the window is still drawn but takes no input: the events that wait
// (a repaint, a timer, the Cancel) run at each step and part of a step,
// after onStep, which runs at each of them.
class PrintProgress {
public:
    PrintProgress(QWidget* window, int steps, std::function<void()> onStep = {});
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // The next step begins (composing a text, or a job): what it is, for
    // the box ("Entry 3 of 51").
    void Step(const QString& what);
    // The share of the step done (0 to 1) and what is being done ("page 2
    // of 9", or nothing); false once the person cancelled.
    bool Within(double done, const QString& detail = {});
    bool Cancelled() const { return m_cancelled; }

private:
    void Show(double done, const QString& label);

    std::unique_ptr<QProgressDialog> m_box;
    std::function<void()> m_onStep;
    QElapsedTimer m_clock;
    int m_steps;
    int m_step = -1;
    QString m_what;
    bool m_cancelled = false;
};

// Test hooks. Tests have no installed printers: these names stand in for
// them (defaultName, when given, as the system's default) and the current
// printer starts again from the default. A job on one of them reaches no
// device; it only goes to the observer.
void SetTestPrinters(const QStringList& deviceNames, const QString& defaultName = {});
// Back to the system's own printers (tests that print on a real queue).
void UseSystemPrinters();
// "Save as PDF" writes into this folder instead (empty: the documents folder).
void SetPdfFolder(const QString& folder);
// How long a print runs before its progress box shows (0: at once).
void SetPrintProgressDelay(int milliseconds);

struct PrintJob {
    QString printer;
    QString jobName;
    const QTextDocument* document; // what was printed; valid during the call only
    QString pdfPath;               // the file written for "Save as PDF", else empty
};
// Sees every job that was printed, after it succeeded.
using PrintJobObserver = std::function<void(const PrintJob&)>;
void SetPrintJobObserver(PrintJobObserver observer);
