// Lays SVG drawings out as PNG pictures at the sizes asked, through the SVG renderer the program
// draws its icons with: the default theme's pictures are drawn as SVG and made into PNG when the
// theme is built. Arguments: groups of four, "drawing.svg picture.png width height".
#include <cstdio>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

int main(int argc, char **argv) {
    if (argc < 5 || (argc - 1) % 4 != 0) {
        std::fprintf(stderr, "usage: %s drawing.svg picture.png width height [...]\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 3 < argc; i += 4) {
        const QString drawing = QString::fromLocal8Bit(argv[i]);
        const QString picture = QString::fromLocal8Bit(argv[i + 1]);
        bool wide = false, high = false;
        const int width = QString::fromLatin1(argv[i + 2]).toInt(&wide);
        const int height = QString::fromLatin1(argv[i + 3]).toInt(&high);
        if (!wide || !high || width < 1 || height < 1 || width > 8192 || height > 8192) {
            std::fprintf(stderr, "%s: a size of 1 to 8192 pixels, not %s x %s\n", argv[i], argv[i + 2], argv[i + 3]);
            return 2;
        }
        QSvgRenderer renderer(drawing);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s: not a drawing\n", argv[i]);
            return 1;
        }
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (!image.save(picture, "PNG")) {
            std::fprintf(stderr, "%s: cannot be written\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
