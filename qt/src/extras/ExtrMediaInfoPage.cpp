#include "extras/ExtrMediaInfoPage.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#define VEMO_LOG_SOURCE "src/ExtrMediaInfoPage"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/ScmRecommenderListWidget.h"
#include "extras/ExtrMediaInfoWidget.h"
#include "extras/ExtrTheme.h"
#include "extras/PreviewImageWidget.h"
#include "model/ClipObject.h"
#include "model/MediaList.h"

ExtrMediaInfoPage::ExtrMediaInfoPage(Properties *properties, QWidget *parent)
    : ExtrMediaWidget(parent),
      properties_(properties),
      previewImage_(new PreviewImageWidget),
      infoWidget_(new ExtrMediaInfoWidget(properties)),
      recommenderList_(new ScmRecommenderListWidget(properties)),
      recommenderLayout_(new QVBoxLayout),
      pageLayout_(new QHBoxLayout),
      infoLayout_(new QVBoxLayout),
      previewImageLayout_(new QHBoxLayout) {
    setObjectName(QStringLiteral("ExtrMediaInfoPage"));
    VEMO_DEBUG("View name ExtrMediaInfoPage and address %p", static_cast<void *>(this));
    infoWidget_->showPreviewImage(false);
    infoWidget_->setMaximumWidth(2 * ScreenGeometryUtils::getDefaultUnitWidth() + 4);

    previewImage_->applyPageTheme(properties_);
    previewImage_->showPlayIcon(false);
    previewImage_->hide();

    recommenderLayout_->addWidget(recommenderList_);
    recommenderLayout_->addStretch();

    previewImageLayout_->setContentsMargins(0, 0, 0, 0);
    previewImageLayout_->addWidget(previewImage_, 0, Qt::AlignHCenter);
    infoLayout_->setContentsMargins(0, 0, 0, 0);
    infoLayout_->setSpacing(0);
    infoLayout_->addSpacing(extr_theme::integer(properties_, "preview-image-to-clip-info-spacer", 7));
    infoLayout_->addWidget(infoWidget_);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    pageLayout_->setSpacing(0);
    pageLayout_->addLayout(infoLayout_);
    pageLayout_->addStretch();
    setLayout(pageLayout_);

    connect(infoWidget_, &ExtrMediaInfoWidget::signal_heightChanged, this,
            &ExtrMediaInfoPage::slot_infoWidgetHeightChanged);
}

ExtrMediaInfoPage::~ExtrMediaInfoPage() {
    // The columns out of the layout are still the page's.
    if (!previewImageShown_) {
        delete previewImageLayout_;
        delete previewImage_;
    }
    if (!hasRecommenderColumn()) {
        delete recommenderLayout_;
        delete recommenderList_;
    }
}

bool ExtrMediaInfoPage::hasRecommenderColumn() const { return pageLayout_->indexOf(recommenderLayout_) >= 0; }

void ExtrMediaInfoPage::followList(bool follow) {
    if (!currentList_)
        return;
    if (follow) {
        connect(currentList_, &MediaList::signal_logoUpdated, this, &ExtrMediaInfoPage::slot_logoUpdated,
                Qt::UniqueConnection);
        connect(currentList_, &MediaList::signal_objectIsToRemoved, this,
                &ExtrMediaInfoPage::slot_mediaObjectIsToBeRemoved, Qt::UniqueConnection);
    } else {
        disconnect(currentList_, &MediaList::signal_logoUpdated, this, &ExtrMediaInfoPage::slot_logoUpdated);
        disconnect(currentList_, &MediaList::signal_objectIsToRemoved, this,
                   &ExtrMediaInfoPage::slot_mediaObjectIsToBeRemoved);
    }
}

void ExtrMediaInfoPage::setMediaContent(MediaList *list, MediaObject *object) {
    followList(false);
    currentList_ = list;
    currentObject_ = object;
    if (!list || !object)
        return;
    infoWidget_->setMediaContent(list, object);
    if (previewImageShown_) {
        const QPixmap logo = list->getLogo(object, 0, 0);
        if (!logo.isNull())
            previewImage_->setPixmap(logo);
        previewImage_->show();
    }
    followList(true);
}

void ExtrMediaInfoPage::setPreviewImage(const QPixmap &pixmap) {
    if (previewImageShown_ && !pixmap.isNull())
        previewImage_->setPixmap(pixmap);
}

void ExtrMediaInfoPage::reset() {
    previewImage_->reset();
    previewImage_->hide();
    infoWidget_->reset();
    recommenderList_->reset();
    followList(false);
    currentObject_ = nullptr;
    currentList_ = nullptr;
}

void ExtrMediaInfoPage::showPreviewImageWidget(bool show) {
    previewImageShown_ = show;
    const bool inColumn = infoLayout_->indexOf(previewImageLayout_) >= 0;
    if (show && !inColumn)
        infoLayout_->insertLayout(0, previewImageLayout_);
    else if (!show && inColumn)
        infoLayout_->removeItem(previewImageLayout_);
    updateGeometry();
}

void ExtrMediaInfoPage::socialMediaAvailable(bool available) {
    if (available && !hasRecommenderColumn())
        pageLayout_->addLayout(recommenderLayout_);
    else if (!available && hasRecommenderColumn())
        pageLayout_->removeItem(recommenderLayout_);
    recommenderList_->setVisible(available);
}

void ExtrMediaInfoPage::setPreferredPageHeight(int height) { recommenderList_->setPreferredHeight(height); }

void ExtrMediaInfoPage::setRecommenders(const QList<SocialMediaRecommendation> &recommendations) {
    recommenderList_->setRecommenders(recommendations);
}

void ExtrMediaInfoPage::slot_infoWidgetHeightChanged(int infoHeight) {
    int content = infoHeight;
    if (previewImageShown_)
        content += extr_theme::integer(properties_, "preview-image-to-clip-info-spacer", 7) +
                   previewImage_->geometry().height();
    const int height = std::max(content, recommenderList_->geometry().height());
    setMinimumHeight(height);
    resize(width(), height);
    updateGeometry();
}

void ExtrMediaInfoPage::slot_logoUpdated(MediaList *list, MediaObject *object) {
    if (!object || object != currentObject_ || !qobject_cast<ClipObject *>(object) || !list)
        return;
    setPreviewImage(list->getLogo(object, 0, 0));
}

void ExtrMediaInfoPage::slot_mediaObjectIsToBeRemoved(MediaList *, MediaObject *object) {
    if (!object || object != currentObject_)
        return;
    reset();
    infoWidget_->dataRemoved();
}

void ExtrMediaInfoPage::resizeEvent(QResizeEvent *event) {
    infoWidget_->resize(event->size());
    ExtrMediaWidget::resizeEvent(event);
}
