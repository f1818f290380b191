#include "vemo/mibu_list.h"
#include "vemo/mibu_os.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct Item {
    mibu_list_link_t link;
    int value;
};

std::vector<int> values(const mibu_list_t &list) {
    std::vector<int> out;
    for (auto *i = static_cast<Item *>(mibu_list_first(&list)); i; i = static_cast<Item *>(mibu_list_next(i)))
        out.push_back(i->value);
    return out;
}

} // namespace

TEST(List, KeepsInsertionOrderThroughRemovals) {
    mibu_list_t list{};
    Item items[4] = {};
    for (int i = 0; i < 4; ++i) {
        items[i].value = i;
        ASSERT_EQ(mibu_list_add(&list, &items[i]), MIBU_OK);
    }
    EXPECT_EQ(values(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mibu_list_add(&list, &items[2]), MIBU_ERROR) << "already linked";

    EXPECT_EQ(mibu_list_remove(&list, &items[0]), MIBU_OK);
    EXPECT_EQ(mibu_list_remove(&list, &items[3]), MIBU_OK);
    EXPECT_EQ(mibu_list_remove(&list, &items[3]), MIBU_NOT_FOUND);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(static_cast<Item *>(mibu_list_last(&list))->value, 2);
    EXPECT_EQ(mibu_list_count(&list), 2u);

    ASSERT_EQ(mibu_list_add(&list, &items[0]), MIBU_OK) << "a removed element can be added again";
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 0}));
}

TEST(List, FindAndClearWithRelease) {
    mibu_list_t list{};
    for (int i = 0; i < 5; ++i) {
        auto *item = static_cast<Item *>(mibu_mem_calloc(sizeof(Item)));
        item->value = i * 10;
        mibu_list_add(&list, item);
    }
    int wanted = 30;
    auto *found = static_cast<Item *>(mibu_list_find(
        &list, [](const void *e, void *ctx) { return int(static_cast<const Item *>(e)->value == *static_cast<int *>(ctx)); },
        &wanted));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 30);
    wanted = 31;
    EXPECT_EQ(mibu_list_find(&list, [](const void *e, void *ctx) {
        return int(static_cast<const Item *>(e)->value == *static_cast<int *>(ctx)); }, &wanted), nullptr);

    EXPECT_EQ(mibu_list_clear(&list, mibu_mem_free), MIBU_OK); // the sanitizer checks every item is freed
    EXPECT_EQ(mibu_list_count(&list), 0u);
    EXPECT_EQ(mibu_list_first(&list), nullptr);
}

TEST(List, BadArguments) {
    mibu_list_t list{};
    Item item{};
    EXPECT_EQ(mibu_list_add(nullptr, &item), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_list_add(&list, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_list_remove(nullptr, &item), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_list_remove(&list, &item), MIBU_NOT_FOUND);
    EXPECT_EQ(mibu_list_clear(nullptr, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_list_first(nullptr), nullptr);
    EXPECT_EQ(mibu_list_next(nullptr), nullptr);
    EXPECT_EQ(mibu_list_find(&list, nullptr, nullptr), nullptr);
}
