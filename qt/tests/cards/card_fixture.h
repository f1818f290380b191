// What the card tests share: a theme folder of their own per test, a plain concrete card, and
// waits for transitions that the theme makes 1 ms long.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "cards/CtxAbstractCard.h"
#include "theme_fixture.h"

// A card with nothing on it but the base's layers.
class PlainCard : public CtxAbstractCard {
public:
    explicit PlainCard(QGraphicsObject *parent = nullptr) : CtxAbstractCard(parent) {}
    void createLayout() override {}
    void initializeLayout() override {}
    void updateContents() override {}
    int getCardTypeId() override { return 99; }
};

class CardTest : public ThemeFolderTest {
protected:
    // Transitions of 1 ms: they end at their first step.
    void quickTransitions() {
        write("ctxbasecard.properties", "int:SD_fade_duration:1\n");
        write("menuview.properties", "int:SD_SCROLL_duration:1\n");
    }
    // What the card's paint routine draws into a transparent picture of its size.
    static QImage paint(QGraphicsWidget &card) {
        QImage image(card.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        card.paint(&painter, nullptr, nullptr);
        return image;
    }
    // Runs the event loop until the spy has seen `count` signals; false after five seconds.
    static bool waitFor(QSignalSpy &spy, int count) {
        return QTest::qWaitFor([&] { return spy.size() >= count; }, 5000);
    }
};
