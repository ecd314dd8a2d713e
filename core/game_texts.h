#pragma once

#include <array>
#include <string_view>

namespace porukano {

// The texts the game writes into the message line.
inline constexpr std::u16string_view kRulesMessage = u"お手つきは１０回までです。";
inline constexpr std::u16string_view kTooManyFaultsMessage = u"お手つきを１０回したのでやり直しです。";
// The solved message holds the clock text between these two.
inline constexpr std::u16string_view kSolvedPrefix = u"正解です。時間は";
inline constexpr std::u16string_view kSolvedSuffix = u"でした。";

// Every character of the numbers the game writes: the fault count, a
// stepped problem number (3.5, -2) and the clock ( 0: 1:-1).
inline constexpr std::u16string_view kNumberCharacters = u"0123456789-.: ";

// All of the above, for a window that must know each character it may show.
inline constexpr std::array<std::u16string_view, 5> kGameTexts = {
    kRulesMessage, kTooManyFaultsMessage, kSolvedPrefix, kSolvedSuffix, kNumberCharacters,
};

// The blank of Japanese text, as wide as an ideograph in a fixed-width face.
inline constexpr char16_t kIdeographicSpace = u'\u3000';

}  // namespace porukano
