// The item data roles by which the guide view hands each cell's data to the cell painter. The
// view writes all of them on every fill (the parental rating only for a programme cell, so an
// emptied cell keeps the last one); the painter reads exactly these.
#pragma once

#include <Qt>

namespace ESGRoles {
enum Role {
    ProgramIdRole = Qt::UserRole, // int id; empty string in an empty cell
    ProgramTitleRole = 33,        // string
    ProgramDescriptionRole = 34,  // string
    OnAirRole = 36,               // bool; int 0 in an empty cell
    StartTimeTextRole = 37,       // string, the cells' time format
    ParentalBlockedRole = 38,     // bool
    IndicationStateRole = 39,     // int, ZRProgram::Indication bits
    ProgramSelectedRole = 40,     // bool, the programme whose card is open
    FocusedRole = 41,             // bool
    ParentalRatingRole = 43,      // int; not written for an empty cell
    TopPrimeRole = 44,            // bool
    BottomPrimeRole = 45,         // bool
    PrimeTimeTextRole = 46,       // string, the cell's slot time
    FirstVisibleColumnRole = 47,  // bool
    LastVisibleColumnRole = 48,   // bool
    FutureDateTextRole = 49,      // string, the start date of a programme not today
    FindTextRole = 53,            // string to highlight; empty for none
    CurrentFindMatchRole = 54     // int, 1 on the current find match
};
} // namespace ESGRoles
