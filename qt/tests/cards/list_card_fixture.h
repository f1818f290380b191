// What the list-card tests share: a theme folder with both arrow sheets and the services' icons,
// quick transitions, and actions handed to a card or controller with the code they leave.
#pragma once

#include <QColor>
#include <QImage>
#include <QListWidget>

#include "card_fixture.h"
#include "widgets/Action.h"

namespace list_card_test_support {

constexpr const char *kArrowSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect id="icon_arrow_up" width="17" height="17" fill="#ff0000"/>
<rect id="icon_arrow_down" x="20" width="17" height="17" fill="#0000ff"/>
</svg>)";

class ListCardTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        quickTransitions();
        write("icons.svg", kArrowSheet);
        write("icons/icons.svg", kArrowSheet);
        for (const char *service : {"twitter", "facebook", "linkedin", "mastodon"})
            icon(std::string("images/icons/") + service + "_icon_32x32.png", QColor(0x20, 0x40, 0x80));
    }
    // A 32 x 32 picture of one colour in the theme folder.
    void icon(const std::string &path, QColor colour) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(colour);
        write(path, "");
        image.save(folder() + QString::fromStdString(path), "PNG");
    }
    // The code an action of `code` has after the handler saw it (0: consumed).
    template <class Handler> static int act(Handler &handler, Action::Actions code, QObject *sender = nullptr) {
        Action action(sender, code);
        handler.handleAction(&action);
        return action.getAction();
    }
    static QStringList texts(const QListWidget *list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }
};

} // namespace list_card_test_support
