// The plug-in's options, languages, location files and middleware properties, and its
// receiver devices.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "BroadcastPlayer.h"
#include "BroadcastPluginImpl.h"
#include "OptionKeys.h"
#include "ScanFiles.h"
#include "morvane/ContentEngine.h"
#include "morvane/Device.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace tessar {
namespace {

// Option keys that set a middleware property, and whether the programme texts are read again
// afterwards.
struct PropertyOfOption {
    // Compared by content, not by address, with the key given to setVemoProperty.
    const char *key;
    int32_t property;
    bool flush;
};

// The subtitle language, the subtitle switch and the location are absent because optionChanged
// handles them without a middleware property. A key missing here makes setVemoProperty return
// false.
constexpr PropertyOfOption kPropertyOfOption[] = {
    {OPTION_ID_ESG_LANGUAGE, VEMO_PROPERTY_LANGUAGE, true},
    {OPTION_ID_HIDE_PROTECTED, VEMO_PROPERTY_HIDE_SCRAMBLED, true},
    {OPTION_ID_HIDE_RADIO, VEMO_PROPERTY_HIDE_RADIO, true},
    {RECORD_ALL_AUDIO_CHANNELS, VEMO_PROPERTY_RECORD_ALL_AUDIO, true},
    {OPTION_ID_AUDIO_LANGUAGE, VEMO_PROPERTY_AUDIO_LANGUAGE, false},
};

// Read by getTunerType, which compares the core's text answer with kNetworkTuner.
constexpr int32_t kPropertyTunerType = 19;
constexpr int32_t kPropertyReceiverAddress = 20;
constexpr const char *kNetworkTuner = "Wi-Fi";

// The engine property that names the receiver to use; "dvb" is a stick of the Linux DVB API.
constexpr const char *kReceiverProperty = "plugin.broadcast.receiver";

} // namespace

// Makes the three flags, the three language options and the location option, and puts them all in
// one group. The library folder must hold scan_conf.txt and the locations folder for the
// file-based choices to appear; the languages have a built-in fallback.
void BroadcastPluginImpl::buildOptions(const std::string &libraryFolder) {
    auto group = std::make_unique<OptionGroup>();
    group->init(getId(), optionGroupId, "BroadcastPlugins options");
    const auto add = [&](Option::OptionType type, Option::OptionCategory category, const char *id,
                         const char *description) {
        auto option = std::make_unique<Option>();
        option->init(type, category, optionGroupId, id, description, false);
        option->addOptionListener(&optionListener_);
        // Taken before the move empties the pointer. ownedOptions_ keeps the option alive, while
        // the group and the members set below hold plain pointers to it.
        Option *made = option.get();
        ownedOptions_.push_back(std::move(option));
        return made;
    };
    const auto flag = [&](const char *id, const char *description, bool value) {
        Option *option = add(Option::OPTION_TYPE_BOOLEAN, Option::OPTION_CATEGORY_TELEVISION, id, description);
        option->setValue(value);
        group->addOption(option);
    };
    flag(OPTION_ID_HIDE_RADIO, OPTION_DESCRIPTION_HIDE_RADIO, false);
    flag(OPTION_ID_HIDE_PROTECTED, OPTION_DESCRIPTION_HIDE_PROTECTED, true);
    flag(OPTION_ID_ENABLE_SUBTITLES, OPTION_DESCRIPTION_ENABLE_SUBTITLES, true);
    // Must match the starting value of the flag above; later changes arrive through optionChanged.
    subtitlesEnabled_ = true;

    // The order matters: entries 1 and 2 are picked out by index below as the audio and subtitle
    // language.
    Option *languages[] = {
        add(Option::OPTION_TYPE_LANGUAGE, Option::OPTION_CATEGORY_LANGUAGE, OPTION_ID_ESG_LANGUAGE,
            OPTION_DESCRIPTION_ESG_LANGUAGE),
        add(Option::OPTION_TYPE_LANGUAGE, Option::OPTION_CATEGORY_LANGUAGE, OPTION_ID_AUDIO_LANGUAGE,
            OPTION_DESCRIPTION_AUDIO_LANGUAGE),
        add(Option::OPTION_TYPE_LANGUAGE, Option::OPTION_CATEGORY_LANGUAGE, OPTION_ID_SUBTITLE_LANGUAGE,
            OPTION_DESCRIPTION_SUBTITLE_LANGUAGE),
    };
    guideLanguages_ = loadEsgLanguages(libraryFolder + "/scan_conf.txt");
    const std::vector<std::string> &offered = guideLanguages_.empty() ? builtInLanguages() : guideLanguages_;
    // All three language options start with the same value. If the file lists "deu" and then
    // "eng", each starts as "deu" and offers both; if it lists nothing, each starts as "fin" and
    // offers the built-in languages.
    const std::string first = guideLanguages_.empty() ? "fin" : guideLanguages_.front();
    for (Option *option : languages) {
        option->setValue(first);
        option->setPossibleStringValuesList(offered);
        group->addOption(option);
    }
    audioLanguage_ = languages[1];
    subtitleLanguage_ = languages[2];

    Option *location = add(Option::OPTION_TYPE_SCAN_CONFIGURATION, Option::OPTION_CATEGORY_TELEVISION,
                           OPTION_ID_LOCATION, OPTION_DESCRIPTION_LOCATION);
    // Must run before the next line, because it fills countryNames_. Unlike the other options, the
    // location gets its choices here but no starting value.
    loadLocations(libraryFolder);
    location->setPossibleStringValuesList(countryNames_);
    group->addOption(location);
    location_ = location;

    // The plain pointer is stored first, since the move on the next line leaves group empty.
    options_.push_back(group.get());
    ownedOptions_.push_back(std::move(group));
}

