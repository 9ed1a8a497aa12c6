/*
 * Runs the RTF command-line tool as a separate process and checks its exit code, standard output
 * and standard error. Run does the launching for all the tests, which then look only at the Result
 * it returns.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestRtfTool : public QObject {
    Q_OBJECT
private slots:
    void printsText();
    void rewritesAsOurRtf();
    void readsStandardInput();
    void refuses_data();
    void refuses();
};

namespace {

const QString kSamples = QStringLiteral(DAYBROOK_TEST_DATA_DIR "/rtf/");

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Result Run(const QStringList& args, const QByteArray& input = {})
{
    QProcess tool;
    tool.start(QStringLiteral(DAYBROOK_RTF_TOOL), args);
    tool.write(input);
    // Closing the channel gives the tool an end of file, without which reading "-" would wait for
    // more input.
    tool.closeWriteChannel();
    tool.waitForFinished();
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

} // namespace

void TestRtfTool::printsText()
{
    const Result result = Run({u"--text"_s, kSamples + u"richedit2.rtf"_s});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromUtf8(result.out),
             u"Blue bold auto\ngreen italic\nПривет €uro 😀\n日本ア\nright\n"_s);
}

void TestRtfTool::rewritesAsOurRtf()
{
    const QString sample = kSamples + u"richedit1.rtf"_s;
    const Result rewritten = Run({u"--rtf"_s, sample});
    QCOMPARE(rewritten.exitCode, 0);
    // The prefix stops before the font table closes, because the sample also uses Times New Roman
    // and more fonts follow Arial.
    QVERIFY(rewritten.out.startsWith(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}"));
    QVERIFY(rewritten.out.endsWith("\r\n\\par }"));

    QTemporaryDir dir;
    const QString copy = dir.filePath(u"copy.rtf"_s);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rewritten.out);
    file.close();
    // Rewriting must keep the text, and rewriting the tool's own output must give the same bytes
    // again.
    QCOMPARE(Run({u"--text"_s, copy}).out, Run({u"--text"_s, sample}).out);
    QCOMPARE(Run({u"--rtf"_s, copy}).out, rewritten.out);
}

void TestRtfTool::readsStandardInput()
{
    const Result result = Run({u"--text"_s, u"-"_s}, "{\\rtf1 one\\par two}");
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, "one\ntwo\n");
}

// Wrong usage exits with 2 and an unreadable file with 1.
void TestRtfTool::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no arguments") << QStringList() << 2 << QByteArray("usage:");
    QTest::newRow("unknown option")
        << QStringList{u"--html"_s, u"x"_s} << 2 << QByteArray("usage:");
    QTest::newRow("missing file") << QStringList{u"--text"_s, u"/nonexistent/entry.rtf"_s} << 1
                                  << QByteArray("cannot read /nonexistent/entry.rtf");
}

void TestRtfTool::refuses()
{
    QFETCH(QStringList, args);
    const Result result = Run(args);
    QTEST(result.exitCode, "exitCode");
    QFETCH(QByteArray, message);
    // The tool's error output is shown when the message is not found in it.
    QVERIFY2(result.err.contains(message), result.err.constData());
    QVERIFY(result.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestRtfTool)
#include "test_rtf_tool.moc"
