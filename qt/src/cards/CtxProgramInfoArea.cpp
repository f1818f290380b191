#include "cards/CtxProgramInfoArea.h"

#include <algorithm>

#include <QGraphicsGridLayout>
#include <QGraphicsSceneMouseEvent>
#include <QLocale>
#include <QRegularExpression>

#include "Utils/UiClock.h"
#include "cards/CtxAreaTheme.h"
#include "model/ZRProgram.h"
#include "widgets/ProgressInfoArea.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"
#include "widgets/UITextArea.h"

namespace {
QFont themeFont(const char *key, const char *defaultValue) {
    return ctx_area_theme::font(ctx_area_theme::file(), key, defaultValue);
}
} // namespace

CtxProgramInfoArea::CtxProgramInfoArea(QGraphicsWidget *parent)
    : CtxCardMediaWidget(parent),
      titleMetrics_(themeFont("program-name-text-font", "Arial, 20, 1, 0;")) {
    setFocusPolicy(Qt::NoFocus);
    swipeRecognizer_ = new SwipeGestureRecognizer(this);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, this,
            &CtxProgramInfoArea::slot_swipeEvent);
    installEventFilter(swipeRecognizer_);
    refreshTimer_ = new UiTimer(this);

    const Properties *theme = ctx_area_theme::file();
    timeFormat_ = QString::fromStdString(theme->getString("time-format", "SYSTEM"));
    if (timeFormat_.contains(QLatin1String("SYSTEM")))
        timeFormat_ = QLocale().timeFormat(QLocale::ShortFormat);
    textWidth_ = parent ? static_cast<int>(parent->geometry().width()) : 0;

    progressArea_ = new ProgressInfoArea(QStringLiteral("progressArea"), this);
    titleArea_ = new UITextArea(this);
    timeArea_ = new UITextArea(this);
    timeArea_->setText(QString());

    runningFont_ = ctx_area_theme::font(theme, "progress-area-current-font", "Arial, 13, 0, 0;");
    waitingFont_ = ctx_area_theme::font(theme, "progress-area-time-until-font", "Arial, 15, 0, 0;");
    runningColour_ = ctx_area_theme::colour(theme, "progress-area-current-font-color", "E6E6E6");
    waitingColour_ = ctx_area_theme::colour(theme, "progress-area-time-until-font-color", "666666");
    progressArea_->setFont(runningFont_, runningColour_);

    infoHeight_ = ctx_area_theme::height(theme, "program-info-area-height", 70);
    progressHeight_ = ctx_area_theme::height(theme, "progress-area-height", 26);
    spacing_ = ctx_area_theme::height(theme, "component-margin-size", 4);
    titleHeight_ = ctx_area_theme::height(theme, "channel-name-area-height", 50);
    sideMargin_ = ctx_area_theme::width(theme, "margin-size", 4);

    titleFont_ = ctx_area_theme::font(theme, "program-name-text-font", "Arial, 20, 1, 0;");
    titleColour_ = ctx_area_theme::colour(theme, "program-name-text-font-color", "E6E6E6");
    titleArea_->setFont(titleFont_, titleColour_);
    titleArea_->setContentsMargins(0, 0, 0, 0);
    titleArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    titleArea_->setPreferredHeight(titleHeight_);
    titleArea_->setText(QStringLiteral("Program name not available"));
    titleArea_->setVisible(true);

    timeFont_ = ctx_area_theme::font(theme, "program-time-text-font", "Arial, 15, 0, 0;");
    timeColour_ = ctx_area_theme::colour(theme, "program-time-text-font-color", "E6E6E6");
    timeArea_->setFont(timeFont_, timeColour_);
    timeArea_->setPreferredHeight(infoHeight_ - titleHeight_);

    progressArea_->setPreferredHeight(progressHeight_);
    progressArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    progressArea_->setContentsMargins(0, 0, 0, 0);
}

CtxProgramInfoArea::~CtxProgramInfoArea() { removeEventFilter(swipeRecognizer_); }

