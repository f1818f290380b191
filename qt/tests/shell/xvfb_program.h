// The real program end to end on an X server of its own (Xvfb at 1920 x 1080): a home of its
// own (settings store, data folder, a library folder with the broadcast plug-in and the
// middleware modules, a simulated stick with the demo multiplexes), keys and the pointer through
// xdotool, pictures of the root window. Besides its pictures the program tells the channel it
// shows last (its data folder), the multiplex its stick has open, its exit status and output.
// Everything it starts ends with it, also when a test fails.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "vemo_test/temp_dir.h"

namespace vemo_test {

// The mean grey of the picture's sampled pixels inside `area`.
int brightness(const QImage &picture, const QRect &area);

// Where the video shows with nothing over it: left of the cards, below the view's title.
inline const QRect kVideoArea(100, 150, 1100, 600);
// Where the demo channels' picture moves in every frame, with nothing over it: its scrolling
// colour band, left of the cards. Elsewhere two frames may differ in no pixel at all.
inline const QRect kMovingVideoArea(100, 830, 1100, 100);

// What a first run shows and does on its way from the agreement to live TV.
struct FirstRun {
    QImage agreement, about, instructions, countries, searching, result, liveTv;
    // The settings store's agreement before Accept.
    QString agreedBefore;
    // The multiplexes the stick had open during the search.
    QStringList searched;
};

class XvfbProgram {
public:
    // Why the program cannot run so on this machine (a tool that is missing), else empty.
    static QString missingTool();

    // A fresh home whose library offers the country "Germany" listing the demo multiplexes'
    // frequencies, with Finland and the full scan beside it.
    XvfbProgram();
    ~XvfbProgram();
    XvfbProgram(const XvfbProgram &) = delete;
    XvfbProgram &operator=(const XvfbProgram &) = delete;

    // The X server, also a new one after a kill; false (with the reason in output()) when it
    // does not come up.
    bool startServer();
    // Kills the X server, as a crash of it would end it; false when it does not end.
    bool killServer();
    // The program on the home's folders. One run at a time. Where the system lets a process
    // have mounts of its own, the program sees one full battery in place of the computer's
    // power supplies, so that a low battery of the computer shows no warning.
    bool start();
    // Whether the program sees that battery (else the computer's power supplies).
    bool batteryPinned() const { return batteryPinned_; }
    // The exit status once the program has ended by itself within `ms`; none when it had to be
    // killed or crashed.
    std::optional<int> finish(int ms = 60000);
    bool running() const;
    // What the tools and the program wrote so far.
    QString output() const;

    QImage grab() const;
    // Keys by their xdotool names ("Return", "Prior", "3"), the pointer over the middle of the
    // screen so that they go to the program's window.
    bool key(const QString &name) const;
    // A left drag from `from` to `to` in a few steps.
    bool drag(QPoint from, QPoint to) const;

    // Waits for a picture that differs from `before` and then holds still while the program is
    // idle, looked at in `area` (the whole screen when empty); null when none comes in time or
    // `until` holds first.
    QImage nextPicture(const QImage &before, int limitMs = 90000, const std::function<bool()> &until = {},
                       const QRect &area = QRect());
    // Polls `condition` every 100 ms until it holds; false when the limit runs out or the
    // program ends.
    bool waitFor(const std::function<bool()> &condition, int limitMs = 60000);
    // A picture in which `area` shows something other than black and differs from a picture
    // taken just before: frames reach the video widget. Null when that does not happen within
    // a minute.
    QImage videoFrame(const QRect &area = kMovingVideoArea);

    // The first picture of the introduction, once its frame's title stands at the top left (the
    // bare background comes first, and keys given then go nowhere); null when it does not come.
    QImage introduction(const QImage &before);
    // Starts the program on its empty folders and walks the first-run introduction by keys:
    // Accept, the about page and the instruction pages by Return, the country "Germany", the
    // search, until the first channel plays. Reports what failed (as test failures) and returns
    // false then.
    bool firstRun(FirstRun &seen);
    // A data folder with the first run's channels (and the recorder's database): the server
    // started, the first run walked and the program ended by Escape with 0. Reports what failed.
    bool scanned();
    // Whether the channel plays: the data folder names it, the stick has its multiplex open and
    // frames reach the video widget; the picture of a frame. Null when it does not play, with a
    // failure that says what the program showed instead.
    QImage plays(const QString &channel, const QString &multiplex);

    // The stick's multiplex files the program holds open ("474000000.ts").
    QStringList openMultiplexes() const;
    // The channel the program shows last, as its data folder keeps it; empty before one.
    QString lastShownChannel() const;
    // The settings store's value of `key` ("application/general/eula-accepted"), empty when unset.
    QString storedSetting(const QString &key) const;
    QString path(const QString &name) const;

private:
    TempDir home_;
    QProcess server_;
    QString display_;
    // Takes the pictures, one a request.
    mutable QProcess grabber_;
    std::unique_ptr<QProcess> program_;
    bool batteryPinned_ = false;
    // What the tools said.
    QString notes_;
};

// The share of sampled pixels that differ between the pictures inside `area` (the whole
// picture when empty); 1 for pictures of different sizes.
double difference(const QImage &a, const QImage &b, const QRect &area = QRect());

} // namespace vemo_test
