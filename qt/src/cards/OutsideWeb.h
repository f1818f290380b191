// Addresses that come from outside the program (social-media services, their plug-ins): which of
// them the system browser may open, and how their pictures are fetched. Only web addresses with
// a host are opened; pictures are fetched as addressed (a secure address never becomes plain,
// nor does a redirect lead from https to http), with a size cap and a time-out on the interface's
// clock, and decoded by the picture decoder off the interface's thread (PictureDecoder.h).
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace outside_web {

inline constexpr qint64 kMaxPictureBytes = 2 * 1024 * 1024;
inline constexpr int kPictureTimeoutMs = 15000;

// Opens an http or https address with a host in the system browser. Anything else is refused
// with a log line naming `who` and the scheme only (addresses may carry credentials).
bool openInBrowser(const QString &address, const char *who);

// Starts a GET for the picture; null, with a log line, for an address that is not http(s) with
// a host. A body over the cap or a transfer past the time-out is aborted; the reply then reports
// tooLarge() or timedOut().
QNetworkReply *fetchPicture(QNetworkAccessManager *manager, const QString &address, const char *who);
bool tooLarge(const QNetworkReply *reply);
bool timedOut(const QNetworkReply *reply);

// The bytes of a finished reply's picture, when it came whole; nothing and the reason in `error`
// otherwise.
std::optional<QByteArray> pictureBytes(QNetworkReply *reply, QString *error);

// How a picture's address is named in the log: without the credentials or query it may carry.
QString logName(const QUrl &address);

} // namespace outside_web
