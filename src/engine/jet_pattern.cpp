/*
 * Turns a LIKE pattern into a list of tokens once, then walks texts against it. The constructor
 * folds the pattern's letters and Matches folds the text's, so comparing code points ignores case.
 * Lists are kept apart in m_lists and found by the index in their token. PlainRuns and
 * OnlyRunBetweenStars read the same tokens to tell an index what to look for, and JetLikeFunction
 * lets SQLite hold the finished pattern between rows.
 */
#include "engine/jet_pattern.h"

#include "engine/jet_text.h"

#include <QChar>
#include <sqlite3.h>
#include <unordered_map>

namespace {

enum class Kind : quint8 { Star, Any, Digit, Char, List };

std::u32string CodePoints(QStringView text)
{
    std::u32string out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair of surrogates becomes one code point, so a letter outside the basic plane counts
        // as one character for ? and for lists. A surrogate without its partner is kept as it is.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        } else {
            out += char32_t(c.unicode());
        }
    }
    return out;
}

QString OneLetter(char32_t c) { return TextOfCodePoints(std::u32string_view(&c, 1)); }

} // namespace

QString TextOfCodePoints(std::u32string_view letters)
{
    QString text;
    text.reserve(qsizetype(letters.size()));
    for (const char32_t c : letters) {
        if (QChar::requiresSurrogates(c)) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
    }
    return text;
}

struct JetPattern::Token {
    Kind kind;
    char32_t ch = 0; // Char: the folded letter
    int list = -1;   // List: index into m_lists
};

// One bracketed list; a letter is in it when it equals one of letters or lies within one of
// ranges.
struct JetPattern::CharList {
    bool negate = false;
    std::u32string letters; // folded
    std::vector<std::pair<QString, QString>> ranges;
    // Ranges compare in alphabetical order, which is slow; texts repeat their letters.
    mutable std::unordered_map<char32_t, bool> known;
};

char32_t JetPattern::Folded(char32_t c) { return QChar::toCaseFolded(c); }

JetPattern::JetPattern(QStringView pattern)
{
    const std::u32string p = CodePoints(pattern);
    const size_t n = p.size();
    const auto add = [this](Kind kind, char32_t ch = 0, int list = -1) {
        // Neighbouring stars become one token, so "**" is a single star, which is what
        // MatchesAnything tests for. "*[]*" collapses too, because [] adds no token between them.
        if (kind == Kind::Star && !m_tokens.empty() && m_tokens.back().kind == Kind::Star)
            return;
        m_tokens.push_back({kind, ch, list});
    };
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            add(Kind::Star);
        } else if (c == U'?') {
            add(Kind::Any);
        } else if (c == U'#') {
            add(Kind::Digit);
        } else if (c != U'[') {
            add(Kind::Char, Folded(c));
        } else {
            // A list runs to the first ']': it cannot hold one itself.
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                // The tokens read so far stay in m_tokens; m_valid is what makes Matches refuse
                // every text.
                m_valid = false;
                return;
            }
            auto list = std::make_unique<CharList>();
            size_t k = i + 1;
            if (k < close && p[k] == U'!') {
                list->negate = true;
                ++k;
            }
            const size_t first = k;
            while (k < close) {
                const char32_t low = p[k];
                // A hyphen at either end is a letter, not a range sign. In [-a-c] the first hyphen
                // goes to letters and a-c becomes a range; in [a-] the a has no third character
                // before the bracket, so both are letters.
                const bool hyphenAtEnd = low == U'-' && (k == first || k + 1 == close);
                if (!hyphenAtEnd && k + 2 < close && p[k + 1] == U'-') {
                    const QString from = OneLetter(low), to = OneLetter(p[k + 2]);
                    // The ends are compared in the same alphabetical order that Accepts uses
                    // later. A backward range such as [z-a] spoils the whole pattern, not just its
                    // list.
                    if (JetCompareText(from, to) > 0) {
                        m_valid = false;
                        return;
                    }
                    list->ranges.emplace_back(from, to);
                    k += 3;
                } else {
                    list->letters += Folded(low);
                    ++k;
                }
            }
            i = close;
            if (list->ranges.empty() && list->letters.empty()) {
                if (list->negate) // [!]: any character but none
                    add(Kind::Any);
                continue; // [] stands for nothing
            }
            // A list of one letter is stored as a plain character: [*] becomes the letter *. It is
            // then compared directly and can be part of the runs an index uses.
            if (!list->negate && list->ranges.empty() && list->letters.size() == 1) {
                add(Kind::Char, list->letters[0]);
                continue;
            }
            m_lists.push_back(std::move(list));
            add(Kind::List, 0, int(m_lists.size() - 1));
        }
    }
}

