#define VEMO_LOG_SOURCE "src/CtxRecommendationCard"

#include "cards/CtxRecommendationCard.h"

#include <QListWidget>

#include "Utils/ErrorLog.h"
#include "pictures/ThemePictures.h"
#include "cards/OutsideWeb.h"
#include "cards/ScmPluginListWidgetItem.h"
#include "cards/ScmRecommenderListWidgetItem.h"
#include "widgets/UITextArea.h"

namespace {
const ListCardVariant kRecommendationVariant{
    .namePrefix = "CtxRecommendationCard",
    .typeId = CtxAbstractCard::RecommendationCardType,
    .arrowSheet = "icons.svg",
    .arrowsPlaced = true,
    .factoryButtons = true,
    .okLabel = "button.ok",
    .okShown = false,
    .backLabel = "button.back",
    .listHeight = 188,
    .listWidthLimited = false,
    .listWithoutFocus = false,
    .layoutWidthIsCardWidth = false,
    .layoutOnCard = false,
    .deleteOnClose = true,
    .textHeader = true,
    .headerFontDefault = "Arial, 24, 0, 0;",
    .headerColourDefault = "E6E6E6",
};

struct Placeholder {
    const char *textKey;
    const char *service;
};
const Placeholder kPlaceholders[] = {
    {QT_TRANSLATE_NOOP("CtxRecommendationCard", "recommendation.info.errortwitter"), "Twitter"},
    {QT_TRANSLATE_NOOP("CtxRecommendationCard", "recommendation.info.errorfacebook"), "Facebook"},
    {QT_TRANSLATE_NOOP("CtxRecommendationCard", "recommendation.info.errorlinkedin"), "LinkedIn"},
};
} // namespace

CtxRecommendationCard::CtxRecommendationCard(QGraphicsWidget *parent, CardMode mode)
    : CtxListCard(kRecommendationVariant, parent),
      mode_(mode) {
    build();
    getHeaderArea()->setText(mode_ == RecommendVia ? tr("recommend.info.via") : tr("recommend.info.recommenders"));
}

void CtxRecommendationCard::showServiceIcon(QListWidgetItem *row, QObject *context, const QString &name) const {
    row->setIcon(QIcon());
    const QString path = SocialMediaRecommendation::serviceIconPath(themeFolder(), name);
    if (path.isEmpty()) {
        VEMO_ERR("no icon for a service named \"%s\"", qPrintable(name));
        return;
    }
    pictures::askPixmap(context, path, [row](const QPixmap &icon) { row->setIcon(QIcon(icon)); });
}

void CtxRecommendationCard::addPlaceholders() {
    for (const Placeholder &placeholder : kPlaceholders) {
        auto *row = new ScmPluginListWidgetItem(QLatin1String(placeholder.service), getList());
        showServiceIcon(row, row, QLatin1String(placeholder.service));
        styleRow(row, false, true);
        row->setDummyState(true);
        row->setText(tr(placeholder.textKey));
    }
    placeholdersAdded_ = true;
}

void CtxRecommendationCard::addPlugin(void *plugin, QString name, bool loggedIn, QString userName,
                                      QString userImageUrl) {
    if (mode_ != RecommendVia)
        return;
    if (!plugin || name.isEmpty()) {
        VEMO_ERR("addPlugin() - refused a service without plug-in or name");
        return;
    }
    if (!placeholdersAdded_)
        addPlaceholders();
    const QList<QListWidgetItem *> found = getList()->findItems(name, Qt::MatchContains);
    auto *row = found.isEmpty() ? nullptr : dynamic_cast<ScmPluginListWidgetItem *>(found.first());
    const bool fresh = !row || row->getDummyState();
    if (!row)
        row = new ScmPluginListWidgetItem(name, getList());
    if (fresh) {
        showServiceIcon(row, row, name);
        styleRow(row, false, true);
        row->setDummyState(false);
    }
    // Reported as not logged in, the row forgets its user, so a click starts the log-in rather
    // than recommending as someone who is gone.
    if (loggedIn)
        showLoggedIn(row, plugin, name, userName, userImageUrl);
    else
        showLoggedOut(row, plugin, name);
    if (fresh)
        getList()->setCurrentRow(0, QItemSelectionModel::Clear);
    initializeLayout();
}

