#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "colour.h"
#include "control_table.h"
#include "html_element.h"
#include "rgb.h"
#include "text_contrast.h"

namespace porukano::web {

// How the page shows a control of the table, the same whether the build
// writes it into the page or the program changes it there.

// "Text1" for a single control, "Picture1(3)" for element 3 of an array: the
// control's name on the page (its data-control attribute).
std::string controlName(std::string_view name, int index);

// Inside its border a box measures its children from here, as on the desktop.
inline constexpr int kBoxBorder = 2;

// Where a control stands in the form's pixels.
struct FormRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A box inside a box lies over it, measured from inside its border, but is
// the form's child: a press and release on the two then make no click on
// either, as on the desktop.
FormRect formRect(std::span<const ControlRow> controls, std::size_t at);

// How much of the decorative picture's side shows in a box's side, each in
// device pixels, where each line of the box's border is line of them: the
// picture is cut off at the inside of the border, as the desktop clips it.
inline int shownPictureSide(int pictureSide, int boxSide, int line)
{
    return std::min(pictureSide, boxSide - 4 * line);
}

// A control's place as a screen reader hears it: a cell's or an overlay
// square's name with its row and column for %1 and %2.
std::u16string placeName(const ControlRow& row);
// A box's accessible name: its place, then the colours it shows; a palette
// box's place is its colour, said once.
std::u16string boxName(const std::u16string& place, const std::u16string& colours);

// The colours a cell is heard to show: its own, and the answer square's
// inside it while that shows.
std::u16string heardCellColours(Colour cell, Colour overlay, bool overlayShown);

// The id of the hidden text the clock box is described by.
inline constexpr const char* kClockTimeId = "Text3-heard";

// The design face and its stand-ins at the font's size and style.
Declarations fontDeclarations(const FontStyle& font);

// A text's or a button's colours as the layout gives them, in the light look:
// an empty value is the browser's own (a default button's).
Declarations textColourDeclarations(const ControlRow& row);

// A text's colours where those the layout leaves to the browser show as
// defaults: the layout's own kept as they are.
TextPair textColoursOn(const ControlRow& row, const TextPair& defaults);
// The light defaults of a kind of control: a text box's field, else the face.
TextPair lightTextDefaults(ControlKind kind);

// The ink of the frame that shows a keyboard focus on a box of this colour.
std::string focusInk(Colour colour);

// A sunken border's inner lines, as the stylesheet gives them, and as a box
// of colour inside on outside draws them apart from both; face is what a
// system colour shows.
struct BorderLines {
    Rgb shadow;
    Rgb midlight;
    bool operator==(const BorderLines&) const = default;
};
// The lines of the light look, on the layout's light face.
inline constexpr BorderLines kLightLines{{0x76, 0x76, 0x76}, {0xCA, 0xCA, 0xCA}};
BorderLines boxLines(const BorderLines& lines, Rgb face, Colour inside, Colour outside);

}  // namespace porukano::web
