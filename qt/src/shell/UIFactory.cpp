#include "shell/UIFactory.h"

#include "bridge/CeHandler.h"
#include "cards/MessageCard.h"
#include "extras/ExtrasViewControl.h"
#include "extras/SearchViewControl.h"
#include "guide/ESGViewControl.h"
#include "maintenance/MaintenanceViewControl.h"
#include "recordings/RecViewControl.h"
#include "settings/SettingsViewControl.h"
#include "tv/PlaybackViewControl.h"
#include "tv/TvViewControl.h"

UIFactory::~UIFactory() = default;

CeHandler *UIFactory::createCeHandler() { return new CeHandler(); }

TvViewControl *UIFactory::createTvViewControl() { return new TvViewControl(); }

PlaybackViewControl *UIFactory::createPlaybackViewControl() { return new PlaybackViewControl(); }

ESGViewControl *UIFactory::createESGViewControl() { return new ESGViewControl(); }

SettingsViewControl *UIFactory::createSettingsViewControl() { return new SettingsViewControl(); }

MaintenanceViewControl *UIFactory::createMaintenanceViewControl() { return new MaintenanceViewControl(); }

ExtrasViewControl *UIFactory::createExtrasViewControl() { return new ExtrasViewControl(); }

SearchViewControl *UIFactory::createSearchViewControl() { return new SearchViewControl(); }

RecViewControl *UIFactory::createRecViewControl() { return new RecViewControl(); }

MessageCard *UIFactory::createMessageCard() { return new MessageCard(); }
