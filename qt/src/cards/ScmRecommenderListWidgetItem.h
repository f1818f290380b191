// A row of a list of recommenders: one person's recommendation (its own copy), shown with the
// service's icon until the person's picture arrives from the web. The row owns its download:
// deleting the row abandons it.
#pragma once

#include <QListWidgetItem>
#include <QObject>
#include <QPointer>

#include "bridge/SocialMediaRecommendation.h"

class QImage;
class QNetworkAccessManager;
class QNetworkReply;

class ScmRecommenderListWidgetItem : public QObject, public QListWidgetItem {
    Q_OBJECT
public:
    static constexpr int RecommenderType = QListWidgetItem::UserType + 2;

    // Appended to `view` when one is given.
    ScmRecommenderListWidgetItem(const QString &text, QListWidget *view, int type = RecommenderType);

    void setRecommender(SocialMediaRecommendation recommendation) { recommendation_ = std::move(recommendation); }
    const SocialMediaRecommendation &getRecommender() const { return recommendation_; }
    void setIconHeight(int height) { iconHeight_ = height; }
    int getIconHeight() const { return iconHeight_; }
    // A new manager owned by the row, the one of its next download.
    QNetworkAccessManager *createNetworkAccessManager();
    // Starts the download of the person's picture into the row's icon; refused (logged) for an
    // address that is not a web address.
    void loadPicture(const QString &url);

public slots:
    // The picture, once the decoder has decoded it off this thread, becomes the icon, fitted into
    // the icon height's square; otherwise one log line and the icon stays.
    void slot_replyFinished(QNetworkReply *reply);

signals:
    // The picture arrived and is shown.
    void signal_pictureShown();

private:
    void showPicture(const QImage &image);

    SocialMediaRecommendation recommendation_;
    int iconHeight_ = 32;
    QPointer<QNetworkAccessManager> manager_;
};
