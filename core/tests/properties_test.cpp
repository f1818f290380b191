/*
 * Checks the property map and two string helpers, stringf and tokenize, through plain calls with
 * no shared state. The table-driven tests name the current row with SCOPED_TRACE, so a failure
 * inside a loop can be traced to its input.
 */
#include "morvane/CeProperties.h"
#include "morvane/CeString.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(CeProperties, FirstValueOfAKeyWinsAndAbsentKeysLeaveTheOutputAlone) {
    CeProperties properties;
    properties.setProperty("a", "1");
    properties.setProperty("a", "2");
    std::string value = "unchanged";
    EXPECT_FALSE(properties.getProperty("b", &value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(properties.getProperty("a", &value));
    EXPECT_EQ(value, "1");
}

// Keys sort by character code, which puts "B" (66) before "a" (97). Adding "d" to the copy must
// leave the source at four keys.
TEST(CeProperties, KeysComeInAscendingOrderAndCopiesAreDeep) {
    CeProperties properties;
    for (const char *key : {"b", "a", "c", "B"})
        properties.setProperty(key, key);
    EXPECT_THAT(properties.getKeys(), ElementsAre("B", "a", "b", "c"));

    CeProperties copy = properties;
    copy.setProperty("d", "4");
    EXPECT_EQ(properties.getKeys().size(), 4u);
    EXPECT_EQ(copy.getKeys().size(), 5u);
}

// The rows sit on both sides of 127, 2047 and 4095 characters, so a fault at a buffer limit would
// show; 4096 characters come back as 4095. "%05.1f" rounds 3.14159 to 3.1 and pads it to "003.1".
TEST(Stringf, CutsTextsLongerThan4095Characters) {
    struct Row {
        size_t length;
        size_t expected;
    };
    for (const Row row : {Row{0, 0}, Row{126, 126}, Row{127, 127}, Row{128, 128}, Row{2047, 2047},
                          Row{4094, 4094}, Row{4095, 4095}, Row{4096, 4095}, Row{5000, 4095}}) {
        SCOPED_TRACE(row.length);
        std::string text;
        for (size_t i = 0; i < row.length; ++i)
            text.push_back(char('a' + i % 26));
        EXPECT_EQ(stringf("%s", text.c_str()), text.substr(0, row.expected));
    }
    EXPECT_EQ(stringf("%d-%s-%05.1f", -42, "x", 3.14159), "-42-x-003.1");
}

// The output starts with "kept" to show that tokenize appends and does not clear it.
TEST(Tokenize, AppendsOnlyNonEmptyRunsBetweenDelimiters) {
    struct Row {
        const char *text;
        std::vector<std::string> tokens;
    };
    const Row rows[] = {
        {" a,,b ", {"a", "b"}},
        {"", {}},
        {" ,, ,", {}},
        {"word", {"word"}},
        {",lead", {"lead"}},
        {"trail,", {"trail"}},
        {"x y,z", {"x", "y", "z"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<std::string> tokens = {"kept"};
        tokenize(row.text, &tokens, " ,");
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), row.tokens.begin(), row.tokens.end());
        EXPECT_THAT(tokens, ElementsAreArray(expected));
    }
}
