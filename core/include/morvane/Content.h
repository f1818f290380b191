// The root of the content model. Every content has a process-wide object id (a serial number
// taken at construction, never reused), the owning plug-in's own id of it and the plug-in that
// owns it (null for the engine's built-in playlists). A content is deleted by whoever created it.
#pragma once

#include "vemo/vemo_export.h"

class Plugin;
class Resource;

class VEMO_EXPORT Content {
public:
    enum ContentType {
        CONTENT_TYPE_NONE = 0,
        CONTENT_TYPE_BROADCAST = 1,
        CONTENT_TYPE_LIST = 2
    };

    Content(unsigned int id, Plugin *plugin);
    virtual ~Content();
    Content(const Content &) = delete;
    Content &operator=(const Content &) = delete;

    // The base has no resources: false and null.
    virtual bool hasResource(int kind);
    virtual Resource *getResource(int kind);

    unsigned int getId() const { return id_; }
    int getObjectId() const { return objectId_; }
    int getType() const { return type_; }
    Plugin *getPlugin() const { return plugin_; }
    void printData() {}

protected:
    int objectId_;
    int type_ = CONTENT_TYPE_NONE;
    unsigned int id_;
    Plugin *plugin_;
};
