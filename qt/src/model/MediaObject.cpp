// Answers a view's questions about one engine content, mostly by asking the content at the moment
// of the call. The readers copy the atomic content pointer into a local first, because dropContent
// may clear it on another thread and the test and the use must see the same value. Without content
// they fall back to a neutral answer, often with an error in the log. Marks such as selected,
// focused or often watched live in the object itself, so they outlast the content. init has to
// bind a content before the engine-backed answers mean anything.
#define VEMO_LOG_SOURCE "src/MediaObject"
#include "model/MediaObject.h"

#include <exception>

#include "Utils/ErrorLog.h"
#include "morvane/Clip.h"
#include "morvane/Program.h"

const QString MediaObject::TIME_FORMAT_RESOLUTION_HOURS_MINUTES_SECONDS = QStringLiteral("H:mm:ss");
const QString MediaObject::TIME_FORMAT_RESOLUTION_MINUTE = QStringLiteral("m:ss");
const QString MediaObject::TIME_FORMAT_RESOLUTION_HOUR = QStringLiteral("H:mm");

namespace {
const char *const kRecordedTag = "Recorded";
const char *const kActiveRecordingTag = "IsActiveRecording";

// Recordings and schedulings are clips of two unrelated kinds that both know a start and end.
template <class Read> std::string recorderTime(AvContent *content, Read read) {
    // A null content fails both casts, so callers need no test of their own. The generic lambda is
    // compiled once for each kind, which works only while both offer the getter under the same
    // name.
    if (auto *recording = dynamic_cast<Recording *>(content))
        return read(recording);
    if (auto *scheduling = dynamic_cast<Scheduling *>(content))
        return read(scheduling);
    // localDateTime turns this empty text into an invalid date-time, which the start and end
    // strings in turn show as empty.
    return {};
}
} // namespace

MediaObject::MediaObject(QObject *parent) : QObject(parent) {}

MediaObject::~MediaObject() = default;

// A text with "Z" or an offset is converted, while one without either is taken by Qt as local time
// already and keeps its clock time. Malformed text is mapped to a plain invalid value, so callers
// need only isValid.
QDateTime MediaObject::localDateTime(const std::string &iso) {
    if (iso.empty())
        return {};
    const QDateTime parsed = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODate);
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime();
}

// Compares addresses, not ids, so two objects without content count as equal.
bool MediaObject::operator==(MediaObject &other) { return getAvContent() == other.getAvContent(); }

// An object without content has the id -1 and therefore sorts ahead of every id from 0 up.
bool MediaObject::operator<(MediaObject &other) { return getId() < other.getId(); }

bool MediaObject::init(AvContent *content, int pluginId) {
    content_ = content;
    // The id is read once here, so later calls of getId need not reach into the engine. Binding
    // again replaces content, id and plug-in but leaves the marks as they were.
    id_ = content ? content->getObjectId() : -1;
    pluginId_ = pluginId;
    return true;
}

int MediaObject::getPluginId() { return pluginId_; }

void MediaObject::setPluginId(int pluginId) { pluginId_ = pluginId; }

int MediaObject::getId() {
    AvContent *content = content_;
    // The answer comes from id_, yet the content is tested first: once dropContent has run, the
    // object must report -1 and not the id of something that is gone.
    if (!content) {
        VEMO_ERR("Error : MediaObject::getId no AvContent set!");
        return -1;
    }
    return id_;
}

int MediaObject::getType() const {
    AvContent *content = content_;
    if (!content)
        return TYPE_NONE;
    switch (content->getAvType()) {
    case AvContent::AV_TYPE_SERVICE:
        // The value carries the bits that views test: 275 is 256 + 16 + 3, so it has both LIST and
        // BROADCAST set.
        return TYPE_SERVICE;
    case AvContent::AV_TYPE_PROGRAM:
        // Only the radio stream type gives the audio kind; any other stream type counts as
        // television.
        return content->getStreamType() == AvContent::STREAM_TYPE_RADIO ? TYPE_AUDIO_PROGRAM : TYPE_PROGRAM;
    case AvContent::AV_TYPE_PLAYLIST:
        return TYPE_PLAYLIST;
    case AvContent::AV_TYPE_CLIP:
    // Recordings share the type of clips, so a caller that must tell them apart needs isRecording.
    case AvContent::AV_TYPE_RECORDING:
        return TYPE_CLIP;
    case AvContent::AV_TYPE_SCHEDULING:
        return TYPE_SCHEDULING;
    // An unlisted kind gets 0, which fails each of the bit tests BROADCAST, CLIP, LIST and GROUP.
    default:
        return TYPE_NONE;
    }
}

