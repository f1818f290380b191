#define VEMO_LOG_SOURCE "src/ScmRecommenderListWidgetItem"

#include "cards/ScmRecommenderListWidgetItem.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "Utils/ErrorLog.h"
#include "cards/OutsideWeb.h"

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
    const QImage image = outside_web::readPicture(reply, &error);
    if (image.isNull()) {
        VEMO_ERR("slot_replyFinished() - %s", qPrintable(error));
    } else {
        setIcon(QIcon(
            QPixmap::fromImage(image).scaled(iconHeight_, iconHeight_, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        emit signal_pictureShown();
    }
    reply->deleteLater();
    if (QObject *manager = reply->manager())
        manager->deleteLater();
}
