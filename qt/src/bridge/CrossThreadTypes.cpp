#include "bridge/CrossThreadTypes.h"

#include <vector>

#include <QList>
#include <QMetaType>

#include "bridge/BroadCastPluginHandler.h"
#include "bridge/SocialMediaRecommendation.h"
#include "model/MediaList.h"
#include "model/ZRProgram.h"
#include "morvane/Clip.h"
#include "morvane/Playlist.h"

void registerCrossThreadTypes() {
    qRegisterMetaType<std::vector<Clip *>>("ClipMetaType");
    qRegisterMetaType<std::vector<Playlist *>>("PlaylistMetaType");
    qRegisterMetaType<std::vector<SocialMediaRecommendation>>("vector<SocialMediaRecommendation>");
    qRegisterMetaType<QList<SocialMediaRecommendation>>("QList<SocialMediaRecommendation>");
    qRegisterMetaType<SocialMediaRecommendation>("SocialMediaRecommendation");
    qRegisterMetaType<QList<ZRProgram *>>("QList<ZRProgram*>");
    qRegisterMetaType<QList<int>>("QList<int>");
    qRegisterMetaType<Plugin *>("Plugin*");
    qRegisterMetaType<Service *>("Service*");
    qRegisterMetaType<AvContent *>("AvContent*");
    qRegisterMetaType<std::vector<Service *> *>("std::vector<Service*>*");
    qRegisterMetaType<TdProgramsList *>("TdProgramsList*");
    qRegisterMetaType<MediaObject *>("MediaObject*");
    qRegisterMetaType<MediaList *>("MediaList*");
}
