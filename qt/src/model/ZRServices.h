// The channel list: content group 513, whose entries are the broadcast channels.
#pragma once

#include "model/MediaListGroup.h"

class ZRServices : public MediaListGroup {
    Q_OBJECT
public:
    explicit ZRServices(QObject *parent = nullptr);
    ~ZRServices() override;

    int getType() const override;
    // The current channel, or null.
    virtual MediaObject *getCurrentService();
    // Makes the channel that wraps the engine service current (none when no entry does).
    virtual void setCurrentService(AvContent *service);
};