void BroadcastPluginImpl::loadLocations(const std::string &libraryFolder) {
    for (const std::string &path : loadLocationFileNames(libraryFolder + "/locations")) {
        Location location;
        // A file that cannot be read as a scan configuration is passed over, and the remaining
        // ones still load.
        if (!loadScanConfiguration(path, &location))
            continue;
        // The first file that names a country keeps it.
        if (scanConfigurations_.count(location.country)) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE,
                           "broadcast: %s names the country \"%s\" again; the first file counts", path.c_str(),
                           location.country.c_str());
            continue;
        }
        // Both maps are filled together under the same country, so a flag and a configuration
        // always come from the same file.
        countriesAndFlags_.emplace(location.country, location.flag);
        scanConfigurations_.emplace(location.country, location.configuration);
    }
    // Rebuilt from the map rather than appended to, so each country is offered once however many
    // files name it.
    countryNames_.clear();
    for (const auto &entry : scanConfigurations_)
        countryNames_.push_back(entry.first);
}

// Routes a changed option by its id to the core, the current player or the scan selection. An id
// without a branch is ignored.
void BroadcastPluginImpl::optionChanged(Option *option) {
    if (!option)
        return;
    const std::string id = option->getId();
    if (id == OPTION_ID_ESG_LANGUAGE || id == OPTION_ID_AUDIO_LANGUAGE) {
        setVemoProperty(id, option->getStringValue());
        if (id == OPTION_ID_AUDIO_LANGUAGE) {
            // currentPlayer_ is tested and used under one hold of playerLock_. The core already
            // has the new language, so the change counts without a player too.
            std::lock_guard guard(playerLock_);
            if (currentPlayer_)
                currentPlayer_->changeAudioLanguage(option->getStringValue());
        }
    } else if (id == OPTION_ID_HIDE_PROTECTED || id == OPTION_ID_HIDE_RADIO) {
        setVemoProperty(id, Option::boolToString(option));
    } else if (id == OPTION_ID_ENABLE_SUBTITLES) {
        // Stored whether or not a player exists, because the subtitle language branch consults it
        // later.
        subtitlesEnabled_ = option->getBooleanValue();
        std::lock_guard guard(playerLock_);
        if (currentPlayer_)
            currentPlayer_->enableSubtitles(subtitlesEnabled_);
    } else if (id == OPTION_ID_SUBTITLE_LANGUAGE) {
        // The player chooses the subtitle feed of the new language.
        std::lock_guard guard(playerLock_);
        // With subtitles off nothing is done, so that a change of language does not switch them
        // on.
        if (currentPlayer_ && subtitlesEnabled_) {
            currentPlayer_->enableSubtitles(false);
            currentPlayer_->enableSubtitles(true);
        }
    } else if (id == OPTION_ID_LOCATION) {
        // An unknown country keeps the earlier selection. selected_ points into
        // scanConfigurations_, so the chosen entry must not be erased while it is in use.
        const auto known = scanConfigurations_.find(option->getStringValue());
        std::lock_guard guard(discoverLock_);
        if (known != scanConfigurations_.end())
            selected_ = &known->second;
    }
}

// The result tells whether the key is in the table, not whether the core took the value: it is
// true even without a core or after a refusal, which is only logged.
bool BroadcastPluginImpl::setVemoProperty(const std::string &key, const std::string &value) {
    for (const PropertyOfOption &entry : kPropertyOfOption) {
        if (key != entry.key)
            continue;
        if (core_ && vemo_property_set(core_, entry.property, value.c_str()) != 0)
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the core refused property %d = \"%s\"",
                           entry.property, value.c_str());
        const PluginState state = getState();
        // In any other state the property has been sent but nothing is flushed.
        if (entry.flush &&
            (state == PLUGIN_STATE_CLOSED || state == PLUGIN_STATE_READY || state == PLUGIN_STATE_NO_SERVICES))
            flush();
        return true;
    }
    return false;
}