QString MediaObject::getTitle() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("getTitle no AvContent set!");
        return {};
    }
    // An exception from the engine ends here as an empty title, so that drawing a view is not cut
    // short by it.
    try {
        return QString::fromStdString(content->getTitle());
    } catch (const std::exception &) {
        VEMO_ERR("getTitle avContent returned empty title!");
        return {};
    }
}

QString MediaObject::getDurationTimeString() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("getDurationTimeString no AvContent set!");
        return {};
    }
    const int seconds = content->getDuration();
    // Negative durations give an empty text as well, whereas getDuration hands them on unchanged.
    if (seconds <= 0)
        return {};
    // A day or more keeps its hours: 90000 s is 25:00:00.
    const int hours = seconds / 3600;
    // Minutes are padded to two digits only behind an hour: 3725 s gives 1 hour, 62 % 60 = 2
    // minutes and 5 seconds, thus "1:02:05", while 125 s gives "2:05".
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(seconds / 60 % 60, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
}

int MediaObject::getDuration() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("getDuration no AvContent set!");
        return 0;
    }
    const int seconds = content->getDuration();
    // Zero is logged but still returned, so callers can't tell it from the answer without content.
    if (seconds == 0)
        VEMO_ERR("getDuration AvContent has Zero duration!");
    return seconds;
}

QString MediaObject::getDateString(QString format) {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("getDateString no AvContent set!");
        return {};
    }
    const std::string date = content->getDate(AvContent::DATE_TYPE_DEFAULT);
    if (date.empty()) {
        VEMO_ERR("getDateString AvContent has Zero getDate!");
        return {};
    }
    // The date is taken after the change to local time, since that can move the day: 23:30 UTC is
    // 00:30 of the next day one hour further east. Malformed text ends as an empty string, because
    // an invalid date formats to one.
    return localDateTime(date).date().toString(format);
}

QString MediaObject::getStartTimeString(QString format) {
    const QDateTime start = getStartDateTime();
    // Only the clock time is formatted, so a start before midnight and an end after it can't be
    // told apart by day from these strings.
    return start.isValid() ? start.time().toString(format) : QString();
}

QDateTime MediaObject::getStartDateTime() {
    AvContent *content = content_;
    return localDateTime(recorderTime(content, [](auto *item) { return item->getStartTime(); }));
}

QString MediaObject::getEndTimeString(QString format) {
    const QDateTime end = getEndDateTime();
    return end.isValid() ? end.time().toString(format) : QString();
}

QDateTime MediaObject::getEndDateTime() {
    AvContent *content = content_;
    return localDateTime(recorderTime(content, [](auto *item) { return item->getEndTime(); }));
}

QString MediaObject::getDescription() {
    AvContent *content = content_;
    if (!content)
        return {};
    // Fails as quietly as it does without content: a missing description is no error, unlike a
    // missing title.
    try {
        return QString::fromStdString(content->getDescription());
    } catch (const std::exception &) {
        return {};
    }
}

QString MediaObject::getLogoUri() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error :  MediaObject::getLogoUri no AvContent set!");
        return {};
    }
    return QString::fromStdString(content->getLogoUri());
}

void MediaObject::downloadLogo() {}

AvContent *MediaObject::getAvContent() const { return content_; }

// Clears nothing but the pointer, in one atomic store, so it may run on the engine's thread.
// PlaylistGroup finds members to take out by the null that getAvContent returns from then on.
void MediaObject::dropContent() { content_ = nullptr; }

// The guarded pointer turns null by itself when the list is destroyed, so no stale parent is
// returned.
MediaObject *MediaObject::getParent() const { return parent_; }

int MediaObject::getRecommendationCount() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error :  MediaObject::getRecommendationsCount no AvContent set!");
        // The count of the last successful call is the answer once the content is gone, and 0 if
        // there was none.
        return recommendationCount_;
    }
    recommendationCount_ = content->getRecommendationsCount();
    return recommendationCount_;
}

