// What the central controller builds its neighbours with: the engine bridge, the eight view
// controls and the quit question. The program uses this one; tests hand in their own.
#pragma once

class CeHandler;
class ESGViewControl;
class ExtrasViewControl;
class MaintenanceViewControl;
class MessageCard;
class PlaybackViewControl;
class RecViewControl;
class SearchViewControl;
class SettingsViewControl;
class TvViewControl;

class UIFactory {
public:
    virtual ~UIFactory();

    virtual CeHandler *createCeHandler();
    virtual TvViewControl *createTvViewControl();
    virtual PlaybackViewControl *createPlaybackViewControl();
    virtual ESGViewControl *createESGViewControl();
    virtual SettingsViewControl *createSettingsViewControl();
    virtual MaintenanceViewControl *createMaintenanceViewControl();
    virtual ExtrasViewControl *createExtrasViewControl();
    virtual SearchViewControl *createSearchViewControl();
    virtual RecViewControl *createRecViewControl();
    // A modal card without parent; the caller deletes it.
    virtual MessageCard *createMessageCard();
};
