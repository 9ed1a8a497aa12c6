#include "search/entry_search.h"

#include "engine/engine_error.h"
#include "engine/jet_pattern.h"
#include "engine/sqlite_db.h"
#include "search/opened_texts.h"

namespace {

// Up to this share of the owner's entries, looking the found ones up one by
// one beats walking them all; it covers the rare words people search most.
constexpr qsizetype kFewShare = 16;

// Named: SQLite would otherwise look the entries up in the table, a page
// each, where the index holds the list's columns of dozens on a page.
const QString kEntriesById = QStringLiteral("Entry INDEXED BY EntryByOwnerId");

} // namespace

SearchCondition TitleOrTextMatches(Connection& connection, const QString& text)
{
    const QString pattern = u'*' + text + u'*';
    const JetPattern jet(pattern);
    if (!jet.IsValid())
        return {QStringLiteral("0 = 1"), {}};
    // The text is looked at only for a row without a title, and through a
    // name of its own, so the list is still read from its covering index.
    // The reader's text is derived from the text, or an earlier version kept
    // it beside.
    if (jet.MatchesAnything())
        return {QStringLiteral("(EntryTitle IS NOT NULL OR EXISTS (SELECT 1 FROM Entry AS "
                               "Untitled WHERE Untitled.EntryID = Entry.EntryID AND "
                               "(Untitled.EntryDescription IS NOT NULL OR "
                               "Untitled.EntryText IS NOT NULL)))"),
                {}};
    const auto found = EntriesFound(connection.handle(), pattern);
    if (qsizetype(found->ids.size()) <= found->among / kFewShare)
        return {QStringLiteral("Found.pattern = ?"), {pattern}, true};
    return {QStringLiteral("EntryWordsLike(Entry.EntryID, ?)"), {pattern}};
}

QString EntriesFrom(bool fewEntriesNamed)
{
    // Joined, not a list the condition names: SQLite takes any list for 25
    // rows, so a statement naming a block's keys besides would look up every
    // entry found; joined, the table's own estimate counts.
    return fewEntriesNamed ? QStringLiteral("EntriesLike AS Found JOIN ") + kEntriesById +
                                 QStringLiteral(" ON Entry.EntryID = Found.FoundID")
                           : QStringLiteral("Entry");
}

EntryLookupsReadAhead::EntryLookupsReadAhead(Connection& connection, qint64 privacyId)
    : m_reading(std::async(std::launch::async, [this, &connection, privacyId] {
          try {
              Statement rows(connection,
                             QStringLiteral("SELECT EntryTitle FROM ") + kEntriesById +
                                 QStringLiteral(" WHERE PrivacyID = ?"),
                             {privacyId});
              while (!m_stop && rows.Step()) {
              }
          } catch (const EngineError&) {
              // Only time is lost: the search reads what it needs when it runs.
          }
      }))
{
}

EntryLookupsReadAhead::~EntryLookupsReadAhead()
{
    m_stop = true;
    m_reading.wait();
}
