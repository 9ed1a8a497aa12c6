// What the record set's files share: the size of a long list's blocks and
// the statement's order as written.
#pragma once
#include <QRegularExpressionMatch>
#include <QString>
#include <vector>

// Rows read from the file at a time: a screen of a grid is a few dozen rows.
constexpr int kBlockRows = 256;

// The statement's own trailing ORDER BY (none inside parentheses).
QRegularExpressionMatch TrailingOrderBy(const QString& sql);

// Each term of it as "Column [DESC]", the column name without its table.
struct OrderTerm {
    QString column;
    bool descending;
};
OrderTerm ParseOrderTerm(const QString& written);
std::vector<OrderTerm> OrderTerms(const QRegularExpressionMatch& orderBy);
