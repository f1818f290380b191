// Addresses that come from outside the program (social-media services, their plug-ins): which of
// them the system browser may open, and how their pictures are fetched. Only web addresses with
// a host are opened; pictures are fetched as addressed (a secure address never becomes plain,
// nor does a redirect lead from https to http), with a size cap, a time-out on the interface's
// clock and a cap on the memory a decoded picture may take.
#pragma once

#include <QImage>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace outside_web {

inline constexpr qint64 kMaxPictureBytes = 2 * 1024 * 1024;
inline constexpr int kPictureTimeoutMs = 15000;
// Megabytes a decoded picture may take.
inline constexpr int kPictureAllocationLimitMb = 32;

// Opens an http or https address with a host in the system browser. Anything else is refused
// with a log line naming `who` and the scheme only (addresses may carry credentials).
bool openInBrowser(const QString &address, const char *who);

// Starts a GET for the picture; null, with a log line, for an address that is not http(s) with
// a host. A body over the cap or a transfer past the time-out is aborted; the reply then reports
// tooLarge() or timedOut().
QNetworkReply *fetchPicture(QNetworkAccessManager *manager, const QString &address, const char *who);
bool tooLarge(const QNetworkReply *reply);
bool timedOut(const QNetworkReply *reply);

// The picture of a finished reply, decoded within the allocation cap; a null image and the
// reason in `error` otherwise (the reply's failure, or the decoder's).
QImage readPicture(QNetworkReply *reply, QString *error);

} // namespace outside_web
