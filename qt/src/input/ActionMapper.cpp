#include "input/ActionMapper.h"

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"

namespace {

// The event names, by event value from 1 on.
constexpr const char *kEventNames[] = {
    "input_up",           "input_down",           "input_left",      "input_right",         "input_action1",
    "input_action2",      "input_action3",        "input_action4",   "input_vol_up",        "input_vol_down",
    "input_mute",         "input_ch_up",          "input_ch_down",   "input_enter",         "input_return",
    "input_exit",         "input_info",           "input_esg",       "input_settings",      "input_menu",
    "input_play",         "input_stop",           "input_pause",     "input_fast_forward",  "input_rewind",
    "input_skip_forward", "input_skip_backwards", "input_record",    "input_left_to_right", "input_right_to_left",
    "input_numeric_0",    "input_numeric_1",      "input_numeric_2", "input_numeric_3",     "input_numeric_4",
    "input_numeric_5",    "input_numeric_6",      "input_numeric_7", "input_numeric_8",     "input_numeric_9",
};
static_assert(std::size(kEventNames) == INPUT_EVENT_DIGIT_9);

struct Binding {
    const char *actionKey;
    const char *defaultEventName;
    Action::Actions code;
};

// In load order (the digits come after "settings"): an event bound to two actions answers with
// the later one. The last three bind to NONE, which every handler ignores.
constexpr Binding kBindings[] = {
    {"action1", "input_action1", Action::ACTION1},
    {"action2", "input_action2", Action::ACTION2},
    {"action3", "input_action3", Action::ACTION3},
    {"action4", "input_action4", Action::ACTION4},
    {"info", "input_info", Action::INFO},
    {"up", "input_up", Action::UP},
    {"down", "input_down", Action::DOWN},
    {"left", "input_left", Action::LEFT},
    {"right", "input_right", Action::RIGHT},
    {"increase_volume", "input_vol_up", Action::INCREASE_VOLUME},
    {"decrease_volume", "input_vol_down", Action::DECREASE_VOLUME},
    {"mute", "input_mute", Action::MUTE},
    {"next_channel", "input_ch_up", Action::NEXT_CHANNEL},
    {"previous_channel", "input_ch_down", Action::PREV_CHANNEL},
    {"next_group", "input_right_to_left", Action::NEXT_GROUP},
    {"prev_group", "input_left_to_right", Action::PREV_GROUP},
    {"enter", "input_enter", Action::ENTER},
    {"back", "input_return", Action::BACK},
    {"poweroff", "input_exit", Action::CLOSE_ZORBI},
    {"esg", "input_esg", Action::SHOW_ESG},
    {"settings", "input_settings", Action::SHOW_SETTINGS},
};
constexpr Binding kLaterBindings[] = {
    {"menu", "input_menu", Action::SHOW_SETTINGS},
    {"play", "input_play", Action::PLAY},
    {"stop", "input_stop", Action::STOP},
    {"pause", "input_pause", Action::PAUSE},
    {"fast_forward", "input_fast_forward", Action::FAST_FORWARD},
    {"rewind", "input_rewind", Action::REWIND},
    {"skip_forward", "input_skip_forward", Action::NONE},
    {"skip_backwards", "input_skip_backwards", Action::NONE},
    {"record", "input_record", Action::NONE},
};

} // namespace

ActionMapper::ActionMapper(const QString &fileName, void *plugin, QObject *parent) : QObject(parent), plugin_(plugin) {
    initializeActions();
    if (fileName.isEmpty())
        return;
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(fileName);
    loadActionsFromProperties();
}

// The stored actions are children and go with the mapper.
ActionMapper::~ActionMapper() { bindings_.clear(); }

Action *ActionMapper::getAction(InputPluginEvent event) const { return bindings_.action(event); }

void ActionMapper::initializeActions() {
    for (int event = INPUT_EVENT_UP; event <= INPUT_EVENT_DIGIT_9; ++event)
        bindings_.addName(QString::fromLatin1(kEventNames[event - 1]), InputPluginEvent(event));
}

void ActionMapper::loadActionsFromProperties() {
    for (const Binding &b : kBindings)
        parsePropertyKey(b.actionKey, b.defaultEventName, b.code);
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string d = std::to_string(digit);
        parsePropertyKey("numeric_input_" + d, "input_numeric_" + d, Action::NUMERIC_INPUT, digit);
    }
    for (const Binding &b : kLaterBindings)
        parsePropertyKey(b.actionKey, b.defaultEventName, b.code);
}

void ActionMapper::parsePropertyKey(const std::string &actionKey, const std::string &defaultEventName,
                                    Action::Actions code, const QVariant &param) {
    bindings_.bind(*properties_, actionKey, defaultEventName, code, param, this);
}
