// The programme guide's grid build on the GUI thread: 50 channels with eight days of guide each
// (30 programmes a day, 12,000 in all), from startUpdates() to finished(), beside the
// slot-by-slot scan that tests every programme against every slot. The channels are made once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "ThemeReader/VariableHandler.h"
#include "guide/ESGTableProcessThread.h"
#include "guide/grid_peer.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "morvane/Service.h"
#include "vemo_test/clock.h"

namespace {

constexpr int kServices = 50;
constexpr int kDays = 8;
constexpr int kProgrammesPerDay = 30;

class GuideService : public Service {
public:
    using Service::Service;
    std::vector<Program *> getPrograms(bool) override { return programmes; }
    std::vector<Program *> programmes;
};

// The channel list, built at 10:00 local time on the first day.
struct Guide {
    Guide() {
        const QDateTime day(QDate(2026, 3, 10), QTime(0, 0));
        clock = std::make_unique<vemo_test::ManualClock>(day.addSecs(10 * 3600).toSecsSinceEpoch());
        QTemporaryDir theme;
        QFile bar(theme.filePath(QStringLiteral("channelbar.properties")));
        if (bar.open(QIODevice::WriteOnly))
            bar.write("string:channel_icons_path:channelicons\n");
        bar.close();
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"),
                                         theme.path() + QLatin1Char('/'), QStringLiteral("-D"), theme.path()});
        std::vector<Service *> feed;
        for (int s = 0; s < kServices; ++s) {
            auto service = std::make_unique<GuideService>(unsigned(s + 1), nullptr);
            service->setName("Channel " + std::to_string(s + 1));
            service->setChannelNumber(unsigned(s + 1));
            service->setStreamType(AvContent::STREAM_TYPE_TV);
            QDateTime start = day.addSecs(s * 60);
            for (int p = 0; p < kDays * kProgrammesPerDay; ++p) {
                const QDateTime end = start.addSecs(48 * 60);
                auto programme = std::make_unique<Program>(unsigned(p + 1), nullptr);
                programme->setName("Programme " + std::to_string(p + 1));
                programme->setStreamType(AvContent::STREAM_TYPE_TV);
                programme->setStartTime(start.toUTC().toString(Qt::ISODate).toStdString());
                programme->setEndTime(end.toUTC().toString(Qt::ISODate).toStdString());
                service->programmes.push_back(programme.get());
                programmes.push_back(std::move(programme));
                start = end;
            }
            feed.push_back(service.get());
            services.push_back(std::move(service));
        }
        channels.updateContent(feed, nullptr, 0);
        channels.waitForUpdaterStop();
    }
    ~Guide() {
        channels.waitForUpdaterStop();
        ContentEngine::freeInstance();
    }
    std::unique_ptr<vemo_test::ManualClock> clock;
    std::vector<std::unique_ptr<Program>> programmes;
    std::vector<std::unique_ptr<GuideService>> services;
    ZRServices channels;
};

void BM_GuideGridBuild(benchmark::State &state) {
    Guide guide;
    ESGTableProcessThread builder;
    builder.setServices(&guide.channels);
    int finished = 0;
    QObject::connect(&builder, &ESGTableProcessThread::finished, [&finished] { ++finished; });
    for (auto _ : state)
        builder.startUpdates();
    if (finished != int(state.iterations()) || builder.columnCount() != kServices)
        state.SkipWithError("the build did not finish with every channel");
    state.counters["rows"] = builder.rowCount();
}
BENCHMARK(BM_GuideGridBuild)->Unit(benchmark::kMillisecond);

void BM_GuideGridSlotBySlotScan(benchmark::State &state) {
    Guide guide;
    const QList<_PRIME_TIME> primes =
        ESGTableProcessThread::slotList(QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 18), QTime(10, 0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(guide_test::peerGrid(&guide.channels, primes));
}
BENCHMARK(BM_GuideGridSlotBySlotScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
