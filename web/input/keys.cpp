/*
 * Classifies keys from the values passed in alone, keeping no state and leaving the event
 * unchanged.
 */
#include "keys.h"

namespace porukano::web {

namespace {

// What every engine gives keyCode for a key an input method processes.
constexpr int kInputMethodKeyCode = 229;

}  // namespace

bool isPlainKey(const val& event)
{
    return !event["ctrlKey"].as<bool>() && !event["altKey"].as<bool>() && !event["metaKey"].as<bool>() &&
           !event["shiftKey"].as<bool>();
}

bool isActivationKey(const val& event)
{
    const std::string key = event["key"].as<std::string>();
    // Both Enter keys give the same key value; only code tells them apart.
    return key == " " || (key == "Enter" && event["code"].as<std::string>() != "NumpadEnter");
}

bool belongsToInputMethod(const val& event)
{
    return event["isComposing"].as<bool>() || event["keyCode"].as<int>() == kInputMethodKeyCode;
}

std::optional<int> colourKey(const std::string& key)
{
    // "3" gives box 2; "0", "5" and an empty key give none.
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') return key[0] - '1';
    return std::nullopt;
}

}  // namespace porukano::web
