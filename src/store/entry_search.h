#pragma once
#include <QString>
#include <QVariantList>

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
    // their IDs: the owner's term must not lead the statement to walk all of
    // the owner's entries instead.
    bool namesFewEntries = false;
};

// Finds the matching entries once, to choose the condition's form. Throws
// EngineError when the person's texts cannot be read.
SearchCondition TitleOrTextMatches(Connection& connection, const QString& text);

// The statement's term for the entries' owner, in the form that suits the
// condition after it.
QString EntryOwnerIs(qint64 privacyId, bool fewEntriesNamed);
