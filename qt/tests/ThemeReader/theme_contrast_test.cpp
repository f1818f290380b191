// The default theme's texts read against what they are drawn on, from three metres: every text
// colour of the property files against the fills under it (focused, selected and disabled
// states too), and every colour of the style sheet against its rule's background, reach the
// contrast ratio of 4.5 : 1, or 3 : 1 for text of 24 px and more.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "default_theme_fixture.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/SvgTool.h"

namespace theme_contrast_test {
namespace {

// The screen under every view: the main window's background in the style sheet.
const QColor kScreen(0x0E, 0x15, 0x1B);

double luminance(const QColor &colour) {
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` laid over the opaque `under` by its alpha.
QColor over(const QColor &top, const QColor &under) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                            float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

// "RRGGBB", "RRGGBBAA", "#RRGGBB", "rgb(r, g, b)", "rgba(r, g, b, a)" or "transparent".
QColor parseColour(QString text) {
    text = text.trimmed();
    if (text == QLatin1String("transparent"))
        return QColor(0, 0, 0, 0);
    static const QRegularExpression function(QStringLiteral("^rgba?\\(([^)]*)\\)$"));
    if (const auto match = function.match(text); match.hasMatch()) {
        const QStringList parts = match.captured(1).split(QLatin1Char(','));
        if (parts.size() < 3)
            return {};
        return QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt(),
                      parts.size() > 3 ? parts[3].trimmed().toInt() : 255);
    }
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || (text.size() != 6 && text.size() != 8))
        return {};
    return text.size() == 6 ? QColor::fromRgb(value) : QColor((value >> 24) & 255, (value >> 16) & 255, (value >> 8) & 255, value & 255);
}

// A colour of a property file: a key's colour, or each stop of a gradient key; without a file,
// the key is a colour the code gives.
struct Key {
    const char *file;
    const char *key;
};

// One text of the property files: its colour, the fills under it from the bottom up (over the
// screen), and its font ("family, pixel size, bold, italic") or a size in pixels.
struct Text {
    const char *what;
    Key colour;
    std::vector<Key> under;
    Key font;
};

class ThemeContrastTest : public DefaultThemeTest {
protected:
    static QString value(const Key &key) {
        if (!key.file)
            return QString::fromLatin1(key.key);
        Properties *file = ThemeHandler::getInstance()->getPropertiesFile(QString::fromLatin1(key.file));
        return file ? QString::fromStdString(file->getString(key.key, "")) : QString();
    }
    // The colours a key gives: one, or the stops of a gradient ("position,colour,...").
    static std::vector<QColor> colours(const Key &key) {
        const QString text = value(key);
        const QStringList parts = text.split(QLatin1Char(','));
        std::vector<QColor> found;
        if (parts.size() >= 4 && !text.startsWith(QLatin1String("rgb"))) {
            for (int i = 1; i < parts.size(); i += 2)
                found.push_back(parseColour(QString(parts[i]).remove(QLatin1Char(';'))));
        } else {
            found.push_back(parseColour(text));
        }
        return found;
    }
};

double minimumFor(int pixels) { return pixels >= 24 ? 3.0 : 4.5; }

// What each text of the property files is drawn on.
// clang-format off
const std::vector<Text> &texts() {
    static const std::vector<Text> list{
        // The programme guide's cells on the view's background; focused, the card's programme
        // (selected), the find match; an on-air title takes the selected colour.
        {"guide title", {"esg.properties", "program-name-font-color"}, {{"esg.properties", "background-gradient-data"}}, {"esg.properties", "program-name-text-font"}},
        {"guide title, focused", {"esg.properties", "program-name-font-color"}, {{"esg.properties", "background-gradient-data"}, {"esg.properties", "hilite-color"}}, {"esg.properties", "program-name-text-font"}},
        {"guide title, find match", {"esg.properties", "program-name-font-color"}, {{"esg.properties", "background-gradient-data"}, {"esg.properties", "preselected-color"}}, {"esg.properties", "program-name-text-font"}},
        {"guide title on air", {"esg.properties", "selected-color"}, {{"esg.properties", "background-gradient-data"}}, {"esg.properties", "program-name-text-font"}},
        {"guide title on air, focused", {"esg.properties", "selected-color"}, {{"esg.properties", "background-gradient-data"}, {"esg.properties", "hilite-color"}}, {"esg.properties", "program-name-text-font"}},
        {"guide description, focused", {"esg.properties", "program-description-font-color"}, {{"esg.properties", "background-gradient-data"}, {"esg.properties", "hilite-color"}}, {"esg.properties", "program-description-text-font"}},
        {"guide date of another day", {"esg.properties", "future-programs-date-font-color"}, {{"esg.properties", "background-gradient-data"}}, {"esg.properties", "future-programs-date-text-font"}},
        {"guide date of another day, focused", {"esg.properties", "future-programs-date-font-color"}, {{"esg.properties", "background-gradient-data"}, {"esg.properties", "hilite-color"}}, {"esg.properties", "future-programs-date-text-font"}},
        // The prime-time bubble is white.
        {"guide prime-time bubble", {"esg.properties", "program-item-primetime-font-color"}, {{nullptr, "FFFFFF"}}, {"esg.properties", "program-item-primetime-text-font"}},
        {"guide channel name", {"esg.properties", "channel-name-text-font-color"}, {{"esg.properties", "background-gradient-data"}}, {"esg.properties", "channel-name-text-font"}},
        {"guide hours", {"esg.properties", "time-text-font-color"}, {{"esg.properties", "top-gradient-data"}}, {"esg.properties", "time-text-font"}},
        {"guide prime time", {"esg.properties", "prime-time-text-font-color"}, {{"esg.properties", "top-gradient-data"}}, {"esg.properties", "prime-time-text-font"}},
        // The recordings table: the same cells, its own fills.
        {"recording title", {"recordings.properties", "title-text-font-color"}, {{"recordings.properties", "background-gradient-data"}}, {"recordings.properties", "title-text-font"}},
        {"recording title, focused", {"recordings.properties", "title-text-font-color"}, {{"recordings.properties", "background-gradient-data"}, {"recordings.properties", "hilite-color"}}, {"recordings.properties", "title-text-font"}},
        {"recording title, selected", {"recordings.properties", "title-text-font-color"}, {{"recordings.properties", "background-gradient-data"}, {"recordings.properties", "selected-color"}}, {"recordings.properties", "title-text-font"}},
        {"recording date, focused", {"recordings.properties", "date-text-font-color"}, {{"recordings.properties", "background-gradient-data"}, {"recordings.properties", "hilite-color"}}, {"recordings.properties", "date-text-font"}},
        {"recording description, focused", {"recordings.properties", "description-text-font-color"}, {{"recordings.properties", "background-gradient-data"}, {"recordings.properties", "hilite-color"}}, {"recordings.properties", "description-text-font"}},
        {"recordings list title", {"recordings.properties", "table-title-text-font-color"}, {{"recordings.properties", "background-gradient-data"}}, {"recordings.properties", "table-title-text-font"}},
        {"recordings clip, playing", {"recordings.properties", "clip-font-color"}, {{"recordings.properties", "background-gradient-data"}, {"recordings.properties", "item-playing-bg-color"}}, {"recordings.properties", "clip-name-text-font"}},
        {"recordings clip, focused", {"recordings.properties", "clip-font-color"}, {{"recordings.properties", "background-gradient-data"}, {"recordings.properties", "clip-focus-background-color1"}}, {"recordings.properties", "clip-name-text-font"}},
        // The catalogue's clips and the strip's tiles.
        {"catalogue clip, focused", {"mmg.properties", "clip-font-color"}, {{"view.properties", "background-gradient-data"}, {"mmg.properties", "clip-focus-background-color1"}}, {"mmg.properties", "clip-name-text-font"}},
        {"catalogue clip, playing", {"mmg.properties", "clip-font-color"}, {{"view.properties", "background-gradient-data"}, {"mmg.properties", "item-playing-bg-color"}}, {"mmg.properties", "clip-name-text-font"}},
        {"catalogue time", {"mmg.properties", "time-text-font-color"}, {{"view.properties", "top-gradient-data"}}, {"mmg.properties", "time-text-font"}},
        {"strip tile, playing", {"mediaobjectbar.properties", "item-text-color"}, {{"view.properties", "background-gradient-data"}, {"mediaobjectbar.properties", "item-playing-bg-color"}}, {"mediaobjectbar.properties", "item-font"}},
        // The cards on the card's background.
        {"card channel", {"ctxmediacard.properties", "channel-name-text-font-color"}, {{"ctxbasecard.properties", "background-color"}}, {"ctxmediacard.properties", "channel-name-text-font"}},
        {"card programme", {"ctxmediacard.properties", "program-name-text-font-color"}, {{"ctxbasecard.properties", "background-color"}}, {"ctxmediacard.properties", "program-name-text-font"}},
        {"card progress time", {"ctxmediacard.properties", "progress-area-current-font-color"}, {{"ctxbasecard.properties", "background-color"}}, {"ctxmediacard.properties", "progress-area-current-font"}},
        // Before the start the time reads in black on a panel of the time-until colour.
        {"card time until the start", {nullptr, "000000"}, {{"ctxbasecard.properties", "background-color"}, {"ctxmediacard.properties", "progress-area-time-until-font-color"}}, {"ctxmediacard.properties", "progress-area-time-until-font"}},
        {"card description", {"ctxmediacard.properties", "program-description-font-color"}, {{"ctxbasecard.properties", "background-color"}}, {"ctxmediacard.properties", "program-description-font"}},
        {"notification message", {"ctxnotificationcard.properties", "message-font-color"}, {{"ctxbasecard.properties", "background-color"}}, {"ctxnotificationcard.properties", "message-font"}},
        {"related videos item", {"ctxrelatedcontentcard.properties", "item-font-color"}, {{"ctxbasecard.properties", "background-color"}}, {"ctxrelatedcontentcard.properties", "item-font"}},
        // The extras screen over the view's background.
        {"extras channel", {"extras.properties", "service-text-font-color"}, {{"view.properties", "background-gradient-data"}}, {"extras.properties", "service-text-font"}},
        {"extras duration", {"extras.properties", "duration-text-font-color"}, {{"view.properties", "background-gradient-data"}}, {"extras.properties", "duration-text-font"}},
        {"extras time until the start", {nullptr, "000000"}, {{"view.properties", "background-gradient-data"}, {"extras.properties", "progress-area-time-until-font-color"}}, {"extras.properties", "progress-area-time-until-font"}},
        // Bars, pop-ups and screens of their own.
        {"time selector header", {"timeselector.properties", "header-text-font-color"}, {{"timeselector.properties", "background-color"}}, {"timeselector.properties", "header-text-font"}},
        {"time selector days and hours", {"timeselector.properties", "day-time-header-text-font-color"}, {{"timeselector.properties", "background-color"}}, {"timeselector.properties", "day-time-header-text-font"}},
        {"toast text", {"toast.properties", "text-color"}, {{"toast.properties", "background-color"}}, {"toast.properties", "text-font"}},
        {"information dialog", {"informationdialog.properties", "info-text-font-color"}, {{"informationdialog.properties", "background-gradient-data"}}, {"informationdialog.properties", "info-text-font"}},
        {"player bar times", {"playercontrolbar.properties", "controls-position-font-color"}, {{"basicbar.properties", "background-color"}}, {"playercontrolbar.properties", "controls-position-font"}},
        {"view bar title", {"view_bar.properties", "title-text-font-color"}, {{"view.properties", "top-gradient-data"}}, {"view_bar.properties", "title-text-font"}},
        {"view bar title, focused bar", {"view_bar.properties", "title-text-font-color"}, {{"view.properties", "top-focused-gradient-data"}}, {"view_bar.properties", "title-text-font"}},
        // The introduction's frame is #141C22 in the style sheet.
        {"introduction list", {"intro.properties", "navlist-text-font-color"}, {{nullptr, "141C22"}}, {"intro.properties", "navlist-text-font"}},
        {"introduction list, current", {"intro.properties", "navlist-hilight-text-font-color"}, {{nullptr, "141C22"}}, {"intro.properties", "navlist-text-font"}},
        {"settings text", {"settings.properties", "text-font-color"}, {{"view.properties", "background-gradient-data"}}, {"settings.properties", "text-font"}},
        {"second text", {"conf-fonts.properties", "font-color-2nd-priority-2"}, {{"basicbar.properties", "background-color"}}, {"conf-fonts.properties", "font-body"}},
        {"disabled text", {"conf-fonts.properties", "font-color-disabled"}, {{"basicbar.properties", "background-color"}}, {"conf-fonts.properties", "font-body"}},
    };
    return list;
}
// clang-format on

TEST_F(ThemeContrastTest, PropertyTextsReadOnWhatTheyAreDrawnOn) {
    for (const Text &text : texts()) {
        const std::vector<QColor> ink = colours(text.colour);
        ASSERT_EQ(ink.size(), 1u) << text.what << ": " << text.colour.key;
        ASSERT_TRUE(ink[0].isValid()) << text.what << ": " << text.colour.key << " = " << value(text.colour).toStdString();
        // Every stop of a gradient under the text, over the screen.
        std::vector<QColor> grounds{kScreen};
        for (const Key &layer : text.under) {
            const std::vector<QColor> fills = colours(layer);
            ASSERT_FALSE(fills.empty()) << text.what << ": " << layer.key;
            std::vector<QColor> next;
            for (const QColor &ground : grounds)
                for (const QColor &fill : fills) {
                    ASSERT_TRUE(fill.isValid()) << text.what << ": " << layer.key << " = " << value(layer).toStdString();
                    if (const QColor laid = over(fill, ground); std::find(next.begin(), next.end(), laid) == next.end())
                        next.push_back(laid);
                }
            grounds = next;
        }
        const QStringList font = value(text.font).split(QLatin1Char(','));
        ASSERT_GE(font.size(), 2) << text.what << ": " << text.font.key;
        const int pixels = font[1].trimmed().toInt();
        for (const QColor &ground : grounds) {
            const double ratio = contrast(over(ink[0], ground), ground);
            EXPECT_GE(ratio, minimumFor(pixels))
                << text.what << ": " << (text.colour.file ? text.colour.file : "the code's") << " " << text.colour.key << " "
                << ink[0].name(QColor::HexArgb).toStdString() << " on " << ground.name().toStdString() << ", "
                << pixels << " px: " << std::round(ratio * 100) / 100 << " : 1";
        }
    }
}

// The style sheet's rules: selector -> property -> value; a rule of several selectors gives
// each of them its properties.
QHash<QString, QHash<QString, QString>> readStyleSheet(const QString &text) {
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QHash<QString, QHash<QString, QString>> rules;
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    for (auto it = rule.globalMatch(plain); it.hasNext();) {
        const auto match = it.next();
        for (const QString &selector : match.captured(1).split(QLatin1Char(','))) {
            auto &properties = rules[selector.simplified()];
            for (const QString &declaration : match.captured(2).split(QLatin1Char(';'))) {
                const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                if (colon > 0)
                    properties[declaration.left(colon).trimmed()] = declaration.mid(colon + 1).trimmed();
            }
        }
    }
    return rules;
}

// Every rule of the style sheet that colours a text, or fills the back of a text in one of its
// states, against the background its widget shows in that state.
TEST_F(ThemeContrastTest, StyleSheetTextsReadOnTheirBackgrounds) {
    QFile file(theme + QStringLiteral("style.qss"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << theme.toStdString();
    const auto rules = readStyleSheet(QString::fromUtf8(file.readAll()));
    const auto property = [&rules](const QString &selector, const char *name) {
        return rules.value(selector).value(QString::fromLatin1(name));
    };
    const auto background = [&](const QString &selector) {
        QString fill = property(selector, "background-color");
        return fill.isEmpty() ? property(selector, "background") : fill;
    };
    static const QRegularExpression stateful(QStringLiteral(":(hover|focus|pressed|selected|disabled|checked)"));
    static const QRegularExpression parts(QStringLiteral("::(chunk|handle|groove|indicator|add-page|sub-page|add-line|sub-line)"));
    const QString plainText = property(QStringLiteral("QWidget"), "color");
    int checked = 0;
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        const QString &selector = it.key();
        if (selector.contains(parts) || selector.contains(QLatin1Char(' ')))
            continue;
        const bool colours = it->contains(QStringLiteral("color"));
        const bool fillsAState = selector.contains(stateful) && !background(selector).isEmpty();
        if (!colours && !fillsAState)
            continue;
        // The rule's widget without its state, or its item's widget.
        const QString base = selector.left(selector.indexOf(QLatin1Char(':')) < 0 ? selector.size()
                                                                                : selector.indexOf(QLatin1Char(':')));
        QString ink = property(selector, "color");
        if (ink.isEmpty())
            ink = property(base, "color");
        if (ink.isEmpty())
            ink = plainText;
        QColor ground = kScreen;
        for (const QString &layer : {background(base), selector == base ? QString() : background(selector)})
            if (!layer.isEmpty())
                ground = over(parseColour(layer), ground);
        QString size = property(selector, "font-size");
        if (size.isEmpty())
            size = property(base, "font-size");
        const int pixels = size.isEmpty() ? 15 : size.remove(QStringLiteral("px")).toInt();
        const QColor text = parseColour(ink);
        ASSERT_TRUE(text.isValid()) << selector.toStdString() << ": " << ink.toStdString();
        const double ratio = contrast(over(text, ground), ground);
        EXPECT_GE(ratio, minimumFor(pixels)) << selector.toStdString() << ": " << text.name().toStdString() << " on "
                                              << ground.name().toStdString() << ", " << pixels
                                              << " px: " << std::round(ratio * 100) / 100 << " : 1";
        ++checked;
    }
    EXPECT_GT(checked, 10) << "the style sheet was not read";

    // An editor the sheet gives no background shows the platform's base under the sheet's text.
    for (const QString editor : {QStringLiteral("QLineEdit")}) {
        QString ink = property(editor, "color");
        if (ink.isEmpty())
            ink = plainText;
        const QString fill = background(editor);
        const QColor ground = fill.isEmpty() ? QApplication::palette().color(QPalette::Base) : over(parseColour(fill), kScreen);
        const double ratio = contrast(over(parseColour(ink), ground), ground);
        EXPECT_GE(ratio, 4.5) << editor.toStdString() << ": " << ink.toStdString() << " on " << ground.name().toStdString()
                              << ": " << std::round(ratio * 100) / 100 << " : 1";
    }
}

} // namespace
} // namespace theme_contrast_test
