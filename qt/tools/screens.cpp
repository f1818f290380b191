// The newcomer's tour of the program, for a person to look at (`make run` without a display) and
// for the end-to-end test: it runs the program in this process, on a home folder of its own
// (settings store, data folder, runtime folder; never the user's), types keys into it as a user
// would and, at each step, checks what the program's controller and views show, saves the
// screen as <folder>/NN-<step>.png and prints its path.
//   vemo_screens --out <folder> [--home <folder>] [--stick <folder>] [--until <step>] [-- <program options>]
// The home defaults to <folder>/home, the simulated stick's folder to the demo multiplexes of the
// library folder (-l). A fresh home goes through the first run: the agreement, the about and
// instruction pages, the country whose plan holds the demo multiplexes, the channel search; a
// home that went through it starts on live TV. Then live TV with the channel card, the strip, the
// view bar, the volume bar, a zap, the guide, a find in it, the card of a programme the guide
// holds that starts well ahead, its extras, a recording scheduled from the card (or the notice
// that it conflicts with another recording), the recordings view, each settings tab and the quit.
// --until ends the tour (with the quit) after the named step. Exit status 0 only when every step
// showed what it should and the program ended with 0.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "pictures/PictureStore.h"
#include "Utils/ThemeFiles.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/NtfRecorder.h"
#include "bridge/NtfScan.h"
#include "bridge/PlaybackWidget.h"
#include "bridge/RecorderHandler.h"
#include "cards/CtxButtonArea.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxProgramInfoArea.h"
#include "cards/MessageCard.h"
#include "extras/ExtrMediaInfoPage.h"
#include "extras/ExtrasViewControl.h"
#include "guide/ESGRoles.h"
#include "guide/ESGView.h"
#include "guide/ESGViewControl.h"
#include "maintenance/InstructionView.h"
#include "maintenance/IntroEula.h"
#include "maintenance/IntroFrame.h"
#include "maintenance/LocationItemDelegate.h"
#include "maintenance/LocationView.h"
#include "maintenance/MaintenanceViewControl.h"
#include "model/PlaylistGroup.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/Service.h"
#include "recordings/RecView.h"
#include "recordings/RecViewControl.h"
#include "settings/SettingsAboutPage.h"
#include "settings/SettingsView.h"
#include "settings/SettingsViewControl.h"
#include "shell/UIControlProbe.h"
#include "shell/vemoMain.h"
#include "strip/MediaObjectBar.h"
#include "strip/RecCellRoles.h"
#include "tv/TvViewControl.h"
#include "tv/ViewBarView.h"
#include "tv/VolumeBarView.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/ProgressWheel.h"
#include "widgets/TabGraphicsWidget.h"
#include "widgets/UITextArea.h"
#include "widgets/ZRTableWidget.h"