int MediaObject::getParentalRating() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error :  MediaObject::getParentalRating no AvContent set!");
        // As with the recommendations, the last rating read stays available; -1 means that none
        // was read yet.
        return parentalRating_;
    }
    parentalRating_ = content->getParentalRating()->getValue();
    return parentalRating_;
}

bool MediaObject::isFavorite() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error :  MediaObject::isFavorite no AvContent set!");
        return false;
    }
    return content->isFavorite();
}

bool MediaObject::isRecorded() {
    AvContent *content = content_;
    // The tag is noticed only when somebody asks, so one that came and went between two calls
    // leaves no trace. While the content still carries it, setRecorded(false) lasts just until the
    // next call.
    if (content && content->hasTag(kRecordedTag))
        recorded_ = true;
    return recorded_;
}

bool MediaObject::isActiveRecording() {
    AvContent *content = content_;
    // Follows the tag as it is now, without the memory that isRecorded has.
    return content && content->hasTag(kActiveRecordingTag);
}

bool MediaObject::isPlayable() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error :  MediaObject::isPlayable no AvContent set!");
        return false;
    }
    return content->isPlayable();
}

bool MediaObject::isBlockedByParentalControl() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error : MediaObject::isBlockedByParentalControl no AvContent set!");
        return false;
    }
    return content->isBlockedByParentalControl();
}

bool MediaObject::isRecommended() {
    AvContent *content = content_;
    return content && content->getRecommendationsCount() > 0;
}

bool MediaObject::isOftenWatched() { return oftenWatched_; }

bool MediaObject::isReminded() {
    AvContent *content = content_;
    // The cast of a null content is null too, so this one test covers both a missing content and
    // one that is no programme.
    auto *program = dynamic_cast<Program *>(content);
    if (!program) {
        VEMO_ERR("Error :  MediaObject::isReminded no AvContent set!");
        return false;
    }
    return program->hasReminder();
}

bool MediaObject::isSelected() { return selected_; }

bool MediaObject::isFocused() { return focused_; }

bool MediaObject::isProtected() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error :  MediaObject::isProtected no AvContent set!");
        return false;
    }
    return content->isProtected();
}

bool MediaObject::isContentUpdated() { return contentUpdated_; }

void MediaObject::setContentUpdated(bool updated) { contentUpdated_ = updated; }

void MediaObject::setParent(MediaObject *parent) { parent_ = parent; }

bool MediaObject::isPlaying() {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("Error :  MediaObject::isPlaying no AvContent set!");
        return false;
    }
    return content->isPlaying();
}

void MediaObject::setSelected(bool selected) { selected_ = selected; }

void MediaObject::setFocused(bool focused) { focused_ = focused; }

void MediaObject::setFavorite(bool favorite) {
    AvContent *content = content_;
    if (!content) {
        VEMO_ERR("setFavorite no AvContent set!");
        return;
    }
    content->setFavorite(favorite, 0);
}

void MediaObject::setRecorded(bool recorded) { recorded_ = recorded; }

void MediaObject::setRecommended(bool recommended) { recommended_ = recommended; }

void MediaObject::setOftenWatched(bool oftenWatched) { oftenWatched_ = oftenWatched; }

void MediaObject::setReminded(bool reminded) {
    AvContent *content = content_;
    auto *program = dynamic_cast<Program *>(content);
    if (!program) {
        VEMO_ERR("setReminded no AvContent set!");
        return;
    }
    program->setReminder(reminded);
}

// The value is ignored because getRecommendationCount takes the count from the engine.
void MediaObject::setRecommendationCount(int) {}

void MediaObject::setLogo(QPixmap) {}

void MediaObject::setDefaultLogo(QPixmap) {}

QPixmap MediaObject::getLogo() { return {}; }

QPixmap MediaObject::getDefaultLogo() { return {}; }

void MediaObject::setTimeShift(bool timeShift) { timeShift_ = timeShift; }

bool MediaObject::isTimeShift() { return timeShift_; }

bool MediaObject::isRecording() {
    AvContent *content = content_;
    // Asks for the engine's own kind, since getType reports recordings as clips.
    return content && content->getAvType() == AvContent::AV_TYPE_RECORDING;
}
