#pragma once
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A connection of the test's own to a journal file, outside the program's
// store: another running copy of the program (with our functions) or any
// other program that uses SQLite (without them).
class OwnConnection {
public:
    enum Functions { Ours, StockOnly };
    OwnConnection(const QString& path, Functions functions);
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    // Runs statements without parameters; the engine's message, or empty.
    QString Exec(const QString& sql);
    // The first column of the first row, or an invalid QVariant; parameters
    // are bound as text.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    // Every row, its values as SQL literals separated by ", ".
    QStringList Rows(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

// One column of a stepped statement as a QVariant (Null as invalid).
QVariant ColumnValue(sqlite3_stmt* stmt, int column);
