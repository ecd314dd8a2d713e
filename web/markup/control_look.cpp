#include "control_look.h"

#include <algorithm>
#include <array>

#include "css_values.h"
#include "design_faces.h"
#include "line_contrast.h"
#include "spoken_forms.h"
#include "utf8.h"

namespace porukano::web {

namespace {

// The design face first, then its stand-ins, each quoted.
std::string faceList()
{
    std::string list = "\"" + utf8(kDesignFace) + "\"";
    for (const std::u16string_view face : kFallbackFaces) list += ", \"" + utf8(face) + "\"";
    return list + ", sans-serif";
}

Rgb shown(Colour colour, Rgb face) { return isSystemColour(colour) ? face : rgbOf(colour); }

}  // namespace

std::string controlName(std::string_view name, int index)
{
    std::string controlName(name);
    if (index >= 0) controlName += "(" + std::to_string(index) + ")";
    return controlName;
}

FormRect formRect(std::span<const ControlRow> controls, std::size_t at)
{
    const ControlRow& row = controls[at];
    FormRect rect{twipsToPixels(row.rect.left), twipsToPixels(row.rect.top), twipsToPixels(row.rect.width),
                  twipsToPixels(row.rect.height)};
    for (std::size_t outer = 0; outer < at && !row.insideOf.empty(); ++outer) {
        if (controls[outer].name == row.insideOf && controls[outer].index == row.index) {
            rect.left += twipsToPixels(controls[outer].rect.left) + kBoxBorder;
            rect.top += twipsToPixels(controls[outer].rect.top) + kBoxBorder;
        }
    }
    return rect;
}

std::u16string placeName(const ControlRow& row)
{
    std::u16string name(row.accessibleName);
    const auto replace = [&name](std::u16string_view mark, int value) {
        const std::size_t at = name.find(mark);
        if (at == std::u16string::npos) return;
        const std::string digits = std::to_string(value);
        name.replace(at, mark.size(), std::u16string(digits.begin(), digits.end()));
    };
    if (row.index >= 0) {
        replace(u"%1", row.index / kBoardSide + 1);
        replace(u"%2", row.index % kBoardSide + 1);
    }
    return name;
}

std::u16string boxName(const std::u16string& place, const std::u16string& colours)
{
    return colours == place ? place : place + u' ' + colours;
}

std::u16string heardCellColours(Colour cell, Colour overlay, bool overlayShown)
{
    const std::array<Colour, 1> inside{overlay};
    return heardColours(cell, overlayShown ? std::span<const Colour>(inside) : std::span<const Colour>());
}

Declarations fontDeclarations(const FontStyle& font)
{
    static const std::string faces = faceList();
    // The design face has no bold: bold is its regular face thickened in
    // place, by a stroke of em/24 (the strength of FreeType's synthetic
    // bold), so that a line keeps the regular face's width, as the window's
    // bold lines do. Each engine's own synthetic bold may not: Gecko's
    // widens every glyph by about 1/48 em, which wraps the rule caption's
    // first line inside ルール.
    Declarations declarations{{"font-family", faces},
                              {"font-size", pixels(pointsToPixels(font.points))},
                              {"font-weight", "normal"}};
    if (font.bold) declarations.emplace_back("-webkit-text-stroke-width", "calc(1em / 24)");
    declarations.emplace_back("font-style", font.italic ? "italic" : "normal");
    return declarations;
}

Declarations textColourDeclarations(const ControlRow& row)
{
    // How a kind of control shows the colours the layout leaves to the
    // browser, as the style gives them: a button keeps the browser's own.
    const char* back = kFaceColour;
    const char* fore = kFaceTextColour;
    if (row.kind == ControlKind::TextBox) {
        back = kFieldColour;
        fore = kFieldTextColour;
    } else if (row.kind == ControlKind::Button) {
        back = "";
        fore = "";
    }
    return {{"background-color", isSystemColour(row.back) ? back : cssColour(row.back)},
            {"color", isSystemColour(row.fore) ? fore : cssColour(row.fore)}};
}

TextPair textColoursOn(const ControlRow& row, const TextPair& defaults)
{
    return {isSystemColour(row.back) ? defaults.back : rgbOf(row.back),
            isSystemColour(row.fore) ? defaults.fore : rgbOf(row.fore)};
}

TextPair lightTextDefaults(ControlKind kind)
{
    return {kind == ControlKind::TextBox ? kLightField : kLightFace, kLightText};
}

// Black on light colours and white on dark ones, so it shows on every colour
// a box can take; on the face, the face's own text colour, whatever the
// settings make of it.
std::string focusInk(Colour colour)
{
    if (isSystemColour(colour)) return kFaceTextColour;
    const auto [red, green, blue] = rgbOf(colour);
    const int lightness = (std::max({red, green, blue}) + std::min({red, green, blue})) / 2;
    return lightness > 0.45 * 255 ? "black" : "white";
}

BorderLines boxLines(const BorderLines& lines, Rgb face, Colour inside, Colour outside)
{
    const Rgb in = shown(inside, face);
    const Rgb out = shown(outside, face);
    return {visibleLine(lines.shadow, in, out), visibleLine(lines.midlight, in, out)};
}

}  // namespace porukano::web
