// One broadcast programme: the media object over an engine programme. Its start and end are
// read once, when it is initialised, and kept in local time; every time text, the on-air test and
// the order of programmes work on them. Made, kept in start order and deleted by its channel
// (ZRService). GUI thread.
//
// The programme's own time operations stand beside the media object's operations of the same
// names: through MediaObject a programme answers as any content that is no recording (invalid
// date-times, empty time texts).
#pragma once

#include <QDate>
#include <QVariant>

#include "model/MediaObject.h"
#include "widgets/ProgramTimes.h"

class ZRProgram : public MediaObject, public ProgramTimes {
    Q_OBJECT
public:
    enum Indication {
        OftenWatched = 1,
        Recommended = 2,
        Recorded = 4,
        Reminded = 8,
        Favorite = 16
    };

    explicit ZRProgram(QObject *parent = nullptr);
    ~ZRProgram() override;

    // Content of kind programme: bound and its times read; any other: refused with an error
    // line, nothing stored.
    bool init(AvContent *content, int pluginId) override;
    // Scheduled for recording in the engine.
    bool isRecorded() override;
    // On air now: start <= now < end, on full date-times (across midnight too).
    bool isPlaying() override;

    // Short (true) and long forms: "hh:mm" / "hh:mm:ss" and "dd.MM" / "dd.MM.yyyy"; the
    // duration counts its hours on past a day. Empty when a time is unknown.
    virtual QString getStartTimeString(bool shortForm);
    virtual QString getStartDateString(bool shortForm);
    virtual QString getEndTimeString(bool shortForm);
    virtual QString getDurationTimeString(bool shortForm);
    using MediaObject::getDurationTimeString;
    QDateTime getStartDateTime() const override;
    QDateTime getEndDateTime() const override;
    virtual QDate getStartDate() const;
    virtual QDate getEndDate() const;
    // Two free values of the views, indexes 0 and 1; others give an invalid value or are ignored.
    virtual QVariant getData(int index);
    virtual void setData(int index, QVariant value);
    // Reads start and end from the engine programme again.
    virtual void initTime();
    // Clears the favourite, recommended, reminded, recorded and often-watched marks.
    virtual void clearSets();

    // The sum of the Indication bits that hold.
    int getIndicationState();
    // Programmes by start; anything else by address, so that every pair has an order.
    static bool lessThan(MediaObject *a, MediaObject *b);

private:
    QDateTime start_;
    QDateTime end_;
    QVariant data_[2];
};
