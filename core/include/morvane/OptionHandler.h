// Keeps the registered option groups and moves their values between the options and the file
// "options.dat" of the data folder. A row belongs to one option by its owner id and id;
// only the string and integer values are read back.
#pragma once

#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

class Option;
class OptionGroup;

class VEMO_EXPORT OptionHandler {
public:
    OptionHandler();
    // Closes the database; the groups are not the handler's.
    virtual ~OptionHandler();
    OptionHandler(const OptionHandler &) = delete;
    OptionHandler &operator=(const OptionHandler &) = delete;

    // False for an empty folder; otherwise opens or creates the file (loadDb) and is true.
    bool initialize(std::string dataFolder);
    // Opens "options.dat" in the folder, or creates it with its table when there is none. A file
    // that exists but cannot be read is left as it is: the handler then works without a
    // database (loading and storing do nothing). True.
    bool loadDb(std::string folder);
    void createDb(mibu_database *db);
    // Appends the group unless it is null or already registered; true when appended.
    bool addOptionGroup(OptionGroup *group);
    std::vector<OptionGroup *> *getOptions();
    // Every registered group, in registration order, under the handler lock.
    void loadOptions();
    void loadOptionValues(OptionGroup *group);
    // The members depth-first, then the group itself.
    void loadOptionsFromDb(mibu_database *db, OptionGroup *group);
    bool loadOption(mibu_database *db, Option *option);
    // Applies the current row: the string value, then the integer value, through the option's
    // setters (which call its listeners for each value that changes).
    void fillOption(Option *option, mibu_db_result *result);
    // Every registered group, then saves the file once.
    void storeOptions();
    void storeOptionGroup(OptionGroup *group);
    // Rewrites the option's rows, or inserts one when it has none.
    void storeOption(mibu_database *db, Option *option);
    void updateRow(mibu_database *db, mibu_db_result *result, Option *option);

private:
    mibu_database *db_ = nullptr;
    std::vector<OptionGroup *> groups_; // not owned
    // Guards groups_ and serialises loadOptions and storeOptions.
    CeMutex lock_{"OptionHandler::lock_", CE_LOCK_OPTION_STORE};
};
