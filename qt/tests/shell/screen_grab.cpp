// Saves pictures of the root window of the X server in DISPLAY, for the tests that run the
// program under an X server of their own. Reads one file name a line from its standard input,
// writes the picture there (the format by the name's suffix) and answers with the name, or with
// an empty line when it could not. Ends with its input.
//   vemo_screen_grab
#include <cstdio>
#include <iostream>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    for (std::string file; std::getline(std::cin, file);) {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const bool saved = !shot.isNull() && shot.save(QString::fromStdString(file));
        std::cout << (saved ? file : std::string()) << std::endl;
    }
    return 0;
}
