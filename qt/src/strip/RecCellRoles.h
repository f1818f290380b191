// The item data of a recordings cell (Qt::UserRole is 32): what the recordings table writes and
// the recordings painter reads. The playlist widget writes its own rows (PlaylistWidget::ItemRole)
// with the same numbers for id, title, description and duration, so the painter draws recorder
// playlists too; 47 and 48 are written by no one and read as false.
#pragma once

enum RecCellRole : int {
    RecCellIdRole = 32,              // text: the object's id; empty = empty cell
    RecCellTitleRole = 33,           // text
    RecCellDescriptionRole = 34,     // text
    RecCellDurationRole = 35,        // unsigned int, seconds
    RecCellTitleHighlightRole = 36,  // int, non-zero: the title in the highlight colour
    RecCellStartTimeRole = 37,       // text: a scheduling's start
    RecCellParentalBlockedRole = 38, // bool
    RecCellSelectedRole = 40,        // bool
    RecCellFocusedRole = 41,         // bool
    RecCellNoLeftLineRole = 47,      // bool
    RecCellNoRightLineRole = 48,     // bool
    RecCellDateRole = 49,            // text
    RecCellEndTimeRole = 50,         // text: a scheduling's end
    RecCellSchedulingRole = 51,      // bool: the time line shows the span
    RecCellActiveRecordingRole = 52, // bool: the band and the record icon
    RecCellLogoRole = 61,            // QPixmap, at most 32 x 32 from the table
};
