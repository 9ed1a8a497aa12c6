#pragma once
#include <QString>
#include <QVariantList>

class Connection;

// The Title/Entry condition of the Lookup search: the entry's title, or its
// text as the reader sees it (EntryText), matches Jet's pattern * + text + *
// (JetPattern). SQL to put after "WHERE ... AND ", with values for its '?'.
struct SearchCondition {
    QString sql;
    QVariantList params;
};

// Indexed: the trigram index answers where the pattern has a run of three
// plain characters or more, reading only the entries it names; otherwise, and
// when Scanned, every entry of the user is read. The rows are the same.
enum class SearchWay { Indexed, Scanned };

SearchCondition TitleOrTextMatches(const Connection& connection, const QString& text,
                                   SearchWay way = SearchWay::Indexed);
