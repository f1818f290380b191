/*
 * Shows one clip of a playlist, with its picture and information in one column and its
 * recommenders in another, and turns swipes and clicks into signals. setMediaContent() fills the
 * information block, takes the picture from the playlist and then follows the list's logo signal,
 * so that a late logo reaches updateView() through slot_logoUpdated(). Both columns start outside
 * the page layout; the availability calls put them in or take them out, and a notice replaces them
 * while streaming is missing. Since the notice also blocks the recommenders,
 * socialMediaAvailable() has to be called again once streaming is back.
 */
#include "extras/ExtrRelatedVideosPage.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#define VEMO_LOG_SOURCE "src/ExtrRelatedVideosPage"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/ScmRecommenderListWidget.h"
#include "extras/ExtrMediaInfoWidget.h"
#include "extras/ExtrTheme.h"
#include "extras/PreviewImageWidget.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"

ExtrRelatedVideosPage::ExtrRelatedVideosPage(Properties *properties, QWidget *parent)
    : ExtrMediaWidget(parent),
      properties_(properties),
      previewImage_(new PreviewImageWidget),
      infoWidget_(new ExtrMediaInfoWidget(properties)),
      recommenderList_(new ScmRecommenderListWidget(properties)),
      recommenderLayout_(new QVBoxLayout),
      swipeRecognizer_(new SwipeGestureRecognizer(this)),
      pageLayout_(new QHBoxLayout),
      infoLayout_(new QVBoxLayout) {
    setObjectName(QStringLiteral("ExtrRelatedVideosPage"));
    // The page shows the picture itself, above the block, so the block's own one stays off.
    infoWidget_->showPreviewImage(false);
    infoWidget_->setMaximumWidth(2 * ScreenGeometryUtils::getDefaultUnitWidth() + 4);

    previewImage_->applyPageTheme(properties_);

    recommenderLayout_->addWidget(recommenderList_);
    recommenderLayout_->addStretch();

    // The recognizer filters the page's own events; the destructor takes it off again.
    installEventFilter(swipeRecognizer_);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, this,
            &ExtrRelatedVideosPage::slot_swipeEvent);

    auto *previewRow = new QHBoxLayout;
    previewRow->setContentsMargins(0, 0, 0, 0);
    previewRow->addWidget(previewImage_, 0, Qt::AlignHCenter);
    infoLayout_->setContentsMargins(0, 0, 0, 0);
    infoLayout_->setSpacing(0);
    infoLayout_->addLayout(previewRow);
    infoLayout_->addSpacing(extr_theme::integer(properties_, "preview-image-to-clip-info-spacer", 7));
    infoLayout_->addWidget(infoWidget_);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    pageLayout_->setSpacing(0);
    // The page layout is still empty here. The columns built above have no owner until they are
    // added to it.
    setLayout(pageLayout_);

    connect(previewImage_, &PreviewImageWidget::signal_clicked, this, &ExtrRelatedVideosPage::slot_previewImageClicked);
    connect(infoWidget_, &ExtrMediaInfoWidget::signal_heightChanged, this,
            &ExtrRelatedVideosPage::slot_infoWidgetHeightChanged);
}

// A column inside the page layout is deleted with the page, so only those outside are deleted by
// hand. pageLayout_ can still be asked here, as the QWidget destructor deletes it later. Deleting
// a layout leaves its widgets alive, hence the separate deletes.
ExtrRelatedVideosPage::~ExtrRelatedVideosPage() {
    removeEventFilter(swipeRecognizer_);
    // The columns out of the page layout are still the page's.
    if (!hasInfoColumn()) {
        delete infoLayout_;
        delete previewImage_;
        delete infoWidget_;
    }
    if (!hasRecommenderColumn()) {
        delete recommenderLayout_;
        delete recommenderList_;
    }
}

// Being in the page layout is itself the state; there is no flag to keep in step.
bool ExtrRelatedVideosPage::hasInfoColumn() const { return pageLayout_->indexOf(infoLayout_) >= 0; }

bool ExtrRelatedVideosPage::hasRecommenderColumn() const { return pageLayout_->indexOf(recommenderLayout_) >= 0; }

// Works on currentList_, so call it with false before that pointer changes and with true after. If
// the list has been deleted, the QPointer is null and Qt has already dropped the connection.
void ExtrRelatedVideosPage::followList(bool follow) {
    if (!currentList_)
        return;
    if (follow)
        connect(currentList_, &MediaList::signal_logoUpdated, this, &ExtrRelatedVideosPage::slot_logoUpdated,
                Qt::UniqueConnection);
    else
        disconnect(currentList_, &MediaList::signal_logoUpdated, this, &ExtrRelatedVideosPage::slot_logoUpdated);
}

// The old list is let go before the pointers change, or its signals would keep arriving. Both
// pointers are stored before the checks, so after an error they hold what was passed in, and the
// list is not followed.
void ExtrRelatedVideosPage::setMediaContent(MediaList *list, MediaObject *object) {
    followList(false);
    currentList_ = list;
    currentObject_ = object;
    if (!list) {
        VEMO_ERR("setMediaContent() - invalid media list");
        return;
    }
    if (!object) {
        VEMO_ERR("setMediaContent() - invalid media object");
        return;
    }
    infoWidget_->setMediaContent(list, object);
    updateView(qobject_cast<PlaylistObject *>(list), qobject_cast<ClipObject *>(object));
    // Undoes the hide() in reset().
    previewImage_->show();
    followList(true);
}

