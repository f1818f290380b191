// The engine's favourite programmes and reminder rows.
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "DbStatement.h"
#include "EngineLocks.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "morvane/Reminder.h"
#include "vemo/mibu_os.h"

namespace {

std::vector<std::string> readTitles(mibu_database *db) {
    std::vector<std::string> titles;
    DbResult result;
    if (!db || dbRun(db, "SELECT * FROM favorite_program;", {}, &result) != MIBU_OK)
        return titles;
    while (mibu_db_result_next_row(result.get()) == 0) {
        const char *title = nullptr;
        if (mibu_db_result_get_text(result.get(), "title", &title) == MIBU_OK && title)
            titles.emplace_back(title);
    }
    return titles;
}

// The entry ids of the rows that the statement selects and that belong to the plug-in.
std::vector<int64_t> entriesOf(mibu_database *db, const char *sql, std::initializer_list<mibu_db_value> values,
                               const std::string &pluginId, const char *column = "entry_id") {
    std::vector<int64_t> entries;
    DbResult result;
    if (!db || dbRun(db, sql, values, &result) != MIBU_OK)
        return entries;
    while (mibu_db_result_next_row(result.get()) == 0) {
        const char *plugin = nullptr;
        if (mibu_db_result_get_text(result.get(), "plugin_id", &plugin) != MIBU_OK || !plugin || pluginId != plugin)
            continue;
        const char *text = nullptr;
        if (mibu_db_result_get_text(result.get(), column, &text) == MIBU_OK && text)
            entries.push_back(std::strtoll(text, nullptr, 10));
        else
            entries.push_back(0);
    }
    return entries;
}

} // namespace

bool ContentEngine::isFavoriteProgram(Program *program) {
    if (!program)
        return false;
    const std::string title = program->getTitle();
    std::lock_guard favorites(favoriteMutex());
    if (!favoritesLoaded_) {
        std::lock_guard guard(dbLock_);
        for (std::string &stored : readTitles(db_))
            favoriteTitles_.push_back(std::move(stored));
        favoritesLoaded_ = true;
    }
    return std::find(favoriteTitles_.begin(), favoriteTitles_.end(), title) != favoriteTitles_.end();
}

void ContentEngine::setFavoriteProgram(Program *program, bool favorite) {
    if (!program)
        return;
    const std::string title = program->getTitle();
    std::lock_guard favorites(favoriteMutex());
    std::lock_guard guard(dbLock_);
    bool exists = false;
    {
        DbResult result;
        if (db_ && dbRun(db_, "SELECT * FROM favorite_program WHERE favorite_program.title = ?;", {dbText(title)},
                         &result) == MIBU_OK)
            exists = mibu_db_result_get_row_count(result.get()) > 0;
    }
    const bool cached = std::find(favoriteTitles_.begin(), favoriteTitles_.end(), title) != favoriteTitles_.end();
    if (exists && !favorite) {
        dbRun(db_, "DELETE FROM favorite_program WHERE favorite_program.title = ?;", {dbText(title)});
        favoriteTitles_.clear();
        favoritesLoaded_ = false;
        mibu_db_save(db_);
    } else if (!exists && favorite) {
        if (db_) {
            dbRun(db_, "INSERT INTO favorite_program ( title, favorited_time ) VALUES (?, ?);",
                  {dbText(title), dbInteger(mibu_time_get_system_time())});
            mibu_db_save(db_);
        }
        favoriteTitles_.push_back(title);
    } else if (!exists && !favorite && cached) {
        favoriteTitles_.clear();
        favoritesLoaded_ = false;
    }
}

std::vector<Program *> ContentEngine::getFavoritePrograms() {
    const std::vector<Plugin *> broadcast = getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST);
    if (broadcast.empty())
        return {};
    std::lock_guard favorites(favoriteMutex());
    std::vector<std::string> titles;
    {
        std::lock_guard guard(dbLock_);
        titles = readTitles(db_);
    }
    return static_cast<BroadcastPlugin *>(broadcast.front())->getProgramsWithTitles(titles);
}

void ContentEngine::dbInsertReminder(AvContent *content, bool set) {
    if (!content || !content->getPlugin())
        return;
    const std::string pluginId = content->getPlugin()->getId();
    const std::string contentId = std::to_string(content->getId());
    std::lock_guard guard(dbLock_);
    if (!db_)
        return;
    const std::vector<int64_t> entries =
        entriesOf(db_, "SELECT * FROM avcontent WHERE avcontent.content_id = ?;", {dbText(contentId)}, pluginId);
    if (entries.empty())
        dbRun(db_, "INSERT INTO avcontent ( reminder, content_id, plugin_id ) VALUES (?, ?, ?);",
              {dbInteger(set ? 1 : 0), dbText(contentId), dbText(pluginId)});
    else
        dbRun(db_, "UPDATE avcontent SET reminder = ? WHERE avcontent.entry_id = ?;",
              {dbInteger(set ? 1 : 0), dbInteger(entries.back())});
    mibu_db_save(db_);
}

void ContentEngine::dbDeleteAvcontent(unsigned int contentId) {
    std::lock_guard guard(dbLock_);
    if (!db_)
        return;
    dbRun(db_, "DELETE FROM avcontent WHERE avcontent.content_id = ?;", {dbText(std::to_string(contentId))});
    mibu_db_save(db_);
}

void ContentEngine::removeReminders(Plugin *plugin) {
    if (!plugin)
        return;
    // The plug-in is about to delete its programmes: nothing may keep pointing at them.
    Reminder::getInstance()->removeAll(plugin);
    {
        std::lock_guard guard(remindersLock_);
        std::erase_if(reminders_, [&](AvContent *content) { return content->getPlugin() == plugin; });
    }
    std::lock_guard guard(dbLock_);
    if (!db_)
        return;
    for (int64_t entry : entriesOf(db_, "SELECT * FROM avcontent WHERE avcontent.reminder = 1;", {}, plugin->getId()))
        dbRun(db_, "UPDATE avcontent SET reminder = 0 WHERE avcontent.entry_id = ?;", {dbInteger(entry)});
    mibu_db_save(db_);
}

std::vector<AvContent *> *ContentEngine::updateReminders(Plugin *plugin) {
    if (!plugin || plugin->getType() != Plugin::PLUGIN_TYPE_BROADCAST)
        return &reminders_;
    auto *broadcast = static_cast<BroadcastPlugin *>(plugin);
    if (broadcast->getPrograms().empty())
        return &reminders_;
    std::vector<int64_t> ids;
    {
        std::lock_guard guard(dbLock_);
        ids =
            entriesOf(db_, "SELECT * FROM avcontent WHERE avcontent.reminder = 1;", {}, plugin->getId(), "content_id");
    }
    for (int64_t id : ids) {
        Program *program = broadcast->getProgram(static_cast<int>(id));
        if (!program)
            continue;
        {
            std::lock_guard guard(remindersLock_);
            if (std::find(reminders_.begin(), reminders_.end(), program) == reminders_.end())
                reminders_.push_back(program);
        }
        program->addReminder();
    }
    return &reminders_;
}

bool ContentEngine::isReminder(AvContent *content) {
    std::lock_guard guard(remindersLock_);
    return std::find(reminders_.begin(), reminders_.end(), content) != reminders_.end();
}
