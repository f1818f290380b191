// The channel list: content group 513 of channels (ZRService) in channel order, radio last. It
// keeps, per plug-in, the service list the engine last reported; its update pass turns the
// services it does not hold into channels, drops the channels whose service left the list,
// loads logos and moves every channel's programme on air along. GUI thread: the engine's reports
// reach it through the engine bridge's queued slots.
#pragma once

#include <vector>

#include "pictures/SvgTool.h"
#include "model/MediaListGroup.h"

class Program;
class Service;
class ZRProgram;
class ZRService;

class ZRServices : public MediaListGroup {
    Q_OBJECT
public:
    explicit ZRServices(QObject *parent = nullptr);
    ~ZRServices() override;

    int getType() const override;
    // The pass: reconciles the channels of every plug-in with its stored services, then the
    // programmes on air. True when channels came or went.
    bool updateList() override;
    // Deselects every channel through its own signals.
    void clearSelected() override;
    // Into channel order: before channels of the same key. The group is not the channel's media
    // parent.
    void insertObject(MediaObject *object) override;
    // The default logo of the channel's stream type, scaled as MediaList::getLogo scales.
    QPixmap getDefaultLogo(MediaObject *object, int width, int height) override;
    using MediaList::getDefaultLogo;
    virtual void updateCurrentPrograms();

    // Stores the plug-in's service list (a copy) for the next pass, drops at once the channels of
    // services that left it, and starts the updates. `unused` is not read. False.
    bool updateContent(std::vector<Service *> services, std::vector<Service *> *unused, int pluginId);
    // Makes the plug-in's channels match its stored list (the given one when none is stored).
    bool createServices(std::vector<Service *> *services, int pluginId);
    void createService(Service *service, int pluginId);

    ZRService *getService(int index);
    ZRService *getService(Service *service);
    ZRService *getCurrentService();
    // Makes the channel over the service current; other content changes nothing.
    void setCurrentService(AvContent *content);
    int getIndexOfService(ZRService *service);
    int getIndexOfService(Service *service);
    bool serviceExists(Service *service);
    bool checkServiceId(int id);
    QString getServiceName(int index);
    // The programme objects of the engine programmes, in their order; what cannot be mapped is
    // skipped.
    QList<ZRProgram *> getZRPrograms(std::vector<Program *> programs);

    // Counts the selected channels (programmes inside them are not visited).
    int getSelectedProgramsCount();
    void clearSelectedPrograms();

signals:
    void signal_programStateChanged(ZRService *service, ZRProgram *program);
    void signal_setLogo(ZRService *service);
    void signal_setDefaultLogos();

public slots:
    void slot_programStateChanged(MediaList *mediaList, MediaObject *mediaObject);
    void slot_setLogo(ZRService *service);
    void slot_setDefaultLogos();

private:
    // Gives the channel its logo when the logo is there; false when it is not (yet).
    bool takeLogo(ZRService *channel);
    // The channels, in order.
    QList<ZRService *> channels();
    // Gives the channel the default logo of its stream type.
    void setDefaultLogoOfType(ZRService *channel);
    // Takes out and deletes later the plug-in's channels whose service is not in its list.
    bool dropVanished(int pluginId, const std::vector<Service *> &services);

    QHash<int, std::vector<Service *>> servicesByPlugin_;
    bool defaultLogosLoaded_ = false;
    QPixmap defaultTvLogo_;
    QPixmap defaultRadioLogo_;
};
