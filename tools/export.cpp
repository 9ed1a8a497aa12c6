// daybrook-export --user NAME --format md|html|txt --out DIR: one person's
// entries in files of an open format, after their password.
#include "crypto/memory_privacy.h"
#include "engine/engine_error.h"
#include "export/journal_export.h"
#include "journal_file/command_line.h"
#include "journal_file/journal_location.h"
#include "platform/terminal.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

// The password is wiped from memory however the tool ends.
struct Password {
    QString text;
    ~Password() { text.fill(u'\0'); }
};

// The first line of the file, without its line end.
QString FirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(
            u"Cannot read the password file '%1': %2"_s.arg(path, file.errorString()));
    // readLine() keeps the line end, which is then removed: secret followed by a carriage return
    // and line feed gives secret. Spaces stay, as part of the password, and an empty file gives an
    // empty one.
    QByteArray line = file.readLine();
    const QString text = QString::fromUtf8(line).remove(QRegularExpression(u"\r?\n$"_s));
    // Overwrites the raw bytes, which are a second copy of the password beside text.
    line.fill('\0');
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must come before the password is read further down.
    KeepMemoryPrivate();
    CommandLine commandLine(
        u"Writes one person's journal entries into DIR in an open format: a file for each\n"
        "year (2024.md, ...), its entries by date and time, oldest first, and an index\n"
        "of the years (index.md). Each entry has its date, time, title, person or group,\n"
        "category, ratings, protection and its text; Markdown keeps bold, italic,\n"
        "strike-out and lists, HTML also underline and colours. It asks for the\n"
        "person's password on the terminal. It never replaces a file: when DIR holds a\n"
        "file it would write, it writes nothing. DIR is made when missing; the files are\n"
        "readable by their owner only."_s,
        {},
        {{u"user"_s, u"Whose entries: the name they sign in with."_s, u"NAME"_s, true},
         {u"format"_s, u"md (Markdown), html or txt (plain text)."_s, u"FORMAT"_s, true},
         {u"out"_s, u"The folder to write into."_s, u"DIR"_s, true},
         {u"password-file"_s,
          u"Read the password from the first line of F instead of asking for it."_s, u"F"_s}});
    if (const auto status = commandLine.Read(argc, argv))
        return *status;
    // Checked before the password is asked for, so a mistyped format is refused at once.
    const auto format = ExportFormatNamed(commandLine.value(u"format"_s));
    if (!format)
        return commandLine.Refuse(
            u"Unknown format '%1': md, html or txt."_s.arg(commandLine.value(u"format"_s)));
    // Rich text needs fonts, and fonts a platform; the tool never shows a window.
    qputenv("QT_QPA_PLATFORM", "minimal");
    // Built only now because its constructor reads the platform name set just above; help and
    // refused arguments need no platform at all.
    QGuiApplication app(argc, argv);

    const QString user = commandLine.value(u"user"_s);
    const QString passwordFile = commandLine.value(u"password-file"_s);
    try {
        // Declared inside the try block so that its destructor wipes the text before the catch
        // prints a message.
        Password password;
        // A password file takes precedence; the terminal is asked only without one, and an empty
        // answer from AskHidden() leads to the error below.
        if (!passwordFile.isEmpty()) {
            password.text = FirstLine(passwordFile);
        } else if (auto typed = AskHidden(u"Password of %1: "_s.arg(user))) {
            password.text = *typed;
            // The assignment above shares one buffer between both strings. fill() gives typed a
            // buffer of its own before writing, so password.text keeps its letters.
            typed->fill(u'\0');
        } else {
            throw EngineError(
                u"There is no terminal to ask for the password on; give it with --password-file."_s);
        }
        const QString folder = commandLine.value(u"out"_s);
        const QString journal = JournalPath();
        // Stays 0 when the export never reports progress, and the closing message then says 0
        // entries.
        int exported = 0;
        QStringList files;
        {
            // The inner block ends the progress line's life before the closing message is printed.
            ProgressLine progress(u"Exported %1 of %2 entries"_s);
            files = ExportJournal({journal, user, *format, folder}, password.text,
                                  [&](int done, int total) {
                                      // Kept outside the callback because ExportJournal() returns
                                      // the files and not the number of entries.
                                      exported = done;
                                      progress.Show(done, total);
                                  });
        }
        // Relies on ExportJournal() putting the index last in a list that is not empty. The index
        // is counted as well, so two year files and the index make 3 files.
        QTextStream(stdout) << "Exported " << exported << (exported == 1 ? " entry" : " entries")
                            << " of " << user << " from " << journal << " into " << files.size()
                            << " files; the index is " << files.last() << '\n';
    } catch (const EngineError& error) {
        QTextStream(stderr) << "daybrook-export: " << error.message() << '\n';
        return 1;
    }
    return 0;
}