void BroadcastPluginImpl::notifyPropertyChanged(std::string key, std::string value) {
    if (!core_)
        return;
    // Looks for the name anywhere in the key, so a prefixed key such as "x.receiver_address"
    // matches as well. A key containing both names counts as the receiver address.
    if (key.find("receiver_address") != std::string::npos)
        vemo_property_set(core_, kPropertyReceiverAddress, value.c_str());
    else if (key.find("esg_update") != std::string::npos)
        vemo_property_set(core_, VEMO_PROPERTY_GUIDE_UPDATE, value.c_str());
}

void BroadcastPluginImpl::esgUpdateEnable(bool enable) {
    if (core_)
        vemo_property_set(core_, VEMO_PROPERTY_GUIDE_UPDATE, enable ? "true" : "false");
}

// Gives "Wi-Fi" only when the core reports exactly that text; a missing core, a failed read or
// another tuner type gives an empty string.
std::string BroadcastPluginImpl::getTunerType() {
    char *text = nullptr;
    const bool network = core_ && vemo_property_get(core_, kPropertyTunerType, &text) == 0 && text &&
                         std::strcmp(text, kNetworkTuner) == 0;
    // Freed only after the comparison, whose outcome is already held in network.
    mibu_mem_free(text);
    return network ? kNetworkTuner : "";
}

// Without a core the path is dropped, not kept for later, so the core must exist before this is
// called.
void BroadcastPluginImpl::setRecordingsPath(const char *path) {
    if (path && core_)
        vemo_property_set(core_, VEMO_PROPERTY_RECORDINGS_FOLDER, path);
}

void BroadcastPluginImpl::getAllLanguages(std::vector<std::string> *out) {
    if (out)
        *out = builtInLanguages();
}

// Empty while buildOptions has not yet made the option.
std::string BroadcastPluginImpl::getPreferredAudioLanguage() {
    return audioLanguage_ ? audioLanguage_->getStringValue() : std::string();
}

std::string BroadcastPluginImpl::getPreferredSubtitleLanguage() {
    return subtitleLanguage_ ? subtitleLanguage_->getStringValue() : std::string();
}

// Asks the core once and afterwards returns the same Device pointers; the caller gets a copy of
// the list, not of the devices.
std::vector<Device *> BroadcastPluginImpl::getDevices() {
    std::lock_guard guard(deviceLock_);
    if (!core_)
        return {};
    if (devices_.empty() && !deviceRecords_) {
        // The records stay with the devices until close.
        if (vemo_device_get(&deviceRecords_, &deviceCount_) != 0) {
            // Resetting both fields lets the next call ask the core again.
            deviceRecords_ = nullptr;
            deviceCount_ = 0;
            return {};
        }
        for (uint32_t i = 0; i < deviceCount_; ++i)
            devices_.push_back(new Device(&deviceRecords_[i]));
    }
    return devices_;
}

// Clears the default folder first and sets it last, so every early return leaves no demo folder
// from an earlier call in place.
void BroadcastPluginImpl::useDemoStickByDefault(const std::string &libraryFolder) {
    // The stick library plays the demo only while no stick is configured there and no DVB
    // adapter is present, and logs its choice; the plug-in withdraws it when it closes.
    SmsLiteSim_SetDefaultFolder(nullptr);
    // Either the environment variable or a receiver set to "dvb" rules the demo out.
    if (std::getenv(SMSLITE_SIM_FOLDER_ENV) || ContentEngine::getInstance()->getProperty(kReceiverProperty) == "dvb")
        return;
    const std::string demo = libraryFolder + "/demo";
    mibu_dir_t *dir = nullptr;
    if (mibu_file_directory_open(&dir, demo.c_str()) != MIBU_OK)
        return;
    bool streams = false;
    mibu_dir_entry_t entry;
    // One stream is enough; a read that does not return MIBU_OK, as at the end of the folder, also
    // stops the search.
    while (!streams && mibu_file_directory_read(dir, &entry) == MIBU_OK) {
        const std::string name = entry.name;
        // Needs at least one character before the suffix, and the case must match: "a.ts" counts,
        // while ".ts" and "a.TS" do not.
        streams = name.size() > 3 && name.compare(name.size() - 3, 3, ".ts") == 0;
    }
    // Closed before the result is tested, so the folder is released on both outcomes.
    mibu_file_directory_close(dir);
    if (!streams)
        return;
    SmsLiteSim_SetDefaultFolder(demo.c_str());
    mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE,
                   "broadcast: the demo multiplexes in %s stand in where no DVB adapter is found", demo.c_str());
}

} // namespace tessar
