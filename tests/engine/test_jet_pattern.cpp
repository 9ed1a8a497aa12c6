// Jet's LIKE patterns: the rules as Jet documents them, and what an index of
// the text can take from a pattern.
#include "engine/jet_pattern.h"
#include "engine/recordset.h"
#include "support/fixture.h"

#include <QtTest>

// Checks what JetPattern makes of a Jet LIKE pattern. One table gives a text, a pattern and
// whether they match; a second gives the plain runs an index could look up, and the one run that
// by itself decides the match. Each _data slot fills the columns that the slot of the same name
// fetches, once for each row. The last test sends patterns through Recordset to SQLite, so it also
// covers the way a LIKE in a statement reaches these rules.
class TestJetPattern : public QObject {
    Q_OBJECT

private slots:
    void rules_data()
    {
        // A char literal streamed into a QString column is read as UTF-8, so the Greek, Georgian
        // and accented rows depend on this source being compiled as UTF-8.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        // The empty list stands for nothing; it is no list of one ']'.
        QTest::newRow("[] is nothing") << "ab"
                                       << "a[]b" << true;
        QTest::newRow("[] takes no character") << "axb"
                                               << "a[]b" << false;
        // The empty list ends at the first ], so the second one is an ordinary character and the
        // pattern equals the two characters a].
        QTest::newRow("[]] is a plain ]") << "a]"
                                          << "a[]]" << true;
        QTest::newRow("] alone is plain") << "x]y"
                                          << "*]*" << true;
        QTest::newRow("! outside a list is plain") << "Hi!"
                                                   << "*i!" << true;
        QTest::newRow("% is plain") << "50% off"
                                    << "*0% o*" << true;
        QTest::newRow("% is no wildcard") << "500 off"
                                          << "*0% o*" << false;
        QTest::newRow("_ is plain") << "a_b"
                                    << "a_b" << true;
        QTest::newRow("_ is no wildcard") << "axb"
                                          << "a_b" << false;
        QTest::newRow("[[] is a plain [") << "a[b"
                                          << "a[[]b" << true;
        QTest::newRow("[?] is a plain ?") << "why?"
                                          << "why[?]" << true;
        QTest::newRow("[?] takes no other") << "whyx"
                                            << "why[?]" << false;
        QTest::newRow("[#] is a plain #") << "#1"
                                          << "[#]1" << true;
        QTest::newRow("- first in a list") << "-"
                                           << "[-a]" << true;
        QTest::newRow("- last in a list") << "-"
                                          << "[a-]" << true;
        // The dash right after ! is a character of the list, not a range, so the list refuses both
        // - and a.
        QTest::newRow("- after ! is first") << "-"
                                            << "[!-a]" << false;
        QTest::newRow("ranges side by side") << "y"
                                             << "[a-cx-z]" << true;
        // Ranges go by alphabetical order, not by code: à sorts between a and b and is inside,
        // while ê in the next row sorts after a plain e and is outside.
        QTest::newRow("range takes an accented letter") << "à"
                                                        << "[a-e]" << true;
        QTest::newRow("range stops before an accented end") << "ê"
                                                            << "[a-e]" << false;
        QTest::newRow("range ignores case") << "D"
                                            << "[a-e]" << true;
        QTest::newRow("negated range") << "D"
                                       << "[!a-e]" << false;
        QTest::newRow("[!] is any one") << "x"
                                        << "[!]" << true;
        QTest::newRow("# is 0 to 9") << "5"
                                     << "#" << true;
        QTest::newRow("# is no other digit") << "\u0665"
                                             << "#" << false;
        // The emoji takes two QChars, so this text has four QChars but three characters. The ?
        // must take the whole pair or the b would not line up.
        QTest::newRow("? is one character beyond 16 bits") << "a\U0001F600b"
                                                           << "a?b" << true;
        QTest::newRow("case of final sigma") << "ΟΔΟΣ"
                                             << "*οδος*" << true;
        QTest::newRow("case of a newer Cyrillic letter") << "\u1C80"
                                                         << "в" << true;
        QTest::newRow("case of Georgian capitals") << "\u1C90"
                                                   << "\u10D0" << true;
        QTest::newRow("Kelvin sign") << "\u212A"
                                     << "k" << true;
        QTest::newRow("reversed range reads as nothing") << "m"
                                                         << "[z-a]" << false;
        // The stars alone would match any text, yet one reversed range makes the whole pattern
        // match nothing.
        QTest::newRow("reversed range, even beside a star") << "abc"
                                                            << "*[z-a]*" << false;
        QTest::newRow("unclosed list reads as nothing") << "a[bc"
                                                        << "a[bc" << false;
        QTest::newRow("unclosed list after a star") << "x"
                                                    << "*[" << false;
        // The first ab? fits abc at the start but leaves text over. The star has to grow to six
        // characters before ab? takes the closing abd.
        QTest::newRow("star finds the last place") << "abcabcabd"
                                                   << "*ab?" << true;
    }
    void rules()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(JetPattern(pattern).Matches(text), matches);
    }

    void whatAnIndexCanUse_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("runs"); // joined by |
        QTest::addColumn<QString>("onlyRun");
        // Runs come out in lower case, so Word is looked up as word.
        QTest::newRow("a word") << "*Word*"
                                << "word"
                                << "word";
        QTest::newRow("two words") << "*ab*cd*"
                                   << "ab|cd"
                                   << "";
        // Each of ?, # and a list of two takes a character that is not known beforehand, so it
        // ends the run before it and the next plain character starts another.
        QTest::newRow("wildcards split runs") << "*ab?cd#e[xy]fg*"
                                              << "ab|cd|e|fg"
                                              << "";
        QTest::newRow("a list of one is a letter") << "*a[b]c*"
                                                   << "abc"
                                                   << "abc";
        QTest::newRow("[] joins its neighbours") << "*a[]bc*"
                                                 << "abc"
                                                 << "abc";
        // The run is still usable to narrow a search, but it does not decide the match: without a
        // closing star the text must also end in abc.
        QTest::newRow("no star at the end") << "*abc"
                                            << "abc"
                                            << "";
        QTest::newRow("stars only") << "**"
                                    << ""
                                    << "";
    }
    void whatAnIndexCanUse()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, runs);
        QFETCH(QString, onlyRun);
        const JetPattern jet(pattern);
        QStringList found;
        // Runs are held as whole code points, so they are turned back into QString before they are
        // joined and compared.
        for (const std::u32string& run : jet.PlainRuns())
            found << TextOfCodePoints(run);
        QCOMPARE(found.join(u'|'), runs);
        const auto only = jet.OnlyRunBetweenStars();
        // No run is compared as an empty text, which is why the rows without a deciding run expect
        // "".
        QCOMPARE(only ? TextOfCodePoints(*only) : QString(), onlyRun);
    }

    // In SQL a pattern that cannot be read finds nothing and is no fault.
    void unreadablePatternInSql()
    {
        Fixture f;
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES ('Anna', 2)"));
        for (const char* pattern : {"[z-a]*", "*[", "A*"}) {
            const auto rs = Recordset::Open(
                f.db(), QStringLiteral("SELECT * FROM Person WHERE PersonName LIKE ?"),
                {QString::fromLatin1(pattern)});
            // A* is the counter-check: it finds Anna, so the zero for the other two comes from the
            // patterns and not from a missing row.
            QCOMPARE(rs->RecordCount(), pattern[0] == 'A' ? 1 : 0);
        }
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestJetPattern)
#include "test_jet_pattern.moc"
