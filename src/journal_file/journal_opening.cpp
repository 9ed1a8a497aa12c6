#include "journal_file/journal_opening.h"

#include "engine/sqlite_db.h"
#include "journal_file/journal_additions.h"
#include "journal_file/schema.h"
#include "privacy/person_sealing.h"
#include "search/search_functions.h"

#include <algorithm>
#include <vector>

namespace {

// The connections brought up and readied. The engine shares one connection
// per file and password, which someone may have opened before as it lies.
std::vector<std::weak_ptr<Connection>>& Readied()
{
    static std::vector<std::weak_ptr<Connection>> readied;
    return readied;
}

bool IsReadied(const std::shared_ptr<Connection>& connection)
{
    auto& readied = Readied();
    std::erase_if(readied, [](const std::weak_ptr<Connection>& held) { return held.expired(); });
    return std::any_of(readied.begin(), readied.end(), [&](const std::weak_ptr<Connection>& held) {
        return held.lock() == connection;
    });
}

} // namespace

std::shared_ptr<Connection> OpenJournal(const QString& path, const QString& password)
{
    // Before the first connection: every handle of the journal has the
    // search's functions, and every record set on it seals the person's words.
    AddSearchFunctions();
    InstallPersonSealing();
    auto connection = Connection::Open(path, password);
    if (!IsReadied(connection)) {
        UpgradeJournal(*connection);
        PrepareJournal(*connection);
        Readied().push_back(connection);
    }
    return connection;
}
