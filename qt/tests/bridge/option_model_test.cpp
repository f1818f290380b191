// The interface's option wrappers over real engine options and groups, and the registry that
// files them by category.
#include <functional>
#include <memory>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "bridge/UIOption.h"
#include "bridge/UIOptionGroup.h"
#include "bridge/UIOptionGroupHandler.h"
#include "bridge/UIOptionList.h"
#include "log_capture.h"
#include "morvane/ParentalControlOption.h"

namespace option_model_test {
namespace {

const QString kTown = QStringLiteral("Äänekoski");

std::unique_ptr<UIOption> makeOption(UIOption::UIOptionType type = UIOption::TYPE_LANGUAGE,
                                     UIOption::UIOptionCategory category = UIOption::CATEGORY_LANGUAGE) {
    return std::unique_ptr<UIOption>(
        UIOption::createUIOption(type, category, QStringLiteral("id.Ä"), QStringLiteral("description.ö"), false));
}

TEST(UIOptionTest, TextsAndListsRoundTripAsUtf8) {
    auto option = makeOption();
    Option *engine = option->getOption();
    EXPECT_EQ(engine->getId(), "id.Ä");
    EXPECT_EQ(engine->getDescription(), "description.ö");
    EXPECT_EQ(engine->getOwnerId(), "UI_OPTION");

    option->setValue(kTown);
    EXPECT_EQ(engine->getValue(), kTown.toUtf8().toStdString());
    EXPECT_EQ(option->getValue(), kTown);
    engine->setValue(std::string("Köln"));
    EXPECT_EQ(option->getValue(), QStringLiteral("Köln"));

    const QStringList towns{kTown, QStringLiteral("Kärsämäki"), QString()};
    option->setPossibleStringValues(towns);
    EXPECT_EQ(*engine->getPossibleStringValuesList(), (std::vector<std::string>{"Äänekoski", "Kärsämäki", ""}));
    EXPECT_EQ(option->getPossibleStringValues(), towns);
    option->setPossibleIntValues({1, 1, 21});
    EXPECT_EQ(*engine->getPossibleIntValuesList(), (std::vector<int>{1, 1, 21}));
    EXPECT_EQ(option->getPossibleIntValues(), (QList<int>{1, 1, 21}));

    option->setId(QStringLiteral("ä.id"));
    option->setDescription(QStringLiteral("ä.description"));
    EXPECT_EQ(engine->getId(), "ä.id");
    EXPECT_EQ(option->getId(), QStringLiteral("ä.id"));
    EXPECT_EQ(option->getDescription(), QStringLiteral("ä.description"));
}

TEST(UIOptionTest, IntegersAndBooleansPassToTheEngineFields) {
    auto option = makeOption(UIOption::TYPE_INTEGER, UIOption::CATEGORY_GENERAL);
    int number = 7;
    option->getValue(&number);
    EXPECT_EQ(number, Option::unsetInteger);
    bool flag = true;
    option->getValue(&flag);
    EXPECT_FALSE(flag);
    option->setValue(1);
    option->getValue(&flag);
    EXPECT_TRUE(flag);
    option->setValue(false);
    option->getValue(&number);
    EXPECT_EQ(number, 0);
    // The text stays beside the integer.
    EXPECT_EQ(option->getValue(), QString());
}

// Each setter reports a change once, and an equal value not at all; so does a change made on
// the engine option directly.
TEST(UIOptionTest, ChangesAreSignalledOncePerRealChange) {
    auto text = makeOption();
    auto flag = makeOption(UIOption::TYPE_BOOLEAN, UIOption::CATEGORY_GENERAL);
    QSignalSpy textChanged(text.get(), &UIOption::signal_optionChanged);
    QSignalSpy flagChanged(flag.get(), &UIOption::signal_optionChanged);
    struct Step {
        const char *what;
        std::function<void()> change;
        QSignalSpy *spy;
        int total;
    };
    const Step steps[] = {
        {"new text", [&] { text->setValue(kTown); }, &textChanged, 1},
        {"same text", [&] { text->setValue(kTown); }, &textChanged, 1},
        {"engine text", [&] { text->getOption()->setValue(std::string("x")); }, &textChanged, 2},
        {"new integer", [&] { text->setValue(4); }, &textChanged, 3},
        {"same integer", [&] { text->setValue(4); }, &textChanged, 3},
        {"true", [&] { flag->setValue(true); }, &flagChanged, 1},
        {"true again", [&] { flag->setValue(true); }, &flagChanged, 1},
        {"1 is true", [&] { flag->setValue(1); }, &flagChanged, 1},
        {"false", [&] { flag->setValue(false); }, &flagChanged, 2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(step.spy->count(), step.total);
    }
    ASSERT_FALSE(textChanged.isEmpty());
    EXPECT_EQ(textChanged.first().first().value<UIOption *>(), text.get());
}

TEST(UIOptionTest, TypesAndCategoriesTheEngineLacksBecomeZero) {
    struct Case {
        int type, engineType, category, engineCategory;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1},  {2, 2, 2, 2},  {3, 3, 3, 3}, {7, 7, 3, 3},
                          {8, 8, 4, 0}, {9, 0, -1, 0}, {10, 0, 2, 2}, {-3, 0, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        auto option = makeOption(UIOption::UIOptionType(c.type), UIOption::UIOptionCategory(c.category));
        EXPECT_EQ(int(option->getOption()->getType()), c.engineType);
        EXPECT_EQ(int(option->getOption()->getCategory()), c.engineCategory);
        EXPECT_EQ(int(option->getCategory()), c.engineCategory);
    }
}

TEST(UIOptionTest, AnUnboundWrapperLogsAndAnswersEmpty) {
    UIOption option;
    EXPECT_EQ(option.objectName(), QStringLiteral("UIOption"));
    int number = 5;
    bool flag = true;
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"getId", [&] { EXPECT_EQ(option.getId(), QString()); }},
        {"getName", [&] { EXPECT_EQ(option.getName(), QString()); }},
        {"getDescription", [&] { EXPECT_EQ(option.getDescription(), QString()); }},
        {"getValue", [&] { EXPECT_EQ(option.getValue(), QString()); }},
        {"getValue(int)", [&] { option.getValue(&number); }},
        {"getValue(bool)", [&] { option.getValue(&flag); }},
        {"getPossibleStringValues", [&] { EXPECT_TRUE(option.getPossibleStringValues().isEmpty()); }},
        {"getPossibleIntValues", [&] { EXPECT_TRUE(option.getPossibleIntValues().isEmpty()); }},
        {"getCategory", [&] { EXPECT_EQ(option.getCategory(), UIOption::CATEGORY_NONE); }},
        {"setValue", [&] { option.setValue(kTown); }},
        {"setValue(int)", [&] { option.setValue(3); }},
        {"setValue(bool)", [&] { option.setValue(true); }},
        {"setId", [&] { option.setId(kTown); }},
        {"setDescription", [&] { option.setDescription(kTown); }},
        {"setPossibleStringValues", [&] { option.setPossibleStringValues({kTown}); }},
        {"setPossibleIntValues", [&] { option.setPossibleIntValues({1}); }},
    };
    for (const auto &[what, call] : calls) {
        SCOPED_TRACE(what);
        LogCapture log;
        call();
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().endsWith(QStringLiteral("No option set!")))
            << log.lines().first().toStdString();
    }
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(option.getOption(), nullptr);
}