void ExtrRelatedVideosPage::updateView(PlaylistObject *playlist, ClipObject *clip) {
    if (!playlist) {
        VEMO_ERR("updateView() - invalid list");
        return;
    }
    if (!clip) {
        VEMO_ERR("updateView() - invalid clip");
        return;
    }
    // A null logo clears the picture, so that the previous clip's picture does not stay beside the
    // new clip's text.
    const QPixmap logo = playlist->getLogo(clip, 0, 0);
    if (logo.isNull())
        previewImage_->reset();
    else
        previewImage_->setPixmap(logo);
    update();
}

void ExtrRelatedVideosPage::setPreviewImage(const QPixmap &pixmap) { infoWidget_->setPreviewImage(pixmap); }

void ExtrRelatedVideosPage::reset() {
    previewImage_->reset();
    previewImage_->hide();
    infoWidget_->reset();
    recommenderList_->reset();
    // Must come before currentList_ is cleared, as there would be nothing left to disconnect from.
    followList(false);
    currentObject_ = nullptr;
    currentList_ = nullptr;
}

void ExtrRelatedVideosPage::resetRecommenders() { recommenderList_->reset(); }

// Repeating a call with the same value changes nothing but the geometry update. The recommender
// column is taken out with the notice but is not put back here.
void ExtrRelatedVideosPage::streamingServicesAvailable(bool available) {
    if (available) {
        if (!hasInfoColumn()) {
            if (notice_) {
                pageLayout_->removeWidget(notice_);
                delete notice_;
                notice_ = nullptr;
            }
            // Each switch inserts a new stretch. Going from the information column to the notice
            // leaves notice, stretch, stretch; once the notice is gone, both stretches lead the
            // layout, so a single removal would not do.
            while (pageLayout_->count() > 0 && pageLayout_->itemAt(0)->spacerItem())
                delete pageLayout_->takeAt(0);
            pageLayout_->insertLayout(0, infoLayout_);
            pageLayout_->insertStretch(1);
        }
    } else if (!notice_) {
        if (hasInfoColumn())
            pageLayout_->removeItem(infoLayout_);
        notice_ = ExtrWidgetFactory::createFeatureNotSupportedWidget(
            QStringLiteral("Feature not available"), QStringLiteral("Streaming Plugin is not loaded"),
            QStringLiteral("This feature is not available in this version"), properties_);
        pageLayout_->insertWidget(0, notice_);
        pageLayout_->insertStretch(1);
        if (hasRecommenderColumn())
            pageLayout_->removeItem(recommenderLayout_);
        recommenderList_->hide();
    }
    updateGeometry();
}

void ExtrRelatedVideosPage::socialMediaAvailable(bool available) {
    // Without streaming the notice stands alone.
    const bool shown = available && !notice_;
    if (shown && !hasRecommenderColumn())
        pageLayout_->addLayout(recommenderLayout_);
    else if (!shown && hasRecommenderColumn())
        pageLayout_->removeItem(recommenderLayout_);
    // A layout does not control whether its widgets are visible, so the list is switched
    // separately. It comes after addLayout(), which gives the list its parent: a widget without
    // one would open as a window of its own.
    recommenderList_->setVisible(shown);
    updateGeometry();
}

void ExtrRelatedVideosPage::setPreferredPageHeight(int height) { recommenderList_->setPreferredHeight(height); }

void ExtrRelatedVideosPage::setRecommenders(const QList<SocialMediaRecommendation> &recommendations) {
    recommenderList_->setRecommenders(recommendations);
}

// A swipe to the right goes back, one to the left goes forward; other directions and a null swipe
// are ignored.
void ExtrRelatedVideosPage::swipeTriggered(SwipeGesture *swipe) {
    if (!swipe)
        return;
    if (swipe->getSwipeDirection() == SwipeGesture::Right)
        emit signal_selectPrevious();
    else if (swipe->getSwipeDirection() == SwipeGesture::Left)
        emit signal_selectNext();
}

void ExtrRelatedVideosPage::slot_swipeEvent(SwipeGesture *swipe, QObject *) { swipeTriggered(swipe); }

void ExtrRelatedVideosPage::slot_previewImageClicked() {
    // Both are QPointers, so a receiver gets null for a list or object that has been deleted or
    // reset.
    emit signal_previewImageClicked(currentList_, currentObject_);
}

void ExtrRelatedVideosPage::slot_logoUpdated(MediaList *list, MediaObject *object) {
    // The null test matters on an empty page, where a null object would equal currentObject_.
    if (!object || object != currentObject_)
        return;
    auto *playlist = qobject_cast<PlaylistObject *>(list);
    auto *clip = qobject_cast<ClipObject *>(object);
    if (playlist && clip)
        updateView(playlist, clip);
}

// The page is as high as its taller column. An information block of 354, the default spacer of 7
// and a picture of 180 give 541, but a recommender list 600 high makes it 600. The spacer must use
// the same key and default as in the constructor. The resize does not loop, because the block
// reports a height only when its text changes.
void ExtrRelatedVideosPage::slot_infoWidgetHeightChanged(int infoHeight) {
    const int content = infoHeight + extr_theme::integer(properties_, "preview-image-to-clip-info-spacer", 7) +
                        previewImage_->geometry().height();
    const int height = std::max(content, recommenderList_->geometry().height());
    setMinimumHeight(height);
    resize(width(), height);
}

void ExtrRelatedVideosPage::resizeEvent(QResizeEvent *event) {
    // resize() respects the maximum width set in the constructor, so on a wide page the block
    // stays narrower than the page.
    infoWidget_->resize(event->size());
    ExtrMediaWidget::resizeEvent(event);
}
