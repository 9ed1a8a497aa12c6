/*
 * Keeps one process-wide choice of printer and turns a text document into a job for it: a new PDF
 * file, or a PDF made in memory and handed to the printer's queue. PrintPlainText builds a
 * document and goes through PrintDocument, which picks the route; both routes lay out and draw in
 * PaintPages. While a PrintProgress lives, the layout and the page loop report to it through the
 * shared state and stop when it answers false. The last PDF's path is kept, and the observer
 * called, only after a job has succeeded.
 */
#include "controls/printers.h"

#include "controls/cups_queue.h"
#include "platform/clock.h"
#include "platform/private_files.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct PrinterState {
    // Unset means the system is asked; a set list, even an empty one, replaces the system's
    // printers.
    std::optional<QStringList> testPrinters;
    QString testDefault;
    QString current; // empty until first asked for
    QString pdfFolder;
    QString lastPdf;
    PrintJobObserver observer;
    // Not owned: a PrintProgress enters itself when made and takes itself out when destroyed.
    PrintProgress* progress = nullptr;
    int progressDelay = 500;
};

PrinterState& State()
{
    static PrinterState state;
    return state;
}

QString SystemDefaultPrinter()
{
    return State().testPrinters ? State().testDefault : QPrinterInfo::defaultPrinterName();
}

// InstalledPrinters() ends with the PDF entry, so a list of one means there is no other printer,
// and first() has something to give. With printers A and B, a default of B gives B, and an empty
// or unknown default gives A.
QString StartPrinter()
{
    const QStringList printers = InstalledPrinters();
    if (printers.size() == 1)
        return kSaveAsPdf;
    const QString preferred = SystemDefaultPrinter();
    return preferred != kSaveAsPdf && printers.contains(preferred) ? preferred : printers.first();
}

// Returns false in any case, so a caller can set the message and fail in one statement; error may
// be null.
bool Fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Lays the pages out a thousand lines at a time, so the progress box can
// answer between them, as it does between the pages.
bool LayOut(QTextDocument& document)
{
    constexpr int kBlocksAtATime = 1024;
    int laidOut = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Only each 1024th block is asked for: of 3000 blocks the 1024th and the 2048th, and the
        // last 952 are laid out when the page count is wanted.
        if (++laidOut % kBlocksAtATime != 0)
            continue;
        // The rectangle itself is not needed; asking for it makes the layout reach this block.
        document.documentLayout()->blockBoundingRect(block);
        if (State().progress && !State().progress->Within(0, u"laying out the pages"_s))
            return false;
    }
    return true;
}

