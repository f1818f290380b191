// Ids and descriptions of the broadcast plug-in's options (text keys the user interface
// translates), and the key of the record-all-audio property.
#pragma once

namespace tessar {

inline constexpr const char *optionGroupId = "BC_PLUGIN_OPTIONS";
// optionChanged compares an option's id with these keys, and setVemoProperty looks some of them up
// in its table, so the option and its handling must share one constant.
inline constexpr const char *OPTION_ID_ESG_LANGUAGE = "settings.option.id.esg.language";
inline constexpr const char *OPTION_ID_AUDIO_LANGUAGE = "settings.option.id.audio.language";
inline constexpr const char *OPTION_ID_SUBTITLE_LANGUAGE = "settings.option.id.subtitle.language";
inline constexpr const char *OPTION_ID_HIDE_PROTECTED = "settings.option.id.hide.protected";
// Reaches the current player directly; the core gets no property for it.
inline constexpr const char *OPTION_ID_ENABLE_SUBTITLES = "settings.option.id.enable.subtitles";
inline constexpr const char *OPTION_ID_HIDE_RADIO = "settings.option.id.hide.radio";
// Its values are the country names found in the location files, and picking one selects that
// country's scan configuration.
inline constexpr const char *OPTION_ID_LOCATION = "settings.option.id.location";
// Each description is handed to Option::init together with the id of the same ending.
inline constexpr const char *OPTION_DESCRIPTION_ESG_LANGUAGE = "settings.option.description.esg.language";
inline constexpr const char *OPTION_DESCRIPTION_AUDIO_LANGUAGE = "settings.option.description.audio.language";
inline constexpr const char *OPTION_DESCRIPTION_SUBTITLE_LANGUAGE = "settings.option.description.subtitle.language";
inline constexpr const char *OPTION_DESCRIPTION_HIDE_PROTECTED = "settings.option.description.hide.protected";
inline constexpr const char *OPTION_DESCRIPTION_ENABLE_SUBTITLES = "settings.option.description.enable.subtitles";
inline constexpr const char *OPTION_DESCRIPTION_HIDE_RADIO = "settings.option.description.hide.radio";
inline constexpr const char *OPTION_DESCRIPTION_LOCATION = "settings.option.description.location";
// buildOptions makes no option for this key; it is only an entry in the property table, so
// setVemoProperty accepts it.
inline constexpr const char *RECORD_ALL_AUDIO_CHANNELS = "record.all.audio.channels";

} // namespace tessar