TEST(UIOptionTest, NamesAndDescriptionsAreTranslated) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("de_DE"));
    std::unique_ptr<UIOption> option(UIOption::createUIOption(
        UIOption::TYPE_BOOLEAN, UIOption::CATEGORY_TELEVISION, QStringLiteral("settings.option.id.hide.radio"),
        QStringLiteral("settings.option.description.hide.radio"), false));
    EXPECT_EQ(option->getId(), QStringLiteral("settings.option.id.hide.radio"));
    EXPECT_EQ(option->getName(), QStringLiteral("Radiosender ausblenden"));
    EXPECT_FALSE(option->getDescription().startsWith(QStringLiteral("settings.")));
    EXPECT_EQ(UIOptionList::getCategoryString(3), QStringLiteral("Fernsehen"));
    // An id without a translation shows as it is; an empty one stays empty.
    option->setId(QStringLiteral("no.such.id"));
    EXPECT_EQ(option->getName(), QStringLiteral("no.such.id"));
    option->setId(QString());
    EXPECT_EQ(option->getName(), QString());
    dictionary.setLanguage(QStringLiteral("en_US"));
}

// An engine group with a boolean, a member without a type, the engine's parental-control group
// and a nested plain group of its own.
class EngineGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        outer.init("engine", "outer.id", "outer.description");
        flag.init(Option::OPTION_TYPE_BOOLEAN, Option::OPTION_CATEGORY_TELEVISION, "", "flag.id", "", false);
        untyped.init(Option::OPTION_TYPE_NOTYPE, Option::OPTION_CATEGORY_GENERAL, "", "untyped.id", "", false);
        parental.init("engine");
        inner.init("engine", "inner.id", "");
        text.init(Option::OPTION_TYPE_STRING, Option::OPTION_CATEGORY_LANGUAGE, "", "text.id", "", false);
        inner.addOption(&text);
        for (Option *member : std::initializer_list<Option *>{&flag, &untyped, &parental, &inner})
            outer.addOption(member);
    }

    OptionGroup outer, inner;
    Option flag, untyped, text;
    ParentalControlOption parental;
};

