// The user's settings file: the Qt settings store of the application's organisation and
// application names, which every part of the interface opens here so that one check decides for
// all of them. The file is looked at before anything opens it. A path that is a link or no
// regular file is never opened, followed or written: a pipe would block the first read for good,
// and the store writes a new file in place of the one the link names. The run then goes on with a
// store that starts empty, so that the defaults apply, and that keeps what it is given in memory
// only, shared by every store opened in the run; one log line names the file. A regular file that
// does not read as settings is set aside as "<file>.damaged" (".damaged.1" and on), as the
// engine's damaged databases are, with one log line, and a new one takes its place.
#pragma once

#include <memory>

#include <QSettings>
#include <QString>

namespace settings_store {

// The store of `scope`, checked as above.
std::unique_ptr<QSettings> open(QSettings::Scope scope = QSettings::UserScope);

// Where Qt keeps the store of `scope` (QSettings::setPath and the XDG folders count); nothing is
// opened to find it.
QString path(QSettings::Scope scope = QSettings::UserScope);

// True once, the first time it is asked after the store of `scope` was refused in this run: the
// caller tells the user that the settings will not be kept.
bool takeNotice(QSettings::Scope scope = QSettings::UserScope);

} // namespace settings_store
