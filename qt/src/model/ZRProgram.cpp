#define VEMO_LOG_SOURCE "src/ZRProgram"
#include "model/ZRProgram.h"

#include <functional>

#include "Utils/ErrorLog.h"
#include "Utils/UiClock.h"
#include "morvane/Program.h"

namespace {
QString timeText(const QDateTime &at, bool shortForm) {
    return at.isValid() ? at.time().toString(shortForm ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"))
                        : QString();
}

bool isProgramme(int type) { return type == MediaObject::TYPE_PROGRAM || type == MediaObject::TYPE_AUDIO_PROGRAM; }
} // namespace

ZRProgram::ZRProgram(QObject *parent) : MediaObject(parent) {}

ZRProgram::~ZRProgram() = default;

bool ZRProgram::init(AvContent *content, int pluginId) {
    if (!content || content->getAvType() != AvContent::AV_TYPE_PROGRAM) {
        VEMO_ERR("init : wrong content Type Given! ");
        return false;
    }
    MediaObject::init(content, pluginId);
    initTime();
    return true;
}

void ZRProgram::initTime() {
    auto *program = dynamic_cast<Program *>(getAvContent());
    if (!program) {
        VEMO_ERR("init : no program pointer given! ");
        return;
    }
    start_ = localDateTime(program->getStartTime());
    end_ = localDateTime(program->getEndTime());
}

bool ZRProgram::isRecorded() {
    auto *program = dynamic_cast<Program *>(getAvContent());
    return program && program->isScheduledForRecording();
}

bool ZRProgram::isPlaying() {
    if (!start_.isValid() || !end_.isValid())
        return false;
    const QDateTime now = UiClock::now();
    return start_ <= now && now < end_;
}

QString ZRProgram::getStartTimeString(bool shortForm) { return timeText(start_, shortForm); }

QString ZRProgram::getEndTimeString(bool shortForm) { return timeText(end_, shortForm); }

QString ZRProgram::getStartDateString(bool shortForm) {
    return start_.isValid() ? start_.date().toString(shortForm ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yyyy"))
                            : QString();
}

QString ZRProgram::getDurationTimeString(bool shortForm) {
    if (!start_.isValid() || !end_.isValid() || end_ < start_)
        return {};
    const qint64 seconds = start_.secsTo(end_);
    QString text = QStringLiteral("%1:%2")
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
    if (!shortForm)
        text += QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

QDateTime ZRProgram::getStartDateTime() const { return start_; }

QDateTime ZRProgram::getEndDateTime() const { return end_; }

QDate ZRProgram::getStartDate() const { return start_.date(); }

QDate ZRProgram::getEndDate() const { return end_.date(); }

QVariant ZRProgram::getData(int index) { return index == 0 || index == 1 ? data_[index] : QVariant(); }

void ZRProgram::setData(int index, QVariant value) {
    if (index == 0 || index == 1)
        data_[index] = std::move(value);
}

void ZRProgram::clearSets() {
    setFavorite(false);
    setRecommended(false);
    setReminded(false);
    setRecorded(false);
    setOftenWatched(false);
}

int ZRProgram::getIndicationState() {
    return (isOftenWatched() ? OftenWatched : 0) | (isRecommended() ? Recommended : 0) | (isRecorded() ? Recorded : 0) |
           (isReminded() ? Reminded : 0) | (isFavorite() ? Favorite : 0);
}

bool ZRProgram::lessThan(MediaObject *a, MediaObject *b) {
    auto *first = qobject_cast<ZRProgram *>(a);
    auto *second = qobject_cast<ZRProgram *>(b);
    if (first && second && isProgramme(a->getType()) && isProgramme(b->getType()))
        return first->getStartDateTime() < second->getStartDateTime();
    return std::less<MediaObject *>()(a, b);
}