void CtxProgramInfoArea::initializeLayout() {
    update();
    auto *textBlock = new QGraphicsGridLayout;
    textBlock->setSpacing(0);
    textBlock->addItem(titleArea_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    textBlock->addItem(timeArea_, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    textBlock->setPreferredHeight(infoHeight_);
    textBlock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    mainLayout_ = new QGraphicsGridLayout;
    mainLayout_->setSpacing(spacing_);
    mainLayout_->addItem(textBlock, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    mainLayout_->addItem(progressArea_, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    mainLayout_->setContentsMargins(sideMargin_, 0, sideMargin_, 0);
    setContentsMargins(sideMargin_, 0, sideMargin_, 0);

    mainLayout_->setGeometry(geometry());
    const int height = infoHeight_ + progressHeight_ + spacing_;
    mainLayout_->setPreferredHeight(height);
    setPreferredHeight(height);
    mainLayout_->setPreferredWidth(geometry().width());
    setLayout(mainLayout_);
    mainLayout_->invalidate();
    mainLayout_->activate();
    updateGeometry();

    qreal left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    qreal layoutLeft = 0, layoutRight = 0;
    mainLayout_->getContentsMargins(&layoutLeft, &top, &layoutRight, &bottom);
    textWidth_ = static_cast<int>(textWidth_ - (2 * sideMargin_ + left + right + layoutLeft + layoutRight));
    textBlock->setPreferredWidth(textWidth_);
    titleArea_->setPreferredWidth(textWidth_);
    progressArea_->setPreferredWidth(textWidth_);

    connect(refreshTimer_, &UiTimer::timeout, this, &CtxProgramInfoArea::slot_timeout, Qt::UniqueConnection);
    refreshTimer_->start(1000);

    mainLayout_->invalidate();
    mainLayout_->activate();
    updateGeometry();
}

ZRProgram *CtxProgramInfoArea::programOf(MediaObject *object) {
    if (!object)
        return nullptr;
    const int type = object->getType();
    if (type != MediaObject::TYPE_PROGRAM && type != MediaObject::TYPE_AUDIO_PROGRAM)
        return nullptr;
    return qobject_cast<ZRProgram *>(object);
}

QString CtxProgramInfoArea::fitTitle(const QString &title) const {
    if (titleMetrics_.horizontalAdvance(title) <= textWidth_)
        return title;
    static const QRegularExpression separator(QStringLiteral("[ -]"));
    QString first;
    int firstWidth = 0;
    while (textWidth_ > firstWidth) {
        const qsizetype next = title.indexOf(separator, first.size() + 1);
        first = next < 0 ? title : title.left(next + 1);
        firstWidth = static_cast<int>(titleMetrics_.horizontalAdvance(first));
        if (firstWidth == 0)
            break;
    }
    // Drop the word that made the line too wide. A line too short to hold a separator before
    // its last character has none to end at.
    const qsizetype from = first.size() - 2;
    const qsizetype cut = from < 0 ? -1 : first.lastIndexOf(separator, from);
    first = cut < 0 ? QString() : first.left(cut + 1);
    const QString rest = titleMetrics_.elidedText(title.mid(first.size()).simplified(), Qt::ElideRight, textWidth_);
    return first + rest;
}

void CtxProgramInfoArea::setMediaContent(MediaList *list, MediaObject *object) {
    titleArea_->setText(tr("program.info.name.notavailable"));
    timeArea_->setText(QString());
    object_ = object;
    list_ = list;
    if (object) {
        ZRProgram *program = programOf(object);
        titleArea_->setText(fitTitle(object->getTitle()));
        if (program) {
            setProgressBarStatus(program);
            setTimeAreaStatus(program);
        }
    }
    update();
}

void CtxProgramInfoArea::reset() {
    object_ = nullptr;
    list_ = nullptr;
    setMediaContent(nullptr, nullptr);
}

void CtxProgramInfoArea::setTimeAreaStatus(ZRProgram *program) {
    if (!program)
        return;
    const QString start = program->getStartTime().toString(timeFormat_);
    const QString end = program->getEndTime().toString(timeFormat_);
    // From the full date-times: across midnight and beyond a day the length stays true.
    const qint64 seconds = std::max<qint64>(0, program->getStartDateTime().secsTo(program->getEndDateTime()));
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    QString duration;
    if (hours > 0)
        duration += QString::number(hours) + tr("program.info.progress.hour") + QLatin1Char(' ');
    if (minutes > 0)
        duration += QString::number(minutes) + tr("program.info.progress.minute");
    // The blank parts hours from minutes: without minutes it would stand before the bracket.
    timeArea_->setText(start + QStringLiteral(" - ") + end + QStringLiteral(" (") + duration.trimmed() + QLatin1Char(')'));
}

void CtxProgramInfoArea::setProgressBarStatus(ZRProgram *program) {
    if (!program)
        return;
    const QDateTime now = UiClock::now();
    const QDateTime start = program->getStartDateTime();
    const QDateTime end = program->getEndDateTime();
    if (start <= now && end > now) {
        const double duration = static_cast<double>(start.secsTo(end));
        const qint64 remaining = now.secsTo(end);
        const double left = duration > 0 ? std::clamp(remaining / duration * 100.0, 0.0, 100.0) : 0.0;
        progressArea_->setFont(runningFont_, runningColour_);
        progressArea_->setTime(static_cast<int>(remaining), static_cast<int>(100.0 - left));
    } else if (end > now) {
        progressArea_->setFont(waitingFont_, waitingColour_);
        progressArea_->setTime(static_cast<int>(start.toSecsSinceEpoch() - now.toSecsSinceEpoch()), -1);
    } else {
        progressArea_->setFont(waitingFont_, waitingColour_);
        progressArea_->setEnded();
    }
}

QString CtxProgramInfoArea::getTitle() const { return titleArea_->getText(); }

QString CtxProgramInfoArea::getTimeText() const { return timeArea_->getText(); }

void CtxProgramInfoArea::slot_timeout() {
    if (!isVisible())
        return;
    setProgressBarStatus(programOf(object_));
}

void CtxProgramInfoArea::mousePressEvent(QGraphicsSceneMouseEvent *event) { event->accept(); }

void CtxProgramInfoArea::mouseReleaseEvent(QGraphicsSceneMouseEvent *) { emit signal_clicked(); }

void CtxProgramInfoArea::slot_changePageClicked(bool) { emit signal_clicked(); }

void CtxProgramInfoArea::slot_swipeEvent(SwipeGesture *swipe, QObject *target) {
    if (target == this)
        emit signal_triggerSwipe(swipe);
}
