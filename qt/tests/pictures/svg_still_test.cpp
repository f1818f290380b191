// A sheet as the decoder draws it and the program reads it: without its animation.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QSvgRenderer>

#include "pictures/SvgStill.h"

namespace {

// Checks that theme_files::withoutAnimation takes the animation elements out of an SVG text,
// leaves the rest as it was, and gives an empty array for a text it refuses. The first two tests
// run tables of input and exact expected bytes, one for the markup and one for the encodings. The
// encoding test and the last one also load the result into QSvgRenderer, so that Qt's own reading
// backs the comparison. The helper here only wraps a body in a 10 x 10 root, so it builds the
// expected still sheets as well as the animated ones.
QByteArray animatedSheet(const QByteArray &body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)" + body + "</svg>";
}

// Each animation element goes with all it holds; the rest stays byte for byte.
TEST(SvgStill, AnimationIsCutOutAndTheRestKeptByteForByte) {
    // Left open on purpose: each row that uses it adds the closing tag, so that animation elements
    // can stand inside as children.
    const QByteArray rect = R"(<rect id="a" width="10" height="10" fill="#ff0000">)";
    const struct {
        const char *name;
        QByteArray text;
        // Exact bytes, white space included: in the third row the one space between </animate> and
        // <set> survives, hence " </rect>". An empty array stands for a refused text.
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
        // Refused by the check in front of the decoder too.
        {"not well-formed", animatedSheet("<set/><rect"), QByteArray()},
        {"animated, and no UTF-8", animatedSheet("<set/>\xff"), QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // QByteArray compares null and empty as equal, so a refusal may come back as either.
        EXPECT_EQ(theme_files::withoutAnimation(c.text), c.still);
    }
}

// A sheet in another encoding than UTF-8 (told by its byte-order mark, or declared in its heading)
// is cut in its encoding and written in it again; one whose encoding cannot be read is left out.
TEST(SvgStill, AnimationIsCutInTheSheetsOwnEncoding) {
    const QString heading = QStringLiteral(R"(<?xml version="1.0" encoding="%1"?>)");
    // The é shows a wrong encoding: it is the one byte E9 in Latin-1 but the two bytes C3 A9 in
    // UTF-8.
    const QString rect = QStringLiteral(R"(<rect id="é" width="10" height="10" fill="#ff0000">)");
    const QString animation = QStringLiteral(R"(<animateTransform attributeName="transform" type="rotate" from="0" )"
                                             R"(to="360" dur="1s" repeatCount="indefinite"/>)");
    const auto sheet = [](const QString &body) {
        return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)") + body +
               QStringLiteral("</svg>");
    };
    const auto written = [](QStringConverter::Encoding encoding, bool marked, const QString &text) {
        QStringEncoder encoder(encoding, marked ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        // The encoder's call gives a lazy object that refers to the encoder; turning it into a
        // QByteArray here does the conversion before the local encoder is gone.
        return QByteArray(encoder(text));
    };
    const QString animated = sheet(rect + animation + QStringLiteral("</rect>"));
    const QString still = sheet(rect + QStringLiteral("</rect>"));
    const QString latin1 = heading.arg(QStringLiteral("ISO-8859-1"));
    // No converter has this name, so the sheet cannot be decoded although its markup is
    // well-formed.
    const QString unknown = heading.arg(QStringLiteral("x-vemo-unknown"));
    const struct {
        const char *name;
        QByteArray text;
        QByteArray still;
    } cases[] = {
        {"UTF-16 LE with a mark", written(QStringConverter::Utf16LE, true, animated),
         written(QStringConverter::Utf16LE, true, still)},
        {"UTF-16 BE with a mark", written(QStringConverter::Utf16BE, true, animated),
         written(QStringConverter::Utf16BE, true, still)},
        {"UTF-32 with a mark", written(QStringConverter::Utf32LE, true, animated),
         written(QStringConverter::Utf32LE, true, still)},
        {"UTF-8 with a mark", written(QStringConverter::Utf8, true, animated), written(QStringConverter::Utf8, true, still)},
        {"Latin-1, declared", written(QStringConverter::Latin1, false, latin1 + animated),
         written(QStringConverter::Latin1, false, latin1 + still)},
        {"an encoding Qt cannot read, declared", (unknown + animated).toLatin1(), QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray cut = theme_files::withoutAnimation(c.text);
        EXPECT_EQ(cut, c.still);
        // A refused sheet leaves nothing to load, so only the byte comparison applies to it.
        if (!c.still.isEmpty()) {
            QSvgRenderer renderer(cut);
            EXPECT_TRUE(renderer.isValid());
            EXPECT_FALSE(renderer.animated());
            // Found only if Qt decodes the cut bytes to the same é, so mark or heading must still
            // agree with them.
            EXPECT_TRUE(renderer.elementExists(QStringLiteral("é")));
        }
    }
}

// What Qt would animate, it reads as still.
TEST(SvgStill, QtReadsTheStillSheetAsNotAnimated) {
    const QByteArray animated = animatedSheet(R"(<rect id="a" width="10" height="10" fill="#ff0000">)"
                                    R"(<animateColor attributeName="fill" from="#00ff00" to="#00ff00" dur="1s"/>)"
                                    R"(<animateTransform attributeName="transform" type="rotate" from="0" to="90" )"
                                    R"(dur="1s" repeatCount="indefinite"/></rect>)");
    // Shows first that Qt does count this sheet as animated; otherwise the check on the cut one
    // would prove nothing.
    ASSERT_TRUE(QSvgRenderer(animated).animated());
    QSvgRenderer still(theme_files::withoutAnimation(animated));
    // A renderer that loaded nothing also reports no animation, so validity has to be checked
    // beside it.
    EXPECT_TRUE(still.isValid());
    EXPECT_FALSE(still.animated());
    // The rectangle held both animations and must outlive them.
    EXPECT_TRUE(still.elementExists(QStringLiteral("a")));
}

} // namespace
