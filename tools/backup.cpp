// daybrook-backup DEST: a checked copy of the journal, taken while the
// program may be running and saving.
#include "journal_file/backup.h"
#include "crypto/memory_privacy.h"
#include "engine/engine_error.h"
#include "journal_file/command_line.h"
#include "journal_file/journal_location.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Comes first, before anything of the journal is read.
    KeepMemoryPrivate();
    CommandLine commandLine(
        QStringLiteral("Copies the Daybrook journal to DEST, also while Daybrook is running and\n"
                       "saving, checks the copy and says where it wrote it. It never replaces a\n"
                       "file."),
        {{QStringLiteral("DEST"),
          QStringLiteral("A new file, or a folder for a copy named after today's date.")}});
    // A value here means the run is over and is the exit status; without one, the arguments are
    // ready for use.
    if (const auto status = commandLine.Read(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    try {
        const QString journal = JournalPath();
        // constFirst() needs DEST to be present, so this relies on Read() having gone through. A
        // failed backup throws, so the line saying the check was ok is reached only when
        // BackUpJournal() returns.
        const QString copy = BackUpJournal(journal, commandLine.arguments().constFirst());
        QTextStream(stdout) << "Backed up " << journal << " to " << copy
                            << " (integrity check: ok)\n";
    } catch (const EngineError& error) {
        // The error goes to stderr with status 1, so a script can tell it from the success line on
        // stdout.
        QTextStream(stderr) << "daybrook-backup: " << error.message() << '\n';
        return 1;
    }
    return 0;
}
