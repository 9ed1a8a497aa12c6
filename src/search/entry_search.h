#pragma once
#include <QString>
#include <QVariantList>
#include <atomic>
#include <future>

class Connection;

// The Title/Entry condition of the Lookup search: the entry's title, or its
// text as the reader sees it, matches Jet's pattern * + text + *. The words
// are sealed in the file, so the condition is answered from the signed-in
// person's texts opened in memory. SQL to put after "WHERE <owner> AND ",
// with values for its '?'.
struct SearchCondition {
    QString sql;
    QVariantList params;
    // The condition names the few entries that match, to be looked up by
    // their IDs in the index EntriesFrom names.
    bool namesFewEntries = false;
};

// Finds the matching entries once, to choose the condition's form. Throws
// EngineError when the person's texts cannot be read.
SearchCondition TitleOrTextMatches(Connection& connection, const QString& text);

// The Entry table as the statement's FROM names it, with the index that
// suits the condition after it; for a condition naming few entries, joined
// to those entries (as Found).
QString EntriesFrom(bool fewEntriesNamed);

// Reads the owner's rows of the index a search finding few entries looks
// them up in, on a thread of its own, until destroyed: the first search
// after sign-in then finds them in the connection's cache. Sign-in reads
// them while it checks the password; the connection is not to be used
// meanwhile.
class EntryLookupsReadAhead {
public:
    EntryLookupsReadAhead(Connection& connection, qint64 privacyId);
    ~EntryLookupsReadAhead(); // stops the reading and waits for it
    EntryLookupsReadAhead(const EntryLookupsReadAhead&) = delete;
    EntryLookupsReadAhead& operator=(const EntryLookupsReadAhead&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::future<void> m_reading;
};