// Lays the document out on the device's pages and draws them, one job;
// false when it failed or the person cancelled it.
bool PaintPages(const QTextDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The job is laid out on a clone, so the caller's document keeps its own page size and paint
    // device.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&device);
    const QSizeF page(device.width(), device.height());
    copy->setPageSize(page);
    if (!LayOut(*copy))
        return false;
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a colour of its own takes the palette's, which in a dark theme is too light for
    // paper.
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = copy->pageCount();
    for (int index = 0; index < pages; ++index) {
        if (State().progress &&
            !State().progress->Within(double(index) / pages,
                                      pages > 1 ? u"page %1 of %2"_s.arg(index + 1).arg(pages)
                                                : QString()))
            return false;
        // The painter starts on the first page, so a new one is asked for only from the second on.
        if (index > 0 && !device.newPage())
            return false;
        // The laid-out document is one tall strip. With pages 1000 high, index 2 shows the part
        // from 2000 to 3000, moved up by 2000 to the top of the sheet.
        context.clip = QRectF(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -index * page.height());
        painter.setClipRect(context.clip);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

QString PdfFolder()
{
    if (!State().pdfFolder.isEmpty())
        return State().pdfFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString PdfBaseName(const QString& jobName)
{
    // A run of other characters becomes one underscore, so a job name cannot hold a path
    // separator: "Notes: May/June" gives "Notes_ May_June". Accented letters stay, as \w follows
    // Unicode here.
    static const QRegularExpression unsafe(u"[^\\w .-]+"_s,
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString name = QString(jobName).replace(unsafe, u"_"_s).trimmed();
    if (name.isEmpty())
        name = u"Daybrook"_s;
    return name + u' ' + Now().toString(u"yyyy-MM-dd HHmmss"_s);
}

// Creates the file under a name no other file has, so no job overwrites one.
bool CreateNewPdfFile(QFile& file, const QString& jobName, QString* error)
{
    const QDir folder(PdfFolder());
    if (!MakePrivateFolder(folder.path()))
        return Fail(error, u"The folder %1 cannot be created."_s.arg(folder.path()));
    const QString base = PdfBaseName(jobName);
    for (int copy = 1;; ++copy) {
        const QString name = copy == 1 ? base + u".pdf"_s : u"%1 (%2).pdf"_s.arg(base).arg(copy);
        file.setFileName(folder.filePath(name));
        if (CreatePrivateFile(file))
            return true;
        // A failure with a file of that name there means the name is taken, and the next number is
        // tried. Without such a file the folder or disk is at fault, and trying on would not end.
        if (!file.exists())
            return Fail(error, u"The PDF file %1 cannot be written: %2"_s.arg(file.fileName(),
                                                                              file.errorString()));
    }
}

// Sets *path only on success; path must not be null, while error may be.
bool SaveAsPdf(const QTextDocument& document, const QString& jobName, QString* path, QString* error)
{
    QFile file;
    if (!CreateNewPdfFile(file, jobName, error))
        return false;
    bool painted = false;
    {
        // The writer lives in this block only, so it has finished with the file before the file is
        // closed.
        QPdfWriter writer(&file);
        writer.setTitle(jobName);
        writer.setCreator(u"Daybrook"_s);
        writer.setPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                               ? QPageSize(QPageSize::Letter)
                               : QPageSize(QPageSize::A4));
        // Narrow enough that a line of 90 characters in 10 pt fits on A4.
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        painted = PaintPages(document, writer);
    }
    file.close();
    // Checked after close(), which writes out what was still buffered and can fail on a full disk.
    // A partly written file is removed.
    if (!painted || file.error() != QFileDevice::NoError) {
        file.remove();
        return Fail(error, u"The PDF file %1 could not be written."_s.arg(file.fileName()));
    }
    *path = file.fileName();
    return true;
}

// The job goes to CUPS as a PDF made in memory, on the printer's own page
// layout: so the queue's answer is ours to tell, and no copy of the words
// waits in a temporary file.
bool PrintOnDevice(const QTextDocument& document, const QString& deviceName, const QString& jobName,
                   QString* error)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        return Fail(error, u"The printer %1 is not installed."_s.arg(deviceName));
    QByteArray pdf;
    {
        // Buffer and writer are gone at the end of this block, before the bytes are sent.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(jobName);
        writer.setCreator(u"Daybrook"_s);
        // This QPrinter is made only to read the printer's page layout; nothing is printed through
        // it.
        writer.setPageLayout(QPrinter(info, QPrinter::HighResolution).pageLayout());
        if (!PaintPages(document, writer))
            return Fail(error, u"%1 could not be printed on %2."_s.arg(jobName, deviceName));
    }
    return SendToQueue(deviceName, jobName, pdf, error);
}

} // namespace

QStringList InstalledPrinters()
{
    QStringList printers =
        State().testPrinters ? *State().testPrinters : QPrinterInfo::availablePrinterNames();
    printers.append(kSaveAsPdf);
    // Keeps the first of equal names, so the system's order stands.
    printers.removeDuplicates();
    return printers;
}

QString CurrentPrinterName()
{
    // Chosen at the first call and then kept: a later change of the system's default is not
    // followed. A printer removed meanwhile stays current, and PrintOnDevice then refuses the job.
    if (State().current.isEmpty())
        State().current = StartPrinter();
    return State().current;
}

bool SetCurrentPrinter(const QString& deviceName)
{
    if (!InstalledPrinters().contains(deviceName))
        return false;
    State().current = deviceName;
    return true;
}

bool PrintDocument(const QTextDocument& document, const QString& jobName, QString* error)
{
    const QString printer = CurrentPrinterName();
    QString pdfPath;
    bool printed = true; // a test printer reaches no device
    // Tested before the test printers, so "Save as PDF" writes a real file in tests too.
    if (printer == kSaveAsPdf)
        printed = SaveAsPdf(document, jobName, &pdfPath, error);
    else if (!State().testPrinters)
        printed = PrintOnDevice(document, printer, jobName, error);
    if (!printed)
        return false;
    if (!pdfPath.isEmpty())
        State().lastPdf = pdfPath;
    if (State().observer)
        State().observer(PrintJob{printer, jobName, &document, pdfPath});
    return true;
}

bool PrintPlainText(const QString& text, const QFont& font, const QString& jobName, QString* error)
{
    QString lines = text;
    // CR LF goes first, or it would count as two line ends: "a\r\nb\rc\r\n" becomes "a\nb\nc\n"
    // and, with the last end cut off, three lines.
    lines.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    if (lines.endsWith(u'\n'))
        lines.chop(1); // the last line's end starts no further line
    QTextDocument document;
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    // The page margins set on the writer already leave the white edge.
    document.setDocumentMargin(0);
    document.setPlainText(lines);
    return PrintDocument(document, jobName, error);
}

QString LastPdfPath() { return State().lastPdf; }

// At least one step is assumed, so the divisions by m_steps never meet zero.
PrintProgress::PrintProgress(QWidget* window, int steps, std::function<void()> onStep)
    : m_box(std::make_unique<QProgressDialog>(window)), m_onStep(std::move(onStep)),
      m_steps(std::max(steps, 1))
{
    m_box->setWindowTitle(u"Daybrook"_s);
    // Application-modal: while it shows, nothing the user does reaches a
    // window but its Cancel, yet every window is drawn.
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setCancelButtonText(u"Cancel"_s);
    // Without these two the box would hide and reset itself on reaching its maximum.
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    m_box->setRange(0, 1000);
    // Shown by our own clock (Show), not by the box's guess of the time
    // left; the first value sets the box's own timer to that duration.
    m_box->setMinimumDuration(std::numeric_limits<int>::max());
    m_box->setValue(0);
    // Cancelling only sets the flag; the print stops when its next call of Within() returns false.
    QObject::connect(m_box.get(), &QProgressDialog::canceled, [this] { m_cancelled = true; });
    QObject::connect(m_box.get(), &QDialog::rejected, [this] { m_cancelled = true; });
    m_clock.start();
    State().progress = this;
}

PrintProgress::~PrintProgress()
{
    // A newer box may have entered itself meanwhile, and its entry must stay.
    if (State().progress == this)
        State().progress = nullptr;
}

void PrintProgress::Step(const QString& what)
{
    // m_step starts at -1, so the first call gives 0. It stops at the last step, so calls beyond
    // the announced number do not pass the end.
    m_step = std::min(m_step + 1, m_steps - 1);
    m_what = what;
    Show(double(m_step) / m_steps, u"Printing %1..."_s.arg(what));
}

bool PrintProgress::Within(double done, const QString& detail)
{
    // In the second of four steps, half done gives (1 + 0.5) / 4, shown as 375 of 1000. The max
    // covers a call before the first Step().
    Show((std::max(m_step, 0) + std::clamp(done, 0.0, 1.0)) / m_steps,
         u"Printing %1%2..."_s.arg(m_what, detail.isEmpty() ? QString() : u", "_s + detail));
    // Read after Show(), which may just have run the click on Cancel.
    return !m_cancelled;
}

void PrintProgress::Show(double done, const QString& label)
{
    if (m_onStep)
        m_onStep();
    if (!m_box->isVisible()) {
        // A cancelled box has hidden itself and must not come back. Before the delay is over no
        // events are run here either.
        if (m_cancelled || m_clock.elapsed() < State().progressDelay)
            return;
        m_box->show();
    }
    m_box->setLabelText(label);
    m_box->setValue(std::clamp(int(done * 1000), 0, 1000));
    // Timers and repaints run here, in the middle of a job, so their handlers must bear that.
    QCoreApplication::processEvents();
}

void SetTestPrinters(const QStringList& deviceNames, const QString& defaultName)
{
    State().testPrinters = deviceNames;
    State().testDefault = defaultName;
    // Makes the next CurrentPrinterName() choose afresh from the new list.
    State().current.clear();
}

void UseSystemPrinters()
{
    State().testPrinters.reset();
    State().testDefault.clear();
    State().current.clear();
}

void SetPdfFolder(const QString& folder) { State().pdfFolder = folder; }

void SetPrintProgressDelay(int milliseconds) { State().progressDelay = milliseconds; }

void SetPrintJobObserver(PrintJobObserver observer) { State().observer = std::move(observer); }
