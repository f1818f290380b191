// The theme sample as a person runs it, on the default theme with an icon sheet made for the
// test: it asks for every picture, paints once each was drawn or left out, and names each picture
// the sample does not show in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "vemo_test/hostile_pictures.h"
#include "vemo_test/temp_dir.h"

namespace {

// A bound only a fault reaches: the sample itself waits a minute at most for its pictures.
constexpr int kFaultBoundMs = 240000;

// Every element of the icon sheet that the sample shows: its grid of icons at 48 x 48, the frames
// of its two progress wheels at their own size, and the default channel icons at 64 x 64 (the
// recording's is icon_mmg of the grid).
std::vector<std::string> sampleElements() {
    std::vector<std::string> ids = {"icon_esg",           "icon_channels",        "icon_mmg",
                                    "icon_search",        "icon_settings",        "icon_recordings",
                                    "icon_schedulings",   "icon_favorite",        "icon_record",
                                    "icon_delete",        "icon_player_backward", "icon_player_play",
                                    "icon_player_pause",  "icon_player_forward",  "icon_vol_3",
                                    "icon_mute",          "icon_battery",         "icon_atenna",
                                    "icon_nosignal",      "icon_alert",           "icon_ok",
                                    "icon_lock",          "icon_remind",          "icon_exit",
                                    "icon_default_video", "icon_default_audio"};
    for (int i = 0; i < 13; ++i) {
        ids.push_back("icon_progresswheel_" + std::to_string(i));
        ids.push_back("icon_endless_progresswheel_" + std::to_string(i));
    }
    return ids;
}

// The colour of the `n`th element of a sheet: the sample's picture holds it exactly where the
// element shows, and nowhere else.
QRgb markOf(int n) { return qRgb(250, 8 + 4 * n, 60); }

std::string colour(QRgb rgb) { return QColor(rgb).name().toStdString(); }

int pixelsOf(const QImage &image, QRgb colour) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            count += pixels.pixel(x, y) == colour;
    return count;
}

struct Sample {
    int exitCode = -1; // -1 when it did not end by itself
    QStringList lines; // its own, on standard error
    QStringList errors;
    QImage picture;
};

class ThemeSampleTest : public vemo_test::TempDirTest {
protected:
    // The default theme as built, with `sheet` as its icon sheet.
    QString themeWith(const std::string &sheet) {
        const std::filesystem::path theme = dir.path() / "theme";
        std::filesystem::copy(VEMO_DEFAULT_THEME, theme, std::filesystem::copy_options::recursive);
        vemo_test::write_file(theme / "icons" / "icons.svg", sheet);
        return QString::fromStdString(theme.string()) + QLatin1Char('/');
    }

    Sample run(const QString &theme, const QStringList &options = {}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dir.file("data")));
        process.setProcessEnvironment(environment);
        const QString png = QString::fromStdString(dir.file("sample.png"));
        process.start(QStringLiteral(VEMO_THEME_SAMPLE),
                      QStringList{QStringLiteral("-t"), theme} + options + QStringList{png});
        Sample sample;
        if (!process.waitForFinished(kFaultBoundMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the sample did not end within " << kFaultBoundMs << " ms";
        } else if (process.exitStatus() == QProcess::NormalExit) {
            sample.exitCode = process.exitCode();
        }
        sample.errors = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        sample.lines = sample.errors.filter(QRegularExpression(QStringLiteral("^theme_sample: ")));
        sample.picture = QImage(png);
        return sample;
    }

    // The line that names the element as not shown, with the reason, for failure messages too.
    static QString lineNaming(const Sample &sample, const std::string &id) {
        const QString named = QStringLiteral("theme_sample: %1 of ").arg(QString::fromStdString(id));
        for (const QString &line : sample.lines)
            if (line.startsWith(named))
                return line;
        return {};
    }
};

