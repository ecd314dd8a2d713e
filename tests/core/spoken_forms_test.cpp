/*
 * Checks how the clock, the messages, the fault count and the colours are put into spoken
 * Japanese, by comparing whole texts. The clock and message tests are parameterised, one row for
 * each input and its expected reading. Clock inputs mostly come from formatClock and message
 * inputs from the game's own constants, so the readings are tied to the text the game writes and a
 * change in that format shows up here.
 */
#include <gtest/gtest.h>

#include <array>

#include "clock.h"
#include "game_texts.h"
#include "recording_view.h"
#include "spoken_forms.h"

namespace porukano {
namespace {

struct HeardClockCase {
    std::int16_t seconds;
    const char* heard;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the row in a failure, so
// it must stay in the namespace of the struct.
void PrintTo(const HeardClockCase& c, std::ostream* out) { *out << c.seconds; }

class HeardClockTest : public ::testing::TestWithParam<HeardClockCase> {};

// The clock as the game writes it, heard in hours, minutes and seconds, with
// 分 read as it is after each number.
TEST_P(HeardClockTest, ReadsTheClockTextAsHoursMinutesAndSeconds)
{
    const auto heard = heardClock(formatClock(GetParam().seconds));
    // Stops the test here when nothing is heard, since the next line dereferences the optional.
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(utf8(*heard), GetParam().heard);
}

// The minute rows cover the change of sound: ぷん after 1, 3, 4, 6, 8 and 10, ふん after 2, 5, 7 and
// 9, with 22 and 59 following their last digit. Zero minutes are left out below an hour (7 gives
// "7びょう") but said after one (3600). The last row is the largest int16_t: 32767 - 9 * 3600 = 367,
// which is 6 minutes and 7 seconds.
INSTANTIATE_TEST_SUITE_P(
    Clock, HeardClockTest,
    ::testing::Values(HeardClockCase{0, "0びょう"}, HeardClockCase{7, "7びょう"}, HeardClockCase{59, "59びょう"},
                      HeardClockCase{60, "1ぷん 0びょう"}, HeardClockCase{125, "2ふん 5びょう"},
                      HeardClockCase{180, "3ぷん 0びょう"}, HeardClockCase{240, "4ぷん 0びょう"},
                      HeardClockCase{300, "5ふん 0びょう"}, HeardClockCase{360, "6ぷん 0びょう"},
                      HeardClockCase{420, "7ふん 0びょう"}, HeardClockCase{480, "8ぷん 0びょう"},
                      HeardClockCase{540, "9ふん 0びょう"}, HeardClockCase{600, "10ぷん 0びょう"},
                      HeardClockCase{1320, "22ふん 0びょう"}, HeardClockCase{3599, "59ふん 59びょう"},
                      HeardClockCase{3600, "1じかん 0ふん 0びょう"}, HeardClockCase{3661, "1じかん 1ぷん 1びょう"},
                      HeardClockCase{32767, "9じかん 6ぷん 7びょう"}));

TEST(HeardClockTest, NothingForAClockNotStartedNorForAnotherText)
{
    EXPECT_FALSE(heardClock(formatClock(-1)).has_value());
    EXPECT_FALSE(heardClock(formatClock(-3700)).has_value());
    // Each text misses the clock's form in one way, such as a missing or extra field, no leading
    // space, a letter for a digit, an empty field, a trailing space or too many hours.
    for (const std::u16string_view text : {u"", u" 0: 1", u" 0: 1: 5: 6", u"0: 1: 5", u" 0: 1:x5", u" 0: 1: ",
                                           u" 0:: 5", u" 0: 1: 5 ", u" 999999: 0: 0"}) {
        EXPECT_FALSE(heardClock(text).has_value()) << utf8(std::u16string(text));
    }
}

// Unlike heardClock, heardClockBox returns a plain text: a clock not started gets a sentence of
// its own, and an empty box stays empty.
TEST(HeardClockBoxTest, SaysTheTimeOrThatNoneIsKept)
{
    EXPECT_EQ(utf8(heardClockBox(formatClock(65))), "1ぷん 5びょう");
    EXPECT_EQ(utf8(heardClockBox(formatClock(-1))), "じかんを はかっていません");
    EXPECT_EQ(utf8(heardClockBox(u"")), "");
}

struct HeardMessageCase {
    std::u16string message;
    const char* heard;
};

void PrintTo(const HeardMessageCase& c, std::ostream* out) { *out << utf8(c.message); }

// Puts the clock text between the two fixed halves of the solved message. A negative time gives
// the message of a game whose clock was not started.
std::u16string solvedIn(std::int16_t seconds)
{
    return std::u16string(kSolvedPrefix) + formatClock(seconds) + std::u16string(kSolvedSuffix);
}

class HeardMessageTest : public ::testing::TestWithParam<HeardMessageCase> {};

TEST_P(HeardMessageTest, ReadsEachMessageAsItIsMeant)
{
    EXPECT_EQ(utf8(heardMessage(GetParam().message)), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, HeardMessageTest,
    ::testing::Values(HeardMessageCase{std::u16string(kRulesMessage), "おてつき 10かいまで"},
                      HeardMessageCase{std::u16string(kTooManyFaultsMessage), "おてつきを 10かい したので やりなおしです"},
                      HeardMessageCase{solvedIn(65), "せいかいです じかん 1ぷん 5びょう"},
                      HeardMessageCase{solvedIn(-1), "せいかいです じかんを はかっていません"},
                      // Not a message of the game's: heard as it is.
                      HeardMessageCase{u"正解です。時間はでした。", "正解です。時間はでした。"},
                      HeardMessageCase{u"", ""}));

TEST(HeardFaultsTest, NamesTheCountWithItsUnit)
{
    EXPECT_EQ(utf8(heardFaults(u"0")), "おてつきかいすう 0かい");
    EXPECT_EQ(utf8(heardFaults(u"10")), "おてつきかいすう 10かい");
}

TEST(HeardColourTest, EveryColourTheGameShowsHasAHeardNameAndNoOtherHas)
{
    for (const Colour colour : kPalette) EXPECT_FALSE(heardColourName(colour).empty());
    for (const Colour colour : {kEmptyGrey, kDiagonalGreen, kDefaultFace}) EXPECT_FALSE(heardColourName(colour).empty());
    // One colour outside the game's set stands for all others; an empty name is how an unknown
    // colour is reported.
    EXPECT_TRUE(heardColourName(0x00123456).empty());
}

TEST(HeardColoursTest, NamesTheBoxThenEachBoxShownInsideIt)
{
    EXPECT_EQ(heardColours(kEmptyGrey), u"はいいろ");
    const std::array<Colour, 1> red{kPalette[0]};
    EXPECT_EQ(heardColours(kEmptyGrey, red), u"はいいろ なかに あか");
    // The boxes are listed from the outside in, and each one adds its own なかに before its colour.
    const std::array<Colour, 2> both{kDiagonalGreen, kDefaultFace};
    EXPECT_EQ(heardColours(kDefaultFace, both), u"じいろ なかに うすみどり なかに じいろ");
}

}  // namespace
}  // namespace porukano