namespace {

using Probe = UIControlProbe;

// Generous for a sanitised build on two busy cores; a step that needs more has failed.
constexpr int kStepLimitMs = 120000;
constexpr int kSearchLimitMs = 600000;
constexpr int kPollMs = 100;
// Cards and bars slide and fade in: the picture is taken once the check holds and this much
// more has passed, for the eye only (the check does not depend on it).
constexpr int kSettleMs = 600;
// How far ahead the programme the tour records must start: past the end of this run and two more.
constexpr qint64 kRecordingLeadSeconds = 30 * 60;

const QString kAgreementKey = QStringLiteral("application/general/eula-accepted");

struct Options {
    QString out;
    QString home;
    QString stick;
    QString until;
    QStringList program;
    QString library;
};

Options options;
int stepNumber = 0;
bool failed = false;
bool finished = false;

// The program is quitting: its event loops no longer wait.
bool ending = false;

void pump(int ms) {
    if (ending)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    ending = loop.exec() < 0;
}

UIControl *controller() { return qApp ? qApp->findChild<UIControl *>() : nullptr; }

template <typename Control> Control *current() {
    UIControl *c = controller();
    return c ? qobject_cast<Control *>(Probe::current(*c)) : nullptr;
}

// The visible items of a kind in a scene.
template <typename Item> QList<Item *> shownIn(QGraphicsScene *scene) {
    QList<Item *> found;
    if (!scene)
        return found;
    for (QGraphicsItem *item : scene->items())
        if (QGraphicsObject *object = item->toGraphicsObject(); object && item->isVisible())
            if (auto *wanted = qobject_cast<Item *>(object))
                found << wanted;
    return found;
}

QString mediaTitle() {
    UIControl *c = controller();
    MediaObject *media = c ? Probe::media(*c) : nullptr;
    return media ? media->getTitle() : QString();
}

// Types a key (a QKeySequence name: "Return", "Right", "PgUp", "+") into the widget that has the
// keyboard focus, as the window system would.
void key(const QString &name) {
    const QKeyCombination combination = QKeySequence::fromString(name)[0];
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        if (UIControl *c = controller())
            target = Probe::window(*c);
    if (target)
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

void keys(const QStringList &names) {
    for (const QString &name : names) {
        key(name);
        pump(kPollMs);
    }
}

QImage screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

QString picturePath(const QString &step) {
    return QDir(options.out).filePath(QStringLiteral("%1-%2.png").arg(stepNumber, 2, 10, QLatin1Char('0')).arg(step));
}

ZRServices *channels();

// The programmes each channel holds in the interface and in the engine, for failure messages.
QString guideState() {
    QStringList state;
    if (ZRServices *services = channels())
        for (int i = 0; i < services->getSize(); ++i)
            if (ZRService *service = services->getService(i))
                state << QStringLiteral("%1: %2 of %3 programmes")
                             .arg(service->getTitle())
                             .arg(service->getSize())
                             .arg(service->getService() ? service->getService()->getPrograms(false).size() : 0);
    return QStringLiteral("guide ") + state.join(QStringLiteral(", "));
}

// Waits for `check` to come back empty (it says what is missing otherwise), then saves the
// step's picture. False, with the reason and a picture of the failure, when it does not within
// the limit.
bool step(const QString &name, const std::function<QString()> &check, int limitMs = kStepLimitMs) {
    if (failed || finished)
        return false;
    ++stepNumber;
    QElapsedTimer waited;
    waited.start();
    // The theme's pictures are shown when the decoder has them.
    const auto whatIsMissing = [&check] {
        const QString missing = check();
        return missing.isEmpty() && pictures::coming() > 0 ? QStringLiteral("theme pictures are coming")
                                                                       : missing;
    };
    QString missing = whatIsMissing();
    while (!missing.isEmpty() && waited.elapsed() < limitMs && !ending) {
        pump(kPollMs);
        missing = whatIsMissing();
    }
    if (!missing.isEmpty()) {
        const QString path = picturePath(name + QStringLiteral("-failed"));
        screen().save(path);
        std::fprintf(stderr, "vemo_screens: %s: %s (after %lld s; the screen is in %s; %s)\n", qUtf8Printable(name),
                     qUtf8Printable(missing), waited.elapsed() / 1000, qUtf8Printable(path),
                     qUtf8Printable(guideState()));
        failed = true;
        return false;
    }
    pump(kSettleMs);
    const QString path = picturePath(name);
    if (!screen().save(path)) {
        std::fprintf(stderr, "vemo_screens: cannot write %s\n", qUtf8Printable(path));
        failed = true;
        return false;
    }
    std::printf("%s\n", qUtf8Printable(path));
    std::fflush(stdout);
    if (name == options.until)
        finished = true;
    return true;
}

// ---- the first run

QString introPage(int index, const char *what, bool (*isPage)(ContentPage *)) {
    auto *maintenance = current<MaintenanceViewControl>();
    if (!maintenance || !maintenance->isShowingIntro())
        return QStringLiteral("the introduction is not shown");
    if (maintenance->currentPage() != index || index >= maintenance->introPages().size() ||
        !isPage(maintenance->introPages().at(index)))
        return QStringLiteral("%1 is not shown (page %2)").arg(QLatin1String(what)).arg(maintenance->currentPage());
    return {};
}

QString storedAgreement() {
    UIControl *c = controller();
    QSettings *settings = c ? Probe::settings(*c) : nullptr;
    return settings ? settings->value(kAgreementKey).toString() : QString();
}

// The frequencies (Hz) of a location file; empty when it is none.
QList<qint64> frequencies(const QString &file, QString *country) {
    QFile text(file);
    QList<qint64> found;
    if (!text.open(QIODevice::ReadOnly))
        return found;
    while (!text.atEnd()) {
        const QString line = QString::fromUtf8(text.readLine()).trimmed();
        if (line.startsWith(QLatin1String("COUNTRY ")))
            *country = line.mid(8).trimmed();
        else if (bool ok = false; !line.isEmpty() && (line.split(QLatin1Char(' '))[0].toLongLong(&ok), ok))
            found << line.split(QLatin1Char(' '))[0].toLongLong();
    }
    return found;
}

// The country with the shortest plan that holds every multiplex of the simulated stick: the
// search over it is the quickest that finds all demo channels.
QString demoCountry() {
    const QString stick = qEnvironmentVariable("VEMO_SIM_STICK_DIR");
    QList<qint64> multiplexes;
    for (const QFileInfo &file : QDir(stick).entryInfoList({QStringLiteral("*.ts")}, QDir::Files))
        multiplexes << file.completeBaseName().toLongLong();
    QString best;
    qsizetype shortest = -1;
    const QDir locations(options.library + QStringLiteral("/locations"));
    for (const QFileInfo &file : locations.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        if (file.fileName() == QLatin1String("fullscan.txt"))
            continue;
        QString country;
        const QList<qint64> plan = frequencies(file.filePath(), &country);
        const bool holdsAll =
            !multiplexes.isEmpty() && std::all_of(multiplexes.begin(), multiplexes.end(),
                                                  [&](qint64 frequency) { return plan.contains(frequency); });
        if (holdsAll && !country.isEmpty() && (shortest < 0 || plan.size() < shortest)) {
            best = country;
            shortest = plan.size();
        }
    }
    return best;
}

QString chosenCountry() {
    auto *maintenance = current<MaintenanceViewControl>();
    LocationView *location = maintenance ? maintenance->locationView() : nullptr;
    auto *table = location ? location->findChild<QTableWidget *>() : nullptr;
    if (!table || !location->isVisible())
        return QStringLiteral("(no country page)");
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(LocationItemDelegate::CountryNameRole).toString();
}

// Moves the selection on the country page by the arrow keys to the country's cell.
void walkToCountry(const QString &country) {
    auto *maintenance = current<MaintenanceViewControl>();
    LocationView *location = maintenance ? maintenance->locationView() : nullptr;
    auto *table = location ? location->findChild<QTableWidget *>() : nullptr;
    if (!table)
        return;
    QTableWidgetItem *target = nullptr;
    for (int row = 0; row < table->rowCount() && !target; ++row)
        for (int column = 0; column < table->columnCount() && !target; ++column)
            if (QTableWidgetItem *item = table->item(row, column);
                item && item->data(LocationItemDelegate::CountryNameRole).toString() == country)
                target = item;
    for (int move = 0; target && move < 200 && chosenCountry() != country; ++move) {
        const QList<QTableWidgetItem *> selected = table->selectedItems();
        if (selected.isEmpty()) {
            key(QStringLiteral("Right"));
        } else {
            const QTableWidgetItem *at = selected.first();
            key(at->row() < target->row()      ? QStringLiteral("Down")
                : at->row() > target->row()    ? QStringLiteral("Up")
                : at->column() < target->column() ? QStringLiteral("Right")
                                                  : QStringLiteral("Left"));
        }
        pump(20);
    }
}

// The broadcast plug-in's notifier of that kind.
template <class Notifier> Notifier *broadcastNotifier(AbstractNotifier::NotifierType kind) {
    UIControl *c = controller();
    CeHandler *bridge = c ? Probe::bridge(*c) : nullptr;
    if (!bridge)
        return nullptr;
    for (AbstractPluginCfgObject *configuration : *bridge->getPluginConfigurations())
        if (configuration && configuration->getPluginType() == AbstractPluginCfgObject::BROADCAST)
            if (auto *notifier = qobject_cast<Notifier *>(configuration->getNotifier(kind)))
                return notifier;
    return nullptr;
}

void firstRun() {
    if (!step(QStringLiteral("agreement"), [] {
            if (QString page = introPage(0, "the agreement", [](ContentPage *p) { return !!qobject_cast<IntroEula *>(p); });
                !page.isEmpty())
                return page;
            return storedAgreement().isEmpty() ? QString() : QStringLiteral("an agreement is stored already");
        }))
        return;
    // Accept has the focus.
    key(QStringLiteral("Return"));
    if (!step(QStringLiteral("about"), [] {
            if (QString page =
                    introPage(1, "the about page", [](ContentPage *p) { return !!qobject_cast<SettingsAboutPage *>(p); });
                !page.isEmpty())
                return page;
            return storedAgreement() == QLatin1String("true") ? QString() : QStringLiteral("the agreement is not stored");
        }))
        return;
    key(QStringLiteral("Return"));
    if (!step(QStringLiteral("instructions"), [] {
            return introPage(2, "the first instruction page",
                             [](ContentPage *p) { return !!qobject_cast<InstructionView *>(p); });
        }))
        return;

    const QString country = demoCountry();
    // The instruction pages follow one another up to the country page.
    for (int page = 0; page < 8 && chosenCountry() == QLatin1String("(no country page)"); ++page) {
        key(QStringLiteral("Return"));
        pump(500);
    }
    walkToCountry(country);
    if (!step(QStringLiteral("country"), [country] {
            if (country.isEmpty())
                return QStringLiteral("no country of the library's locations lists every demo multiplex");
            const QString chosen = chosenCountry();
            return chosen == country ? QString() : QStringLiteral("%1 is chosen, not %2").arg(chosen, country);
        }))
        return;

    // The search's progress and its result pass by on their own: they are taken as they come.
    struct Seen {
        QString progress;
        QStringList found;
        bool finished = false;
        bool successful = false;
    };
    auto seen = std::make_shared<Seen>();
    NtfScan *scan = broadcastNotifier<NtfScan>(AbstractNotifier::SCAN);
    if (scan)
        QObject::connect(scan, &NtfScan::signal_scanStatusUpdate, qApp,
                         [seen](bool isFinished, bool isSuccessful, quint32 progress, quint32, quint32,
                                QStringList names) {
                             seen->found << names;
                             if (isFinished) {
                                 seen->finished = true;
                                 seen->successful = isSuccessful;
                             } else if (!names.isEmpty() && seen->progress.isEmpty()) {
                                 seen->progress = QString::number(progress);
                             }
                         });
    QElapsedTimer searching;
    searching.start();
    // From the table to Continue.
    keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    if (!step(QStringLiteral("search"), [scan, seen] {
            if (!scan)
                return QStringLiteral("no broadcast plug-in's search");
            auto *maintenance = current<MaintenanceViewControl>();
            if (!maintenance || !maintenance->isScanning())
                return QStringLiteral("no search in progress");
            return seen->progress.isEmpty() && !seen->finished ? QStringLiteral("no channel found yet") : QString();
        }))
        return;
    if (!step(
            QStringLiteral("search-result"),
            [seen] {
                if (!seen->finished)
                    return QStringLiteral("the search does not end");
                if (!seen->successful)
                    return QStringLiteral("the search failed");
                for (const char *channel : {"Vemo One", "Vemo Two", "Vemo HD"})
                    if (!seen->found.contains(QLatin1String(channel)))
                        return QStringLiteral("the search did not find %1 (found: %2)")
                            .arg(QLatin1String(channel), seen->found.join(QStringLiteral(", ")));
                return QString();
            },
            kSearchLimitMs))
        return;
    std::printf("vemo_screens: the channel search took %lld s\n", searching.elapsed() / 1000);
}

// ---- live TV

QString playing(const QString &channel) {
    auto *tv = current<TvViewControl>();
    if (!tv)
        return QStringLiteral("live TV is not shown");
    UIControl *c = controller();
    if (!Probe::playing(*c) || !tv->isPlaying())
        return QStringLiteral("nothing plays");
    return channel.isEmpty() || mediaTitle() == channel ? QString()
                                                        : QStringLiteral("%1 plays, not %2").arg(mediaTitle(), channel);
}

// The picture of the channel that plays is on screen: no wheel waits for it, and the playback
// surface painted one after the first look (`paintedThen` keeps what it had painted by then).
QString channelPicture(std::optional<quint64> &paintedThen) {
    UIControl *c = controller();
    auto *tv = current<TvViewControl>();
    PlaybackWidget *surface = c ? Probe::surface(*c) : nullptr;
    if (!tv || !surface)
        return QStringLiteral("no playback surface");
    const QString noPicture = QStringLiteral("%1 shows no picture yet").arg(mediaTitle());
    if (BusyWheel *wheel = tv->background()->busyWheel(); wheel && wheel->isVisible())
        return noPicture;
    const quint64 painted = surface->frameCounts().painted;
    if (!paintedThen)
        paintedThen = painted;
    return painted > *paintedThen ? QString() : noPicture;
}

// The channel card over live TV names the programme on air.
QString channelCard() {
    auto *tv = current<TvViewControl>();
    if (!tv)
        return QStringLiteral("live TV is not shown");
    MediaObject *programme = tv->currentProgramme();
    if (!programme)
        return QStringLiteral("%1 has no programme on air").arg(mediaTitle());
    for (CtxProgramInfoArea *area : shownIn<CtxProgramInfoArea>(tv->scene()))
        if (area->getTitle() == programme->getTitle())
            return {};
    return QStringLiteral("no card names the programme \"%1\"").arg(programme->getTitle());
}

QString barShown(const char *what, bool (*shown)(TvViewControl *)) {
    auto *tv = current<TvViewControl>();
    if (!tv)
        return QStringLiteral("live TV is not shown");
    return shown(tv) ? QString() : QStringLiteral("the %1 is not shown").arg(QLatin1String(what));
}

// Back hides what shows over the video.
void clearTv() {
    for (int tries = 0; tries < 5; ++tries) {
        auto *tv = current<TvViewControl>();
        if (!tv || (!tv->strip()->isVisible() && !tv->viewBar()->isVisible() && !tv->volumeBar()->isVisible() &&
                    !tv->cardHub()->isAnyCardVisible()))
            return;
        key(QStringLiteral("Backspace"));
        pump(300);
    }
}

// After the first search the first channel plays; a later start resumes the channel last shown.
void liveTv(const QString &channel) {
    // Pictures of the channel left by a zap are still painted for a while after it, so only
    // this first step waits for the channel's own.
    auto paintedThen = std::make_shared<std::optional<quint64>>();
    if (!step(QStringLiteral("live-tv"), [channel, paintedThen] {
            if (QString plays = playing(channel); !plays.isEmpty())
                return plays;
            if (QString card = channelCard(); !card.isEmpty())
                return card;
            return channelPicture(*paintedThen);
        }))
        return;
    clearTv();
    key(QStringLiteral("Up"));
    if (!step(QStringLiteral("strip"), [] {
            return barShown("strip", [](TvViewControl *tv) { return tv->strip()->isVisible(); });
        }))
        return;
    clearTv();
    key(QStringLiteral("Down"));
    if (!step(QStringLiteral("view-bar"), [] {
            return barShown("view bar", [](TvViewControl *tv) { return tv->viewBar()->isVisible(); });
        }))
        return;
    clearTv();
    key(QStringLiteral("+"));
    if (!step(QStringLiteral("volume-bar"), [] {
            return barShown("volume bar", [](TvViewControl *tv) { return tv->volumeBar()->isVisible(); });
        }))
        return;
    clearTv();
    // Between the first two channels, up from the first and down from any other: a later run
    // resumes the channel this zap left, and zaps back.
    const QString before = mediaTitle();
    const bool fromFirst = before == QLatin1String("Vemo One");
    // Empty after a channel the user chose himself: any other will do.
    const QString expected = fromFirst                             ? QStringLiteral("Vemo Two")
                             : before == QLatin1String("Vemo Two") ? QStringLiteral("Vemo One")
                                                                   : QString();
    key(fromFirst ? QStringLiteral("PgUp") : QStringLiteral("PgDown"));
    if (!step(QStringLiteral("zap"), [before, expected] {
            if (QString plays = playing(expected); !plays.isEmpty())
                return plays;
            return mediaTitle() == before ? QStringLiteral("%1 still plays").arg(before) : QString();
        }))
        return;
}

// ---- the guide, a programme's card, its extras, a recording and the recordings

// Clicks the visible button of that kind in the scene on screen, as the user does with the
// pointer; false when none shows.
bool clickButton(int kind) {
    UIControl *c = controller();
    QGraphicsView *view = c ? Probe::view(*c) : nullptr;
    QGraphicsScene *scene = view ? view->scene() : nullptr;
    if (!scene)
        return false;
    for (QGraphicsItem *item : scene->items())
        if (auto *button = item->isVisible() ? qobject_cast<ButtonBase *>(item->toGraphicsObject()) : nullptr;
            button && button->getType() == kind) {
            const QPoint at = view->mapFromScene(button->sceneBoundingRect().center());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            return true;
        }
    return false;
}

ZRServices *channels() {
    UIControl *c = controller();
    CeHandler *bridge = c ? Probe::bridge(*c) : nullptr;
    if (!bridge)
        return nullptr;
    for (MediaListGroup *group : *bridge->getContent())
        if (auto *services = qobject_cast<ZRServices *>(group))
            return services;
    return nullptr;
}

// The guide shows programmes in the column of every channel of the multiplex that plays (whose
// guide the search stored; another multiplex's comes when it is tuned).
QString guideRows() {
    auto *guide = current<ESGViewControl>();
    if (!guide)
        return QStringLiteral("the guide is not shown");
    ZRServices *services = channels();
    QTableWidget *table = guide->esgView()->table();
    if (!services || !table || table->columnCount() == 0)
        return QStringLiteral("the guide has no channels");
    QStringList empty;
    for (const char *name : {"Vemo One", "Vemo Two", "Vemo Radio"}) {
        int column = -1;
        for (int i = 0; i < services->getSize(); ++i)
            if (ZRService *service = services->getService(i); service && service->getTitle() == QLatin1String(name))
                column = services->getIndexOfService(service);
        bool shown = false;
        for (int row = 0; column >= 0 && column < table->columnCount() && row < table->rowCount() && !shown; ++row)
            if (QTableWidgetItem *cell = table->item(row, column))
                shown = !cell->data(ESGRoles::ProgramIdRole).toString().isEmpty() &&
                        !cell->data(ESGRoles::ProgramTitleRole).toString().isEmpty();
        if (!shown)
            empty << QLatin1String(name);
    }
    return empty.isEmpty() ? QString() : QStringLiteral("no programmes for %1").arg(empty.join(QStringLiteral(", ")));
}

// The programme whose card the guide shows, by the card's title; empty when none shows.
QString guideCardTitle() {
    auto *guide = current<ESGViewControl>();
    if (!guide || !guide->cardControl()->isAnyCardVisible())
        return {};
    for (CtxProgramInfoArea *area : shownIn<CtxProgramInfoArea>(guide->scene()))
        if (const QString title = area->getTitle(); !title.isEmpty())
            return title;
    return {};
}

// The first channel of the list that `wanted` takes.
ZRService *channelWhere(const std::function<bool(ZRServices *, ZRService *)> &wanted) {
    ZRServices *services = channels();
    for (int i = 0; services && i < services->getSize(); ++i)
        if (ZRService *service = services->getService(i); service && wanted(services, service))
            return service;
    return nullptr;
}

// The channel the guide shows in that column.
ZRService *channelInColumn(int column) {
    return channelWhere(
        [column](ZRServices *list, ZRService *service) { return list->getIndexOfService(service) == column; });
}

ZRService *channelNamed(const QString &name) {
    return channelWhere([&name](ZRServices *, ZRService *service) { return service->getTitle() == name; });
}

// The programme of a guide cell; null for an empty one.
ZRProgram *programmeIn(const QTableWidgetItem *cell) {
    bool isId = false;
    const int id = cell ? cell->data(ESGRoles::ProgramIdRole).toString().toInt(&isId) : 0;
    ZRService *channel = isId ? channelInColumn(cell->column()) : nullptr;
    return channel ? channel->getProgramWithId(id) : nullptr;
}

// A programme the guide shows, by its cell.
struct Pick {
    int row = -1;
    int column = -1;
    int id = 0;
    QString channel;
    QString title;
    QDateTime start;
};

// What the tour records: a programme the guide shows that starts far enough ahead for its
// recording not to start while this tour or the next ones run (a recording that starts may take
// the view to its channel); the first such in the first channel that has one. How much guide a
// channel has differs: a multiplex not tuned since the search brings only the programme on air
// and the next.
std::optional<Pick> programmeToRecord() {
    auto *guide = current<ESGViewControl>();
    QTableWidget *table = guide ? guide->esgView()->table() : nullptr;
    const QDateTime earliest = QDateTime::currentDateTimeUtc().addSecs(kRecordingLeadSeconds);
    for (int column = 0; table && column < table->columnCount(); ++column) {
        std::optional<Pick> first;
        for (int row = 0; row < table->rowCount(); ++row) {
            ZRProgram *programme = programmeIn(table->item(row, column));
            const QDateTime start = programme ? programme->getStartDateTime() : QDateTime();
            if (start.isValid() && start >= earliest && (!first || start < first->start))
                first = Pick{
                    row, column, programme->getId(), channelInColumn(column)->getTitle(), programme->getTitle(), start};
        }
        if (first)
            return first;
    }
    return std::nullopt;
}

// Takes the guide's focus to a cell by the arrow keys, as a user does; false when it does not get
// there.
bool focusCell(int row, int column) {
    for (int moves = 0; moves < 200; ++moves) {
        auto *guide = current<ESGViewControl>();
        if (!guide)
            return false;
        const QTableWidgetItem *cell = guide->esgView()->focusedItem();
        if (cell && cell->row() == row && cell->column() == column)
            return true;
        key(!cell                     ? QStringLiteral("Down")
            : cell->column() < column ? QStringLiteral("Right")
            : cell->column() > column ? QStringLiteral("Left")
            : cell->row() < row       ? QStringLiteral("Down")
                                      : QStringLiteral("Up"));
        pump(kPollMs);
    }
    return false;
}

// The programme picked, as the channel's list holds it now.
ZRProgram *pickedProgramme(const Pick &pick) {
    ZRService *channel = channelNamed(pick.channel);
    return channel ? channel->getProgramWithId(pick.id) : nullptr;
}

// A failure the recorder reported, as the notice shows it.
struct Report {
    QString heading;
    QString subheading;
    QString text;
};

// Whether the current view shows the notice of that report.
bool noticeShown(const Report &report) {
    UIControl *c = controller();
    QGraphicsView *view = c ? Probe::view(*c) : nullptr;
    for (CtxNotificationCard *notice : shownIn<CtxNotificationCard>(view ? view->scene() : nullptr))
        if (notice->getHeaderArea()->getText() == report.heading &&
            notice->getSubheaderArea()->getText() == report.subheading &&
            notice->getMessageArea()->toPlainText().trimmed() == report.text)
            return true;
    return false;
}

QString recordingsShow(const QString &title) {
    auto *recordings = current<RecViewControl>();
    if (!recordings)
        return QStringLiteral("the recordings view is not shown");
    ZRTableWidget *table = recordings->recView()->table();
    for (int column = 0; column < table->columnCount(); ++column)
        for (int row = 0; row < table->rowCount(); ++row)
            if (QTableWidgetItem *cell = table->item(row, column);
                cell && cell->data(RecCellTitleRole).toString() == title && cell->data(RecCellSchedulingRole).toBool())
                return {};
    return QStringLiteral("\"%1\" is not listed as scheduled").arg(title);
}

// The first word of the first programme the guide lists: something a find there must mark.
QString firstProgrammeWord() {
    auto *guide = current<ESGViewControl>();
    QTableWidget *table = guide ? guide->esgView()->table() : nullptr;
    for (int column = 0; table && column < table->columnCount(); ++column)
        for (int row = 0; row < table->rowCount(); ++row)
            if (QTableWidgetItem *cell = table->item(row, column);
                cell && !cell->data(ESGRoles::ProgramIdRole).toString().isEmpty())
                if (const QString title = cell->data(ESGRoles::ProgramTitleRole).toString(); !title.isEmpty())
                    return title.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).remove(QLatin1Char(':'));
    return {};
}

// The guide's find, as a user takes it: "b" opens the find bar, a word of a programme's title
// and Return find it, and Back closes the bar again.
bool guideFinds() {
    const QString word = firstProgrammeWord().toLower();
    key(QStringLiteral("B"));
    pump(300);
    if (QWidget *target = QApplication::focusWidget())
        QTest::keyClicks(target, word);
    pump(kPollMs);
    key(QStringLiteral("Return"));
    const bool found = step(QStringLiteral("guide-find"), [word] {
        auto *guide = current<ESGViewControl>();
        ESGView *view = guide ? guide->esgView() : nullptr;
        if (!view || !view->findBar()->isVisible())
            return QStringLiteral("the guide's find bar is not shown");
        QTableWidgetItem *match = view->currentFindItem();
        if (word.isEmpty() || !match ||
            !match->data(ESGRoles::ProgramTitleRole).toString().contains(word, Qt::CaseInsensitive))
            return QStringLiteral("the find for \"%1\" marks no programme").arg(word);
        return QString();
    });
    for (int tries = 0; tries < 3; ++tries) {
        auto *guide = current<ESGViewControl>();
        if (!guide || !guide->esgView()->findBar()->isVisible())
            break;
        key(QStringLiteral("Backspace"));
        pump(300);
    }
    return found;
}

// Whether the guide's card shows the programme picked, as picked.
bool cardShows(const Pick &pick) {
    auto *guide = current<ESGViewControl>();
    ZRProgram *programme = pickedProgramme(pick);
    if (!guide || !programme || !guide->cardControl()->isAnyCardVisible() ||
        programme->getStartDateTime() != pick.start)
        return false;
    for (CtxMediaCard *card : shownIn<CtxMediaCard>(guide->scene()))
        if (card->getMediaObject() == programme)
            return true;
    return false;
}

// Picks a programme to record and opens its card. The guide may be taking in a newer one as the
// tour looks (after the demo was written afresh, the guide stored from the earlier one shows until
// the broadcast's comes), so the tour looks again when the card shows another programme.
std::optional<Pick> openCardToRecord() {
    std::optional<Pick> pick;
    for (int attempt = 0; attempt < 5; ++attempt) {
        QElapsedTimer waited;
        waited.start();
        while (!(pick = programmeToRecord()) && waited.elapsed() < kStepLimitMs && !ending)
            pump(kPollMs);
        if (!pick)
            return std::nullopt;
        std::printf("vemo_screens: recording \"%s\" on %s from %s\n", qUtf8Printable(pick->title),
                    qUtf8Printable(pick->channel), qUtf8Printable(pick->start.toUTC().toString(Qt::ISODate)));
        std::fflush(stdout);
        if (!focusCell(pick->row, pick->column))
            std::fprintf(stderr, "vemo_screens: the guide's focus does not come to \"%s\"\n",
                         qUtf8Printable(pick->title));
        key(QStringLiteral("Return"));
        waited.restart();
        while (guideCardTitle().isEmpty() && waited.elapsed() < kStepLimitMs && !ending)
            pump(kPollMs);
        if (cardShows(*pick) || guideCardTitle().isEmpty())
            return pick;
        std::printf("vemo_screens: the guide changed under the card; looking again\n");
        key(QStringLiteral("Backspace"));
        pump(500);
    }
    return pick;
}

void guideAndRecordings() {
    clearTv();
    key(QStringLiteral("E"));
    if (!step(QStringLiteral("guide"), guideRows))
        return;
    if (!guideFinds())
        return;
    const std::optional<Pick> pick = openCardToRecord();
    if (!pick) {
        step(
            QStringLiteral("guide-card"),
            [] {
                return QStringLiteral("the guide shows no programme that starts %1 minutes ahead or later")
                    .arg(kRecordingLeadSeconds / 60);
            },
            0);
        return;
    }
    const QString title = pick->title;
    if (!step(QStringLiteral("guide-card"), [title] {
            const QString shown = guideCardTitle();
            if (shown.isEmpty())
                return QStringLiteral("no programme card");
            return shown == title ? QString() : QStringLiteral("the card shows \"%1\", not \"%2\"").arg(shown, title);
        }))
        return;
    if (!clickButton(ButtonBase::BUTTON_EXTRAS))
        std::fprintf(stderr, "vemo_screens: the card shows no extras button\n");
    if (!step(QStringLiteral("extras"), [title] {
            auto *extras = current<ExtrasViewControl>();
            if (!extras)
                return QStringLiteral("the extras are not shown");
            ExtrMediaInfoPage *page = extras->currentInfoPage();
            MediaObject *shown = page ? page->getCurrentObject() : nullptr;
            return shown && shown->getTitle() == title ? QString()
                                                       : QStringLiteral("the extras do not show \"%1\"").arg(title);
        }))
        return;
    key(QStringLiteral("Backspace"));
    if (!step(QStringLiteral("guide-again"), [] { return current<ESGViewControl>() ? QString() : QStringLiteral("Back does not return to the guide"); }))
        return;
    if (guideCardTitle().isEmpty())
        key(QStringLiteral("Return"));
    pump(500);
    pump(500);
    // The recorder reports a refusal; the program shows it as a notice over the guide.
    auto refused = std::make_shared<std::optional<Report>>();
    QMetaObject::Connection watch;
    if (auto *recorder = broadcastNotifier<NtfRecorder>(AbstractNotifier::RECORDER))
        watch = QObject::connect(recorder, &NtfRecorder::signal_error, qApp,
                                 [refused](QString heading, QString subheading, QString text) {
                                     *refused = Report{heading, subheading, text};
                                 });
    // A later run in the same home may come to the programme an earlier one scheduled; its card's
    // button then cancels the timer, so the tour leaves it as it is.
    const Pick picked = *pick;
    if (ZRProgram *programme = pickedProgramme(picked); programme && programme->isRecorded())
        std::fprintf(stderr, "vemo_screens: \"%s\" is scheduled already\n", qUtf8Printable(title));
    else if (!clickButton(ButtonBase::BUTTON_RECORD_START))
        std::fprintf(stderr, "vemo_screens: the card shows no record button\n");
    // Scheduled, or refused for another recording at the same time on another multiplex (one under
    // way, say): then the notice must say so, and the tour goes on.
    const bool done = step(QStringLiteral("recording-scheduled"), [picked, refused] {
        if (ZRProgram *programme = pickedProgramme(picked); programme && programme->isRecorded())
            return QString();
        if (!refused->has_value())
            return QStringLiteral("no recording of \"%1\" is scheduled").arg(picked.title);
        const Report &report = **refused;
        if (report.text != RecorderHandler::tr("recorder.error.conflictingtimer"))
            return QStringLiteral("the recording of \"%1\" was refused: %2").arg(picked.title, report.text);
        return noticeShown(report)
                   ? QString()
                   : QStringLiteral("no notice says that \"%1\" conflicts with another recording").arg(picked.title);
    });
    QObject::disconnect(watch);
    if (!done)
        return;
    const bool conflicts = refused->has_value();
    if (conflicts)
        std::printf("vemo_screens: \"%s\" conflicts with another recording, as the notice says\n",
                    qUtf8Printable(title));

    // Back to live TV, and its view bar's scheduled recordings.
    for (int tries = 0; tries < 4 && !current<TvViewControl>(); ++tries) {
        key(QStringLiteral("Backspace"));
        pump(500);
    }
    clearTv();
    key(QStringLiteral("Down"));
    pump(500);
    if (!clickButton(ButtonBase::BUTTON_SCHEDULINGS))
        std::fprintf(stderr, "vemo_screens: the view bar shows no scheduled recordings button\n");
    if (!step(QStringLiteral("recordings"), [title, conflicts] {
            if (!conflicts)
                return recordingsShow(title);
            return current<RecViewControl>() ? QString() : QStringLiteral("the recordings view is not shown");
        }))
        return;
}

// ---- the settings and the quit

void settings() {
    for (int tries = 0; tries < 4 && !current<TvViewControl>(); ++tries) {
        key(QStringLiteral("Backspace"));
        pump(500);
    }
    key(QStringLiteral("S"));
    const auto tabs = [] {
        auto *settings = current<SettingsViewControl>();
        return settings ? settings->view()->tabs() : nullptr;
    };
    if (!step(QStringLiteral("settings"), [tabs] {
            return tabs() && tabs()->titleList()->count() > 0 ? QString() : QStringLiteral("the settings are not shown");
        }))
        return;
    const int count = tabs()->titleList()->count();
    for (int tab = 1; tab < count; ++tab) {
        if (!tabs()) {
            step(QStringLiteral("settings"), [] { return QStringLiteral("the settings are no longer shown"); }, 0);
            return;
        }
        QListWidget *titles = tabs()->titleList();
        const QString title = titles->item(tab)->text();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier,
                          titles->visualItemRect(titles->item(tab)).center());
        QString name = title.toLower();
        name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        if (!step(QStringLiteral("settings-") + name, [tabs, tab, title] {
                if (!tabs())
                    return QStringLiteral("the settings are not shown");
                return tabs()->titleList()->currentRow() == tab
                           ? QString()
                           : QStringLiteral("the tab \"%1\" is not shown (tab %2 is)").arg(title).arg(tabs()->titleList()->currentRow());
            }))
            return;
    }
}

