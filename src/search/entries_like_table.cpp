#include "search/entries_like_table.h"

#include "engine/engine_error.h"
#include "search/opened_texts.h"

#include <sqlite3.h>

namespace {

enum Column { kEntryId, kPattern };

struct Table {
    sqlite3_vtab base{};
    sqlite3* db = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    std::shared_ptr<const FoundEntries> found;
    size_t at = 0;
};

int Connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** table, char**)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(EntryID INTEGER, pattern HIDDEN)");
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
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        if (constraint.iColumn != kPattern || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (!constraint.usable)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = 1;
        info->aConstraintUsage[i].omit = 1;
        info->estimatedCost = 25;
        info->estimatedRows = 25;
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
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

int Filter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = reinterpret_cast<Cursor*>(base);
    auto* table = reinterpret_cast<Table*>(base->pVtab);
    cursor->at = 0;
    cursor->found.reset();
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return SQLITE_OK;
    try {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        cursor->found =
            EntriesFound(table->db, QString::fromUtf8(text, sqlite3_value_bytes(argv[0])));
    } catch (const EngineError& error) {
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
    return !cursor->found || cursor->at >= cursor->found->ids.size();
}

int ColumnValue(sqlite3_vtab_cursor* base, sqlite3_context* context, int column)
{
    const auto* cursor = reinterpret_cast<Cursor*>(base);
    if (column == kEntryId)
        sqlite3_result_int64(context, cursor->found->ids[cursor->at]);
    return SQLITE_OK;
}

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
    static const sqlite3_module module = Module();
    if (sqlite3_create_module(db, "EntriesLike", &module, nullptr) != SQLITE_OK)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
}
