// A clip source of a streaming plug-in, with its own copy of the tag that names it.
#pragma once

#include <string>
#include <vector>

#include "morvane/Tag.h"
#include "vemo/vemo_export.h"

class Playlist;
class StreamingPlugin;

class VEMO_EXPORT Provider {
public:
    Provider(StreamingPlugin *plugin, Tag tag, std::string name, std::string logoUri, bool searchable);
    virtual ~Provider();

    virtual Tag getTag();
    virtual void setTag(Tag tag);
    virtual std::string getName();
    virtual void setName(std::string name);
    virtual std::string getLogoUri();
    virtual void setLogoUri(std::string logoUri);
    virtual bool isSearchable();
    // The plug-in's answer to search(query, words).
    virtual Playlist *search(std::string query, std::vector<std::string> words);

private:
    StreamingPlugin *plugin_; // not owned
    Tag tag_;
    std::string name_;
    std::string logoUri_;
    bool searchable_;
};