// A theme whose icons each cost the decoder a second of wall time to draw, ten times what the
// interface waits in a pass of its event loop: the sample waits for them and shows every one. The
// sheet holds three of the sample's icons; the others the theme lacks, and the sample says so
// without failing.
TEST_F(ThemeSampleTest, IconsThatCostTheDecoderASecondEachAreDrawn) {
    const std::string drawn[] = {"icon_esg", "icon_channels", "icon_search"};
    std::string body;
    for (int i = 0; i < int(std::size(drawn)); ++i)
        body += R"(<rect id=")" + drawn[i] + R"(" width="100" height="100" fill=")" + colour(markOf(i)) + R"("/>)";
    const Sample sample =
        run(themeWith(vemo_test::svgText(body)), {QStringLiteral("--decoder"), QStringLiteral(VEMO_SLOW_DECODER)});
    ASSERT_FALSE(sample.picture.isNull()) << sample.errors.join('\n').toStdString();
    for (int i = 0; i < int(std::size(drawn)); ++i) {
        SCOPED_TRACE(drawn[i]);
        EXPECT_EQ(pixelsOf(sample.picture, markOf(i)), 48 * 48);
        EXPECT_TRUE(lineNaming(sample, drawn[i]).isEmpty()) << lineNaming(sample, drawn[i]).toStdString();
    }
    for (const QString &line : sample.lines)
        EXPECT_TRUE(line.endsWith(QLatin1String(": not in the theme")) || line.contains(QLatin1String(" shows ")))
            << line.toStdString();
    EXPECT_EQ(sample.exitCode, 0) << sample.errors.join('\n').toStdString();
}

// A hostile theme: a crossing polygon of 24,000 points under every icon. What the decoder draws
// within its limits shows; every element that does not show is named, left out or not come in
// time, and the sample does not claim to be whole. Each progress wheel frame, drawn at its own
// size of 400 x 400, costs ten times the decoder's limit on any machine. The sheet lacks
// icon_mmg, which the sample names as not in the theme.
TEST_F(ThemeSampleTest, AHostileThemeNamesEachPictureLeftOut) {
    const QSize canvas(400, 400);
    std::vector<std::string> elements;
    for (const std::string &id : sampleElements())
        if (id != "icon_mmg")
            elements.push_back(id);
    std::string body = "<defs>" + vemo_test::crossingPolygon("crossing", 24000, canvas) + "</defs>";
    for (int i = 0; i < int(elements.size()); ++i)
        body += R"(<g id=")" + elements[i] +
                R"("><use xlink:href="#crossing"/><rect x="100" y="100" width="200" )"
                R"(height="200" fill=")" +
                colour(markOf(i)) + R"("/></g>)";
    const Sample sample = run(themeWith(vemo_test::svgText(body, canvas)));
    ASSERT_FALSE(sample.picture.isNull()) << sample.errors.join('\n').toStdString();
    int named = 0;
    for (int i = 0; i < int(elements.size()); ++i) {
        SCOPED_TRACE(elements[i]);
        const QString line = lineNaming(sample, elements[i]);
        const bool shown = pixelsOf(sample.picture, markOf(i)) > 0;
        EXPECT_NE(shown, !line.isEmpty()) << line.toStdString();
        if (elements[i].find("progresswheel") != std::string::npos) {
            EXPECT_TRUE(line.endsWith(QLatin1String(": left out")) || line.contains(QLatin1String("not come within")))
                << line.toStdString();
        }
        named += line.isEmpty() ? 0 : 1;
    }
    EXPECT_TRUE(lineNaming(sample, "icon_mmg").endsWith(QLatin1String(": not in the theme")));
    EXPECT_EQ(sample.lines.filter(QStringLiteral(" shows ")).size(), 1) << sample.lines.join('\n').toStdString();
    EXPECT_GE(named, 26);
    EXPECT_EQ(sample.exitCode, 3) << sample.errors.join('\n').toStdString();
}

} // namespace
