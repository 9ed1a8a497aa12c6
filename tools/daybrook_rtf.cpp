// daybrook-rtf --text FILE | --rtf FILE
// Reads an RTF file ("-" for standard input) and prints its plain text, one
// line per paragraph, or writes it back as the program's own RTF. Text that
// names no font is taken as Arial 10 pt.
#include "formats/rich_text.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextDocument>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3 || (args[1] != u"--text" && args[1] != u"--rtf")) {
        err << "usage: daybrook-rtf --text FILE | --rtf FILE   (FILE - reads standard input)\n";
        return 2;
    }
    QFile in(args[2]);
    const bool opened =
        args[2] == u"-" ? in.open(stdin, QIODevice::ReadOnly) : in.open(QIODevice::ReadOnly);
    if (!opened) {
        err << "daybrook-rtf: cannot read " << args[2] << ": " << in.errorString() << '\n';
        return 1;
    }
    QTextDocument document;
    QFont base(u"Arial"_s);
    base.setPointSizeF(10);
    document.setDefaultFont(base);
    ReadRtf(in.readAll(), &document);

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    if (args[1] == u"--rtf")
        out.write(WriteRtf(document));
    else
        out.write(WithLineBreaks(document.toRawText(), u"\n").toUtf8() + '\n');
    return 0;
}
