#define VEMO_LOG_SOURCE "src/OutsideWeb"

#include "cards/OutsideWeb.h"

#include <QDesktopServices>
#include <QImageReader>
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

bool isWebAddress(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QByteArray schemeOf(const QUrl &url) { return url.scheme().left(16).toUtf8(); }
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
    auto refuseAbove = [reply](qint64 bytes) {
        if (bytes > kMaxPictureBytes && !tooLarge(reply)) {
            reply->setProperty(kTooLarge, true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuseAbove] {
        refuseAbove(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [refuseAbove](qint64 received, qint64 total) { refuseAbove(qMax(received, total)); });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, refuseAbove] { refuseAbove(reply->bytesAvailable()); });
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

QImage readPicture(QNetworkReply *reply, QString *error) {
    if (tooLarge(reply)) {
        *error = QStringLiteral("network error: the picture is larger than %1 bytes").arg(kMaxPictureBytes);
        return {};
    }
    if (timedOut(reply)) {
        *error = QStringLiteral("network error: no picture within %1 ms").arg(kPictureTimeoutMs);
        return {};
    }
    if (reply->error() != QNetworkReply::NoError) {
        *error = QStringLiteral("network error: ") + reply->errorString();
        return {};
    }
    QImageReader reader(reply);
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    const QImage image = reader.read();
    if (image.isNull())
        *error = QStringLiteral("invalid image, error code: %1, %2").arg(int(reader.error())).arg(reader.errorString());
    return image;
}

} // namespace outside_web
