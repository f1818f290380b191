#include "recordings/RecViewControl.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "model/MediaListGroup.h"
#include "model/MediaObject.h"
#include "recordings/RecView.h"
#include "widgets/Action.h"
#include "widgets/SwipeGestureRecognizer.h"
#include "widgets/ViewFiles.h"

#define VEMO_LOG_SOURCE "src/RecViewControl"
#include "Utils/ErrorLog.h"

namespace {

using Kind = CtxMainCardControl::CardWidgets;

} // namespace

RecViewControl::RecViewControl(QObject *parent) : AbstractViewControl(parent) {
    recView_ = new RecView;
    scene_ = new QGraphicsScene;
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    cardControl_ = new CtxMainCardControl;
    swipeRecognizer_ = new SwipeGestureRecognizer(this);
    ThemeHandler *themes = ThemeHandler::getInstance();
    properties_ = themes->getPropertiesFile(RECVIEW_PROPERTIES_FILENAME);
    if (Properties *general = themes->getPropertiesFile(QStringLiteral("general.properties")))
        compositeRendering_ = general->getInt("composite_rendering", 0, theme_range::flag) != 0;
    setObjectName(QStringLiteral("zorbi-rec-view-control"));
}

RecViewControl::~RecViewControl() {
    if (graphicsView_ && graphicsView_->scene() == scene_)
        graphicsView_->setScene(nullptr);
    // The scene holds the view and the hub's card views, which are not its to delete.
    for (Kind kind : {Kind::InfoAndMenu, Kind::Recommendation, Kind::Notification})
        if (CtxContextCard *card = cardControl_->getCardView(int(kind)); card && card->scene() == scene_)
            scene_->removeItem(card);
    if (recView_->scene() == scene_)
        scene_->removeItem(recView_);
    delete recView_;
    delete scene_;
    delete cardControl_;
}

void RecViewControl::initView() {
    cardControl_->initialize(compositeRendering_);
    const QString background = QString::fromStdString(
        properties_ ? properties_->getString("infocard-background-color", "666666FF") : std::string("666666FF"));
    cardControl_->setBackgroundColor(ScreenGeometryUtils::createColorFromRGBHex(background, QColor(0, 0, 0)));

    CtxContextCard *menuInfo = cardControl_->getCardView(int(Kind::InfoAndMenu));
    recordingMenuCard_ = CtxCardFactory::createRecordingMenuCard(cardControl_, menuInfo);
    activeRecordingMenuCard_ = CtxCardFactory::createRecordingActiveMenuCard(cardControl_, menuInfo);
    schedulingMenuCard_ = CtxCardFactory::createSchedulingMenuCard(cardControl_, menuInfo);
    recordingInfoCard_ = CtxCardFactory::createClipInfoCard(cardControl_, menuInfo);
    schedulingInfoCard_ = CtxCardFactory::createClipInfoCard(cardControl_, menuInfo);

    scene_->addItem(recView_);
    for (Kind kind : {Kind::InfoAndMenu, Kind::Recommendation, Kind::Notification})
        if (CtxContextCard *card = cardControl_->getCardView(int(kind)))
            scene_->addItem(card);

    connect(cardControl_, &CtxMainCardControl::signal_handleAction, this, &RecViewControl::slot_actionReceived);
    connect(recView_, &RecView::signal_play, this, &RecViewControl::slot_play);
    connect(recView_, &RecView::signal_backButtonClicked, this, &RecViewControl::slot_backButtonClicked);
    connect(recView_, &RecView::signal_showProgramInfoCard, this, &RecViewControl::slot_showProgramInfoCard);
    connect(recView_, &RecView::signal_hideProgramInfoCard, this, &RecViewControl::slot_hideProgramInfoCard);
    connect(cardControl_, &CtxMainCardControl::signal_cardVisibilityStateChanged, this,
            &RecViewControl::slot_controlCardVisibilityStateChanged);
    connect(cardControl_, &CtxMainCardControl::signal_extrasButtonPressed, this,
            &RecViewControl::slot_menucard_extras_btn_pressed);
}

void RecViewControl::initContent(QList<MediaListGroup *> *groups) {
    if (!groups)
        return;
    for (MediaListGroup *group : *groups) {
        if (!group)
            continue;
        if (group->getType() == MediaObject::TYPE_GROUP_RECORDINGS)
            recView_->setRecordings(group);
        else if (group->getType() == MediaObject::TYPE_GROUP_SCHEDULINGS)
            recView_->setSchedulings(group);
    }
    cardControl_->initContent(groups);
}

void RecViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    VEMO_DEBUG("configurationUpdated()");
    if (!configurations)
        return;
    for (AbstractPluginCfgObject *configuration : *configurations)
        if (configuration && configuration->getPluginType() == AbstractPluginCfgObject::STREAMING)
            recView_->setYouTubePluginExists(true);
    cardControl_->configurationUpdated(configurations);
}

Action *RecViewControl::handleAction(Action *action) {
    if (!action)
        return action;
    cardControl_->handleAction(action);
    recView_->handleAction(action);
    const bool own = action->getSender() == this;
    const Action::Actions code = action->getAction();
    switch (code) {
    case Action::ACTION2:
        if (!own)
            recView_->toggleView();
        break;
    case Action::ACTION3:
    case Action::SHOW_MMG:
    case Action::SHOW_SETTINGS:
        break;
    case Action::ACTION4:
        if (!own)
            recView_->playFocused();
        break;
    case Action::BACK:
        if (!own) {
            if (cardControl_->isAnyCardVisible())
                cardControl_->hideCards();
            else
                recView_->closeView();
        }
        break;
    case Action::UP:
    case Action::DOWN:
    case Action::LEFT:
    case Action::RIGHT:
    case Action::NEXT_CHANNEL:
    case Action::PREV_CHANNEL:
    case Action::NEXT_GROUP:
    case Action::PREV_GROUP:
        if (!own)
            recView_->moveFocus(code);
        break;
    case Action::ENTER:
        if (!own)
            recView_->showFocused();
        break;
    default:
        return action;
    }
    action->setAction(Action::NONE);
    return action;
}

