// The program's start-up, apart from main() so that test drivers can run it.
#pragma once

#include <QString>

// A path beginning with "./" is relative to the program's folder ("./" alone is that folder);
// any other path is returned as it is.
QString fullPath(QString path);

// Runs the program: reads the command line (-c organisation, -p application, -d data folder,
// -l library folder, -t theme folder, -u message to a running instance, and the graphics
// options), makes sure it runs once per user and program file (SingleInstance), loads the
// theme's resources, style sheet and the program's fonts, checks the theme, loads the
// translations and runs the central controller. Returns the exit code: 0 after a normal quit and
// when a running instance took the message; 1 when an instance runs but took no message in time
// (it goes on; this start does not), or when the single-instance lock cannot be had; -1 without
// the theme's "theme.svg"; non-zero when the controller cannot start. The quit signals are held
// from the first instruction, so that one that comes during the start quits the run.
int vemoMain(int argc, char **argv);
