#pragma once
#include <QList>
#include <QString>
#include <memory>

class Fixture;
class Recordset;

// The program's statement for a Title/Entry search, listing IDs only, in ID
// order: the owner's entries whose title or text holds text, with the
// condition in the form the program chose for what it found.
std::shared_ptr<Recordset> SearchListing(const Fixture& f, qint64 owner, const QString& text);

// The first column of every row, as IDs.
QList<qint64> Ids(const std::shared_ptr<Recordset>& rs);
