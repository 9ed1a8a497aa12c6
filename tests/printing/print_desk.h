#pragma once
#include "controls/printers.h"

#include <QStringList>
#include <memory>

class Fixture;
class QTextDocument;
class frmJournal;

// That many entries of the user in one statement, one a day from 1/2/2001,
// titled "Day 1", "Day 2", ...
void AddDays(const Fixture& f, qint64 user, int days);

// The Lookup list as a search leaves it: all the user's entries in the
// list's own statement, oldest first, on its first row, with description as
// what the list holds.
void ListEntries(frmJournal* w, qint64 user, const QString& description);

// The jobs printed while it exists, each with a copy of its document.
class SeenJobs {
public:
    SeenJobs();
    ~SeenJobs();
    struct Job {
        QString jobName;
        QString pdfPath;
        std::shared_ptr<QTextDocument> document;
        QString text() const; // the document's plain text, paragraphs ended by \n
    };
    QList<Job> jobs;
};

// Keeps a copy of a printed PDF for a person to look at (DAYBROOK_SHOTS
// folder, as SaveShot does for windows).
void SavePdfShot(const QString& path, const QString& name);

// The PDF files of a folder, by name.
QStringList PdfFiles(const QString& folder);
// A PDF's text as pdftotext lays it out (poppler-utils), on the grid of
// Courier New 10 pt, so blanks between fixed-pitch words read back exactly.
// The page margin is taken off the front of the lines, blanks off their
// ends; the pages follow each other.
QStringList PdfLines(const QString& path);
// The same as pdftotext lays out proportional text: words as printed,
// blanks between them only roughly.
QString PdfText(const QString& path);
