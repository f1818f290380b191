#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "morvane/Option.h"
#include "morvane/OptionHandler.h"
#include "morvane/ParentalControlOption.h"
#include "vemo/mibu_db.h"
#include "vemo_test/temp_dir.h"

using ::testing::ElementsAre;

namespace {

struct Counter : OptionListener {
    std::vector<Option *> received;
    void optionChanged(Option *option) override { received.push_back(option); }
};

} // namespace

TEST(Option, ListenersHearRealChangesOnly) {
    Option option;
    Counter counter;
    option.addOptionListener(&counter);
    option.addOptionListener(&counter); // registered once
    EXPECT_EQ(Option::intToString(&option), "-9999");
    EXPECT_EQ(Option::boolToString(&option), "false");

    option.setValue(true);
    option.setValue(true);
    option.setValue(0); // the integer changes from 1 to 0
    option.setValue(std::string("x"));
    option.setValue(std::string("x"));
    EXPECT_EQ(counter.received.size(), 3u);

    option.removeOptionListener(&counter);
    option.setValue(std::string("y"));
    EXPECT_EQ(counter.received.size(), 3u);
}

TEST(Option, ValuesTheOptionDoesNotAllowAreRefused) {
    struct Row {
        const char *name;
        Option::OptionType type;
        std::vector<int> possible;
        int value;
        bool stored;
    };
    const Row rows[] = {
        {"boolean one", Option::OPTION_TYPE_BOOLEAN, {}, 1, true},
        {"boolean two", Option::OPTION_TYPE_BOOLEAN, {}, 2, false},
        {"boolean negative", Option::OPTION_TYPE_BOOLEAN, {}, -1, false},
        {"numeric minimum", Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, {1, 1, 21}, 1, true},
        {"numeric maximum", Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, {1, 1, 21}, 21, true},
        {"numeric below", Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, {1, 1, 21}, 0, false},
        {"numeric above", Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, {1, 1, 21}, 22, false},
        {"numeric off the step", Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, {0, 5, 20}, 7, false},
        {"numeric on the step", Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, {0, 5, 20}, 15, true},
        {"numeric without range", Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, {}, 99, true},
        {"integer in its list", Option::OPTION_TYPE_INTEGER, {2, 4, 8}, 4, true},
        {"integer outside its list", Option::OPTION_TYPE_INTEGER, {2, 4, 8}, 5, false},
        {"integer without list", Option::OPTION_TYPE_INTEGER, {}, -123456, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Option option;
        option.init(row.type, Option::OPTION_CATEGORY_GENERAL, "owner", "id", "", false);
        option.setPossibleIntValuesList(row.possible);
        Counter counter;
        option.addOptionListener(&counter);
        EXPECT_EQ(option.setValue(row.value), row.stored);
        EXPECT_EQ(option.getIntegerValue(), row.stored ? row.value : Option::unsetInteger);
        EXPECT_EQ(counter.received.size(), row.stored ? 1u : 0u);
    }
}

TEST(Option, NamesOfTypesAndCategories) {
    EXPECT_EQ(Option::getTypeString(Option::OPTION_TYPE_NOTYPE), "");
    EXPECT_EQ(Option::getTypeString(static_cast<Option::OptionType>(11)), "");
    EXPECT_EQ(Option::getTypeString(static_cast<Option::OptionType>(-1)), "");
    EXPECT_EQ(Option::getTypeString(Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP),
              "OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP");
    EXPECT_EQ(Option::getTypeString(Option::OPTION_TYPE_BOOLEAN), "BOOLEAN");
    EXPECT_EQ(Option::getOptionCategoryString(Option::OPTION_CATEGORY_TELEVISION),
              "settings.category.television.title");
    EXPECT_EQ(Option::getOptionCategoryString(Option::OPTION_CATEGORY_NOCATEGORY), "");
    EXPECT_EQ(Option::getOptionCategoryString(static_cast<Option::OptionCategory>(4)), "");
}

TEST(OptionGroup, OwnsItsMembersByIdAndFindsDirectMembersOnly) {
    OptionGroup outer, inner;
    outer.init("engine", "g", "");
    inner.init("", "inner", "");
    Option member, nested;
    member.init(Option::OPTION_TYPE_STRING, Option::OPTION_CATEGORY_GENERAL, "someone", "m", "", false);
    nested.init(Option::OPTION_TYPE_STRING, Option::OPTION_CATEGORY_GENERAL, "", "n", "", false);
    outer.addOption(&member);
    member.setOwnerId("changed");
    outer.addOption(&member); // already there: nothing changes
    inner.addOption(&nested);
    outer.addOption(&inner);

    EXPECT_EQ(member.getOwnerId(), "changed");
    EXPECT_EQ(outer.getOptions()->size(), 2u);
    EXPECT_EQ(outer.getOption("m"), &member);
    EXPECT_EQ(outer.getOption("n"), nullptr);
    EXPECT_TRUE(outer.isOptionGroup());
    EXPECT_TRUE(outer != inner);
    outer.removeOption(&member);
    EXPECT_EQ(outer.getOption("m"), nullptr);
    EXPECT_EQ(member.getOwnerId(), "changed");
}

TEST(ParentalControlOption, StartsQuietAndPassesTheGroupOnForEitherMember) {
    ParentalControlOption group;
    Counter counter;
    group.addOptionListener(&counter);
    group.init("ContentEngine");
    EXPECT_TRUE(counter.received.empty());
    EXPECT_EQ(group.getType(), Option::OPTION_TYPE_PARENTAL_CONTROL);
    EXPECT_EQ(group.getOwnerId(), "ContentEngine");

    Option *enabled = group.getOption(ParentalControlOption::enabledId);
    Option *age = group.getOption(ParentalControlOption::ageId);
    ASSERT_NE(enabled, nullptr);
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->getOwnerId(), ParentalControlOption::groupId);
    EXPECT_THAT(*age->getPossibleIntValuesList(), ElementsAre(1, 1, 21));
    EXPECT_EQ(age->getIntegerValue(), 0);
    EXPECT_FALSE(enabled->getBooleanValue());

    enabled->setValue(true);
    age->setValue(12);
    age->setValue(12);
    age->setValue(30); // out of range
    EXPECT_THAT(counter.received, ElementsAre(&group, &group));
}