// Esc quits. With a recording under way (one an earlier tour scheduled, say) the program asks
// first, and the tour answers as a user who wants to quit does.
void quit() {
    if (!controller() || ending)
        return;
    auto *answer = new QTimer(qApp);
    QObject::connect(answer, &QTimer::timeout, qApp, [answer] {
        auto *question = qobject_cast<MessageCard *>(QApplication::activeModalWidget());
        if (!question || !question->isVisible())
            return;
        answer->stop();
        std::printf("vemo_screens: the program asks before it stops the recordings under way; the tour quits\n");
        std::fflush(stdout);
        QGraphicsView *view = question->getView();
        const ButtonBase *ok = question->getCard()->getOkButton();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(ok->sceneBoundingRect().center()));
    });
    answer->start(kPollMs);
    key(QStringLiteral("Esc"));
}

void tour() {
    const bool fresh = storedAgreement() != QLatin1String("true");
    if (fresh)
        firstRun();
    if (!failed && !finished)
        liveTv(fresh ? QStringLiteral("Vemo One") : QString());
    if (!failed && !finished)
        guideAndRecordings();
    if (!failed && !finished)
        settings();
    quit();
}

// Starts the tour once the program shows its first view and waits for events.
void startWhenUp() {
    QTimer::singleShot(kPollMs, qApp, [] {
        UIControl *c = controller();
        if (!c || !Probe::current(*c) || Probe::busy(*c)) {
            startWhenUp();
            return;
        }
        tour();
    });
}

