#include "journal/forms.h"
#include "platform/handler_guard.h"
#include "platform/help.h"
#include "platform/program_end.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Daybrook"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Hidden windows stay loaded between sign-ins; only EndProgram ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallHelpKey();
    RunGuarded([] { ShowLoginWindow(); });
    if (ProgramEnded())
        return 1;
    return QApplication::exec();
}
