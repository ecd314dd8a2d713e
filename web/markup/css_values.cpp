#include "css_values.h"

#include <cstdio>

namespace porukano::web {

namespace {

int hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return 0;
}

}  // namespace

Rgb parseColour(const std::string& css)
{
    const std::size_t start = css.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    const std::string colour = css.substr(start, css.find_last_not_of(' ') - start + 1);
    if (colour.size() == 4 && colour[0] == '#') {
        return {hexDigit(colour[1]) * 17, hexDigit(colour[2]) * 17, hexDigit(colour[3]) * 17};
    }
    if (colour.size() == 7 && colour[0] == '#') {
        const auto byte = [&colour](int at) { return hexDigit(colour[at]) * 16 + hexDigit(colour[at + 1]); };
        return {byte(1), byte(3), byte(5)};
    }
    Rgb rgb;
    const std::size_t open = colour.find('(');
    if (open == std::string::npos ||
        std::sscanf(colour.c_str() + open + 1, "%d , %d , %d", &rgb.red, &rgb.green, &rgb.blue) != 3) {
        return {};
    }
    return rgb;
}

std::string cssRgb(Rgb colour)
{
    char css[24];
    std::snprintf(css, sizeof css, "rgb(%d, %d, %d)", colour.red, colour.green, colour.blue);
    return css;
}

std::string cssColour(Colour colour)
{
    if (colour == kDefaultText) return kFaceTextColour;
    if (isSystemColour(colour)) return kFaceColour;
    return cssRgb(rgbOf(colour));
}

std::string pixels(int value) { return std::to_string(value) + "px"; }

std::string cssPixels(double value) { return std::to_string(value) + "px"; }

}  // namespace porukano::web
