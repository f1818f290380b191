// Ids and descriptions of the broadcast plug-in's options (text keys the user interface
// translates), and the key of the record-all-audio property.
#pragma once

namespace tessar {

inline constexpr const char *optionGroupId = "BC_PLUGIN_OPTIONS";
inline constexpr const char *optionIdEsgLanguage = "settings.option.id.esg.language";
inline constexpr const char *optionIdAudioLanguage = "settings.option.id.audio.language";
inline constexpr const char *optionIdSubtitleLanguage = "settings.option.id.subtitle.language";
inline constexpr const char *optionIdHideProtected = "settings.option.id.hide.protected";
inline constexpr const char *optionIdEnableSubtitles = "settings.option.id.enable.subtitles";
inline constexpr const char *optionIdHideRadio = "settings.option.id.hide.radio";
inline constexpr const char *optionIdLocation = "settings.option.id.location";
inline constexpr const char *optionDescriptionEsgLanguage = "settings.option.description.esg.language";
inline constexpr const char *optionDescriptionAudioLanguage = "settings.option.description.audio.language";
inline constexpr const char *optionDescriptionSubtitleLanguage = "settings.option.description.subtitle.language";
inline constexpr const char *optionDescriptionHideProtected = "settings.option.description.hide.protected";
inline constexpr const char *optionDescriptionEnableSubtitles = "settings.option.description.enable.subtitles";
inline constexpr const char *optionDescriptionHideRadio = "settings.option.description.hide.radio";
inline constexpr const char *optionDescriptionLocation = "settings.option.description.location";
inline constexpr const char *recordAllAudioChannels = "record.all.audio.channels";

} // namespace tessar
