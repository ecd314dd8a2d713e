/*
 * Turns colours and lengths into CSS text, and reads CSS colour text back into red, green and
 * blue. Reading tries the two hex lengths first, then three numbers after the first bracket, and
 * falls back to a default Rgb. No state is kept between calls.
 */
#include "css_values.h"

#include <string>

#include "fixed_decimal.h"

namespace porukano::web {

namespace {

int hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    // Any other character counts as 0, so "#1g2" reads as 17, 0, 34.
    return 0;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A "%d" of sscanf: white space, a sign and digits; the end of it, or none.
const char* readInteger(const char* at, int& value)
{
    while (isSpace(*at)) ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    if (*at < '0' || *at > '9') return nullptr;
    // Unsigned, so that too many digits wrap round instead of overflowing a signed int.
    unsigned read = 0;
    for (; *at >= '0' && *at <= '9'; ++at) read = read * 10 + static_cast<unsigned>(*at - '0');
    value = static_cast<int>(negative ? 0 - read : read);
    return at;
}

// sscanf's "%d , %d , %d", without the C library's scanf.
bool readChannels(const char* at, Rgb& rgb)
{
    for (int* channel : {&rgb.red, &rgb.green, &rgb.blue}) {
        if (channel != &rgb.red) {
            while (isSpace(*at)) ++at;
            if (*at++ != ',') return false;
        }
        at = readInteger(at, *channel);
        if (at == nullptr) return false;
    }
    // What follows the third number is not looked at, which lets the alpha of "rgba(1, 2, 3, 0.5)"
    // pass.
    return true;
}

}  // namespace

Rgb parseColour(const std::string& css)
{
    const std::size_t start = css.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    const std::string colour = css.substr(start, css.find_last_not_of(' ') - start + 1);
    if (colour.size() == 4 && colour[0] == '#') {
        // Times 17 doubles the digit: a is 10, and 170 is aa.
        return {hexDigit(colour[1]) * 17, hexDigit(colour[2]) * 17, hexDigit(colour[3]) * 17};
    }
    if (colour.size() == 7 && colour[0] == '#') {
        const auto byte = [&colour](int at) { return hexDigit(colour[at]) * 16 + hexDigit(colour[at + 1]); };
        return {byte(1), byte(3), byte(5)};
    }
    Rgb rgb;
    const std::size_t open = colour.find('(');
    // A failed read may have filled some channels already, so a fresh Rgb is returned.
    if (open == std::string::npos || !readChannels(colour.c_str() + open + 1, rgb)) return {};
    return rgb;
}

std::string cssRgb(Rgb colour)
{
    return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}

std::string cssColour(Colour colour)
{
    if (colour == kDefaultText) return kFaceTextColour;
    if (isSystemColour(colour)) return kFaceColour;
    return cssRgb(rgbOf(colour));
}

std::string pixels(int value) { return std::to_string(value) + "px"; }

std::string cssNumber(double value)
{
    // No terminator is needed: the string ends at the returned ptr.
    char text[400];  // the largest double has 309 digits before the point
    return std::string(text, fixedDecimalToChars(text, text + sizeof text, value, 6).ptr);
}

std::string cssPixels(double value) { return cssNumber(value) + "px"; }

}  // namespace porukano::web
