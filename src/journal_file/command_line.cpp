/*
 * Builds a Qt command-line parser from a tool's description, then reads argv with it in a fixed
 * order: faults of parsing, the checks on arguments and required options, help, version. The
 * constructor notes the names that Read() later counts and checks. Only a run that goes on passes
 * its --journal value to SetJournalOption(), and the values can be asked for once Read() has
 * parsed the words.
 */
#include "journal_file/command_line.h"

#include "journal_file/journal_location.h"
#include "platform/version.h"

#include <QFileInfo>
#include <QTextStream>

CommandLine::CommandLine(const QString& description,
                         const QList<std::pair<QString, QString>>& arguments,
                         const QList<ToolOption>& options)
    // Not Qt's help option, which also offers --help-all for Qt's own
    // options: read before the application object, they are not taken.
    : m_help({QStringLiteral("h"), QStringLiteral("help")},
             QStringLiteral("Displays help on commandline options.")),
      m_journal(QStringLiteral("journal"), QStringLiteral("Use the journal file at PATH."),
                QStringLiteral("PATH"))
{
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
    m_parser.addVersionOption();
    m_parser.addOption(m_journal);
    for (const ToolOption& option : options) {
        m_parser.addOption(QCommandLineOption(option.name, option.meaning, option.valueName));
        if (option.required)
            m_required << option.name;
    }
    for (const auto& [name, meaning] : arguments) {
        m_parser.addPositionalArgument(name, meaning);
        m_argumentNames << name;
    }
}

std::optional<int> CommandLine::Read(int argc, char* argv[])
{
    QStringList words;
    for (int index = 0; index < argc; ++index)
        words << QString::fromLocal8Bit(argv[index]);
    m_name = QFileInfo(words.value(0)).fileName();

    QString fault;
    // parse() only reports a fault; process() would print it and end the program itself, past the
    // exit statuses returned here.
    if (!m_parser.parse(words))
        fault = m_parser.errorText();
    const bool help = fault.isEmpty() && m_parser.isSet(m_help);
    const bool version = fault.isEmpty() && m_parser.isSet(QStringLiteral("version"));
    // Help and version answer whatever else was given.
    const QStringList given = m_parser.positionalArguments();
    if (fault.isEmpty() && !help && !version) {
        // The number of arguments must match exactly. With two named and one given, given.size()
        // is 1 and the fault names m_argumentNames[1], the second; with three given it quotes
        // given[2], the first one too many.
        if (given.size() > m_argumentNames.size())
            fault = QStringLiteral("Unexpected argument '%1'.").arg(given[m_argumentNames.size()]);
        else if (given.size() < m_argumentNames.size())
            fault = QStringLiteral("Missing %1.").arg(m_argumentNames[given.size()]);
        // Just the first fault is kept, so a missing argument is told before a missing option.
        for (const QString& option : m_required)
            if (fault.isEmpty() && !m_parser.isSet(option))
                fault = QStringLiteral("Missing --%1.").arg(option);
    }

    if (!fault.isEmpty())
        return Refuse(fault);
    if (help) {
        // Without an application object the parser does not know the name.
        QTextStream(stdout) << m_parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                           m_name);
        return 0;
    }
    if (version) {
        QTextStream(stdout) << m_name << ' ' << ProgramVersion() << '\n';
        return 0;
    }
    // Without --journal the value is empty, and it is handed on all the same.
    SetJournalOption(m_parser.value(m_journal));
    return std::nullopt;
}

int CommandLine::Refuse(const QString& fault) const
{
    QTextStream(stderr) << m_name << ": " << fault << "\nTry '" << m_name
                        << " --help' for more information.\n";
    return 2;
}
