#define VEMO_LOG_SOURCE "src/OutsideWeb"

#include "cards/OutsideWeb.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "Utils/ErrorLog.h"
#include "Utils/UiClock.h"

namespace outside_web {
namespace {
const char *const kTooLarge = "vemoTooLarge";
const char *const kTimedOut = "vemoTimedOut";
const char *const kBody = "vemoBody";
// Bytes Qt's network thread may read ahead of the body.
constexpr qint64 kReadAheadBytes = 64 * 1024;

bool isWebAddress(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QByteArray schemeOf(const QUrl &url) { return url.scheme().left(16).toUtf8(); }

QBuffer *bodyOf(const QNetworkReply *reply) {
    return reply->findChild<QBuffer *>(QLatin1String(kBody), Qt::FindDirectChildrenOnly);
}

void refuseAbove(QNetworkReply *reply, qint64 bytes) {
    if (bytes > kMaxPictureBytes && !tooLarge(reply)) {
        reply->setProperty(kTooLarge, true);
        reply->abort();
    }
}

// Moves what the reply holds into its body, up to one byte past the cap.
void takeBody(QNetworkReply *reply) {
    QBuffer *body = bodyOf(reply);
    if (!body || tooLarge(reply))
        return;
    body->buffer().append(reply->read(kMaxPictureBytes + 1 - body->size()));
    refuseAbove(reply, body->size());
}
} // namespace

bool openInBrowser(const QString &address, const char *who) {
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        VEMO_ERR("%s - refused to open an address of scheme \"%s\"", who, schemeOf(url).constData());
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}

QNetworkReply *fetchPicture(QNetworkAccessManager *manager, const QString &address, const char *who) {
    const QUrl url(address, QUrl::StrictMode);
    if (!manager || !isWebAddress(url)) {
        VEMO_ERR("%s - refused to fetch a picture of scheme \"%s\"", who, schemeOf(url).constData());
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply *reply = manager->get(request);
    // Qt's network thread reads no further ahead than this of what was taken from the reply, and
    // each piece moves into the body as it comes: an endless answer is cut one byte past the cap,
    // with no more than that and the read-ahead in memory, however far behind the interface
    // thread is.
    reply->setReadBufferSize(kReadAheadBytes);
    auto *body = new QBuffer(reply);
    body->setObjectName(QLatin1String(kBody));
    body->open(QIODevice::ReadWrite);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        refuseAbove(reply, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply] { takeBody(reply); });
    auto *timer = new UiTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &UiTimer::timeout, reply, [reply] {
        reply->setProperty(kTimedOut, true);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, timer, &UiTimer::stop);
    timer->start(kPictureTimeoutMs);
    return reply;
}

bool tooLarge(const QNetworkReply *reply) { return reply && reply->property(kTooLarge).toBool(); }

bool timedOut(const QNetworkReply *reply) { return reply && reply->property(kTimedOut).toBool(); }

std::optional<QByteArray> pictureBytes(QNetworkReply *reply, QString *error) {
    if (reply->error() == QNetworkReply::NoError)
        takeBody(reply); // what came with the end
    if (tooLarge(reply)) {
        *error = QStringLiteral("network error: the picture is larger than %1 bytes").arg(kMaxPictureBytes);
        return std::nullopt;
    }
    if (timedOut(reply)) {
        *error = QStringLiteral("network error: no picture within %1 ms").arg(kPictureTimeoutMs);
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError) {
        *error = QStringLiteral("network error: ") + reply->errorString();
        return std::nullopt;
    }
    const QBuffer *body = bodyOf(reply);
    if (!body) {
        *error = QStringLiteral("network error: not a picture download");
        return std::nullopt;
    }
    return body->data();
}

QString logName(const QUrl &address) {
    return address.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

} // namespace outside_web
