#include "input/KeyMapper.h"

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"

namespace {
const QString kKeyMapperProperties = QStringLiteral("keymapper.properties");

struct NamedKey {
    const char *name;
    Qt::Key key;
};

// Every key a binding can name; keys without a name here cannot be bound.
constexpr NamedKey kNamedKeys[] = {
    {"esc", Qt::Key_Escape}, {"tab", Qt::Key_Tab}, {"backtab", Qt::Key_Backtab}, {"backspace", Qt::Key_Backspace},
    {"return", Qt::Key_Return}, {"enter", Qt::Key_Enter}, {"insert", Qt::Key_Insert}, {"delete", Qt::Key_Delete},
    {"pause", Qt::Key_Pause}, {"print", Qt::Key_Print}, {"sysreq", Qt::Key_SysReq}, {"clear", Qt::Key_Clear},
    {"home", Qt::Key_Home}, {"end", Qt::Key_End}, {"left", Qt::Key_Left}, {"up", Qt::Key_Up},
    {"right", Qt::Key_Right}, {"down", Qt::Key_Down}, {"pageup", Qt::Key_PageUp}, {"pagedown", Qt::Key_PageDown},
    {"shift", Qt::Key_Shift}, {"control", Qt::Key_Control}, {"meta", Qt::Key_Meta}, {"alt", Qt::Key_Alt},
    {"capslock", Qt::Key_CapsLock}, {"numlock", Qt::Key_NumLock}, {"scrolllock", Qt::Key_ScrollLock},
    {"F1", Qt::Key_F1}, {"F2", Qt::Key_F2}, {"F3", Qt::Key_F3}, {"F4", Qt::Key_F4}, {"F5", Qt::Key_F5},
    {"F6", Qt::Key_F6}, {"F7", Qt::Key_F7}, {"F8", Qt::Key_F8}, {"F9", Qt::Key_F9}, {"F10", Qt::Key_F10},
    {"F11", Qt::Key_F11}, {"F12", Qt::Key_F12}, {"F13", Qt::Key_F13}, {"F14", Qt::Key_F14}, {"F15", Qt::Key_F15},
    {"F16", Qt::Key_F16}, {"F17", Qt::Key_F17}, {"F18", Qt::Key_F18}, {"F19", Qt::Key_F19}, {"F20", Qt::Key_F20},
    {"F21", Qt::Key_F21}, {"F22", Qt::Key_F22}, {"F23", Qt::Key_F23}, {"F24", Qt::Key_F24}, {"F25", Qt::Key_F25},
    {"super_l", Qt::Key_Super_L}, {"super_r", Qt::Key_Super_R}, {"menu", Qt::Key_Menu}, {"hyper_l", Qt::Key_Hyper_L},
    {"hyper_r", Qt::Key_Hyper_R}, {"help", Qt::Key_Help}, {"direction_l", Qt::Key_Direction_L},
    {"direction_r", Qt::Key_Direction_R},
    {"space", Qt::Key_Space}, {"exclam", Qt::Key_Exclam}, {"quotedbl", Qt::Key_QuoteDbl},
    {"numbersign", Qt::Key_NumberSign}, {"dollar", Qt::Key_Dollar}, {"percent", Qt::Key_Percent},
    {"ampersand", Qt::Key_Ampersand}, {"apostrophe", Qt::Key_Apostrophe}, {"parenleft", Qt::Key_ParenLeft},
    {"parenright", Qt::Key_ParenRight}, {"asterisk", Qt::Key_Asterisk}, {"plus", Qt::Key_Plus},
    {"comma", Qt::Key_Comma}, {"minus", Qt::Key_Minus}, {"period", Qt::Key_Period}, {"slash", Qt::Key_Slash},
    {"0", Qt::Key_0}, {"1", Qt::Key_1}, {"2", Qt::Key_2}, {"3", Qt::Key_3}, {"4", Qt::Key_4},
    {"5", Qt::Key_5}, {"6", Qt::Key_6}, {"7", Qt::Key_7}, {"8", Qt::Key_8}, {"9", Qt::Key_9},
    {"colon", Qt::Key_Colon}, {"semicolon", Qt::Key_Semicolon}, {"less", Qt::Key_Less}, {"equal", Qt::Key_Equal},
    {"greater", Qt::Key_Greater}, {"question", Qt::Key_Question}, {"at", Qt::Key_At},
    {"a", Qt::Key_A}, {"b", Qt::Key_B}, {"c", Qt::Key_C}, {"d", Qt::Key_D}, {"e", Qt::Key_E}, {"f", Qt::Key_F},
    {"g", Qt::Key_G}, {"h", Qt::Key_H}, {"i", Qt::Key_I}, {"j", Qt::Key_J}, {"k", Qt::Key_K}, {"l", Qt::Key_L},
    {"m", Qt::Key_M}, {"n", Qt::Key_N}, {"o", Qt::Key_O}, {"p", Qt::Key_P}, {"q", Qt::Key_Q}, {"r", Qt::Key_R},
    {"s", Qt::Key_S}, {"t", Qt::Key_T}, {"u", Qt::Key_U}, {"v", Qt::Key_V}, {"w", Qt::Key_W}, {"x", Qt::Key_X},
    {"y", Qt::Key_Y}, {"z", Qt::Key_Z},
    {"bracketleft", Qt::Key_BracketLeft}, {"backslash", Qt::Key_Backslash}, {"bracketright", Qt::Key_BracketRight},
    {"asciicircum", Qt::Key_AsciiCircum}, {"underscore", Qt::Key_Underscore}, {"quoteleft", Qt::Key_QuoteLeft},
    {"braceleft", Qt::Key_BraceLeft}, {"bar", Qt::Key_Bar}, {"braceright", Qt::Key_BraceRight},
    {"asciitilde", Qt::Key_AsciiTilde},
    {"key_back", Qt::Key_Back}, {"key_forward", Qt::Key_Forward},
    {"volume_down", Qt::Key_VolumeDown}, {"volume_mute", Qt::Key_VolumeMute}, {"volume_up", Qt::Key_VolumeUp},
    {"media_play", Qt::Key_MediaPlay}, {"media_stop", Qt::Key_MediaStop}, {"media_prev", Qt::Key_MediaPrevious},
    {"media_next", Qt::Key_MediaNext}, {"media_record", Qt::Key_MediaRecord},
    {"media_homepage", Qt::Key_HomePage}, {"media_favorites", Qt::Key_Favorites}, {"media_search", Qt::Key_Search},
    {"media_standby", Qt::Key_Standby}, {"media_openurl", Qt::Key_OpenUrl},
    {"media_launchmail", Qt::Key_LaunchMail}, {"media_launchmedia", Qt::Key_LaunchMedia},
    {"key_www", Qt::Key_WWW}, {"key_memo", Qt::Key_Memo},
    {"applicationleft", Qt::Key_ApplicationLeft}, {"applicationright", Qt::Key_ApplicationRight},
    {"key_calculator", Qt::Key_Calculator},
};

struct Binding {
    const char *actionKey;
    const char *defaultKeyName;
    Action::Actions code;
};

// In load order: a key bound to two actions answers with the later one.
constexpr Binding kBindings[] = {
    {"action1", "c", Action::ACTION1},
    {"action2", "v", Action::ACTION2},
    {"action3", "b", Action::ACTION3},
    {"action4", "n", Action::ACTION4},
    {"info", "x", Action::INFO},
    {"pause", "space", Action::PAUSE},
    {"toggle_fullscreen", "f", Action::TOGGLE_FULLSCREEN},
    {"up", "up", Action::UP},
    {"down", "down", Action::DOWN},
    {"left", "left", Action::LEFT},
    {"right", "right", Action::RIGHT},
    {"increase_volume", "plus", Action::INCREASE_VOLUME},
    {"increase_volume", "volume_up", Action::INCREASE_VOLUME},
    {"decrease_volume", "minus", Action::DECREASE_VOLUME},
    {"decrease_volume", "volume_down", Action::DECREASE_VOLUME},
    {"mute", "m", Action::MUTE},
    {"mute", "volume_mute", Action::MUTE},
    {"next_channel", "pageup", Action::NEXT_CHANNEL},
    {"previous_channel", "pagedown", Action::PREV_CHANNEL},
    {"next_group", "end", Action::NEXT_GROUP},
    {"prev_group", "home", Action::PREV_GROUP},
    {"enter", "return", Action::ENTER},
    {"back", "backspace", Action::BACK},
    {"poweroff", "esc", Action::CLOSE_ZORBI},
    {"esg", "e", Action::SHOW_ESG},
    {"settings", "s", Action::SHOW_SETTINGS},
};
} // namespace

