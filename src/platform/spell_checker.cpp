/*
 * Splits text at Qt's word boundaries, passes over words that look like parts of addresses, paths
 * or code, and asks Hunspell about the rest. The engine is loaded at the first question and each
 * answer is cached, so a change to the accepted words must clear or correct the cache before
 * WordsChanged goes out. Personal words are added to the engine itself, while ignored words are
 * kept only in a set beside it. That is why forgetting personal words costs a reload and
 * forgetting ignored ones does not.
 */
#include "platform/spell_checker.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <hunspell.hxx>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFallback = u"en_US"_s;

bool IsJoiner(QChar c) { return c == u'.' || c == u'@' || c == u'/' || c == u'\\' || c == u'_'; }

// Part of a number, a web or mail address, a file path or a name in code:
// a word with digits, or one joined to more by a dot, @, slash or underscore.
bool LeftAlone(QStringView text, qsizetype start, qsizetype end)
{
    const QStringView word = text.sliced(start, end - start);
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit() || c == u'_'; }))
        return true;
    // A joiner counts only with a letter or digit on its far side. In "and/or" both words are left
    // alone, while the full stop in "end. Next" is followed by a blank and joins nothing.
    const bool joinedBefore =
        start >= 2 && IsJoiner(text[start - 1]) && text[start - 2].isLetterOrNumber();
    const bool joinedAfter =
        end + 1 < text.size() && IsJoiner(text[end]) && text[end + 1].isLetterOrNumber();
    return joinedBefore || joinedAfter;
}

bool IsUtf8(const QByteArray& encoding)
{
    return encoding.compare("UTF-8", Qt::CaseInsensitive) == 0;
}

} // namespace

QList<WordSpan> CheckedWords(QStringView text)
{
    QList<WordSpan> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.data(), text.size());
    qsizetype start = 0;
    // The boundaries enclose blanks and punctuation as well as words, so only a stretch that
    // begins with a letter is taken. "It don't" gives the spans (0, 2) and (3, 5).
    for (qsizetype end = finder.toNextBoundary(); end != -1;
         start = end, end = finder.toNextBoundary()) {
        if (text[start].isLetter() && !LeftAlone(text, start, end))
            words.append({start, end - start});
    }
    return words;
}

// Tries the names in order and takes the first that has both files. For de_AT in a folder with
// complete pairs for de_CH and de_DE only, that is de_CH, the first by name. A locale called "C"
// finds no relatives and ends at the fallback.
QString ChooseDictionary(const QString& folder, const QString& localeName)
{
    const QDir dir(folder);
    QStringList choices{localeName};
    const QString language = localeName.section(u'_', 0, 0);
    if (!language.isEmpty())
        for (const QString& file :
             dir.entryList({language + u"_*.dic"_s}, QDir::Files | QDir::Readable, QDir::Name))
            choices.append(file.chopped(4));
    choices.append(kFallback);
    for (const QString& name : std::as_const(choices))
        if (!name.isEmpty() && dir.exists(name + u".aff"_s) && dir.exists(name + u".dic"_s))
            return dir.filePath(name);
    return {};
}

