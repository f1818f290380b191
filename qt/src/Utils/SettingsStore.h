// The user's settings file: the settings of the application's organisation and application names,
// which every part of the interface opens here. Qt never opens the file: the stores handed out
// work on one copy in memory, shared by every store of the file that is open, and this code reads
// and writes the file itself, in Qt's INI form (SettingsIni.h).
//
// The file is read when the first store of it opens, and at every save (below): opened without
// following a link and without waiting (a pipe there would block a read for good), and looked at
// before anything is read. A link, a pipe, a folder or anything else that is no regular file is
// left alone, and so is one that cannot be read: the run goes on with a copy that starts empty, so
// that the defaults apply, and keeps what it is given in memory until a save can write it (below).
// A file larger than maxFileBytes, or one that does not read as settings, is set aside as
// "<file>.damaged" (".damaged.1" and on), as the engine's damaged databases are, and a new one
// takes its place. Only the first damagedKept are kept: past them a damaged file is replaced
// without a copy, with one log line.
//
// A save writes a new file beside the old one and renames it over the name, and only while the
// name is missing or still a regular file: a name that has turned into a link or anything else is
// left alone for that save. The next save looks again, and once the name is a regular file again
// it writes, with everything the run was given meanwhile. A refusal is logged once, until a save
// writes the file again.
//
// Other processes may save the same file: a save holds a lock file beside it ("<file>.lock"), reads
// the file again under the lock and puts in only the keys this run's stores were given (set, to any
// value, or removed), so that what the others saved under the other keys is kept, and taken into
// the copy in memory. A save with nothing to write reads the file too, as Qt's stores do at every
// sync, and takes in what the others saved or removed. A file another process left in a form the
// reader refuses is set aside as at the read, and the run's settings take its place. A new file a
// save cut short left beside the file is removed by the next save. A first file has what the
// process's mask leaves of 0666; a file replaced keeps its permissions. A file its owner made
// read-only, settings that would make a file larger than maxFileBytes, or a lock another process
// holds past lockWaitMs, are not written: the file stays as it is, the settings stay in memory, and
// one log line says so until a save succeeds.
#pragma once

#include <memory>

#include <QSettings>
#include <QString>

namespace settings_store {

// The most bytes a settings file may hold. What the program writes stays under 1 kB (a package's
// path, at most 4 kB, is its longest value); a larger file is refused by its size before any of
// it is read.
inline constexpr qint64 maxFileBytes = 1 << 20;

// The most damaged settings files set aside beside the file. A process that keeps rewriting the
// file into a refused form would otherwise have each save add one, up to maxFileBytes each.
inline constexpr int damagedKept = 4;

// The longest a save waits for another process to let go of the file's lock, in milliseconds of
// the core clock.
inline constexpr int lockWaitMs = 3000;

// A store of `scope`'s settings. What it is given is seen at once by every other store of the
// file, and saved as Qt's own stores save: when the store is destroyed and after the event loop's
// next pass on its thread. The copy in memory lives while a store of the file is open; the next
// store opened after the last one closed reads the file again.
//
// Every key a store is given a value for is saved, even when the value is the one the file held,
// as Qt's stores save it; only a value a store handed out and is given back unchanged, or an
// invalid value over an invalid one, leaves the key as untouched.
std::unique_ptr<QSettings> open(QSettings::Scope scope = QSettings::UserScope);

// Saves the settings of `scope` now, when a store of them is open: what they were given since the
// last save, waiting for another process's save of the file to end, lockWaitMs at most; with
// nothing given, what the file now holds is taken in. The saves a store makes on its own never
// wait: while another process saves, they leave the changes to the next; the last store of the
// file waits as this does as it closes, unless a save failed already. Any thread; no wait holds
// up the other stores.
void save(QSettings::Scope scope = QSettings::UserScope);

// Where Qt keeps the store of `scope` (QSettings::setPath and the XDG folders count); nothing is
// opened to find it.
QString path(QSettings::Scope scope = QSettings::UserScope);
// The folder Qt keeps the stores of `scope` in, one folder for each organisation below it: the
// user's configuration folder for the user's scope. Found as path() is.
QString folder(QSettings::Scope scope = QSettings::UserScope);

// True once, the first time it is asked after the file of `scope` was refused in this run (when
// it was read or at a save): the caller tells the user that the settings will not be kept.
bool takeNotice(QSettings::Scope scope = QSettings::UserScope);

} // namespace settings_store
