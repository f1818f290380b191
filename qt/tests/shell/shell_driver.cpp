// Runs the program's start-up under a test's control, for the tests of whole runs:
//   shell_driver [--keys <key>,<key>...] [--quit-on-activation] [--signal-while-starting]
//                -- <program arguments>
// Once the program is up (its full-screen view shows a scene and the event loop waits for
// events: the start slot, which runs nested event loops, has ended) it prints "up"; then the
// keys (names as QKeySequence reads them: "Escape", "S") are typed into the main window, one
// each time the program waits again. A modal dialog is closed as soon as its loop waits. With
// --quit-on-activation, the message of a second start prints "activated" and types Esc. With
// --signal-while-starting, the process sends itself SIGTERM while the application object is
// being made, before the program can have a handler for it.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

#include "shell/SingleInstance.h"
#include "shell/vemoMain.h"

namespace {

QStringList keys;
bool quitOnActivation = false;
bool signalWhileStarting = false;
bool activationConnected = false;
bool announced = false;

void typeKey(QWidget *window, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
}

QWidget *mainWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("ZorbiMainWindow"))
            return widget;
    return nullptr;
}

QGraphicsView *shownView(QWidget *window) {
    auto *view = window ? window->findChild<QGraphicsView *>(QStringLiteral("FullScreenView")) : nullptr;
    return view && view->scene() ? view : nullptr;
}

SingleInstance *unwatchedInstance() {
    return quitOnActivation && !activationConnected ? qApp->findChild<SingleInstance *>() : nullptr;
}

// What there is to do now that the event loop is about to wait; nothing when the program is
// not up yet, so that the loop really waits.
bool somethingToDo() {
    return QApplication::activeModalWidget() || unwatchedInstance() ||
           ((!announced || !keys.isEmpty()) && shownView(mainWindow()));
}

void whenIdle() {
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    if (SingleInstance *instance = unwatchedInstance()) {
        activationConnected = true;
        QObject::connect(instance, &SingleInstance::messageReceived, qApp, [] {
            std::printf("activated\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] {
                if (QWidget *window = mainWindow())
                    typeKey(window, Qt::Key_Escape);
            });
        });
    }
    QWidget *window = mainWindow();
    if (!shownView(window))
        return;
    if (!announced) {
        announced = true;
        std::printf("up\n");
        std::fflush(stdout);
    }
    if (!keys.isEmpty())
        typeKey(window, QKeySequence::fromString(keys.takeFirst())[0].key());
}

void watchIdle() {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
        if (somethingToDo())
            QMetaObject::invokeMethod(qApp, whenIdle, Qt::QueuedConnection);
    });
}

// Runs while the application object is being made; the watch begins with its first events.
void watch() {
    if (signalWhileStarting)
        std::raise(SIGTERM);
    QMetaObject::invokeMethod(qApp, watchIdle, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char **argv) {
    std::vector<char *> program{argv[0]};
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc)
            keys = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (std::strcmp(argv[i], "--quit-on-activation") == 0)
            quitOnActivation = true;
        else if (std::strcmp(argv[i], "--signal-while-starting") == 0)
            signalWhileStarting = true;
    }
    for (++i; i < argc; ++i)
        program.push_back(argv[i]);
    program.push_back(nullptr);
    qAddPreRoutine(watch);
    return vemoMain(int(program.size()) - 1, program.data());
}
