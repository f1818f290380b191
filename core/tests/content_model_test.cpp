// The content classes: defaults, tags, ratings, clips and their references, recorder targets
// and the programme window of a service.
#include <set>
#include <thread>

#include "content_fixture.h"
#include "morvane/Clip.h"
#include "morvane/ParentalControlOption.h"
#include "morvane/SocialMediaPlugin.h"

using engine_test::FakeBroadcastPlugin;
using engine_test::FakeService;

namespace {

class TestRecording : public Recording {
public:
    TestRecording() : Recording(nullptr, 7, AV_TYPE_RECORDING) {}
    bool isScheduled() override { return false; }
    void setScheduled(bool) override {}
    void fillMetadata() override {}
};

} // namespace

TEST(AvContentTest, NewContentHasTheDocumentedDefaults) {
    AvContent content(5, nullptr, AvContent::AV_TYPE_CLIP);
    EXPECT_TRUE(content.isPlayable());
    EXPECT_TRUE(content.getPersistence());
    EXPECT_FALSE(content.isPlaying());
    EXPECT_FALSE(content.isProtected());
    EXPECT_EQ(content.getTitle(), "");
    EXPECT_EQ(content.getUri(), "");
    EXPECT_EQ(content.getParentalRating()->getValue(), -1);
    EXPECT_TRUE(content.getTags().empty());
    content.setName("News");
    EXPECT_EQ(content.getTitle(), "News");
}

TEST(AvContentTest, ObjectIdsAreUniqueAcrossThreads) {
    std::vector<std::unique_ptr<AvContent>> made[4];
    std::vector<std::thread> threads;
    for (auto &list : made)
        threads.emplace_back([&list] {
            for (int i = 0; i < 200; ++i)
                list.push_back(std::make_unique<AvContent>(1, nullptr, AvContent::AV_TYPE_CLIP));
        });
    for (auto &thread : threads)
        thread.join();
    std::set<int> ids;
    for (auto &list : made)
        for (auto &content : list)
            ids.insert(content->getObjectId());
    EXPECT_EQ(ids.size(), 800u);
    // Contents compare by their plug-in's id, whatever their class.
    Clip clip(1, nullptr, AvContent::AV_TYPE_CLIP);
    EXPECT_TRUE(*made[0][0] == clip);
}

TEST(AvContentTest, TagsAreUniqueByIdAndKeepTheirPlace) {
    AvContent content(1, nullptr, AvContent::AV_TYPE_PLAYLIST);
    content.addTag(Tag("catalog.a", "A"));
    content.addTag(Tag("catalog.b", "B"));
    Tag *first = content.getTags()[0];
    content.addTag(Tag("catalog.a", "A again", "logo"));
    ASSERT_EQ(content.getTags().size(), 2u);
    // Updated in place: a pointer handed out before still names the tag.
    EXPECT_EQ(content.getTags()[0], first);
    EXPECT_EQ(first->getName(), "A again");
    EXPECT_EQ(first->getLogoUri(), "logo");
    EXPECT_EQ(content.getTags()[1]->getId(), "catalog.b");
    content.removeTag(Tag("catalog.none", ""));
    EXPECT_EQ(content.getTags().size(), 2u);
    EXPECT_FALSE(content.hasTag(std::string()));
    content.removeTag(Tag("catalog.a", ""));
    EXPECT_FALSE(content.hasTag(std::string("catalog.a")));
    EXPECT_TRUE(Tag::sortTags({}).empty());
}

class ParentalBlockingTest : public ContentTest {};

TEST_F(ParentalBlockingTest, RatingsAtOrAboveTheLimitBlockOnlyWhileEnabled) {
    ContentEngine *engine = start();
    AvContent content(1, nullptr, AvContent::AV_TYPE_PROGRAM);
    content.getParentalRating()->setValue(21);
    EXPECT_FALSE(content.isBlockedByParentalControl());

    // The engine hears the members' changes through its listener on the group.
    for (OptionGroup *group : *engine->getOptions())
        if (auto *parental = static_cast<OptionGroup *>(group->getOption(ParentalControlOption::groupId))) {
            parental->getOption(ParentalControlOption::ageId)->setValue(18);
            parental->getOption(ParentalControlOption::enabledId)->setValue(true);
        }
    ASSERT_TRUE(engine->getParentalControlStatus(nullptr));
    const struct {
        int rating;
        bool blocked;
    } rows[] = {{18, true}, {21, true}, {17, false}, {-1, false}};
    for (const auto &row : rows) {
        content.getParentalRating()->setValue(row.rating);
        EXPECT_EQ(content.isBlockedByParentalControl(), row.blocked) << "rating " << row.rating;
    }
}