TEST_F(EngineGroupTest, MembersAreWrappedNestedWithoutTypeZero) {
    UIOptionGroup group;
    EXPECT_EQ(group.objectName(), QStringLiteral("UIOptionGroup"));
    group.init(&outer);
    EXPECT_EQ(group.getOptionGroup(), &outer);
    EXPECT_EQ(group.getId(), QStringLiteral("outer.id"));
    EXPECT_EQ(group.getCategory(), UIOption::CATEGORY_NONE);
    const QList<UIOption *> &members = group.getOptions();
    ASSERT_EQ(members.size(), 3);
    EXPECT_EQ(members[0]->getOption(), &flag);
    auto *parentalWrapper = qobject_cast<UIOptionGroup *>(members[1]);
    auto *innerWrapper = qobject_cast<UIOptionGroup *>(members[2]);
    ASSERT_NE(parentalWrapper, nullptr);
    ASSERT_NE(innerWrapper, nullptr);
    for (UIOption *member : members) {
        EXPECT_EQ(member->getParent(), &group);
        EXPECT_EQ(member->QObject::parent(), &group);
    }
    EXPECT_EQ(parentalWrapper->getCategory(), UIOption::CATEGORY_GENERAL);
    ASSERT_EQ(parentalWrapper->getOptions().size(), 2);
    EXPECT_EQ(parentalWrapper->getOptions()[0]->getId(), QString::fromLatin1(ParentalControlOption::enabledId));
    EXPECT_EQ(parentalWrapper->getOptions()[1]->getParent(), parentalWrapper);
    ASSERT_EQ(innerWrapper->getOptions().size(), 1);
    EXPECT_EQ(innerWrapper->getOptions()[0]->getOption(), &text);

    // The engine's options belong to the engine: wrappers made over them never report.
    QSignalSpy flagChanged(members[0], &UIOption::signal_optionChanged);
    QSignalSpy ageChanged(parentalWrapper->getOptions()[1], &UIOption::signal_optionChanged);
    members[0]->setValue(true);
    parentalWrapper->getOptions()[1]->setValue(12);
    EXPECT_TRUE(flagChanged.isEmpty());
    EXPECT_TRUE(ageChanged.isEmpty());
    int age = 0;
    parentalWrapper->getOptions()[1]->getValue(&age);
    EXPECT_EQ(age, 12);

    // Binding again replaces the members.
    group.init(&inner);
    ASSERT_EQ(group.getOptions().size(), 1);
    EXPECT_EQ(group.getOptions()[0]->getOption(), &text);
}

