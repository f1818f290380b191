// The list card of the social-media recommendation flow, in one of two modes. Recommend via: one
// row per service through which the subject can be recommended, telling whether the user is
// logged in there; a click recommends, or starts the log-in. Recommenders: one row per person
// who recommended the subject; a click opens the recommendation in the system browser.
#pragma once

#include <QList>
#include <QString>

#include "bridge/SocialMediaRecommendation.h"
#include "cards/CtxListCard.h"

class ScmPluginListWidgetItem;
class ScmRecommenderListWidgetItem;

class CtxRecommendationCard : public CtxListCard {
    Q_OBJECT
public:
    enum CardMode : int {
        RecommendVia = 0,
        Recommenders = 1,
    };

    CtxRecommendationCard(QGraphicsWidget *parent, CardMode mode);

    CardMode getMode() const { return mode_; }

    // Recommend via: adds the row of a plug-in, or updates the row that its name matches (a
    // placeholder is taken over). The first plug-in brings the placeholders of the known
    // services. A null plug-in or an empty name is refused.
    void addPlugin(void *plugin, QString name, bool loggedIn, QString userName, QString userImageUrl);
    void userLoggedIn(void *plugin, QString name, QString userName, QString userImageUrl);
    void userLoggedOut(void *plugin, QString name, QString userName);
    // Recommenders: appends one row per recommendation.
    void addRecommenders(QList<SocialMediaRecommendation> recommendations);
    void loadIconFromUrl(ScmRecommenderListWidgetItem *item, QString url);

    bool placeholdersAdded() const { return placeholdersAdded_; }

public slots:
    // Acts on the current row as a click does; without one, asks to close the card.
    void slot_okButtonClicked(bool checked) override;
    void slot_cancelButtonClicked(bool checked) override;
    void slot_socialMediaItemClicked(QListWidgetItem *item);

signals:
    void signal_okButtonClicked();
    void signal_recommendViaButtonPressed(void *plugin);
    void signal_socialMediaLoginUser(void *plugin, QString userName);

protected:
    void itemClicked(QListWidgetItem *item) override { slot_socialMediaItemClicked(item); }

private:
    void addPlaceholders();
    // The service row whose text starts with the name, or null.
    ScmPluginListWidgetItem *serviceRow(const QString &name) const;
    void showLoggedIn(ScmPluginListWidgetItem *row, void *plugin, const QString &name, const QString &userName,
                      const QString &userImageUrl);
    void showLoggedOut(ScmPluginListWidgetItem *row, void *plugin, const QString &name);
    // Shows the icon of the service `name` in `row` once it is read; `row` is `context` as well.
    void showServiceIcon(QListWidgetItem *row, QObject *context, const QString &name) const;

    CardMode mode_;
    bool placeholdersAdded_ = false;
};
