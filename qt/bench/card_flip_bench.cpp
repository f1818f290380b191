// One step of the flip between the two sides of a programme card, as the information and menu
// card turns: the menu card and the information card, each with its four areas on the default
// theme, bound to a programme on air, the scene rendered into a 1920 x 1080 picture. The flip
// takes a step every 25 ms. The flip widget has every item of both sides cached while they turn;
// the second case takes the caches away again and paints text and widgets in perspective at
// every step, to show what the caches save.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include "ThemeReader/VariableHandler.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxFlipWidget.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "model/MediaList.h"
#include "model/ZRProgram.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"

namespace {

class Channel : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return false; }
    QString getTitle() override { return QStringLiteral("Kanal Eins"); }
};

void flipSteps(benchmark::State &state, bool paintedInPerspective) {
    VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"), QStringLiteral(VEMO_THEME_DIR)});
    const QDateTime now = QDateTime::currentDateTime();
    Program content(1, nullptr);
    content.setName("Abendschau: Berichte aus der Region, das Wetter und der Sport");
    content.setDescription(std::string(600, 'x'));
    content.setStartTime(now.addSecs(-1800).toUTC().toString(Qt::ISODate).toStdString());
    content.setEndTime(now.addSecs(1800).toUTC().toString(Qt::ISODate).toStdString());
    Channel channel;
    ZRProgram programme;
    programme.init(&content, 0);

    CtxMainCardControl hub;
    hub.initialize(false);
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto *holder = new QGraphicsWidget;
    holder->resize(460, 380);
    holder->setPos(1383, 538);
    scene.addItem(holder);
    CtxMediaCard *menu = CtxCardFactory::createProgramMenuCard(&hub, holder);
    CtxMediaCard *info = CtxCardFactory::createProgramInfoCard(&hub, holder);
    for (CtxMediaCard *card : {menu, info}) {
        card->setMediaObject(&channel, &programme);
        card->show();
    }
    auto *flip = new CtxFlipWidget(holder->rect(), holder);
    flip->setWidgets(info, menu);
    flip->animate(ANIMATION_DIRECTION_LEFT);
    if (paintedInPerspective) {
        std::function<void(QGraphicsItem *)> uncache = [&uncache](QGraphicsItem *item) {
            item->setCacheMode(QGraphicsItem::NoCache);
            for (QGraphicsItem *child : item->childItems())
                uncache(child);
        };
        uncache(menu);
        uncache(info);
    }
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    double value = 0;
    for (auto _ : state) {
        value = value >= 1 ? 0 : value + 0.04;
        flip->updateFlipStep(value);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        scene.render(&painter);
    }
    flip->timeTimeFinished();
    scene.removeItem(holder);
    delete holder;
    ContentEngine::freeInstance();
}

void BM_ProgrammeCardFlipStep(benchmark::State &state) { flipSteps(state, false); }
BENCHMARK(BM_ProgrammeCardFlipStep)->Unit(benchmark::kMillisecond);

void BM_ProgrammeCardFlipStepPaintedInPerspective(benchmark::State &state) { flipSteps(state, true); }
BENCHMARK(BM_ProgrammeCardFlipStepPaintedInPerspective)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