bool parse(int argc, char **argv) {
    int i = 1;
    for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return false;
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (option == "--out")
            options.out = value;
        else if (option == "--home")
            options.home = value;
        else if (option == "--stick")
            options.stick = value;
        else if (option == "--until")
            options.until = value;
        else
            return false;
    }
    for (++i; i < argc; ++i)
        options.program << QString::fromLocal8Bit(argv[i]);
    if (options.out.isEmpty())
        return false;
    if (options.home.isEmpty())
        options.home = options.out + QStringLiteral("/home");
    const qsizetype library = options.program.indexOf(QStringLiteral("-l"));
    if (library >= 0 && library + 1 < options.program.size())
        options.library = options.program[library + 1];
    if (options.stick.isEmpty() && !options.library.isEmpty())
        options.stick = options.library + QStringLiteral("/demo");
    return true;
}

// The program's folders inside the home, made on the first tour.
bool prepareHome() {
    const QDir home(QDir().absoluteFilePath(options.home));
    for (const char *folder : {"config", "share", "cache", "run", "data"})
        if (!home.mkpath(QLatin1String(folder)))
            return false;
    QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("share"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("run"))));
    if (!options.program.contains(QStringLiteral("-d")))
        options.program << QStringLiteral("-d") << home.filePath(QStringLiteral("data"));
    // The demo multiplexes, whatever receiver the user's environment names.
    if (!options.stick.isEmpty() && QFileInfo(options.stick).isDir())
        qputenv("VEMO_SIM_STICK_DIR", QFile::encodeName(QDir().absoluteFilePath(options.stick)));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (!parse(argc, argv)) {
        std::fprintf(stderr, "usage: vemo_screens --out <folder> [--home <folder>] [--stick <folder>] "
                             "[--until <step>] [-- <program options>]\n");
        return 2;
    }
    if (!QDir().mkpath(options.out) || !prepareHome()) {
        std::fprintf(stderr, "vemo_screens: cannot make %s\n", qUtf8Printable(options.home));
        return 1;
    }
    std::vector<QByteArray> arguments{QByteArray(argv[0])};
    for (const QString &argument : options.program)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char *> pointers;
    for (QByteArray &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // Runs while the application object is made; the watch begins with its first events.
    qAddPreRoutine([] { QMetaObject::invokeMethod(qApp, startWhenUp, Qt::QueuedConnection); });
    const int status = vemoMain(int(pointers.size()) - 1, pointers.data());
    if (status != 0)
        std::fprintf(stderr, "vemo_screens: the program ended with %d\n", status);
    return status == 0 && !failed ? 0 : 1;
}
