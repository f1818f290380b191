// What the catalogue tests share: an icon sheet whose view-mode icons have colours of their own,
// and a streaming playlist group of columns (a filled one, a second, an empty one, fillers).
#pragma once

#include <QIcon>
#include <QListWidget>

#include "extras/screen_fixture.h"
#include "model/PlaylistGroup.h"
#include "strip/PlaylistWidget.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/ZRListWidget.h"

namespace mmg_test {

constexpr const char *kCatalogueIcons = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">
<rect id="icon_listview" width="32" height="32" fill="#ff0000"/>
<rect id="icon_descview" x="40" width="32" height="32" fill="#00ff00"/>
<rect id="icon_preview" x="80" width="32" height="32" fill="#0000ff"/>
<rect id="icon_search" x="120" width="32" height="32" fill="#ffffff"/>
<rect id="icon_back" x="160" width="32" height="32" fill="#ffffff"/>
</svg>)";

inline QRgb iconColor(const QIcon &icon) { return icon.pixmap(16, 16).toImage().pixel(8, 8) & 0xffffff; }

// The row that shows the playing marker, or -1.
inline int markedRow(const PlaylistWidget *column) {
    for (int row = 0; row < column->listWidget()->count(); ++row)
        if (column->listWidget()->item(row)->data(PlaylistWidget::PlayingRole).toBool())
            return row;
    return -1;
}

class CatalogueTest : public extras_screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        write("icons/icons.svg", kCatalogueIcons);
        write("ctxbasecard.properties", "int:SD_fade_duration:1\n");
    }
    void TearDown() override {
        group.reset();
        ScreenTest::TearDown();
    }
    // A playlist of the group, after those added before.
    strip_test::CountingPlaylist *column(PlaylistObject::PlaylistRole role, int clips, const std::string &name) {
        strip_test::CountingPlaylist *made = playlistWith(role, clips, name);
        playlists.back()->setChannelNumber(++order_);
        group->insertList(made);
        return made;
    }
    // A (8 clips), B (8 clips), E (empty) and four fillers of two clips, all of role 1.
    void fillGroup() {
        a = column(PlaylistObject::ROLE_DEFAULT, 8, "A");
        b = column(PlaylistObject::ROLE_DEFAULT, 8, "B");
        e = column(PlaylistObject::ROLE_DEFAULT, 0, "E");
        for (const char *name : {"F1", "F2", "F3", "F4"})
            column(PlaylistObject::ROLE_DEFAULT, 2, name);
    }

    // Lets scrolling end, also where a finished move set another going.
    void finishAnimations() {
        for (int i = 0; i < 3; ++i) {
            clock.advance(5000);
            animations.step(5000);
            strip_test::settle();
        }
    }

    vemo_test::ManualUiClock clock;
    vemo_test::ManualAnimationClock animations;
    std::unique_ptr<PlaylistGroup> group = std::make_unique<PlaylistGroup>();
    strip_test::CountingPlaylist *a = nullptr;
    strip_test::CountingPlaylist *b = nullptr;
    strip_test::CountingPlaylist *e = nullptr;

private:
    unsigned int order_ = 0;
};

} // namespace mmg_test
