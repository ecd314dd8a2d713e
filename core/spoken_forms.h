#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "colour.h"
#include "game_texts.h"

namespace porukano {

// What the game says, written for the ear: kana, with ASCII digits, and no
// punctuation a speech server might read out as a word (。 : -). So the
// Japanese voices a desktop has read every word as it is meant, kanji-less
// eSpeak NG as well as Open JTalk; a braille display shows the same kana.
// A space stands between the words a voice is to pause between.

// Each colour the game names: as a colour mark draws it, and as it is heard
// (灰 alone would be heard as "yes").
struct ColourWords {
    Colour colour;
    std::u16string_view drawn;
    std::u16string_view heard;
};
inline constexpr std::array<ColourWords, 7> kColourWords = {{
    {kPalette[0], u"赤", u"あか"},
    {kPalette[1], u"青", u"あお"},
    {kPalette[2], u"黄", u"きいろ"},
    {kPalette[3], u"緑", u"みどり"},
    {kEmptyGrey, u"灰", u"はいいろ"},
    {kDiagonalGreen, u"薄緑", u"うすみどり"},
    {kDefaultFace, u"地色", u"じいろ"},
}};

// Between a box's colour and that of each box shown inside it.
inline constexpr std::u16string_view kHeardInside = u" なかに ";

// The fault count: its name (the faults box's), then its number and unit.
inline constexpr std::u16string_view kHeardFaults = u"おてつきかいすう";
inline constexpr std::u16string_view kHeardFaultsUnit = u"かい";

// Each message the game writes, and how it is heard.
struct MessageWords {
    std::u16string_view drawn;
    std::u16string_view heard;
};
inline constexpr std::array<MessageWords, 2> kMessageWords = {{
    {kRulesMessage, u"おてつき 10かいまで"},
    {kTooManyFaultsMessage, u"おてつきを 10かい したので やりなおしです"},
}};
// The solved message: せいかいです, then the time (じかん and heardClock),
// or, when the clock had not started (no problem was set yet), that no time
// was kept, which the clock box says then too.
inline constexpr std::u16string_view kHeardSolved = u"せいかいです";
inline constexpr std::u16string_view kHeardTime = u"じかん";
inline constexpr std::u16string_view kHeardUntimed = u"じかんを はかっていません";

// The colour's name as it is heard; empty for a colour the game never names.
constexpr std::u16string_view heardColourName(Colour colour)
{
    for (const ColourWords& words : kColourWords) {
        if (words.colour == colour) return words.heard;
    }
    return {};
}

// What a box is heard to show: its colour's name, then that of each box
// shown inside it ("はいいろ なかに あか").
std::u16string heardColours(Colour back, std::span<const Colour> shownInside = {});

// A clock text (formatClock's " 1: 2: 5") as hours, minutes and seconds,
// leading zero fields left out: "1じかん 2ふん 5びょう", "5びょう". Nothing
// for a clock that has not started (a negative field) or for a text that
// is not a clock.
std::optional<std::u16string> heardClock(std::u16string_view clock);

// What the clock box says it shows: heardClock, or kHeardUntimed for a
// clock that has not started; a text that is not a clock as it is.
std::u16string heardClockBox(std::u16string_view clock);

// A message the game writes, as it is heard; a text the game never writes
// is heard as it is.
std::u16string heardMessage(std::u16string_view message);

// The fault count's text ("3"), as it is heard with its name.
std::u16string heardFaults(std::u16string_view count);

}  // namespace porukano