TEST_F(EngineGroupTest, AGroupBindsOnlyGroups) {
    UIOptionGroup group;
    {
        LogCapture log;
        group.init(static_cast<Option *>(&flag));
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().endsWith(QStringLiteral("Trying to intialize UIOptionGroup with option!")));
        group.init(static_cast<Option *>(nullptr));
        group.init(static_cast<OptionGroup *>(nullptr));
        EXPECT_EQ(log.lines().size(), 1);
    }
    EXPECT_EQ(group.getOptionGroup(), nullptr);

    // An unbound group takes no member, on either side.
    auto option = makeOption();
    group.addOption(option.get());
    group.removeOption(option.get());
    group.addOption(nullptr);
    EXPECT_TRUE(group.getOptions().isEmpty());
    EXPECT_EQ(option->QObject::parent(), nullptr);

    group.init(static_cast<Option *>(&inner));
    EXPECT_EQ(group.getOptionGroup(), &inner);
}

TEST(UIOptionGroupTest, TheInterfacesOwnGroupHoldsItsOptions) {
    std::unique_ptr<UIOptionGroup> group(UIOptionGroup::createUIOptionGroup(QStringLiteral("UI_options"), kTown));
    OptionGroup *engine = group->getOptionGroup();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->getType(), Option::OPTION_TYPE_OPTIONGROUP);
    EXPECT_EQ(engine->getOwnerId(), "UI_OPTION");
    EXPECT_EQ(group->getCategory(), UIOption::CATEGORY_NONE);
    EXPECT_EQ(group->getDescription(), kTown);

    UIOption *language = makeOption().release();
    UIOption *compositing = makeOption(UIOption::TYPE_BOOLEAN, UIOption::CATEGORY_GENERAL).release();
    group->addOption(language);
    group->addOption(compositing);
    group->addOption(language);
    EXPECT_EQ(group->getOptions(), (QList<UIOption *>{language, compositing}));
    EXPECT_EQ(*engine->getOptions(), (std::vector<Option *>{language->getOption(), compositing->getOption()}));
    // The engine makes the group the owner; the wrapper's parent group stays unset.
    EXPECT_EQ(language->getOption()->getOwnerId(), "UI_options");
    EXPECT_EQ(language->getParent(), nullptr);

    group->removeOption(language);
    EXPECT_EQ(group->getOptions(), QList<UIOption *>{compositing});
    EXPECT_EQ(*engine->getOptions(), std::vector<Option *>{compositing->getOption()});
    delete language;
}

// ---- the registry

UIOptionGroup *groupOf(OptionGroup &engine, QObject *owner) {
    auto *group = new UIOptionGroup(owner);
    group->init(&engine);
    return group;
}

class OptionGroupHandlerTest : public ::testing::Test {
protected:
    // An engine group with a member of each category given, in that order.
    OptionGroup &engineGroup(const std::string &id, std::initializer_list<int> categories) {
        auto &group = groups.emplace_back(std::make_unique<OptionGroup>());
        group->init("engine", id, "");
        for (int category : categories) {
            auto &option = options.emplace_back(std::make_unique<Option>());
            option->init(Option::OPTION_TYPE_BOOLEAN, Option::OptionCategory(category), "",
                         id + "." + std::to_string(options.size()), "", false);
            group->addOption(option.get());
        }
        return *group;
    }
    static QStringList ids(const UIOptionList *list) {
        QStringList found;
        for (UIOption *option : list->getOptions())
            found.append(option->getId());
        return found;
    }

    std::vector<std::unique_ptr<OptionGroup>> groups;
    std::vector<std::unique_ptr<Option>> options;
    QObject owner;
    UIOptionGroupHandler handler;
};

TEST_F(OptionGroupHandlerTest, AGroupIsRefusedBySameWrapperOrSameIdAndParent) {
    OptionGroup &engine = engineGroup("a", {1});
    UIOptionGroup *first = groupOf(engine, &owner);
    UIOptionGroup *sameId = groupOf(engine, &owner);
    UIOptionGroup *otherParent = groupOf(engine, &owner);
    otherParent->setParent(static_cast<UIOption *>(first));

    EXPECT_TRUE(handler.addUIOptionGroup(first));
    EXPECT_FALSE(handler.addUIOptionGroup(first));
    EXPECT_FALSE(handler.addUIOptionGroup(sameId));
    EXPECT_TRUE(handler.addUIOptionGroup(otherParent));
    EXPECT_FALSE(handler.addUIOptionGroup(nullptr));
    EXPECT_EQ(handler.getGroups(), (QList<UIOptionGroup *>{first, otherParent}));
    // The refused group filed nothing.
    ASSERT_EQ(handler.getCategoryOptions().size(), 1);
    EXPECT_EQ(handler.getCategoryOptions().value(1)->getOptions().size(), 2);
}

