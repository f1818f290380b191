#include "cards/CtxClipInfoArea.h"

#include <QFontMetrics>
#include <QGraphicsGridLayout>
#include <QGraphicsSceneMouseEvent>

#include "cards/CtxAreaTheme.h"
#include "model/ClipObject.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"
#include "widgets/UITextArea.h"

namespace {
const QString kNoDuration = QStringLiteral("00:00:00");
} // namespace

CtxClipInfoArea::CtxClipInfoArea(QGraphicsWidget *parent) : CtxCardMediaWidget(parent), titleMetrics_(QFont()) {
    swipeRecognizer_ = new SwipeGestureRecognizer(this);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, this, &CtxClipInfoArea::slot_swipeEvent);
    installEventFilter(swipeRecognizer_);
    const Properties *theme = ctx_area_theme::file();
    durationText_ = kNoDuration;

    titleArea_ = new UITextArea(this);
    viewCountArea_ = new UITextArea(this);
    uploaderArea_ = new UITextArea(this);
    durationArea_ = new UITextArea(this);

    infoAreaHeight_ = ctx_area_theme::height(theme, "program-info-area-height", 70);
    progressAreaHeight_ = ctx_area_theme::height(theme, "progress-info-area-height", 26);
    componentMargin_ = ctx_area_theme::height(theme, "component-margin-size", 4);

    titleFont_ = ctx_area_theme::font(theme, "program-name-text-font", "Arial, 18, 1, 0;");
    titleColour_ = ctx_area_theme::colour(theme, "program-name-text-font-color", "E6E6E6");
    titleMetrics_ = QFontMetricsF(titleFont_);
    titleArea_->setFont(titleFont_, titleColour_);
    titleArea_->setPreferredHeight(titleMetrics_.height());
    titleArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    detailFont_ = ctx_area_theme::font(theme, "program-time-text-font", "Arial, 15, 0, 0;");
    detailColour_ = ctx_area_theme::colour(theme, "program-time-text-font-color", "E6E6E6");
    margin_ = ctx_area_theme::height(theme, "margin-size", 4);

    const int detailHeight = QFontMetrics(detailFont_).height();
    for (UITextArea *line : {viewCountArea_, uploaderArea_, durationArea_}) {
        line->setFont(detailFont_, detailColour_);
        line->setPreferredHeight(detailHeight);
    }
    durationArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    durationArea_->setContentsMargins(0, 0, 0, 0);

    titleArea_->setText(QString());
    uploaderArea_->setText(QString());
    viewCountArea_->setText(tr("clip.info.viewcount%n", "", viewCount_));
}

CtxClipInfoArea::~CtxClipInfoArea() { removeEventFilter(swipeRecognizer_); }

void CtxClipInfoArea::initializeLayout() {
    auto *text = new QGraphicsGridLayout;
    const Qt::Alignment centredTop = Qt::AlignHCenter | Qt::AlignTop;
    text->addItem(titleArea_, 0, 0, centredTop);
    text->addItem(uploaderArea_, 1, 0, centredTop);
    text->addItem(viewCountArea_, 2, 0, centredTop);
    text->addItem(durationArea_, 3, 0, centredTop);
    text->setPreferredHeight(infoAreaHeight_ + componentMargin_);
    text->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);

    auto *main = new QGraphicsGridLayout;
    main->addItem(text, 1, 0, centredTop);
    main->setContentsMargins(margin_, 0, 0, 0);
    setContentsMargins(margin_, 0, 0, 0);
    const int height = infoAreaHeight_ + progressAreaHeight_ + 2 * componentMargin_;
    main->setPreferredHeight(height);
    setPreferredHeight(height);
    setLayout(main);
    main->invalidate();
    main->activate();
    updateGeometry();
}

void CtxClipInfoArea::showCountAndDuration() {
    viewCountArea_->setText(tr("clip.info.viewcount%n", "", viewCount_));
    durationArea_->setText(tr("clip.info.duration%1").arg(durationText_));
    // A clip without a length has no duration line: a label with nothing after it reads as a fault.
    durationArea_->setVisible(!durationText_.isEmpty());
}

void CtxClipInfoArea::setMediaContent(MediaList *, MediaObject *object) {
    viewCount_ = 0;
    titleArea_->setText(QString());
    uploaderArea_->setText(QString());
    durationText_ = kNoDuration;
    if (object) {
        viewCountArea_->setVisible(!object->isRecording() && object->getType() != MediaObject::TYPE_SCHEDULING);
        qreal left = 0, top = 0, right = 0, bottom = 0;
        getContentsMargins(&left, &top, &right, &bottom);
        titleWidth_ = static_cast<int>(geometry().width() - 2 * margin_ - left - right);
        titleArea_->setText(titleMetrics_.elidedText(object->getTitle(), Qt::ElideRight, titleWidth_));
        if (auto *clip = qobject_cast<ClipObject *>(object)) {
            viewCount_ = clip->getViewCount();
            uploaderArea_->setText(clip->getUploader());
            durationText_ = clip->getDurationTimeString();
        }
    }
    showCountAndDuration();
    update();
}

void CtxClipInfoArea::reset() {
    viewCount_ = 0;
    titleArea_->setText(QString());
    uploaderArea_->setText(QString());
    durationText_ = kNoDuration;
    showCountAndDuration();
}

void CtxClipInfoArea::mousePressEvent(QGraphicsSceneMouseEvent *event) { event->accept(); }

void CtxClipInfoArea::mouseReleaseEvent(QGraphicsSceneMouseEvent *) { emit signal_clicked(); }

void CtxClipInfoArea::slot_changePageClicked(bool) { emit signal_clicked(); }

void CtxClipInfoArea::slot_swipeEvent(SwipeGesture *swipe, QObject *target) {
    if (target == this)
        emit signal_triggerSwipe(swipe);
}
