// The painter of the recorder's playlists (scheduled recordings and recordings): a playlist
// painter over the theme file its owner hands it, reading the rows the playlist widget writes
// (PlaylistWidget::ItemRole). It takes the view mode and the theme hook like the clip painter;
// until it draws cells of its own, rows are painted as the base paints them.
#pragma once

#include "strip/PlaylistDelegate.h"

class Properties;

class RecViewItemDelegate : public PlaylistDelegate {
public:
    // Keeps the properties, not owned.
    explicit RecViewItemDelegate(Properties *properties) : PlaylistDelegate(nullptr), properties_(properties) {}

    Properties *properties() const { return properties_; }

private:
    Properties *properties_;
};
