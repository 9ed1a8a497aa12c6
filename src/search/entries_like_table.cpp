/*
 * Serves the entries matching a pattern to SQLite as rows of a read-only virtual table.
 * DeclareEntriesLikeTable registers the callbacks on a connection; BestIndex then picks a plan,
 * and Filter carries it out by asking EntriesFound for the sorted IDs and setting the cursor to a
 * range of them. Next, Eof, ColumnValue and RowId only walk that range, so nothing is searched for
 * between rows. An EngineError is caught in Filter and handed to SQLite as the table's error
 * message.
 */
#include "search/entries_like_table.h"

#include "engine/engine_error.h"
#include "search/opened_texts.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

enum Column { kEntryId, kPattern };
// The search names this table only when it found few entries, yet often
// more than a block of a long list: then a statement that also names a
// block's keys reads those rather than every entry found.
constexpr double kEstimatedRows = 1000;
// The plan's number when an entry is asked for by its ID.
constexpr int kOneEntry = 1;

// base has to stay the first member: SQLite holds only a pointer to it, and the callbacks cast
// that pointer back to the whole struct. The same goes for Cursor.
struct Table {
    sqlite3_vtab base{};
    sqlite3* db = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    // Asked again for each row of a join, within one reading of the file.
    QByteArray pattern;
    // Shared, so the list outlives a later search that replaces the last result kept by
    // EntriesFound.
    std::shared_ptr<const FoundEntries> found;
    // Places in found->ids still to be given, from at up to but not including end; equal means no
    // rows.
    size_t at = 0, end = 0;
};

int Connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** table, char**)
{
    // The columns stand in the order of enum Column. A HIDDEN column can also be given as the
    // argument in EntriesLike(pattern).
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(FoundID INTEGER, pattern HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    auto* made = new Table;
    made->db = db;
    *table = &made->base;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* table)
{
    sqlite3_free(table->zErrMsg);
    delete reinterpret_cast<Table*>(table);
    return SQLITE_OK;
}

// Only a pattern given answers: there is no listing of every entry here.
// An entry's ID given too answers whether that entry is found.
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    int pattern = -1, id = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        if (constraint.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (constraint.iColumn == kPattern) {
            // The pattern comes from a table not yet read in this join order; refusing the plan
            // makes SQLite try another order.
            if (!constraint.usable)
                return SQLITE_CONSTRAINT;
            pattern = i;
        } else if (constraint.iColumn == kEntryId && constraint.usable) {
            id = i;
        }
    }
    if (pattern < 0)
        return SQLITE_CONSTRAINT;
    info->aConstraintUsage[pattern].argvIndex = 1;
    // SQLite must not check the pattern again: ColumnValue leaves that column NULL, so every row
    // would fail.
    info->aConstraintUsage[pattern].omit = 1;
    info->estimatedCost = info->estimatedRows = kEstimatedRows;
    if (id >= 0) {
        info->aConstraintUsage[id].argvIndex = 2;
        info->aConstraintUsage[id].omit = 1;
        info->idxNum = kOneEntry;
        info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
        info->estimatedCost = info->estimatedRows = 1;
    }
    return SQLITE_OK;
}

int OpenCursor(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    *cursor = &(new Cursor)->base;
    return SQLITE_OK;
}

int CloseCursor(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int plan, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = reinterpret_cast<Cursor*>(base);
    auto* table = reinterpret_cast<Table*>(base->pVtab);
    // Emptied first, so that a return without a pattern or after an error leaves no rows.
    cursor->at = cursor->end = 0;
    const int wanted = plan == kOneEntry ? 2 : 1;
    if (argc != wanted || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        cursor->found.reset();
        return SQLITE_OK;
    }
    try {
        const QByteArray pattern(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                 sqlite3_value_bytes(argv[0]));
        if (!cursor->found || pattern != cursor->pattern) {
            // Dropped before the search: if that throws, no old list stays behind to be taken for
            // an answer.
            cursor->found.reset();
            cursor->found = EntriesFound(table->db, QString::fromUtf8(pattern));
            cursor->pattern = pattern;
        }
        const std::vector<qint64>& ids = cursor->found->ids;
        cursor->end = ids.size();
        if (plan == kOneEntry) {
            const qint64 id = sqlite3_value_int64(argv[1]);
            // Relies on the IDs being ascending. With IDs 3, 7, 9, asking for 7 gives the range 1
            // to 2, one row; asking for 8 gives 2 to 2, none.
            const auto at = std::lower_bound(ids.begin(), ids.end(), id);
            cursor->at = size_t(at - ids.begin());
            cursor->end =
                cursor->at +
                (at != ids.end() && *at == id && sqlite3_value_type(argv[1]) == SQLITE_INTEGER ? 1
                                                                                               : 0);
        }
    } catch (const EngineError& error) {
        // SQLite frees this message with sqlite3_free, so it has to come from sqlite3_mprintf.
        sqlite3_free(table->base.zErrMsg);
        table->base.zErrMsg = sqlite3_mprintf("%s", error.message().toUtf8().constData());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* cursor)
{
    ++reinterpret_cast<Cursor*>(cursor)->at;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* base)
{
    const auto* cursor = reinterpret_cast<Cursor*>(base);
    return !cursor->found || cursor->at >= cursor->end;
}

int ColumnValue(sqlite3_vtab_cursor* base, sqlite3_context* context, int column)
{
    const auto* cursor = reinterpret_cast<Cursor*>(base);
    if (column == kEntryId)
        sqlite3_result_int64(context, cursor->found->ids[cursor->at]);
    return SQLITE_OK;
}

// The place in the found list, not the EntryID; it means something only within the cursor's
// current list.
int RowId(sqlite3_vtab_cursor* base, sqlite_int64* rowid)
{
    *rowid = sqlite_int64(reinterpret_cast<Cursor*>(base)->at);
    return SQLITE_OK;
}

sqlite3_module Module()
{
    sqlite3_module module{};
    module.xConnect = Connect; // no xCreate: the table is only ever named, never made
    module.xBestIndex = BestIndex;
    module.xDisconnect = Disconnect;
    module.xOpen = OpenCursor;
    module.xClose = CloseCursor;
    module.xFilter = Filter;
    module.xNext = Next;
    module.xEof = Eof;
    module.xColumn = ColumnValue;
    module.xRowid = RowId;
    return module;
}

} // namespace

void DeclareEntriesLikeTable(sqlite3* db)
{
    // Static because SQLite keeps the pointer, not a copy, for as long as the connection has the
    // module.
    static const sqlite3_module module = Module();
    if (sqlite3_create_module(db, "EntriesLike", &module, nullptr) != SQLITE_OK)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
}