class OptionStore : public vemo_test::TempDirTest {
protected:
    // A group as a component would register it: "tv" with a string, a number and the
    // parental-control group nested in it.
    struct Groups {
        OptionGroup tv;
        Option language, volume;
        ParentalControlOption parental;
        Counter counter;
        Groups() {
            tv.init("plugin", "tv", "");
            language.init(Option::OPTION_TYPE_LANGUAGE, Option::OPTION_CATEGORY_LANGUAGE, "", "language", "", false);
            volume.init(Option::OPTION_TYPE_INTEGER, Option::OPTION_CATEGORY_GENERAL, "", "volume", "", false);
            parental.init("tv");
            language.addOptionListener(&counter);
            volume.addOptionListener(&counter);
            tv.addOption(&language);
            tv.addOption(&volume);
            tv.addOption(&parental);
        }
    };

    std::unique_ptr<OptionHandler> handler(Groups &groups) {
        auto made = std::make_unique<OptionHandler>();
        EXPECT_TRUE(made->initialize(dir.path().string()));
        EXPECT_TRUE(made->addOptionGroup(&groups.tv));
        return made;
    }

    // Rows of the file as "owner/id=string,integer".
    std::vector<std::string> rows() {
        std::vector<std::string> found;
        mibu_database *db = nullptr;
        if (mibu_db_open(dir.file("options.dat").c_str(), &db, 0) != 0)
            return found;
        mibu_db_result *result = nullptr;
        mibu_db_execute(db, "SELECT * FROM options ORDER BY row;", &result);
        while (mibu_db_result_next_row(result) == 0) {
            const char *owner = "", *id = "", *text = "";
            int64_t integer = 0;
            mibu_db_result_get_text(result, "owner_id", &owner);
            mibu_db_result_get_text(result, "id", &id);
            mibu_db_result_get_text(result, "strvalue", &text);
            mibu_db_result_get_int(result, "intvalue", &integer);
            found.push_back(std::string(owner) + "/" + id + "=" + text + "," + std::to_string(integer));
        }
        mibu_db_result_free(result);
        mibu_db_close(db);
        return found;
    }

    int64_t storedType(const std::string &id) {
        int64_t type = -1;
        mibu_database *db = nullptr;
        if (mibu_db_open(dir.file("options.dat").c_str(), &db, 0) != 0)
            return type;
        const mibu_db_value value{MIBU_DB_TEXT, 0, id.c_str(), nullptr, 0};
        mibu_db_result *result = nullptr;
        if (mibu_db_executep(db, "SELECT type FROM options WHERE id = ?;", &result, 1, &value) == 0 &&
            mibu_db_result_next_row(result) == 0)
            mibu_db_result_get_int(result, "type", &type);
        mibu_db_result_free(result);
        mibu_db_close(db);
        return type;
    }

