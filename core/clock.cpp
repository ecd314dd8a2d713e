/*
 * Splits a signed count of seconds into hours, minutes and seconds and writes each behind its sign
 * position, so 3665 gives " 1: 1: 5".
 */
#include "clock.h"

namespace porukano {

namespace {

int floorDivide(int dividend, int divisor)
{
    const int quotient = dividend / divisor;
    // Division truncates toward zero, so an inexact quotient of unlike signs is one too high: -1 /
    // 60 gives 0, corrected here to -1.
    return (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

void appendField(std::u16string& text, int value)
{
    text += value < 0 ? u'-' : u' ';
    const std::string digits = std::to_string(value < 0 ? -value : value);
    text.append(digits.begin(), digits.end());
}

}  // namespace

std::u16string formatClock(std::int16_t seconds)
{
    const int hours = floorDivide(seconds, 3600);
    const int minutes = floorDivide(seconds, 60) % 60;  // % truncates: sign follows the dividend
    const int secs = seconds % 60;

    std::u16string text;
    appendField(text, hours);
    text += u':';
    appendField(text, minutes);
    text += u':';
    appendField(text, secs);
    return text;
}

}  // namespace porukano
