#pragma once
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

// A pattern of Jet's LIKE, read once and matched against many texts.
//   ?  any one character          *  any run of characters, also none
//   #  one digit 0 to 9           [list] one character of the list, [!list] one that is not
// A list holds characters and ranges such as a-z, in the alphabetical order of the journal's
// text (so [a-e] takes à but not ê); [, ?, # and * stand for themselves inside a list, and so
// does - at either end of it. [] stands for nothing. ! and ] outside a list, and % and _
// anywhere, are plain characters. Letter case is ignored in every alphabet. A pattern that
// cannot be read (a [ never closed, a range from a later to an earlier letter) matches nothing.
class JetPattern {
public:
    explicit JetPattern(QStringView pattern);
    ~JetPattern();
    JetPattern(const JetPattern&) = delete;
    JetPattern& operator=(const JetPattern&) = delete;

    bool IsValid() const { return m_valid; }
    bool Matches(QStringView text) const;
    // Nothing but stars: any text matches.
    bool MatchesAnything() const;

    // What an index of the text can use: the runs of plain characters the text must hold (in
    // the order of the pattern, letters case-folded), and the one run when the whole pattern is
    // that run with a star on either side (a text matches exactly when it holds the run).
    std::vector<std::u32string> PlainRuns() const;
    std::optional<std::u32string> OnlyRunBetweenStars() const;

    // The letter as this pattern compares letters.
    static char32_t Folded(char32_t c);

private:
    struct Token;
    struct CharList;
    bool Accepts(const Token& token, char32_t c) const;

    bool m_valid = true;
    std::vector<Token> m_tokens;
    std::vector<std::unique_ptr<CharList>> m_lists;
};

// Code points as text (each as itself: no byte-order mark is dropped).
QString TextOfCodePoints(std::u32string_view letters);

// Jet's LIKE as SQL's like(pattern, text), the pattern read once per statement.
void JetLikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
