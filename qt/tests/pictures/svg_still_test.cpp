// A sheet as the decoder draws it and the program reads it: without its animation.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSvgRenderer>

#include "pictures/SvgStill.h"

namespace {

QByteArray animatedSheet(const QByteArray &body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)" + body + "</svg>";
}

// Each animation element goes with all it holds; the rest stays byte for byte.
TEST(SvgStill, AnimationIsCutOutAndTheRestKeptByteForByte) {
    const QByteArray rect = R"(<rect id="a" width="10" height="10" fill="#ff0000">)";
    const struct {
        const char *name;
        QByteArray text;
        QByteArray still;
    } cases[] = {
        {"no animation", animatedSheet(rect + "</rect>"), animatedSheet(rect + "</rect>")},
        {"a transform",
         animatedSheet(rect + R"(<animateTransform attributeName="transform" type="rotate" from="0" to="360" dur="1s"/></rect>)"),
         animatedSheet(rect + "</rect>")},
        {"each kind, written open and closed",
         animatedSheet(rect + R"(<animate attributeName="x" to="5" dur="1s"></animate> <set attributeName="fill" to="blue"/>)"
                    R"(<animateColor attributeName="fill" to="#00ff00" dur="1s"/><animateMotion path="M0 0 L5 5"/>)"
                    "</rect>"),
         animatedSheet(rect + " </rect>")},
        {"nested, with a prefix",
         R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:s="http://www.w3.org/2000/svg"><s:animate dur="1s">)"
         R"(<set to="1"/><animate/></s:animate><g id="ü"/></svg>)",
         R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:s="http://www.w3.org/2000/svg"><g id="ü"/></svg>)"},
        {"named so but no element", animatedSheet(R"(<g id="animate"><!-- <set/> --><text>set</text></g>)"),
         animatedSheet(R"(<g id="animate"><!-- <set/> --><text>set</text></g>)")},
        // Refused by the check in front of the decoder, whatever is cut.
        {"not well-formed", animatedSheet("<set/><rect"), animatedSheet("<set/><rect")},
        {"animated, and no UTF-8", animatedSheet("<set/>\xff"), QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(theme_files::withoutAnimation(c.text), c.still);
    }
}

// What Qt would animate, it reads as still.
TEST(SvgStill, QtReadsTheStillSheetAsNotAnimated) {
    const QByteArray animated = animatedSheet(R"(<rect id="a" width="10" height="10" fill="#ff0000">)"
                                    R"(<animateColor attributeName="fill" from="#00ff00" to="#00ff00" dur="1s"/>)"
                                    R"(<animateTransform attributeName="transform" type="rotate" from="0" to="90" )"
                                    R"(dur="1s" repeatCount="indefinite"/></rect>)");
    ASSERT_TRUE(QSvgRenderer(animated).animated());
    QSvgRenderer still(theme_files::withoutAnimation(animated));
    EXPECT_TRUE(still.isValid());
    EXPECT_FALSE(still.animated());
    EXPECT_TRUE(still.elementExists(QStringLiteral("a")));
}

} // namespace
