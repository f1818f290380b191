#include "input/KeyMapper.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "theme_fixture.h"

namespace {

class KeyMapperTest : public ThemeFolderTest {
protected:
    // The code bound to a key, or -1 when none is.
    static int code(const KeyMapper &mapper, Qt::Key key) {
        const Action *a = mapper.getAction(key);
        return a ? a->getAction() : -1;
    }
};

TEST_F(KeyMapperTest, NamesEveryKeyOfTheTableExactly) {
    KeyMapper mapper;
    EXPECT_EQ(mapper.keyNameCount(), 151);
    struct Row {
        const char *name;
        int key;
    };
    for (const Row row : {Row{"esc", Qt::Key_Escape}, Row{"clear", Qt::Key_Clear}, Row{"F25", Qt::Key_F25},
                          Row{"direction_r", Qt::Key_Direction_R}, Row{"quoteleft", Qt::Key_QuoteLeft},
                          Row{"media_prev", Qt::Key_MediaPrevious}, Row{"media_openurl", Qt::Key_OpenUrl},
                          Row{"key_calculator", Qt::Key_Calculator}, Row{"z", Qt::Key_Z}, Row{"9", Qt::Key_9},
                          Row{"f1", 0}, Row{"Space", 0}, Row{"A", 0}, Row{"F26", 0}})
        EXPECT_EQ(mapper.keyOfName(row.name), row.key) << row.name;
}

TEST_F(KeyMapperTest, WithoutAFileEveryActionHasItsBuiltInKey) {
    KeyMapper mapper;
    EXPECT_EQ(code(mapper, Qt::Key_E), Action::SHOW_ESG) << "one key code with or without Shift";
    const Action *zero = mapper.getAction(Qt::Key_0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getAction(), Action::NUMERIC_INPUT);
    EXPECT_EQ(zero->getParam().typeId(), QMetaType::Int);
    EXPECT_EQ(zero->getParam().toInt(), 0);
    EXPECT_EQ(mapper.getAction(Qt::Key_7)->getParam().toInt(), 7);
    EXPECT_FALSE(mapper.getAction(Qt::Key_Space)->getParam().isValid());
    struct Row {
        Qt::Key key;
        int code;
    };
    for (const Row row : {Row{Qt::Key_C, 1}, Row{Qt::Key_N, 4}, Row{Qt::Key_X, 33}, Row{Qt::Key_Space, 36},
                          Row{Qt::Key_F, 44}, Row{Qt::Key_Up, 6}, Row{Qt::Key_Right, 9}, Row{Qt::Key_Plus, 13},
                          Row{Qt::Key_VolumeUp, 13}, Row{Qt::Key_VolumeDown, 14}, Row{Qt::Key_VolumeMute, 19},
                          Row{Qt::Key_PageUp, 15}, Row{Qt::Key_PageDown, 16}, Row{Qt::Key_End, 17},
                          Row{Qt::Key_Home, 18}, Row{Qt::Key_Return, 32}, Row{Qt::Key_Backspace, 5},
                          Row{Qt::Key_Escape, 29}, Row{Qt::Key_S, 22}, Row{Qt::Key_Tab, 49},
                          Row{Qt::Key_Backtab, 50}, Row{Qt::Key_Enter, -1}, Row{Qt::Key_F30, -1}})
        EXPECT_EQ(code(mapper, row.key), row.code) << QKeySequence(row.key).toString().toStdString();
    EXPECT_EQ(mapper.getAction(0), nullptr);
    EXPECT_EQ(mapper.findChildren<Action *>().size(), 38u) << "one stored action per row";
}

struct FileCase {
    const char *name;
    const char *file;
    // Key, expected code (-1: unbound).
    std::vector<std::pair<Qt::Key, int>> keys;
    int storedActions;
};
void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

class KeyMapperFile : public KeyMapperTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(KeyMapperFile, BindsWhatTheFileSays) {
    write("keymapper.properties", GetParam().file);
    KeyMapper mapper;
    for (const auto &[key, expected] : GetParam().keys)
        EXPECT_EQ(code(mapper, key), expected) << QKeySequence(key).toString().toStdString();
    EXPECT_EQ(int(mapper.findChildren<Action *>().size()), GetParam().storedActions);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyMapperFile,
    ::testing::Values(
        // Mute is loaded twice, so its one key is bound twice; nothing else has a key.
        FileCase{"OnlyMuteOnQ", "string:mute:q\n", {{Qt::Key_Q, 19}, {Qt::Key_M, -1}, {Qt::Key_Up, -1}, {Qt::Key_E, -1}}, 2},
        FileCase{"SpaceForPauseAndEnter", "string:pause:space\nstring:enter:space\n", {{Qt::Key_Space, 32}, {Qt::Key_Return, -1}}, 2},
        FileCase{"NamesAreCaseExact", "string:pause:Space\nstring:esg:f1\nstring:settings:F1\n",
                 {{Qt::Key_Space, -1}, {Qt::Key_F1, 22}}, 1},
        FileCase{"OtherTypesAreNotBindings", "int:pause:32\nboolean:esg:true\n", {{Qt::Key_Space, 36}, {Qt::Key_E, 20}}, 38},
        FileCase{"SeveralKeysForOneAction", "string:up:up\nstring:up:w\n", {{Qt::Key_Up, 6}, {Qt::Key_W, 6}, {Qt::Key_Down, -1}}, 2}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// The theme's own file lists every binding, so it binds exactly the built-in keys.
TEST_F(KeyMapperTest, TheDefaultThemeBindsTheBuiltInKeys) {
    const KeyMapper builtIn;
    VariableHandler::createInstance({QStringLiteral("VemoMTV")});
    ThemeHandler::cleanup();
    const QString theme = VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    ASSERT_TRUE(QFile::exists(theme + QStringLiteral("keymapper.properties"))) << theme.toStdString();
    const KeyMapper fromTheme;
    // Volume up and down and mute are loaded twice and so bind each of their two keys twice.
    EXPECT_EQ(fromTheme.findChildren<Action *>().size(), 44u);
    auto same = [&](int key) {
        const Action *a = builtIn.getAction(key);
        const Action *b = fromTheme.getAction(key);
        ASSERT_EQ(a == nullptr, b == nullptr) << std::hex << key;
        if (a) {
            EXPECT_EQ(a->getAction(), b->getAction()) << std::hex << key;
            EXPECT_EQ(a->getParam(), b->getParam()) << std::hex << key;
        }
    };
    for (int key = 0x20; key <= 0x7E; ++key)
        same(key);
    for (int key = Qt::Key_Escape; key <= Qt::Key_Calculator; ++key)
        same(key);
}

} // namespace
