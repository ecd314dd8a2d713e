/*
 * Checks parseProblemNumber and formatProblemNumber against tables: texts that must give a number,
 * texts that must give none, and numbers with their plain decimal writing. Each formatted text is
 * also parsed again, so whatever the formatter writes here the parser must accept and turn into
 * the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "problem_number.h"
#include "recording_view.h"

namespace porukano {
namespace {

struct ParseCase {
    std::u16string text;
    // Empty where the text must be rejected.
    std::optional<double> value;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    // Long inputs are named by their start and length.
    const std::string text = utf8(c.text.substr(0, 12));
    *out << '"' << text << (c.text.size() > 12 ? "…\" (" + std::to_string(c.text.size()) + " units)" : "\"");
}

class ParseProblemNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseProblemNumberTest, ReadsTheTextOrRejectsIt)
{
    const std::optional<double> value = parseProblemNumber(GetParam().text);
    // Stops when only one side holds a number, so that no empty optional is dereferenced below.
    ASSERT_EQ(value.has_value(), GetParam().value.has_value());
    if (value) {
        EXPECT_EQ(*value, *GetParam().value);
        // == takes -0.0 and 0.0 as equal, so the sign is compared by itself: the text -0 must give
        // -0.0.
        EXPECT_EQ(std::signbit(*value), std::signbit(*GetParam().value));
    }
}

const std::u16string kTenThousandNines(10000, u'9');

// A number too small for a double is accepted as 0.0, unlike one too large, which is rejected.
// Full-width digits and points may stand beside ASCII digits in one text, as in the case for 10.5.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseProblemNumberTest,
    ::testing::Values(ParseCase{u"3", 3}, ParseCase{u"10", 10}, ParseCase{u"  7 ", 7}, ParseCase{u"\t7", 7},
                      ParseCase{u"\u30007\u3000", 7}, ParseCase{u"2.5", 2.5}, ParseCase{u".5", 0.5},
                      ParseCase{u"5.", 5}, ParseCase{u"007", 7}, ParseCase{u"+4", 4}, ParseCase{u"-3", -3},
                      ParseCase{u"＋4", 4}, ParseCase{u"－3", -3}, ParseCase{u"\u22123", -3},
                      ParseCase{u"７", 7}, ParseCase{u"３．５", 3.5}, ParseCase{u"1０.５", 10.5},
                      ParseCase{u"１０", 10}, ParseCase{u"＋２", 2}, ParseCase{u"－３", -3},
                      ParseCase{u"0", 0}, ParseCase{u"-0", -0.0},
                      ParseCase{u"0." + std::u16string(5000, u'0') + u"1", 0.0},
                      ParseCase{std::u16string(5000, u'0') + u"8", 8},
                      ParseCase{std::u16string(9999, u'0') + u"7", 7}));

// The length 2 keeps a NUL in the string, where a constructor from the pointer alone would end.
// Literals are split after \0 and \xD800 because the escape would otherwise take the next digit as
// its own.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseProblemNumberTest,
    ::testing::Values(
        // Blanks alone, letters, and other ways of writing a number.
        ParseCase{u"", {}}, ParseCase{u"   ", {}}, ParseCase{u"\u3000", {}}, ParseCase{u"  \t\u3000 ", {}},
        ParseCase{u"a", {}}, ParseCase{u"abc", {}}, ParseCase{u"3a", {}}, ParseCase{u"a3", {}},
        ParseCase{u"1,5", {}}, ParseCase{u"1.2.3", {}}, ParseCase{u"0x10", {}}, ParseCase{u"1e3", {}},
        ParseCase{u"1E3", {}}, ParseCase{u"inf", {}}, ParseCase{u"nan", {}}, ParseCase{u"-", {}},
        ParseCase{u".", {}}, ParseCase{u"+-3", {}}, ParseCase{u"- 3", {}}, ParseCase{u"3 4", {}},
        ParseCase{u"三", {}}, ParseCase{u"\u0663", {}},
        // The same in full-width forms.
        ParseCase{u"１ｅ３", {}}, ParseCase{u"１，５", {}}, ParseCase{u"ｉｎｆ", {}},
        // Numbers beyond a double.
        ParseCase{u"1e400", {}}, ParseCase{kTenThousandNines, {}}, ParseCase{u"1" + std::u16string(400, u'0'), {}},
        // NULs, lone surrogates and direction marks beside a digit.
        ParseCase{std::u16string(u"3\0", 2), {}}, ParseCase{std::u16string(u"\0" u"7", 2), {}},
        ParseCase{u"\xD800", {}}, ParseCase{u"\xD800" u"3", {}}, ParseCase{u"3\xDC00", {}},
        ParseCase{u"\u200F3", {}}, ParseCase{u"\u202E7\u202C", {}}, ParseCase{u"7\u200E", {}}));

struct FormatCase {
    double value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.text; }

class FormatProblemNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatProblemNumberTest, WritesTheShortestPlainDecimal)
{
    const std::u16string text = formatProblemNumber(GetParam().value);
    EXPECT_EQ(utf8(text), GetParam().text);
    // An empty result fails here too, as an optional without a value equals no double.
    EXPECT_EQ(parseProblemNumber(text), GetParam().value) << "reads back";
}

// The parser rejects exponents, so 1e22 and 1e-7 must be written out in full; 0.1 + 0.2 needs 17
// digits to read back as the same double.
INSTANTIATE_TEST_SUITE_P(Format, FormatProblemNumberTest,
                         ::testing::Values(FormatCase{3, "3"}, FormatCase{3.5, "3.5"}, FormatCase{100, "100"},
                                           FormatCase{100.5, "100.5"}, FormatCase{0.5, "0.5"},
                                           FormatCase{0.1 + 0.2, "0.30000000000000004"}, FormatCase{-2, "-2"},
                                           FormatCase{1e22, "10000000000000000000000"},
                                           FormatCase{1e-7, "0.0000001"}));

// The text has 309 digits, the longest whole part of a finite double, and must not be rejected as
// too large.
TEST(FormatProblemNumberTest, LargestDoubleReadsBack)
{
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(parseProblemNumber(formatProblemNumber(largest)), largest);
    EXPECT_EQ(parseProblemNumber(formatProblemNumber(-largest)), -largest);
}

}  // namespace
}  // namespace porukano
