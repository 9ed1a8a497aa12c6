#include "store/entry_search.h"

#include "store/index_letters.h"
#include "store/jet_pattern.h"
#include "store/sqlite_db.h"

#include <QStringList>
#include <vector>

namespace {

// The index holds every run of three letters.
constexpr size_t kShortestPiece = 3;
// Letters the index keeps apart multiply the ways to spell a piece.
constexpr size_t kMostSpellings = 16;

// A run cut into pieces that are spelt in few ways; pieces too short for the
// index are left out.
std::vector<std::u32string> Pieces(const IndexLetters& letters, const std::u32string& run)
{
    std::vector<std::u32string> pieces;
    std::u32string piece;
    size_t ways = 1;
    for (const char32_t c : run) {
        const size_t spellings = letters.Spellings(c).size();
        if (ways * spellings > kMostSpellings) {
            if (piece.size() >= kShortestPiece)
                pieces.push_back(piece);
            piece.clear();
            ways = 1;
        }
        piece += c;
        ways *= spellings;
    }
    if (piece.size() >= kShortestPiece)
        pieces.push_back(piece);
    return pieces;
}

QString Phrase(const std::u32string& piece)
{
    QString text = TextOfCodePoints(piece);
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// Every piece must be in the title or the text, in any of its spellings.
QString IndexQuery(const IndexLetters& letters, const std::vector<std::u32string>& pieces)
{
    QStringList all;
    for (const std::u32string& piece : pieces) {
        std::vector<std::u32string> spelt(1);
        for (const char32_t c : piece) {
            std::vector<std::u32string> longer;
            for (const std::u32string& start : spelt)
                for (const char32_t spelling : letters.Spellings(c))
                    longer.push_back(start + spelling);
            spelt.swap(longer);
        }
        QStringList phrases;
        for (const std::u32string& spelling : spelt)
            phrases << Phrase(spelling);
        all << (phrases.size() == 1 ? phrases[0]
                                    : u'(' + phrases.join(QStringLiteral(" OR ")) + u')');
    }
    return all.join(QStringLiteral(" AND "));
}

} // namespace

SearchCondition TitleOrTextMatches(const Connection& connection, const QString& text, SearchWay way)
{
    const QString pattern = u'*' + text + u'*';
    const JetPattern jet(pattern);
    if (!jet.IsValid())
        return {QStringLiteral("0 = 1"), {}};
    if (jet.MatchesAnything())
        return {QStringLiteral("(EntryTitle IS NOT NULL OR EntryText IS NOT NULL)"), {}};
    const SearchCondition scan{QStringLiteral("(EntryTitle LIKE ? OR EntryText LIKE ?)"),
                               {pattern, pattern}};
    const IndexLetters* letters =
        way == SearchWay::Indexed ? IndexLetters::Of(connection.handle()) : nullptr;
    if (!letters)
        return scan;
    const QString inIndex = QStringLiteral(
        "Entry.EntryID IN (SELECT rowid FROM EntrySearch WHERE EntrySearch MATCH ?)");

    // A run of plain letters alone: the index finds exactly the entries that hold it.
    if (const auto run = jet.OnlyRunBetweenStars(); run && letters->NeverJoinsMore()) {
        const std::vector<std::u32string> pieces = Pieces(*letters, *run);
        if (pieces.size() == 1 && pieces[0] == *run)
            return {inIndex, {IndexQuery(*letters, pieces)}};
    }
    // Otherwise it narrows the entries the pattern is tried on.
    std::vector<std::u32string> pieces;
    for (const std::u32string& run : jet.PlainRuns())
        for (std::u32string& piece : Pieces(*letters, run))
            pieces.push_back(std::move(piece));
    if (pieces.empty())
        return scan;
    return {inIndex + QStringLiteral(" AND ") + scan.sql,
            {IndexQuery(*letters, pieces), pattern, pattern}};
}
