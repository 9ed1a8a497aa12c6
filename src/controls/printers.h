#pragma once
#include <QStringList>
#include <functional>

class QFont;
class QTextDocument;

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

// Test hooks. Tests have no installed printers: these names stand in for
// them (defaultName, when given, as the system's default) and the current
// printer starts again from the default. A job on one of them reaches no
// device; it only goes to the observer.
void SetTestPrinters(const QStringList& deviceNames, const QString& defaultName = {});
// "Save as PDF" writes into this folder instead (empty: the documents folder).
void SetPdfFolder(const QString& folder);

struct PrintJob {
    QString printer;
    QString jobName;
    const QTextDocument* document; // what was printed; valid during the call only
    QString pdfPath;               // the file written for "Save as PDF", else empty
};
// Sees every job that was printed, after it succeeded.
using PrintJobObserver = std::function<void(const PrintJob&)>;
void SetPrintJobObserver(PrintJobObserver observer);
