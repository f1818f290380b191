// The recordings table's rebuild on the GUI thread: 12 recorder lists of 100 recordings each
// become the table's cells (found again in their lists under the lists' locks). Making the
// content and the view is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "recordings/RecView.h"
#include "widgets/ZRTableWidget.h"

namespace {

constexpr int kLists = 12;
constexpr int kRecordings = 100;

// Engine content without a plug-in behind it.
class BenchRecording : public Recording {
public:
    explicit BenchRecording(unsigned int id) : Recording(nullptr, id, AV_TYPE_RECORDING) {}
    bool isScheduled() override { return false; }
    void setScheduled(bool) override {}
    void fillMetadata() override {}
};

class BenchPlaylist : public Playlist {
public:
    explicit BenchPlaylist(unsigned int id) : Playlist(id, nullptr, 0) {}
};

struct Recordings {
    Recordings() {
        group.setType(MediaObject::TYPE_GROUP_RECORDINGS);
        unsigned int id = 100;
        for (int l = 0; l < kLists; ++l) {
            engine.push_back(std::make_unique<BenchPlaylist>(id++));
            engine.back()->setName("recordings.playlist.month." + std::to_string(l));
            engine.back()->setChannelNumber(unsigned(l));
            auto list = std::make_unique<PlaylistObject>();
            list->init(engine.back().get(), 2);
            list->setPlaylistRole(PlaylistObject::ROLE_RECORDINGS);
            for (int r = 0; r < kRecordings; ++r) {
                recordings.push_back(std::make_unique<BenchRecording>(id++));
                recordings.back()->setName("Recording " + std::to_string(r));
                recordings.back()->setDuration(5400);
                auto *clip = new ClipObject;
                clip->init(recordings.back().get(), 2);
                list->insertObject(clip);
            }
            group.insertList(list.get());
            lists.push_back(std::move(list));
        }
    }
    std::vector<std::unique_ptr<BenchRecording>> recordings;
    std::vector<std::unique_ptr<BenchPlaylist>> engine;
    PlaylistGroup group;
    std::vector<std::unique_ptr<PlaylistObject>> lists;
};

void BM_RecordingsTableRebuild(benchmark::State &state) {
    QTemporaryDir theme, data;
    VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"), theme.path() + QLatin1Char('/'),
                                     QStringLiteral("-D"), data.path()});
    {
        Recordings content;
        RecView view;
        view.table()->resize(1920, 900);
        view.setRecordings(&content.group);
        for (auto _ : state)
            view.updateRecTable();
        if (view.table()->columnCount() != kLists || view.table()->rowCount() != kRecordings)
            state.SkipWithError("the rebuild did not make every cell");
        state.counters["cells"] = kLists * kRecordings;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ThemeHandler::cleanup();
    ContentEngine::freeInstance();
}
BENCHMARK(BM_RecordingsTableRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
