#pragma once
#include "export/export_document.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Takes a person's entries out of the journal into files of an open format.

// The format named on the command line: "md", "html" or "txt".
std::optional<ExportFormat> ExportFormatNamed(const QString& name);

struct ExportRequest {
    QString journal; // the journal file
    QString user;    // the account's name, letter case aside
    ExportFormat format = ExportFormat::Markdown;
    QString folder; // made when missing
};

// Told after each entry: entries written so far, and in all.
using ExportProgress = std::function<void(int done, int total)>;

// Writes the account's entries into the folder, one file per year
// (2024.md; "undated" for entries without a date), each by date and time,
// oldest first, and an index (index.md) of the years with their counts. The
// password is checked by opening the account's key, as sign-in does, before
// anything is written. No file is ever replaced: when the folder holds a
// file the export would write, nothing is written. The files, and a folder
// made here, are readable by their owner only. Returns the files written,
// the index last. Throws EngineError: no such account, a wrong password, a
// file in the way, a fault of the journal or the disk (what was written is
// then removed).
QStringList ExportJournal(const ExportRequest& request, const QString& password,
                          const ExportProgress& progress = {});