SpellChecker& SpellChecker::Shared()
{
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker() : m_folder(kSystemFolder) {}

SpellChecker::~SpellChecker() = default;

void SpellChecker::UseDictionaryFolder(const QString& folder)
{
    m_folder = folder;
    // Reset drops the engine only if there were personal words, but a new folder calls for a new
    // engine in any case.
    m_engine.reset();
    m_loaded = false;
    Reset();
    emit WordsChanged();
}

bool SpellChecker::IsOn() { return Engine() != nullptr; }

bool SpellChecker::IsRight(const QString& word)
{
    Hunspell* engine = Engine();
    if (!engine)
        return true;
    const auto known = m_results.constFind(word);
    if (known != m_results.cend())
        return *known;
    const std::string encoded = Encoded(word);
    // A word that the dictionary's encoding cannot express is wrong unless it is ignored. Encoded
    // depends on m_encoding, which Engine() has set by now.
    const bool right = m_ignored.contains(word) || (!encoded.empty() && engine->spell(encoded));
    m_results.insert(word, right);
    return right;
}

QList<WordSpan> SpellChecker::Misspelt(QStringView text)
{
    QList<WordSpan> misspelt;
    if (!IsOn())
        return misspelt;
    for (const WordSpan& word : CheckedWords(text))
        if (!IsRight(text.sliced(word.start, word.length).toString()))
            misspelt.append(word);
    return misspelt;
}

std::optional<WordSpan> SpellChecker::MisspeltAt(QStringView text, qsizetype position)
{
    // Both ends count, so a cursor just behind a word still finds it: a word at 3 of length 5
    // matches positions 3 to 8.
    for (const WordSpan& word : Misspelt(text))
        if (word.start <= position && position <= word.start + word.length)
            return word;
    return std::nullopt;
}

QStringList SpellChecker::Suggestions(const QString& word, int most)
{
    QStringList suggestions;
    Hunspell* engine = Engine();
    const std::string encoded = Encoded(word);
    if (!engine || encoded.empty())
        return suggestions;
    for (const std::string& suggestion : engine->suggest(encoded)) {
        if (suggestions.size() == most)
            break;
        const QByteArray bytes = QByteArray::fromStdString(suggestion);
        // Hunspell answers in the dictionary's encoding, not necessarily in UTF-8.
        suggestions.append(IsUtf8(m_encoding) ? QString::fromUtf8(bytes)
                                              : QStringDecoder(m_encoding.constData())(bytes));
    }
    return suggestions;
}

void SpellChecker::SetPersonalWords(const QStringList& words)
{
    // Comes first, as it may drop the engine. The new words then wait in m_personal until Engine()
    // loads the dictionary again; if the engine survived, they are added at once.
    Reset();
    m_personal = words;
    if (m_engine)
        for (const QString& word : words)
            AddToEngine(word);
    emit WordsChanged();
}

void SpellChecker::AddPersonalWord(const QString& word)
{
    m_personal.append(word);
    if (m_engine)
        AddToEngine(word);
    // The word may be cached as wrong, and so may its capitalised form, which Hunspell accepts
    // along with it.
    m_results.clear();
    emit WordsChanged();
}

void SpellChecker::Ignore(const QString& word)
{
    m_ignored.insert(word);
    // IsRight looks in the cache before the ignored words, so an earlier "wrong" has to be
    // overwritten. Only this exact spelling changes, and the other results still hold.
    m_results.insert(word, true);
    emit WordsChanged();
}

void SpellChecker::ForgetPerson()
{
    Reset();
    emit WordsChanged();
}

// Hunspell cannot take a word back (removing one forbids it), so another
// person's words mean reading the dictionary afresh.
void SpellChecker::Reset()
{
    // Has to be tested before the list is cleared. An engine that was given no personal words is
    // kept, which saves reading the dictionary again.
    if (!m_personal.isEmpty()) {
        m_engine.reset();
        m_loaded = false;
    }
    m_personal.clear();
    m_ignored.clear();
    m_results.clear();
}

Hunspell* SpellChecker::Engine()
{
    if (m_loaded)
        return m_engine.get();
    // Set before the search, so that a missing or unusable dictionary is not looked for again at
    // every word.
    m_loaded = true;
    const QString path = ChooseDictionary(m_folder, QLocale::system().name());
    if (path.isEmpty())
        return nullptr;
    auto engine = std::make_unique<Hunspell>(QFile::encodeName(path + u".aff"_s).constData(),
                                             QFile::encodeName(path + u".dic"_s).constData());
    m_encoding = QByteArray::fromStdString(engine->get_dict_encoding());
    // If Qt cannot convert to the dictionary's encoding, no word could be handed over, so checking
    // stays off.
    if (!IsUtf8(m_encoding) && !QStringEncoder(m_encoding.constData()).isValid())
        return nullptr;
    m_engine = std::move(engine);
    for (const QString& word : std::as_const(m_personal))
        AddToEngine(word);
    return m_engine.get();
}

// The word in the dictionary's own letters; empty when it has no such letters.
std::string SpellChecker::Encoded(const QString& word) const
{
    if (IsUtf8(m_encoding))
        return word.toStdString();
    QStringEncoder encode(m_encoding.constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encode(word);
    // A Cyrillic word for a Latin-1 dictionary comes back empty, rather than with substitute
    // characters that Hunspell would take for another word.
    return encode.hasError() ? std::string() : bytes.toStdString();
}

void SpellChecker::AddToEngine(const QString& word)
{
    const std::string encoded = Encoded(word);
    // Needs a loaded engine, which each caller makes sure of. Words the dictionary already accepts
    // are not added.
    if (!encoded.empty() && !m_engine->spell(encoded))
        m_engine->add(encoded);
}
