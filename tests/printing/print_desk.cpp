/*
 * Fills the entry table and the lookup list for printing tests, records the jobs that are printed
 * and turns PDF files back into text. Entries have to be added before the list is opened, as
 * opening runs the query. A SeenJobs object has to exist before printing starts, since it learns
 * of jobs only through the observer it installs. Both readers of PDF text run pdftotext through
 * one helper, and PdfLines then trims what it gets.
 */
#include "print_desk.h"

#include "engine/data_control.h"
#include "engine/main_module.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "support/fixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

void ListEntries(frmJournal* w, qint64 user, const QString& description)
{
    // The left joins keep entries that have no person or category; an inner join would drop them
    // from the list.
    w->lookupTab->datLookup->Open(
        u"SELECT EntryID, EntryDate, EntryTime, EntryTitle, PersonName, CategoryName FROM "
        u"(Entry LEFT JOIN Person ON Entry.EntryPersonID=Person.PersonID) LEFT JOIN Category ON "
        u"Entry.EntryCatID=Category.CategoryID WHERE Entry.PrivacyID="_s +
        QString::number(user) + u" ORDER BY EntryDate ASC, EntryTime ASC"_s);
    gLookupRS = w->lookupTab->datLookup->Recordset();
    gLookupRS->MoveFirst();
    w->lookupTab->SearchDescStr = description;
}

void AddDays(const Fixture& f, qint64 user, int days)
{
    // The day counter starts at 1, so the first entry falls on 2001-01-02. The values are bound in
    // the order of the question marks, days before user.
    f.Exec(u"WITH RECURSIVE day(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM day WHERE n < ?) "
           u"INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, EntryDescription, "
           u"EntryPersonID, EntryCatID, PRating, ERating, IRating, EntryLock) SELECT ?, "
           u"date('2001-01-01', '+' || n || ' days'), '0800', 'Day ' || n, "
           u"'{\\rtf1\\ansi Text\\par }', 0, 0, 5, 5, 5, 0 FROM day"_s,
           {days, user});
}

SeenJobs::SeenJobs()
{
    SetPrintJobObserver([this](const PrintJob& job) {
        // The copy stays readable after the job and its own document are done with.
        jobs.append(
            {job.jobName, job.pdfPath, std::shared_ptr<QTextDocument>(job.document->clone())});
    });
}

// The observer holds a pointer to this object, so it must go before the object does.
SeenJobs::~SeenJobs() { SetPrintJobObserver({}); }

QString SeenJobs::Job::text() const { return document->toPlainText(); }

void SavePdfShot(const QString& path, const QString& name)
{
    const QString folder = qEnvironmentVariable("DAYBROOK_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString copy = folder + u'/' + name + u".pdf"_s;
    // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
    QFile::remove(copy);
    QFile::copy(path, copy);
}

QStringList PdfFiles(const QString& folder)
{
    return QDir(folder).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
}

namespace {

QString PdfToText(const QStringList& options, const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s,
                    QStringList{u"-layout"_s} + options + QStringList{path, u"-"_s});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0) {
        qWarning("pdftotext (Debian package poppler-utils) could not read %s: %s", qPrintable(path),
                 qPrintable(pdftotext.errorString()));
        return {};
    }
    // pdftotext puts a form feed between pages, which would otherwise stand before a page's first
    // line.
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(u'\f');
}

} // namespace

QString PdfText(const QString& path) { return PdfToText({}, path); }

QStringList PdfLines(const QString& path)
{
    QStringList lines = PdfToText({u"-fixed"_s, u"6"_s}, path).split(u'\n');
    static const QRegularExpression trailing(u"\\s+$"_s);
    static const QRegularExpression word(u"\\S"_s);
    qsizetype margin = -1;
    // The margin is the smallest indent of the lines that hold text: indents of 6 and 8 give 6,
    // leaving 0 and 2.
    for (QString& line : lines) {
        line.remove(trailing);
        if (const qsizetype at = line.indexOf(word); at >= 0)
            margin = margin < 0 ? at : std::min(margin, at);
    }
    // Without any text the margin is still -1, which becomes 0 here.
    for (QString& line : lines)
        line.remove(0, std::max<qsizetype>(margin, 0));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