TEST_F(OptionGroupHandlerTest, AnEmptyGroupMakesNoList) {
    EXPECT_TRUE(handler.addUIOptionGroup(groupOf(engineGroup("empty", {}), &owner)));
    EXPECT_TRUE(handler.getCategoryOptions().isEmpty());
    UIOptionGroup unbound(&owner);
    {
        LogCapture log;
        EXPECT_TRUE(handler.addUIOptionGroup(&unbound));
    }
    EXPECT_TRUE(handler.getCategoryOptions().isEmpty());
}

// The pages of the settings screen follow the category numbers, whatever the order in which the
// groups came.
TEST_F(OptionGroupHandlerTest, CategoriesWalkInAscendingOrder) {
    handler.addUIOptionGroup(groupOf(engineGroup("a", {3, 1}), &owner));
    handler.addUIOptionGroup(groupOf(engineGroup("b", {0, 3, 2}), &owner));
    handler.addUIOptionGroup(groupOf(engineGroup("c", {1, 2}), &owner));
    QList<int> walked;
    for (auto it = handler.getCategoryOptions().cbegin(); it != handler.getCategoryOptions().cend(); ++it) {
        walked.append(it.key());
        EXPECT_EQ(it.value()->getCategory(), it.key());
        EXPECT_EQ(it.value()->parent(), &handler);
    }
    EXPECT_EQ(walked, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(ids(handler.getCategoryOptions()[3]), (QStringList{"a.1", "b.4"}));
    EXPECT_EQ(ids(handler.getCategoryOptions()[1]), (QStringList{"a.2", "c.6"}));
    EXPECT_EQ(ids(handler.getCategoryOptions()[2]), (QStringList{"b.5", "c.7"}));
}

TEST_F(OptionGroupHandlerTest, RemovingAGroupTakesOutItsMembersAndKeepsTheLists) {
    OptionGroup &engine = engineGroup("a", {3, 2});
    UIOptionGroup *registered = groupOf(engine, &owner);
    handler.addUIOptionGroup(registered);
    handler.addUIOptionGroup(groupOf(engineGroup("b", {3}), &owner));
    handler.removeUIOptionGroup(registered);
    EXPECT_EQ(handler.getGroups().size(), 1);
    EXPECT_EQ(ids(handler.getCategoryOptions()[3]), QStringList{"b.3"});
    ASSERT_TRUE(handler.getCategoryOptions().contains(2));
    EXPECT_TRUE(handler.getCategoryOptions()[2]->getOptions().isEmpty());
    // A group never registered: its members leave the lists all the same.
    UIOptionGroup *stranger = groupOf(engineGroup("c", {3}), &owner);
    handler.getCategoryOptions()[3]->addOption(stranger->getOptions()[0]);
    handler.removeUIOptionGroup(stranger);
    handler.removeUIOptionGroup(nullptr);
    EXPECT_EQ(ids(handler.getCategoryOptions()[3]), QStringList{"b.3"});
}

TEST(UIOptionListTest, CategoryTitles) {
    const std::pair<int, QString> cases[] = {
        {0, QString()},
        {1, QStringLiteral("settings.category.general.title")},
        {2, QStringLiteral("settings.category.language.title")},
        {3, QStringLiteral("settings.category.television.title")},
        {4, QStringLiteral("No category")},
        {-1, QStringLiteral("No category")},
    };
    for (const auto &[category, title] : cases)
        EXPECT_EQ(UIOptionList::getCategoryString(category), title) << category;
}

} // namespace
} // namespace option_model_test
