#pragma once
#include <QCommandLineParser>
#include <QStringList>
#include <optional>

// The command line the program and its tools share: --help, --version and
// --journal PATH, besides a tool's own arguments. It is read before any
// application object exists, so help and version need no display.
class CommandLine {
public:
    // What the program or tool does, and the arguments it takes, each with
    // what it means.
    CommandLine(const QString& description, const QList<std::pair<QString, QString>>& arguments);

    // Reads argv and hands --journal to the journal's location. Returns the
    // exit status when the run ends here: 0 after help or version, 2 after
    // a fault in the command line (said on standard error); else nothing.
    std::optional<int> Read(int argc, char* argv[]);
    // The arguments, in the order the constructor named them.
    QStringList arguments() const { return m_parser.positionalArguments(); }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_journal;
    QStringList m_argumentNames;
};
