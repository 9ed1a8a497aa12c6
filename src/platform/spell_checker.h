#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Hunspell;

// A word's place in a text.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const WordSpan&) const = default;
};

// The words of a text that spelling looks at: runs of letters, with
// apostrophes inside ("don't"). Numbers, web and mail addresses, file paths
// and names with underscores are left alone.
QList<WordSpan> CheckedWords(QStringView text);

// The dictionary for a locale name such as en_GB among the .aff/.dic pairs of
// a folder: the locale's own, else another of its language, else English
// (US). Its path without the extension, or empty when there is none.
QString ChooseDictionary(const QString& folder, const QString& localeName);

// Spelling by Hunspell with a dictionary the system has installed, for the
// system's language. Without a dictionary checking is off: every word is
// right. Each word's result is kept, as a text is checked again at every key
// press. Besides the dictionary, the signed-in person's own words and the
// words they chose to ignore count as right until they sign off.
class SpellChecker : public QObject {
    Q_OBJECT
public:
    // The program's one checker. Its dictionary is read at its first use.
    static SpellChecker& Shared();
    // Where dictionaries are looked for: where Debian's hunspell-* packages
    // put them, unless a test gives its own folder.
    static inline const QString kSystemFolder = QStringLiteral("/usr/share/hunspell");
    void UseDictionaryFolder(const QString& folder);

    bool IsOn();
    bool IsRight(const QString& word);
    QList<WordSpan> Misspelt(QStringView text);
    // The misspelt word that holds position (or ends there).
    std::optional<WordSpan> MisspeltAt(QStringView text, qsizetype position);
    QStringList Suggestions(const QString& word, int most = 5);

    // The signed-in person's own words, in place of anyone's before.
    void SetPersonalWords(const QStringList& words);
    void AddPersonalWord(const QString& word);
    void Ignore(const QString& word);
    // Sign-off: the person's words, ignored words and results are dropped.
    void ForgetPerson();

signals:
    // A word became right or wrong; shown marks are to be made again.
    void WordsChanged();

private:
    SpellChecker();
    ~SpellChecker() override;
    Hunspell* Engine();
    std::string Encoded(const QString& word) const;
    void AddToEngine(const QString& word);
    void Reset();

    QString m_folder;
    bool m_loaded = false; // the dictionary was looked for
    std::unique_ptr<Hunspell> m_engine;
    QByteArray m_encoding; // the dictionary's, as its .aff file names it
    QHash<QString, bool> m_results;
    QStringList m_personal;
    QSet<QString> m_ignored;
};
