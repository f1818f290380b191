#define VEMO_LOG_SOURCE "src/ScmRecommenderListWidgetItem"

#include "cards/ScmRecommenderListWidgetItem.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "Utils/ErrorLog.h"
#include "pictures/ThemePictures.h"
#include "cards/OutsideWeb.h"

void ScmRecommenderListWidgetItem::showPicture(const QImage &image) {
    if (image.isNull())
        return;
    setIcon(QIcon(QPixmap::fromImage(image).scaled(iconHeight_, iconHeight_, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation)));
    emit signal_pictureShown();
}

ScmRecommenderListWidgetItem::ScmRecommenderListWidgetItem(const QString &text, QListWidget *view, int type)
    : QObject(nullptr),
      QListWidgetItem(text, view, type) {}

QNetworkAccessManager *ScmRecommenderListWidgetItem::createNetworkAccessManager() {
    manager_ = new QNetworkAccessManager(this);
    return manager_;
}

void ScmRecommenderListWidgetItem::loadPicture(const QString &url) {
    QNetworkAccessManager *manager = createNetworkAccessManager();
    connect(manager, &QNetworkAccessManager::finished, this, &ScmRecommenderListWidgetItem::slot_replyFinished);
    if (!outside_web::fetchPicture(manager, url, "loadIconFromUrl()"))
        manager->deleteLater();
}

void ScmRecommenderListWidgetItem::slot_replyFinished(QNetworkReply *reply) {
    if (!reply)
        return;
    QString error;
    if (std::optional<QByteArray> bytes = outside_web::pictureBytes(reply, &error)) {
        // Decoded off this thread; the row may be gone by the time the picture is.
        pictures::decodeLater(
            this, outside_web::logName(reply->url()), std::move(*bytes),
            [this](const QImage &image) { showPicture(image); },
            [](int code, const QString &text) {
                VEMO_ERR("slot_replyFinished() - invalid image, error code: %d, %s", code, qPrintable(text));
            });
    } else {
        VEMO_ERR("slot_replyFinished() - %s", qPrintable(error));
    }
    reply->deleteLater();
    if (QObject *manager = reply->manager())
        manager->deleteLater();
}
