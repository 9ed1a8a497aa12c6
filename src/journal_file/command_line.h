#pragma once
#include <QCommandLineParser>
#include <QStringList>
#include <optional>

// An option of a tool's own, with a value: --name VALUE.
struct ToolOption {
    QString name;
    QString meaning;
    QString valueName;
    bool required = false;
};

// The command line the program and its tools share: --help, --version and
// --journal PATH, besides a tool's own arguments and options. It is read
// before any application object exists, so help and version need no display.
class CommandLine {
public:
    // What the program or tool does, and the arguments and options it takes,
    // each with what it means.
    CommandLine(const QString& description, const QList<std::pair<QString, QString>>& arguments,
                const QList<ToolOption>& options = {});

    // Reads argv and hands --journal to the journal's location. Returns the
    // exit status when the run ends here: 0 after help or version, 2 after
    // a fault in the command line (said on standard error); else nothing.
    std::optional<int> Read(int argc, char* argv[]);
    // The arguments, in the order the constructor named them.
    QStringList arguments() const { return m_parser.positionalArguments(); }
    // The value of one of the tool's options; empty when not given.
    QString value(const QString& option) const { return m_parser.value(option); }
    // Says on standard error what is wrong with the command line and where
    // help is; returns the exit status for it (2).
    int Refuse(const QString& fault) const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_journal;
    QStringList m_argumentNames;
    QStringList m_required;
    QString m_name; // the program's file name, once read
};