// Defined here because Token and CharList are complete types only in this file, and the members'
// destructors need them.
JetPattern::~JetPattern() = default;

// Expects c already folded. A star is never accepted here, as Matches deals with it before asking.
bool JetPattern::Accepts(const Token& token, char32_t c) const
{
    switch (token.kind) {
    case Kind::Any:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::Char:
        return c == token.ch;
    case Kind::List: {
        const CharList& list = *m_lists[size_t(token.list)];
        // Answers are remembered per folded letter, negation included. This writes to the list
        // even from a const Matches, so one pattern must not be matched on two threads at once.
        const auto seen = list.known.find(c);
        if (seen != list.known.end())
            return seen->second;
        bool in = list.letters.find(c) != std::u32string::npos;
        const QString letter = OneLetter(c);
        for (size_t r = 0; !in && r < list.ranges.size(); ++r)
            in = JetCompareText(list.ranges[r].first, letter) <= 0 &&
                 JetCompareText(letter, list.ranges[r].second) <= 0;
        // Negation flips the answer: for [!a-c] the letter b gives in = true and is refused, while
        // x gives false and is accepted.
        return list.known[c] = in != list.negate;
    }
    case Kind::Star:
        break;
    }
    return false;
}

bool JetPattern::Matches(QStringView text) const
{
    if (!m_valid)
        return false;
    if (MatchesAnything())
        return true;
    // The buffer keeps its capacity from text to text, which saves an allocation per match; each
    // thread has its own.
    thread_local std::u32string t;
    t.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            t += Folded(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            t += Folded(c.unicode());
        }
    }
    // Every token but the star takes one character, so the last star is the only point to
    // come back to.
    const size_t count = m_tokens.size();
    // starP equal to count means no star has been met. For "*ab" and "aab", the star is noted at
    // text position 0, a matches and b fails on the second a. The star then takes one letter,
    // matching resumes at position 1, and both tokens fit.
    size_t ti = 0, pi = 0, starP = count, starT = 0;
    while (ti < t.size()) {
        if (pi < count && m_tokens[pi].kind == Kind::Star) {
            starP = pi++;
            starT = ti;
            continue;
        }
        if (pi < count && Accepts(m_tokens[pi], t[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (starP == count)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
    // The text is used up, so what is left of the pattern may only be stars, which also stand for
    // nothing.
    while (pi < count && m_tokens[pi].kind == Kind::Star)
        ++pi;
    return pi == count;
}

bool JetPattern::MatchesAnything() const
{
    return m_valid && m_tokens.size() == 1 && m_tokens[0].kind == Kind::Star;
}

// Any token but a plain character ends the current run: "ab*c?d" gives ab, c and d. Only non-empty
// runs are returned, so a pattern without plain characters gives an empty vector.
std::vector<std::u32string> JetPattern::PlainRuns() const
{
    std::vector<std::u32string> runs(1);
    for (const Token& token : m_tokens) {
        if (token.kind == Kind::Char)
            runs.back() += token.ch;
        else if (!runs.back().empty())
            runs.emplace_back();
    }
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

std::optional<std::u32string> JetPattern::OnlyRunBetweenStars() const
{
    const size_t count = m_tokens.size();
    // Three tokens are the least that hold a letter between two stars. "*ab*" gives ab; "*a?b*"
    // gives nothing, because the ? makes holding a run insufficient.
    if (!m_valid || count < 3 || m_tokens.front().kind != Kind::Star ||
        m_tokens.back().kind != Kind::Star)
        return std::nullopt;
    std::u32string run;
    for (size_t i = 1; i + 1 < count; ++i) {
        if (m_tokens[i].kind != Kind::Char)
            return std::nullopt;
        run += m_tokens[i].ch;
    }
    return run;
}

void JetLikeFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // As in SQL, a NULL on either side makes the result NULL, not false.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
    };
    // SQLite keeps the read pattern while the statement's pattern stays the same.
    auto* kept = static_cast<JetPattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<JetPattern> fresh;
    if (!kept) {
        fresh = std::make_unique<JetPattern>(text(argv[0]));
        kept = fresh.get();
    }
    sqlite3_result_int(context, kept->Matches(text(argv[1])) ? 1 : 0);
    // It may be dropped at once, so only after its last use.
    if (fresh)
        sqlite3_set_auxdata(context, 0, fresh.release(),
                            [](void* p) { delete static_cast<JetPattern*>(p); });
}
