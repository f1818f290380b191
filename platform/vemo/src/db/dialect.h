// Rewrites the older SQL dialect of the stored schemas into statements SQLite accepts.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vemo::db {

struct Rewritten {
    std::string sql;
    // More than one statement in the text.
    bool several = false;
};

// `tables` is asked for the names of the database's tables only when the text empties them
// all ("DELETE FROM *").
Rewritten rewrite_dialect(const std::string &sql,
                          const std::function<std::vector<std::string>()> &tables);

} // namespace vemo::db