    void execute(const char *sql) {
        mibu_database *db = nullptr;
        ASSERT_EQ(mibu_db_open(dir.file("options.dat").c_str(), &db, 0), 0);
        EXPECT_EQ(mibu_db_execute(db, sql, nullptr), 0);
        mibu_db_close(db);
    }
};

TEST_F(OptionStore, ValuesComeBackInANewHandlerWithTheirListenersCalled) {
    {
        Groups groups;
        auto store = handler(groups);
        store->loadOptions(); // a new file holds no rows: nothing changes
        EXPECT_TRUE(groups.counter.received.empty());
        groups.language.setValue(std::string("it's 'fin'"));
        groups.volume.setValue(5);
        groups.parental.getOption(ParentalControlOption::ageId)->setValue(18);
        store->storeOptions();
        store->storeOptions(); // rewrites the rows, adds none
    }
    EXPECT_EQ(rows().size(), 5u); // three members, the nested group and its two members
    EXPECT_EQ(storedType(ParentalControlOption::groupId), Option::OPTION_TYPE_PARENTAL_CONTROL);
    EXPECT_EQ(storedType("volume"), Option::OPTION_TYPE_INTEGER);
    Groups groups;
    Counter parental;
    groups.parental.addOptionListener(&parental);
    auto store = handler(groups);
    store->loadOptions();
    EXPECT_EQ(groups.language.getStringValue(), "it's 'fin'");
    EXPECT_EQ(groups.volume.getIntegerValue(), 5);
    EXPECT_EQ(groups.parental.getOption(ParentalControlOption::ageId)->getIntegerValue(), 18);
    EXPECT_EQ(groups.counter.received.size(), 2u);
    EXPECT_THAT(parental.received, ElementsAre(&groups.parental));
    EXPECT_EQ(groups.parental.getType(), Option::OPTION_TYPE_PARENTAL_CONTROL);
}

// Rows belong to an option by owner and id together: another owner's row with the same id
// neither feeds nor blocks it.
TEST_F(OptionStore, AnotherOwnersRowWithTheSameIdIsLeftAlone) {
    {
        Groups groups;
        handler(groups); // creates the file
    }
    execute("INSERT INTO options (type, category, owner_id, id, strvalue, intvalue) "
            "VALUES (5, 1, 'other', 'language', 'swe', 7);");
    execute("INSERT INTO options (type, category, owner_id, id, strvalue, intvalue) "
            "VALUES (5, 1, '', 'volume', '', 9);");
    {
        Groups groups;
        auto store = handler(groups);
        store->loadOptions();
        EXPECT_EQ(groups.language.getStringValue(), "");
        EXPECT_EQ(groups.volume.getIntegerValue(), Option::unsetInteger);
        groups.language.setValue(std::string("fin"));
        store->storeOptions();
    }
    EXPECT_THAT(rows(), testing::IsSupersetOf({"other/language=swe,7", "tv/language=fin,-9999"}));
    Groups groups;
    auto store = handler(groups);
    store->loadOptions();
    EXPECT_EQ(groups.language.getStringValue(), "fin");
}

TEST_F(OptionStore, OfTwoRowsOfOneOptionTheLaterWinsAndOutOfRangeValuesAreNotTaken) {
    {
        Groups groups;
        handler(groups);
    }
    execute("INSERT INTO options (owner_id, id, strvalue, intvalue) VALUES ('tv', 'volume', 'a', 1);");
    execute("INSERT INTO options (owner_id, id, strvalue, intvalue) VALUES ('tv', 'volume', 'b', 2);");
    execute("INSERT INTO options (owner_id, id, strvalue, intvalue) VALUES "
            "('contentengine.option.parentalcontrol.id', 'contentengine.option.parentalcontrol.age.id', '', 99);");
    Groups groups;
    handler(groups)->loadOptions();
    EXPECT_EQ(groups.volume.getStringValue(), "b");
    EXPECT_EQ(groups.volume.getIntegerValue(), 2);
    EXPECT_EQ(groups.parental.getOption(ParentalControlOption::ageId)->getIntegerValue(), 0);
}

TEST_F(OptionStore, AHandlerWithoutFolderLoadsAndStoresNothing) {
    Groups groups;
    OptionHandler store;
    EXPECT_FALSE(store.initialize(""));
    EXPECT_TRUE(store.addOptionGroup(&groups.tv));
    EXPECT_FALSE(store.addOptionGroup(&groups.tv));
    EXPECT_FALSE(store.addOptionGroup(nullptr));
    groups.volume.setValue(3);
    store.storeOptions();
    store.loadOptions();
    EXPECT_EQ(groups.volume.getIntegerValue(), 3);
    EXPECT_EQ(store.getOptions()->size(), 1u);
}