void RecViewControl::start(QGraphicsView *view, bool) {
    graphicsView_ = view;
    recView_->show();
    recView_->update();
    if (view) {
        view->update();
        view->setScene(scene_);
    }
    recView_->installEventFilter(swipeRecognizer_);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, recView_, &RecView::slot_swipeEvent,
            Qt::UniqueConnection);
    if (!cardControl_->isAnyCardVisible())
        recView_->disableBlurEffect();
    recView_->updateVisibleColumnsDirectly();
    slot_hideProgramInfoCard();
}

void RecViewControl::stop() {
    recView_->removeEventFilter(swipeRecognizer_);
    disconnect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, recView_, &RecView::slot_swipeEvent);
    cardControl_->hideCards();
}

void RecViewControl::updateContent() {}

void RecViewControl::clearContent() {
    recView_->clearContent();
    cardControl_->setCurrentMediaObject(nullptr, nullptr);
    cardControl_->setCurrentMediaListGroup(nullptr);
}

void RecViewControl::setPlaybackWidget(PlaybackWidget *) {}

void RecViewControl::handlePlaybackStart(MediaObject *, int) {}

void RecViewControl::resize(QSize size) { recView_->resizeLayout(size); }

void RecViewControl::restoreSettings(QSettings *) {}

void RecViewControl::setRecordingViewMode(bool schedulings) { recView_->setRecordingViewMode(schedulings); }

bool RecViewControl::blurEnabled() const {
    return properties_ && properties_->getInt("enable-blur-effect", 0, theme_range::flag) != 0;
}

void RecViewControl::slot_showProgramInfoCard(MediaList *list, MediaObject *object, QRectF cell) {
    const bool blur = blurEnabled();
    CtxContextCard *card = cardControl_->getCardView(int(Kind::InfoAndMenu));
    const QRectF cardGeometry = card ? card->geometry() : QRectF();
    const int cardWidth = int(cardGeometry.width());
    const int cardHeight = int(cardGeometry.height());
    const QRectF viewGeometry = recView_->geometry();
    const int y = int((viewGeometry.height() - cardHeight) / 2);
    const int offset = recView_->getViewOffset();
    const int available = int(viewGeometry.width() - 2 * offset);
    const int x =
        available > cell.right() + cardWidth ? int(cell.right() + offset) : int(cell.left() + offset - cardWidth);
    if (blur)
        recView_->enableBlurEffect();
    recView_->stopScrolling();
    cardControl_->setCurrentMediaObject(list, object);
    setMenuCardButtons(list, object);
    cardControl_->hideCards();
    cardControl_->setCardPosition(x, y);
    cardControl_->showCard(Kind::InfoAndMenu, -1);
}

void RecViewControl::setMenuCardButtons(MediaList *, MediaObject *object) {
    if (!object)
        return;
    CtxAbstractServiceCard *front = schedulingMenuCard_;
    CtxAbstractServiceCard *back = schedulingInfoCard_;
    QList<CtxAbstractServiceCard *> hidden = {recordingMenuCard_, recordingInfoCard_};
    if (object->isActiveRecording() || object->isRecording()) {
        front = object->isActiveRecording() ? activeRecordingMenuCard_ : recordingMenuCard_;
        back = recordingInfoCard_;
        hidden = {schedulingMenuCard_, schedulingInfoCard_};
    }
    for (CtxAbstractServiceCard *card : hidden)
        if (card)
            card->hide();
    cardControl_->setFrontCard(front, false);
    cardControl_->setBackCard(back, false);
}

void RecViewControl::slot_hideProgramInfoCard() {
    VEMO_DEBUG("[RecViewControl::slot_hideProgramInfoCard]");
    if (cardControl_->isAnyCardVisible()) {
        const bool blur = blurEnabled();
        cardControl_->hideCards();
        if (blur)
            recView_->disableBlurEffect();
    }
    recView_->setAllowButtonClicks(true);
}

void RecViewControl::slot_controlCardVisibilityStateChanged() {
    if (!cardControl_->getVisibilityState())
        recView_->setAllowButtonClicks(true);
}

void RecViewControl::emitAction(int code, MediaObject *object) {
    auto *action = new Action(this, Action::Actions(code));
    if (object)
        action->setMediaObject(object);
    emit signal_handleAction(action);
}

void RecViewControl::slot_play(MediaObject *mediaObject) { emitAction(Action::PLAY, mediaObject); }

void RecViewControl::slot_menucard_extras_btn_pressed(MediaList *, MediaObject *obj) {
    VEMO_DEBUG("[RecViewControl::slot_menucard_extras_btn_pressed]");
    emitAction(Action::SHOW_EXTRAS, obj);
}

void RecViewControl::slot_searchButtonClicked() { emitAction(Action::SHOW_SEARCH); }

void RecViewControl::slot_backButtonClicked() {
    cardControl_->hideCards();
    emitAction(Action::PREVIOUS_VIEW);
}

void RecViewControl::slot_actionReceived(Action *action) { emit signal_handleAction(action); }
