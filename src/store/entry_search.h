#pragma once
#include <QString>
#include <QVariantList>

// The Title/Entry condition of the Lookup search: the entry's title, or its
// text as the reader sees it, matches Jet's pattern * + text + *. The words
// are sealed in the file, so the condition is answered from the signed-in
// person's texts opened in memory (EntryWordsLike). SQL to put after
// "WHERE ... AND ", with values for its '?'.
struct SearchCondition {
    QString sql;
    QVariantList params;
};

SearchCondition TitleOrTextMatches(const QString& text);
