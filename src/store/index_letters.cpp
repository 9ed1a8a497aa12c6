/*
 * Finds out where SQLite's trigram tokenizer keeps apart letters that Qt's case folding treats as
 * one. Of gathers the letters that have case, IndexFolded runs them through the tokenizer, and the
 * differences are kept for the life of the process. Spellings then gives, for a folded letter, one
 * letter for each form it can have in the index.
 */
#include "store/index_letters.h"

#include "store/jet_pattern.h"

#include <QChar>
#include <QString>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

fts5_api* Fts5Api(sqlite3* db)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    // FTS5 hands out its interface by writing it to a bound pointer when the statement is stepped.
    // The type name must be exactly this one, or api stays null.
    sqlite3_bind_pointer(stmt, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return api;
}

bool HasCase(char32_t c)
{
    // All three mappings are tried because some letters change under only one of them.
    return QChar::toCaseFolded(c) != c || QChar::toLower(c) != c || QChar::toUpper(c) != c;
}

// The letter each of `letters` becomes in the index, or nothing when the
// tokenizer cannot be asked.
std::vector<char32_t> IndexFolded(sqlite3* db, const std::vector<char32_t>& letters)
{
    fts5_api* api = Fts5Api(db);
    void* context = nullptr;
    fts5_tokenizer tokenizer{};
    if (!api || api->xFindTokenizer(api, "trigram", &context, &tokenizer) != SQLITE_OK)
        return {};
    // As the journal's index is made: tokenize='trigram', letter case ignored.
    const char* arguments[] = {"case_sensitive", "0"};
    Fts5Tokenizer* made = nullptr;
    if (tokenizer.xCreate(context, arguments, 2, &made) != SQLITE_OK)
        return {};
    // The tokenizer is released by its own xDelete on every return below.
    const std::unique_ptr<Fts5Tokenizer, void (*)(Fts5Tokenizer*)> owned(made, tokenizer.xDelete);

    // One text of every letter and two more: the n-th trigram begins with the
    // n-th letter as the index keeps it.
    QString text = TextOfCodePoints(std::u32string_view(letters.data(), letters.size()));
    // A text of n characters has n - 2 trigrams, so the two added make one for each letter: A and
    // B give "ABxx", whose trigrams in the index are "abx" and "bxx".
    text += QStringLiteral("xx");
    const QByteArray utf8 = text.toUtf8();
    std::vector<char32_t> firsts;
    const auto collect = [](void* into, int, const char* token, int length, int, int) {
        const QString t = QString::fromUtf8(token, length);
        char32_t first = t.isEmpty() ? 0 : t[0].unicode();
        // A letter above U+FFFF takes two QChars, which are joined again into one code point.
        if (t.size() > 1 && t[0].isHighSurrogate())
            first = QChar::surrogateToUcs4(t[0], t[1]);
        static_cast<std::vector<char32_t>*>(into)->push_back(first);
        return SQLITE_OK;
    };
    // Results are matched to letters by position alone, so a differing count makes all of them
    // useless.
    if (tokenizer.xTokenize(made, &firsts, FTS5_TOKENIZE_DOCUMENT, utf8.constData(),
                            int(utf8.size()), collect) != SQLITE_OK ||
        firsts.size() != letters.size())
        return {};
    return firsts;
}

} // namespace

const IndexLetters* IndexLetters::Of(sqlite3* db)
{
    // Runs once, with the connection of the first call; later calls get the same answer whatever
    // db they pass. A null result is kept too and not tried again.
    static const std::unique_ptr<IndexLetters> learnt = [db]() -> std::unique_ptr<IndexLetters> {
        std::vector<char32_t> letters;
        for (char32_t c = 1; c <= 0x10FFFF; ++c)
            if (!QChar::isSurrogate(c) && HasCase(c))
                letters.push_back(c);
        const std::vector<char32_t> indexed = IndexFolded(db, letters);
        if (indexed.empty())
            return nullptr;
        std::unique_ptr<IndexLetters> made(new IndexLetters);
        // Per letter as the program folds it: one spelling per letter of the index.
        std::map<char32_t, std::map<char32_t, char32_t>> kinds;
        for (size_t i = 0; i < letters.size(); ++i) {
            const char32_t folded = QChar::toCaseFolded(letters[i]);
            // emplace keeps the first letter for each form in the index. K comes before k and both
            // are indexed as k, so K stands for that form and k is dropped.
            kinds[folded].emplace(indexed[i], letters[i]);
            // The index form folds to another letter than the program's own: here the index joins
            // letters the program keeps apart. One such case clears the flag for good.
            if (QChar::toCaseFolded(indexed[i]) != folded)
                made->m_neverJoinsMore = false;
        }
        for (const auto& [folded, spellings] : kinds) {
            // With a single form in the index, any spelling finds the letter, so only the split
            // ones are stored.
            if (spellings.size() < 2)
                continue;
            std::u32string all;
            for (const auto& spelling : spellings)
                all += spelling.second;
            made->m_split.emplace(folded, all);
        }
        return made;
    }();
    return learnt.get();
}

std::u32string IndexLetters::Spellings(char32_t folded) const
{
    // The keys are letters folded by QChar::toCaseFolded, so the caller must fold the same way. A
    // letter that is not split, or has no case, comes back alone.
    const auto split = m_split.find(folded);
    return split != m_split.end() ? split->second : std::u32string(1, folded);
}
