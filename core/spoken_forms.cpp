/*
 * Turns what the game draws into kana for the ear, keeping no state between calls. Clock texts
 * pass through layers: clockFields splits one into three signed numbers, heardClock words them if
 * none is negative, and heardClockBox and heardMessage try heardClock first, then clockFields
 * again to tell an unstarted clock from a text that is no clock. A text they do not recognise
 * comes back from those two unchanged.
 */
#include "spoken_forms.h"

#include <vector>

namespace porukano {

namespace {

// 分 is ぷん after 1, 3, 4, 6, 8 and a multiple of ten, ふん after the rest.
std::u16string_view minuteWord(int minutes)
{
    // The last digit decides: 14 goes with 4, 25 with 5. Zero itself must be split from 10 and 20,
    // because heardClock says it after an hour: 1じかん 0ふん.
    switch (minutes % 10) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 8: return u"ぷん";
    case 0: return minutes == 0 ? u"ふん" : u"ぷん";
    default: return u"ふん";
    }
}

void appendNumber(std::u16string& text, int value)
{
    const std::string digits = std::to_string(value);
    text.append(digits.begin(), digits.end());
}

// The clock's fields: each a space or a minus, then digits.
std::optional<std::vector<int>> clockFields(std::u16string_view clock)
{
    std::vector<int> fields;
    std::size_t at = 0;
    while (true) {
        // The sign place is required, so a field without its space or minus is refused, and a
        // colon at the very end fails here on the next round.
        if (at >= clock.size() || (clock[at] != u' ' && clock[at] != u'-')) return std::nullopt;
        const bool negative = clock[at++] == u'-';
        int value = 0;
        const std::size_t first = at;
        // Five digits keep the value at 99999 or less; a sixth then stands where a colon must and
        // is refused.
        for (; at < clock.size() && clock[at] >= u'0' && clock[at] <= u'9' && at - first < 5; ++at) {
            value = value * 10 + (clock[at] - u'0');
        }
        if (at == first) return std::nullopt;
        fields.push_back(negative ? -value : value);
        if (at == clock.size()) break;
        if (clock[at++] != u':') return std::nullopt;
    }
    if (fields.size() != 3) return std::nullopt;
    return fields;
}

}  // namespace

std::u16string heardColours(Colour back, std::span<const Colour> shownInside)
{
    std::u16string heard(heardColourName(back));
    for (const Colour inside : shownInside) {
        heard += kHeardInside;
        heard += heardColourName(inside);
    }
    return heard;
}

std::optional<std::u16string> heardClock(std::u16string_view clock)
{
    const std::optional<std::vector<int>> fields = clockFields(clock);
    if (!fields) return std::nullopt;
    const int hours = (*fields)[0];
    const int minutes = (*fields)[1];
    const int seconds = (*fields)[2];
    // One negative field is enough: " 0: 1:-1" stops here.
    if (hours < 0 || minutes < 0 || seconds < 0) return std::nullopt;
    std::u16string text;
    if (hours > 0) {
        appendNumber(text, hours);
        text += u"じかん ";
    }
    if (hours > 0 || minutes > 0) {
        appendNumber(text, minutes);
        text += minuteWord(minutes);
        text += u' ';
    }
    appendNumber(text, seconds);
    text += u"びょう";
    return text;
}

std::u16string heardClockBox(std::u16string_view clock)
{
    if (const std::optional<std::u16string> time = heardClock(clock)) return *time;
    // heardClock refused it, yet it has three fields, so one must be negative.
    if (clockFields(clock)) return std::u16string(kHeardUntimed);
    return std::u16string(clock);
}

std::u16string heardMessage(std::u16string_view message)
{
    for (const MessageWords& words : kMessageWords) {
        if (message == words.drawn) return std::u16string(words.heard);
    }
    // The size test keeps the unsigned length given to substr from wrapping.
    if (message.starts_with(kSolvedPrefix) && message.ends_with(kSolvedSuffix) &&
        message.size() >= kSolvedPrefix.size() + kSolvedSuffix.size()) {
        const std::u16string_view clock =
            message.substr(kSolvedPrefix.size(), message.size() - kSolvedPrefix.size() - kSolvedSuffix.size());
        std::u16string heard(kHeardSolved);
        heard += u' ';
        if (const std::optional<std::u16string> time = heardClock(clock)) {
            heard += kHeardTime;
            heard += u' ';
            return heard + *time;
        }
        if (clockFields(clock)) return heard + std::u16string(kHeardUntimed);
    }
    return std::u16string(message);
}

std::u16string heardFaults(std::u16string_view count)
{
    std::u16string text(kHeardFaults);
    text += u' ';
    text += count;
    text += kHeardFaultsUnit;
    return text;
}

}  // namespace porukano
