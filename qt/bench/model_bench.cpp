// The channel group's first update pass on the GUI thread: 50 services with a day's guide each
// (40 programmes, 2,000 in all) become channels with their programmes, logos looked up in an
// empty theme. Each iteration feeds a fresh group; making the engine content is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "ThemeReader/VariableHandler.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "morvane/Service.h"

namespace {

constexpr int kServices = 50;
constexpr int kProgrammesPerService = 40;

class GuideService : public Service {
public:
    using Service::Service;
    std::vector<Program *> getPrograms(bool) override { return programmes; }
    std::vector<Program *> programmes;
};

struct Guide {
    Guide() {
        const QDateTime day(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC);
        for (int s = 0; s < kServices; ++s) {
            auto service = std::make_unique<GuideService>(unsigned(s + 1), nullptr);
            service->setName("Channel " + std::to_string(s + 1));
            service->setChannelNumber(unsigned(kServices - s));
            service->setStreamType(s % 10 == 9 ? AvContent::STREAM_TYPE_RADIO : AvContent::STREAM_TYPE_TV);
            QDateTime start = day;
            for (int p = 0; p < kProgrammesPerService; ++p) {
                const QDateTime end = start.addSecs(36 * 60);
                auto programme = std::make_unique<Program>(unsigned(p + 1), nullptr);
                programme->setName("Programme " + std::to_string(p + 1));
                programme->setStreamType(service->getStreamType());
                programme->setStartTime(start.toString(Qt::ISODate).toStdString());
                programme->setEndTime(end.toString(Qt::ISODate).toStdString());
                service->programmes.push_back(programme.get());
                programmes.push_back(std::move(programme));
                start = end;
            }
            feed.push_back(service.get());
            services.push_back(std::move(service));
        }
    }
    std::vector<std::unique_ptr<Program>> programmes;
    std::vector<std::unique_ptr<GuideService>> services;
    std::vector<Service *> feed;
};

void BM_ChannelGroupFirstPass(benchmark::State &state) {
    QTemporaryDir theme, data;
    QFile bar(theme.filePath(QStringLiteral("channelbar.properties")));
    if (!bar.open(QIODevice::WriteOnly) || bar.write("string:channel_icons_path:channelicons\n") < 0)
        state.SkipWithError("cannot write the theme");
    bar.close();
    VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"), theme.path() + QLatin1Char('/'),
                                     QStringLiteral("-D"), data.path()});
    Guide guide;
    for (auto _ : state) {
        auto group = std::make_unique<ZRServices>();
        group->updateContent(guide.feed, nullptr, 0);
        group->waitForUpdaterStop();
        state.PauseTiming();
        if (group->count() != kServices || group->getService(0)->getSize() != kProgrammesPerService)
            state.SkipWithError("the pass did not build every channel and programme");
        group.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["programmes"] = kServices * kProgrammesPerService;
    ContentEngine::freeInstance();
}
BENCHMARK(BM_ChannelGroupFirstPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
