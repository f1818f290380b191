// A content plug-in for the loading tests; its id and type come from the build. Each entry call
// makes a new object, or with TEST_PLUGIN_SINGLETON hands out one object made on the first
// call; either deletes itself when closed. Its options: a group "<id>.options" holding the
// string option "language".
#include "morvane/Option.h"
#include "morvane/Plugin.h"

namespace {

class GoodPlugin;
GoodPlugin *instance = nullptr;

class GoodPlugin : public Plugin {
public:
    GoodPlugin() {
        group_.init(TEST_PLUGIN_ID, TEST_PLUGIN_ID ".options", "");
        language_.init(Option::OPTION_TYPE_LANGUAGE, Option::OPTION_CATEGORY_LANGUAGE, "", "language", "", false);
        group_.addOption(&language_);
        options_.push_back(&group_);
    }
    void close() override {
        setState(PLUGIN_STATE_CLOSED);
        if (instance == this)
            instance = nullptr;
        delete this;
    }
    PluginType getType() override { return static_cast<PluginType>(TEST_PLUGIN_TYPE); }
    std::string getName() override { return "test " TEST_PLUGIN_ID; }
    std::string getId() override { return TEST_PLUGIN_ID; }
    bool init() override { return true; }
    bool init(const char *, const char *) override { return true; }
    void update() override {}
    void flush() override {}

private:
    OptionGroup group_;
    Option language_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) Plugin *ce_init() {
#ifdef TEST_PLUGIN_SINGLETON
    if (!instance)
        instance = new GoodPlugin;
    return instance;
#else
    return new GoodPlugin;
#endif
}