void CtxRecommendationCard::showLoggedIn(ScmPluginListWidgetItem *row, void *plugin, const QString &name,
                                         const QString &userName, const QString &userImageUrl) {
    row->setPrivatePtr(plugin);
    row->setUserName(userName);
    row->setUserImageUrl(userImageUrl);
    row->setLoggedIn(true);
    row->setText(name + QLatin1String("\n ") + userName);
}

void CtxRecommendationCard::showLoggedOut(ScmPluginListWidgetItem *row, void *plugin, const QString &name) {
    row->setPrivatePtr(plugin);
    row->setUserName(tr("recommendation.info.notloggedlogin"));
    row->setUserImageUrl(QString());
    row->setLoggedIn(false);
    row->setText(name + QLatin1Char('\n') + tr("recommendation.info.clicktologin"));
}

ScmPluginListWidgetItem *CtxRecommendationCard::serviceRow(const QString &name) const {
    if (name.isEmpty())
        return nullptr;
    const QList<QListWidgetItem *> found = getList()->findItems(name, Qt::MatchStartsWith);
    return found.isEmpty() ? nullptr : dynamic_cast<ScmPluginListWidgetItem *>(found.first());
}

void CtxRecommendationCard::userLoggedIn(void *plugin, QString name, QString userName, QString userImageUrl) {
    if (mode_ != RecommendVia)
        return;
    if (ScmPluginListWidgetItem *row = serviceRow(name); row && plugin)
        showLoggedIn(row, plugin, name, userName, userImageUrl);
    updateContents();
}

void CtxRecommendationCard::userLoggedOut(void *plugin, QString name, QString) {
    if (mode_ != RecommendVia)
        return;
    if (ScmPluginListWidgetItem *row = serviceRow(name); row && plugin)
        showLoggedOut(row, plugin, name);
    updateContents();
}

void CtxRecommendationCard::addRecommenders(QList<SocialMediaRecommendation> recommendations) {
    if (mode_ != Recommenders || recommendations.isEmpty())
        return;
    for (const SocialMediaRecommendation &recommendation : recommendations) {
        auto *row = new ScmRecommenderListWidgetItem(recommendation.userName, getList());
        showServiceIcon(row, row, recommendation.pluginName);
        styleRow(row, false, true);
        row->setRecommender(recommendation);
        row->setText(recommendation.pluginName + QLatin1Char('\n') + recommendation.userName);
        if (!recommendation.userImageUrl.isEmpty())
            loadIconFromUrl(row, recommendation.userImageUrl);
    }
    getList()->setCurrentRow(0, QItemSelectionModel::Clear);
    initializeLayout();
}

void CtxRecommendationCard::loadIconFromUrl(ScmRecommenderListWidgetItem *item, QString url) {
    if (item)
        item->loadPicture(url);
}

void CtxRecommendationCard::slot_socialMediaItemClicked(QListWidgetItem *item) {
    if (mode_ == RecommendVia) {
        auto *row = dynamic_cast<ScmPluginListWidgetItem *>(item);
        if (!row || !row->getPrivatePtr())
            return;
        if (row->getLoggedInState())
            emit signal_recommendViaButtonPressed(row->getPrivatePtr());
        else
            emit signal_socialMediaLoginUser(row->getPrivatePtr(), QString());
    } else if (auto *row = dynamic_cast<ScmRecommenderListWidgetItem *>(item)) {
        const SocialMediaRecommendation recommendation = row->getRecommender();
        outside_web::openInBrowser(recommendation.recommendationUrl, "slot_socialMediaItemClicked()");
    }
}

void CtxRecommendationCard::slot_okButtonClicked(bool) {
    update();
    if (QListWidgetItem *current = getList()->currentItem())
        slot_socialMediaItemClicked(current);
    else
        emit signal_okButtonClicked();
}

void CtxRecommendationCard::slot_cancelButtonClicked(bool) {
    update();
    getList()->setCurrentRow(0, QItemSelectionModel::Clear);
    emit signal_cancelButtonClicked();
}
