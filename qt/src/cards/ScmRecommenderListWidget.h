// The people who recommended a programme or clip on social-media services: a header line over
// one row per recommendation, "service\nuser" with the service's icon until the person's picture
// arrives. A click opens the recommendation's web address in the system browser. The page that
// holds it gives its theme properties and its height.
#pragma once

#include <QList>
#include <QWidget>

#include "bridge/SocialMediaRecommendation.h"

class Properties;
class QLabel;
class QListWidget;
class QListWidgetItem;
class ScmRecommenderListWidgetItem;

class ScmRecommenderListWidget : public QWidget {
    Q_OBJECT
public:
    // The properties are the page's, kept by the theme engine.
    explicit ScmRecommenderListWidget(Properties *properties, QWidget *parent = nullptr);

    // Replaces the rows, one per recommendation in the order given, and sets the header.
    void setRecommenders(const QList<SocialMediaRecommendation> &recommendations);
    // No rows; the header is set.
    void reset();
    // The widget's exact height, the header's included; refused (logged) when that leaves the
    // list no room.
    void setPreferredHeight(int height);
    void setLookAndFeel();
    void loadIconFromUrl(ScmRecommenderListWidgetItem *item, const QString &url);

    QListWidget *getList() const { return list_; }
    QLabel *getHeader() const { return header_; }
    int getItemHeight() const { return itemHeight_; }
    int getIconHeight() const { return iconHeight_; }

public slots:
    void slot_recommenderItemClicked(QListWidgetItem *item);

private:
    Properties *properties_;
    QLabel *header_;
    QListWidget *list_;
    int itemHeight_ = 44;
    int iconHeight_ = 32;
};
