// One channel: the media list of an engine service's programmes (ZRProgram), kept in start order.
// It fetches the programmes that have not ended, finds them by id, date and time, follows the
// programme on air and knows its sort key (television by number, then the channels numbered 0,
// then radio). Made, kept in channel order and deleted by the channel group (ZRServices).
#pragma once

#include <QDate>
#include <QTime>

#include "model/MediaList.h"

class Program;
class Service;
class ZRProgram;

class ZRService : public MediaList {
    Q_OBJECT
public:
    // Added to a radio channel's number; also the key of any channel numbered 0.
    static constexpr int kRadioKey = 0x40000000;

    explicit ZRService(QObject *parent = nullptr);
    ~ZRService() override;

    // Content of kind service: bound. Any other: refused with an error line.
    bool init(AvContent *content, int pluginId) override;
    // The service's name.
    QString getTitle() override;
    // The current programme, or the one after it, is scheduled for recording.
    bool isRecorded() override;
    // The programme on air is blocked by parental control.
    bool isBlockedByParentalControl() override;
    // The sort key; expects a bound channel.
    int getOrderNumber() const override;
    // Fetches the programmes that are new since the last call; sorts and signals when there were.
    bool updateList() override;
    // Into start order: before programmes of the same start.
    void insertObject(MediaObject *object) override;
    // The current programme; without one the earliest, without making it current.
    MediaObject *getCurrentObject() override;
    // Reports a programme's recording state (the engine keeps it) or sets the channel's own.
    void setRecorded(MediaObject *object, bool recorded) override;
    using MediaObject::setRecorded;
    // The channel logo of the object's content from the theme; null for a null object.
    virtual QPixmap loadLogo(MediaObject *object, int width, int height) const;

    Service *getService();
    int getServiceId();
    int getChannelNumber();
    static bool lessThan(MediaObject *a, MediaObject *b);

    // Adds the engine programme unless it is there (then: whether the channel is marked updated).
    bool createProgram(Program *program);
    // Adds the service's programmes that have not ended; true when any came in.
    bool createPrograms();
    ZRProgram *getProgram(int index);
    ZRProgram *getProgramWithId(int id);
    // The first programme whose start and end enclose the moment (both ends included).
    ZRProgram *getProgramAtDateTime(QDateTime at);
    int getCountOfProgramsAtDate(QDate date);
    // Appends the programmes starting on the date (and, with a time, running at it or starting
    // after it) to the list given, when it is not null.
    void getProgramsStartingAtDate(QList<ZRProgram *> *&programs, QDate date);
    void getProgramsStartingAtDate(QList<ZRProgram *> *&programs, QDate date, QTime time);
    // The next calendar day.
    void setNextDay(QDate *date);
    void clearSelectedPrograms();
    // Makes the engine's programme on air current (signals when it changed).
    void updateCurrentProgram();

private:
    // The entries that are programmes, in order.
    QList<ZRProgram *> programs();

    Service *service_ = nullptr;
};
