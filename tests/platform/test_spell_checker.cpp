// The spelling checker: which words it looks at, which dictionary it takes,
// and the words a person adds or ignores.
#include "platform/spell_checker.h"
#include "support/test_dictionary.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns the spans back into the words they cover, so that a wrong start or length shows up as a
// wrong word in the comparison.
QStringList Words(const QString& text, const QList<WordSpan>& spans)
{
    QStringList words;
    for (const WordSpan& span : spans)
        words.append(text.mid(span.start, span.length));
    return words;
}

} // namespace

class TestSpellChecker : public QObject {
    Q_OBJECT

private slots:
    void checkedWords_data();
    void checkedWords();
    void chooseDictionary_data();
    void chooseDictionary();
    void misspeltWordsAndSuggestions();
    void personalAndIgnoredWordsLastUntilSignOff();
    void noDictionaryMeansNoChecking();
};

void TestSpellChecker::checkedWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain") << u"We walked by the river."_s
                           << QStringList{u"We"_s, u"walked"_s, u"by"_s, u"the"_s, u"river"_s};
    // An apostrophe belongs to a word only between letters, so the quotes around 'quoted' fall
    // away. Both the straight and the curly form count.
    QTest::newRow("apostrophes inside")
        << u"don't 'quoted' it’s"_s << QStringList{u"don't"_s, u"quoted"_s, u"it’s"_s};
    QTest::newRow("accented letters")
        << u"Café naïve Kraków"_s << QStringList{u"Café"_s, u"naïve"_s, u"Kraków"_s};
    // A piece with a digit, an inner dot, an @, a slash or an underscore is skipped as a whole,
    // not cut into words: "3rd" does not yield "rd". The full stop after "ok" merely ends the
    // word.
    QTest::newRow("numbers, addresses, paths, code left alone")
        << u"3rd B52 12:30 www.daybrook.org ann@mail.net /home/ann snake_case ok."_s
        << QStringList{u"ok"_s};
    QTest::newRow("nothing") << u" -- 42 !"_s << QStringList{};
}

void TestSpellChecker::checkedWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(Words(text, CheckedWords(text)), words);
}

void TestSpellChecker::chooseDictionary_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("chosen");
    const QStringList all{u"de_DE"_s, u"en_GB"_s, u"en_US"_s};
    QTest::newRow("the locale's own") << all << u"en_GB"_s << u"en_GB"_s;
    // There is no de_AT, so another dictionary of the same language is taken before English.
    QTest::newRow("its language") << all << u"de_AT"_s << u"de_DE"_s;
    QTest::newRow("English (US) otherwise") << all << u"fr_FR"_s << u"en_US"_s;
    QTest::newRow("a C locale") << all << u"C"_s << u"en_US"_s;
    // With neither the language nor en_US installed the answer is empty; German is not taken for a
    // French locale.
    QTest::newRow("none fits") << QStringList{u"de_DE"_s} << u"fr_FR"_s << QString();
    QTest::newRow("a .dic without its .aff")
        << QStringList{u"en_US.dic"_s} << u"en_US"_s << QString();
}

void TestSpellChecker::chooseDictionary()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, locale);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    for (const QString& name : installed) {
        // A name with a dot is one file just as it stands; a name without one means a complete
        // dictionary, both its .aff and its .dic.
        const QStringList files = name.contains(u'.')
                                      ? QStringList{name}
                                      : QStringList{name + u".aff"_s, name + u".dic"_s};
        for (const QString& file : files) {
            QFile made(dir.filePath(file));
            // Opening for writing is enough to create the file. It stays empty, so the choice here
            // rests on file names alone.
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
    }
    // The chosen path has no suffix: for en_GB it is the folder followed by "/en_GB".
    QCOMPARE(ChooseDictionary(dir.path(), locale),
             chosen.isEmpty() ? QString() : dir.filePath(chosen));
}

void TestSpellChecker::misspeltWordsAndSuggestions()
{
    TestDictionary dictionary;
    // The checker is one object for the whole process, so what a test changes in it is still there
    // for the next one.
    SpellChecker& checker = SpellChecker::Shared();
    QVERIFY(checker.IsOn());
    const QString text = u"We walkd by teh rivers today"_s;
    QCOMPARE(Words(text, checker.Misspelt(text)), (QStringList{u"walkd"_s, u"teh"_s}));
    // "teh" covers positions 12 to 14. Position 13 lies inside it, and 15, just behind its last
    // letter, still counts as the word, as for a cursor at its end. Position 17 is in "rivers",
    // which is spelt right, so nothing is found.
    QCOMPARE(checker.MisspeltAt(text, 13), (WordSpan{12, 3}));
    QCOMPARE(checker.MisspeltAt(text, 15), (WordSpan{12, 3}));
    QCOMPARE(checker.MisspeltAt(text, 17), std::nullopt);
    QVERIFY(checker.Suggestions(u"teh"_s).contains(u"the"_s));
    QVERIFY(checker.Suggestions(u"walkd"_s).size() <= 5);
    QVERIFY(checker.Suggestions(u"walkd"_s).contains(u"walked"_s));
}

void TestSpellChecker::personalAndIgnoredWordsLastUntilSignOff()
{
    TestDictionary dictionary;
    SpellChecker& checker = SpellChecker::Shared();
    QSignalSpy changed(&checker, &SpellChecker::WordsChanged);
    QVERIFY(!checker.IsRight(u"Zorblax"_s));
    checker.SetPersonalWords({u"Zorblax"_s});
    QVERIFY(checker.IsRight(u"Zorblax"_s));
    checker.AddPersonalWord(u"Quimby"_s);
    checker.Ignore(u"Frobnic"_s);
    for (const char* word : {"Quimby", "Frobnic"})
        QVERIFY(checker.IsRight(QString::fromLatin1(word)));
    // One signal for each of the three changes: setting the list, adding a word and ignoring one.
    // Asking IsRight sends none.
    QCOMPARE(changed.count(), 3);

    // Another person signs in: none of it carries over, and their own words
    // are taken although Hunspell cannot take the first person's back.
    checker.SetPersonalWords({u"Wibble"_s});
    for (const char* word : {"Zorblax", "Quimby", "Frobnic"})
        QVERIFY2(!checker.IsRight(QString::fromLatin1(word)), word);
    QVERIFY(checker.IsRight(u"Wibble"_s));
    checker.ForgetPerson();
    QVERIFY(!checker.IsRight(u"Wibble"_s));
    // Forgetting the person takes away their words but leaves the dictionary working.
    QVERIFY(checker.IsRight(u"river"_s));
}

void TestSpellChecker::noDictionaryMeansNoChecking()
{
    QTemporaryDir empty;
    SpellChecker& checker = SpellChecker::Shared();
    checker.UseDictionaryFolder(empty.path());
    QVERIFY(!checker.IsOn());
    // Without a dictionary every word passes, even a plainly wrong one, so no text gets marked.
    QVERIFY(checker.IsRight(u"teh"_s));
    QVERIFY(checker.Misspelt(u"teh walkd"_s).isEmpty());
    QVERIFY(checker.Suggestions(u"teh"_s).isEmpty());
    // Puts the shared checker back on the system's folder, so that the empty one does not stay in
    // use after this test.
    checker.UseDictionaryFolder(SpellChecker::kSystemFolder);
}

QTEST_GUILESS_MAIN(TestSpellChecker)
#include "test_spell_checker.moc"
