// Counting and cutting text by the characters a person sees.
#include "platform/characters.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestCharacters : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a text, its number of visible characters and what cutting it to two
    // characters leaves.
    void countAndCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QString>("firstTwo");
        QTest::newRow("empty") << QString() << qsizetype(0) << QString();
        QTest::newRow("plain") << u"abc"_s << qsizetype(3) << u"ab"_s;
        QTest::newRow("accented") << u"Kraków"_s << qsizetype(6) << u"Kr"_s;
        // U+1F600 takes two UTF-16 units, so this text has 4 units but 3 characters, and its first
        // two characters are 3 units long.
        QTest::newRow("emoji second") << u"a\U0001F600b"_s << qsizetype(3) << u"a\U0001F600"_s;
        QTest::newRow("emoji first")
            << u"\U0001F600\U0001F600\U0001F600"_s << qsizetype(3) << u"\U0001F600\U0001F600"_s;
        // A surrogate without its partner counts as one character and is kept as it stands.
        QTest::newRow("lone high surrogate") << u"a\xD83D"_s << qsizetype(2) << u"a\xD83D"_s;
        QTest::newRow("lone low surrogate") << u"\xDE00z"_s << qsizetype(2) << u"\xDE00z"_s;
    }
    void countAndCut()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QFETCH(QString, firstTwo);
        QCOMPARE(CharacterCount(text), count);
        QCOMPARE(FirstCharacters(text, 2), firstTwo);
        // Asking for more than there is returns the whole text; the empty row asks for 1 here.
        QCOMPARE(FirstCharacters(text, count + 1), text);
        QCOMPARE(FirstCharacters(text, 0), QString());
    }
};

QTEST_MAIN(TestCharacters)
#include "test_characters.moc"