TEST(ClipTest, KeywordsUrisAndReferences) {
    Clip clip(1, nullptr, AvContent::AV_TYPE_CLIP);
    EXPECT_EQ(clip.getKeywords(), std::vector<std::string>{""});
    clip.setKeywords("a,,b,");
    EXPECT_EQ(clip.getKeywords(), (std::vector<std::string>{"a", "", "b", ""}));
    clip.setStreamingUrlHttp("http://x");
    EXPECT_EQ(clip.getUri(Clip::URI_HTTP), "http://x");
    EXPECT_EQ(clip.getUri(static_cast<Clip::UriType>(7)), "");
    EXPECT_TRUE(clip.isEmptyClip());

    clip.referenceAdd();
    clip.referenceAdd();
    EXPECT_FALSE(clip.referenceRemove({}));
    EXPECT_TRUE(clip.referenceRemove({}));
    EXPECT_FALSE(clip.referenceRemove({}));
    EXPECT_EQ(clip.getReferenceCount(), -1);
}

TEST(ClipTest, RecordingTargetsHoldEachProgrammeOnce) {
    TestRecording recording;
    AvContent program(3, nullptr, AvContent::AV_TYPE_PROGRAM);
    recording.addTargetProgram(&program);
    recording.addTargetProgram(&program);
    EXPECT_EQ(recording.getTargetPrograms()->size(), 1u);
    AvContent other(4, nullptr, AvContent::AV_TYPE_PROGRAM);
    recording.removeTargetProgram(&other);
    EXPECT_EQ(recording.getTargetPrograms()->size(), 1u);
    recording.setStartTime("2026-01-01 20:00");
    EXPECT_EQ(recording.getDate(AvContent::DATE_TYPE_DEFAULT), "2026-01-01 20:00");
    EXPECT_EQ(recording.getContentId(), 7u);
}

// The programme window of a service: starts within [from, to], provided one lies in [from, to).
struct WindowCase {
    const char *name;
    std::vector<int32_t> starts;
    int from;
    int to;
    std::vector<int32_t> expected;
};

// Rows print by their name.
void PrintTo(const WindowCase &row, std::ostream *out) { *out << row.name; }

class ServiceWindowTest : public ContentTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(ServiceWindowTest, ReturnsTheProgrammesStartingInTheWindow) {
    const WindowCase &row = GetParam();
    FakeService *service = broadcast.addService(1, "One", 1);
    unsigned int id = 1;
    for (int32_t start : row.starts)
        broadcast.addProgram(service, id++, "p", start, start + 50);
    broadcast.setState(Plugin::PLUGIN_STATE_READY);
    std::vector<int32_t> starts;
    for (Program *program : service->getPrograms(row.from, row.to))
        starts.push_back(static_cast<int32_t>(program->getStartTimeT()));
    EXPECT_EQ(starts, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ServiceWindowTest,
    testing::Values(WindowCase{"Inside", {100, 200, 300, 400}, 150, 350, {200, 300}},
                    WindowCase{"Edges", {100, 200, 300, 400}, 200, 300, {200, 300}},
                    WindowCase{"EmptyWindow", {100, 200, 300, 400}, 100, 100, {}},
                    WindowCase{"After", {100, 200, 300, 400}, 450, 500, {}},
                    WindowCase{"Before", {100, 200, 300, 400}, 0, 50, {}},
                    WindowCase{"SharedStartAtFrom", {100, 200, 200, 200, 300}, 200, 250, {200, 200, 200}},
                    WindowCase{"SharedStartAtTo", {100, 200, 300, 300, 400}, 150, 300, {200, 300, 300}},
                    WindowCase{"NoList", {}, 0, 1000, {}}),
    [](const testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.name); });

TEST_F(ContentTest, ServiceWindowIsEmptyWhilePluginNotReady) {
    FakeService *service = broadcast.addService(1, "One", 1);
    broadcast.addProgram(service, 1, "p", 200, 300);
    broadcast.setState(Plugin::PLUGIN_STATE_NO_SERVICES);
    EXPECT_TRUE(service->getPrograms(100, 400).empty());
    EXPECT_EQ(service->getOriginalNetwork(), -1);
    EXPECT_EQ(service->getCurrentProgram(), nullptr);
}

// A subclass that calls the base listing explicitly gets nothing and a line saying so.
TEST_F(ContentTest, TheBaseProgrammeListingIsEmptyAndSaysSo) {
    FakeService *service = broadcast.addService(1, "One", 1);
    broadcast.addProgram(service, 1, "p", 200, 300);
    testing::internal::CaptureStdout();
    const std::vector<Program *> listed = service->Service::getPrograms(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BroadcastPlugin: getPrograms no base class implementation\n");
    EXPECT_TRUE(listed.empty());
}

TEST(RecommenderTest, OnlyThePictureIsAResource) {
    Recommender recommender(1, nullptr);
    EXPECT_TRUE(recommender.hasResource(0));
    EXPECT_FALSE(recommender.hasResource(1));
    EXPECT_EQ(recommender.getResource(1), nullptr);
}
