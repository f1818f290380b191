#define VEMO_LOG_SOURCE "src/ScmRecommenderListWidget"

#include "cards/ScmRecommenderListWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ThemeReader/Properties.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/ThemePictures.h"
#include "cards/OutsideWeb.h"
#include "cards/ScmRecommenderListWidgetItem.h"
#include "widgets/ExtrWidgetFactory.h"

ScmRecommenderListWidget::ScmRecommenderListWidget(Properties *properties, QWidget *parent)
    : QWidget(parent),
      properties_(properties),
      header_(new QLabel),
      list_(new QListWidget) {
    setObjectName(QStringLiteral("ScmRecommenderListWidget"));
    connect(list_, &QListWidget::itemClicked, this, &ScmRecommenderListWidget::slot_recommenderItemClicked);
    auto *layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header_);
    layout->addWidget(list_);
    layout->addStretch(0);
    setLayout(layout);
    setLookAndFeel();
}

void ScmRecommenderListWidget::setLookAndFeel() {
    if (!properties_) {
        VEMO_ERR("setLookAndFeel() - invalid properties");
        return;
    }
    itemHeight_ = properties_->getInt("recommenders-list-item-height", 44, theme_range::length);
    iconHeight_ = properties_->getInt("recommenders-list-item-icon-height", 32, theme_range::length);
    setMaximumWidth(properties_->getInt("list-width", 210, theme_range::length));
    ExtrWidgetFactory::setLookAndFeel(list_, properties_);
    list_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    list_->setIconSize(QSize(iconHeight_, iconHeight_));
    const QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_->getString("service-text-font", "Arial, 15, 1, 0;")), true);
    const QColor colour = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(properties_->getString("service-text-font-color", "FFFFFF")), QColor(0, 0, 0));
    ExtrWidgetFactory::setLookAndFeel(header_, font, colour);
}

void ScmRecommenderListWidget::setRecommenders(const QList<SocialMediaRecommendation> &recommendations) {
    list_->clear();
    const QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_ ? properties_->getString("item-font", "Arial, 15, 0, 0;")
                                           : "Arial, 15, 0, 0;"),
        true);
    const QBrush brush(ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(properties_ ? properties_->getString("item-font-color", "CCCCCC") : "CCCCCC"),
        QColor(0, 0, 0)));
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    for (const SocialMediaRecommendation &recommendation : recommendations) {
        auto *row = new ScmRecommenderListWidgetItem(recommendation.userName, list_);
        row->setIconHeight(iconHeight_);
        const QString path = SocialMediaRecommendation::serviceIconPath(theme, recommendation.pluginName);
        if (path.isEmpty())
            VEMO_ERR("setRecommenders() - no icon for a service named \"%s\"", qPrintable(recommendation.pluginName));
        else
            pictures::askPixmap(row, path, [row, height = iconHeight_](const QPixmap &icon) {
                row->setIcon(icon.isNull() ? QIcon() : QIcon(icon.scaledToHeight(height, Qt::FastTransformation)));
            });
        row->setSizeHint(QSize(list_->width(), itemHeight_));
        row->setFont(font);
        row->setForeground(brush);
        row->setRecommender(recommendation);
        row->setText(recommendation.pluginName + QLatin1Char('\n') + recommendation.userName);
        if (!recommendation.userImageUrl.isEmpty())
            loadIconFromUrl(row, recommendation.userImageUrl);
    }
    list_->setCurrentRow(0, QItemSelectionModel::Clear);
    header_->setText(tr("recommend.info.recommenders"));
}

void ScmRecommenderListWidget::reset() {
    list_->clear();
    header_->setText(tr("recommend.info.recommenders"));
}

void ScmRecommenderListWidget::setPreferredHeight(int height) {
    const int listHeight = height - header_->height();
    if (listHeight <= 0) {
        VEMO_ERR("setPreferredHeight() - invalid height");
        return;
    }
    list_->setMinimumHeight(listHeight);
    list_->setMaximumHeight(listHeight);
    list_->resize(list_->width(), listHeight);
    setMinimumHeight(height);
    setMaximumHeight(height);
    resize(list_->width(), height);
}

void ScmRecommenderListWidget::loadIconFromUrl(ScmRecommenderListWidgetItem *item, const QString &url) {
    if (item)
        item->loadPicture(url);
}

void ScmRecommenderListWidget::slot_recommenderItemClicked(QListWidgetItem *item) {
    if (auto *row = dynamic_cast<ScmRecommenderListWidgetItem *>(item)) {
        const SocialMediaRecommendation recommendation = row->getRecommender();
        outside_web::openInBrowser(recommendation.recommendationUrl, "slot_recommenderItemClicked()");
    }
}
