// Writes an empty journal (four tables, seed rows) at the given path, using
// the database password of this user's Daybrook settings.
#include "engine/engine_error.h"
#include "journal_file/schema.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: daybrook-make-journal PATH\n";
        return 2;
    }
    try {
        CreateEmptyJournal(args[1], DatabasePassword());
    } catch (const EngineError& error) {
        err << error.message() << '\n';
        return 1;
    }
    return 0;
}
