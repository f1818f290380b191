#include "morvane/OptionHandler.h"

#include <algorithm>
#include <mutex>

#include "DbStatement.h"
#include "morvane/Option.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace {

const char *const option_db_schema =
    "CREATE TABLE options (row INTEGER AUTOINCREMENT,type UNSIGNED INTEGER,category UNSIGNED INTEGER,owner_id "
    "TEXT,id TEXT,description TEXT,strvalue TEXT,intvalue INTEGER);";

// Rows are an option's by owner and id together, so that two owners may use one id.
const char *const selectOption = "SELECT * FROM options WHERE options.owner_id = ? AND options.id = ?;";

} // namespace

OptionHandler::OptionHandler() = default;

OptionHandler::~OptionHandler() {
    mibu_db_close(db_);
}

bool OptionHandler::initialize(std::string dataFolder) {
    if (dataFolder.empty())
        return false;
    return loadDb(dataFolder);
}

bool OptionHandler::loadDb(std::string folder) {
    std::lock_guard guard(lock_);
    mibu_db_close(db_);
    db_ = nullptr;
    const std::string path = folder + "/options.dat";
    // A damaged or incomplete file is set aside and made anew; without any database the
    // handler runs on. Either way the core has logged it.
    static const char *const tables[] = {"options"};
    bool created = false;
    if (openEngineDb(path, tables, &db_, created) && created) {
        createDb(db_);
        mibu_db_save(db_);
    }
    return true;
}

void OptionHandler::createDb(mibu_database *db) {
    mibu_db_execute(db, option_db_schema, nullptr);
}

bool OptionHandler::addOptionGroup(OptionGroup *group) {
    if (!group)
        return false;
    std::lock_guard guard(lock_);
    if (std::find(groups_.begin(), groups_.end(), group) != groups_.end())
        return false;
    groups_.push_back(group);
    return true;
}

std::vector<OptionGroup *> *OptionHandler::getOptions() {
    std::lock_guard guard(lock_);
    return &groups_;
}

void OptionHandler::loadOptions() {
    std::lock_guard guard(lock_);
    if (!db_)
        return;
    for (size_t i = 0; i < groups_.size(); ++i)
        loadOptionsFromDb(db_, groups_[i]);
}

void OptionHandler::loadOptionValues(OptionGroup *group) {
    if (db_ && group)
        loadOptionsFromDb(db_, group);
}

void OptionHandler::loadOptionsFromDb(mibu_database *db, OptionGroup *group) {
    for (Option *member : *group->getOptions()) {
        loadOption(db, member);
        if (member->isOptionGroup())
            loadOptionsFromDb(db, static_cast<OptionGroup *>(member));
    }
    loadOption(db, group);
}

bool OptionHandler::loadOption(mibu_database *db, Option *option) {
    const std::string ownerId = option->getOwnerId();
    if (ownerId.empty())
        return true; // rows without an owner apply to nobody
    const std::string id = option->getId();
    DbResult result;
    if (dbRun(db, selectOption, {dbText(ownerId), dbText(id)}, &result) != MIBU_OK)
        return true;
    while (mibu_db_result_next_row(result.get()) == 0)
        fillOption(option, result.get());
    return true;
}

void OptionHandler::fillOption(Option *option, mibu_db_result *result) {
    const char *text = nullptr;
    if (mibu_db_result_get_text(result, "strvalue", &text) == MIBU_OK)
        option->setValue(std::string(text));
    int64_t integer = 0;
    if (mibu_db_result_get_int(result, "intvalue", &integer) == MIBU_OK && integer >= INT32_MIN &&
        integer <= INT32_MAX)
        option->setValue(static_cast<int>(integer));
}

void OptionHandler::storeOptions() {
    std::lock_guard guard(lock_);
    if (!db_)
        return;
    for (size_t i = 0; i < groups_.size(); ++i)
        storeOptionGroup(groups_[i]);
    mibu_db_save(db_);
}

void OptionHandler::storeOptionGroup(OptionGroup *group) {
    if (!db_)
        return;
    for (Option *member : *group->getOptions()) {
        storeOption(db_, member);
        if (member->isOptionGroup())
            storeOptionGroup(static_cast<OptionGroup *>(member));
    }
}

void OptionHandler::storeOption(mibu_database *db, Option *option) {
    const std::string ownerId = option->getOwnerId();
    const std::string id = option->getId();
    DbResult result;
    if (dbRun(db, selectOption, {dbText(ownerId), dbText(id)}, &result) != MIBU_OK)
        return;
    if (mibu_db_result_get_row_count(result.get()) > 0) {
        while (mibu_db_result_next_row(result.get()) == 0)
            updateRow(db, result.get(), option);
        return;
    }
    const std::string description = option->getDescription();
    const std::string value = option->getStringValue();
    dbRun(db,
          "INSERT INTO options ( type, category, owner_id, id, description, strvalue, intvalue ) "
          "VALUES (?, ?, ?, ?, ?, ?, ?);",
          {dbInteger(option->getType()), dbInteger(option->getCategory()), dbText(ownerId), dbText(id),
           dbText(description), dbText(value), dbInteger(option->getValue(static_cast<int *>(nullptr)))});
}

void OptionHandler::updateRow(mibu_database *db, mibu_db_result *result, Option *option) {
    int64_t row = 0;
    if (mibu_db_result_get_int(result, "row", &row) != MIBU_OK)
        return;
    const char *owner = nullptr;
    const std::string ownerId = option->getOwnerId();
    if (mibu_db_result_get_text(result, "owner_id", &owner) != MIBU_OK || ownerId.empty() || ownerId != owner)
        return;
    const std::string description = option->getDescription();
    const std::string value = option->getStringValue();
    dbRun(db,
          "UPDATE options SET type=?,category=?,owner_id=?,description=?,strvalue=?,intvalue=? "
          "WHERE options.row = ?;",
          {dbInteger(option->getType()), dbInteger(option->getCategory()), dbText(ownerId), dbText(description),
           dbText(value), dbInteger(option->getValue(static_cast<int *>(nullptr))), dbInteger(row)});
}
