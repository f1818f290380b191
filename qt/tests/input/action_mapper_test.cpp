#include "input/ActionMapper.h"

#include <gtest/gtest.h>

#include "log_capture.h"
#include "theme_fixture.h"

namespace action_mapper_test {
namespace {

const QString kEventFile = QStringLiteral("remote_events.properties");

class ActionMapperTest : public ThemeFolderTest {
protected:
    // The code bound to an event, or -1 when none is.
    static int code(const ActionMapper &mapper, int event) {
        const Action *a = mapper.getAction(InputPluginEvent(event));
        return a ? a->getAction() : -1;
    }
};

TEST_F(ActionMapperTest, WithoutAFileEveryEventHasItsBuiltInAction) {
    int plugin = 0;
    const ActionMapper mapper(kEventFile, &plugin);
    EXPECT_EQ(mapper.getAssociatedPlugin(), &plugin);
    struct Row {
        int event;
        int code;
    };
    for (const Row row :
         {Row{1, 6},   Row{4, 9},   Row{5, 1},   Row{8, 4},   Row{9, 13},  Row{10, 14}, Row{11, 19}, Row{12, 15},
          Row{13, 16}, Row{14, 32}, Row{15, 5},  Row{16, 29}, Row{17, 33}, Row{18, 20}, Row{19, 22}, Row{20, 22},
          Row{21, 10}, Row{22, 11}, Row{23, 36}, Row{24, 39}, Row{25, 38}, Row{26, 0},  Row{27, 0},  Row{28, 0},
          Row{29, 18}, Row{30, 17}, Row{31, 34}, Row{40, 34}, Row{0, -1},  Row{41, -1}, Row{-1, -1}})
        EXPECT_EQ(code(mapper, row.event), row.code) << "event " << row.event;
    for (int digit = 0; digit <= 9; ++digit) {
        const QVariant param = mapper.getAction(InputPluginEvent(INPUT_EVENT_DIGIT_0 + digit))->getParam();
        EXPECT_EQ(param.typeId(), QMetaType::Int);
        EXPECT_EQ(param.toInt(), digit);
    }
    EXPECT_FALSE(mapper.getAction(INPUT_EVENT_CHANNEL_UP)->getParam().isValid());
    EXPECT_EQ(mapper.findChildren<Action *>().size(), 40u) << "one stored action per row";
}

TEST_F(ActionMapperTest, NamesEveryEventExactly) {
    const ActionMapper mapper(QString(), nullptr);
    struct Row {
        const char *name;
        int event;
    };
    for (const Row row : {Row{"input_up", 1}, Row{"input_menu", 20}, Row{"input_skip_backwards", 27},
                          Row{"input_left_to_right", 29}, Row{"input_right_to_left", 30}, Row{"input_numeric_0", 31},
                          Row{"input_numeric_9", 40}, Row{"Input_up", 0}, Row{"input_ok", 0}, Row{"", 0}})
        EXPECT_EQ(mapper.eventOfName(row.name), row.event) << row.name;
}

TEST_F(ActionMapperTest, AnEmptyFileNameBindsNothingAndReadsNoFile) {
    LogCapture log;
    const ActionMapper mapper(QString(), nullptr);
    for (int event = 0; event <= 41; ++event)
        EXPECT_EQ(mapper.getAction(InputPluginEvent(event)), nullptr) << event;
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

struct FileCase {
    const char *name;
    const char *file;
    // Event, expected code (-1: unbound).
    std::vector<std::pair<int, int>> events;
    int storedActions;
};
void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

class ActionMapperFile : public ActionMapperTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ActionMapperFile, BindsWhatTheFileSays) {
    write(kEventFile.toStdString(), GetParam().file);
    const ActionMapper mapper(kEventFile, nullptr);
    for (const auto &[event, expected] : GetParam().events)
        EXPECT_EQ(code(mapper, event), expected) << "event " << event;
    EXPECT_EQ(int(mapper.findChildren<Action *>().size()), GetParam().storedActions);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ActionMapperFile,
    ::testing::Values(
        // An unknown event name binds nothing, and the file's one statement leaves every other
        // action unbound.
        FileCase{"OnlyAnUnknownEvent", "string:enter:input_ok\n", {{14, -1}, {12, -1}, {1, -1}}, 0},
        FileCase{
            "InfoAndEnterOnOneEvent", "string:info:input_enter\nstring:enter:input_enter\n", {{14, 32}, {17, -1}}, 2},
        FileCase{"SeveralEventsForOneAction",
                 "string:next_channel:input_ch_up\nstring:next_channel:input_right\n",
                 {{12, 15}, {4, 15}, {13, -1}},
                 2},
        FileCase{"DigitsKeepTheirParameter", "string:numeric_input_7:input_up\n", {{1, 34}, {38, -1}}, 1},
        FileCase{"OtherTypesAreNotBindings", "int:enter:14\nboolean:menu:true\n", {{14, 32}, {20, 22}}, 40}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace action_mapper_test
