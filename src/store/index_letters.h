#pragma once
#include <string>
#include <unordered_map>

struct sqlite3;

// How the journal's trigram index (SQLite's own tokenizer) tells letters
// apart, next to how the program does. The index ignores letter case by an
// older Unicode than the program's, so a few letters the program takes as one
// (в and ᲀ, the Georgian capitals and small letters, Cherokee) it keeps
// apart; it never joins letters the program keeps apart. Learnt once from
// the tokenizer itself.
class IndexLetters {
public:
    // Nothing when the tokenizer cannot be asked (no FTS5).
    static const IndexLetters* Of(sqlite3* db);

    // For a letter as JetPattern folds it: one spelling of each letter the
    // index tells apart among those the program takes as this one.
    std::u32string Spellings(char32_t folded) const;
    // The index folds no letter beyond what the program does, so a run it
    // finds is a run the program finds.
    bool NeverJoinsMore() const { return m_neverJoinsMore; }

private:
    IndexLetters() = default;
    std::unordered_map<char32_t, std::u32string> m_split; // only letters with more than one
    bool m_neverJoinsMore = true;
};