KeyMapper::KeyMapper(QObject *parent)
    : QObject(parent),
      properties_(ThemeHandler::getInstance()->getPropertiesFile(kKeyMapperProperties)) {
    initializeKeys();
    loadActionsFromProperties();
}

// The stored actions are children and go with the mapper.
KeyMapper::~KeyMapper() { bindings_.clear(); }

Action *KeyMapper::getAction(int key) const { return bindings_.action(key); }

void KeyMapper::initializeKeys() {
    for (const NamedKey &k : kNamedKeys)
        bindings_.addName(QString::fromLatin1(k.name), k.key);
}

void KeyMapper::loadActionsFromProperties() {
    for (const Binding &b : kBindings)
        parsePropertyKey(b.actionKey, b.defaultKeyName, b.code);
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string d = std::to_string(digit);
        parsePropertyKey("numeric_input_" + d, d, Action::NUMERIC_INPUT, digit);
    }
    parsePropertyKey("focus_next", "tab", Action::FOCUS_NEXT);
    parsePropertyKey("focus_previous", "backtab", Action::FOCUS_PREVIOUS);
}

void KeyMapper::parsePropertyKey(const std::string &actionKey, const std::string &defaultKeyName, Action::Actions code,
                                 const QVariant &param) {
    bindings_.bind(*properties_, actionKey, defaultKeyName, code, param, this);
}
