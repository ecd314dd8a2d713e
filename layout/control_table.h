#pragma once

#include <array>
#include <string_view>

#include "board.h"
#include "colour.h"
#include "font_style.h"
#include "mark_style.h"
#include "twips.h"

namespace porukano {

enum class ControlKind {
    PictureBox,  // a box showing the decorative picture
    Timer,
    TextBox,
    Button,
    Box,  // a board cell, an overlay square, a palette box or the swatch
    Label,
};

enum class Alignment { Left, Centre };

// One control of the window as it stands when the window is created.
struct ControlRow {
    ControlKind kind = ControlKind::Label;
    std::string_view name;  // shared by the elements of a control array
    int index = -1;         // the element of a control array; -1 for a single control
    // Set for a box inside another box: the array whose element of the same
    // index holds it. Its rectangle is then measured from that box's inside.
    std::string_view insideOf;
    TwipsRect rect;
    Colour back = kDefaultFace;
    Colour fore = kDefaultText;
    FontStyle font;
    Alignment alignment = Alignment::Left;
    std::u16string_view text;
    // A caption whose ideographic spaces make room for a box laid over
    // them: they keep to a proportional face's width whatever the face.
    bool spacesHoldABox = false;
    // What a screen reader says for the control, written for the ear (see
    // spoken_forms.h): its name, or for a label its text as heard. For a
    // cell or an overlay square, %1 and %2 stand for its row and column
    // counted from 1.
    std::u16string_view accessibleName;
    int tabIndex = -1;    // place in the keyboard focus order; -1: takes no focus
    int periodMs = 0;     // a timer's design period
    // Where a box names its colour when the window shows colour marks.
    MarkStyle mark;
};

struct FormLayout {
    std::string_view name;
    std::u16string_view caption;
    // Left and top of the window's outer frame on the screen, and the
    // size of its inside: big enough for every control, the bottom label
    // included, whatever frame the window manager adds.
    TwipsRect rect;
    Colour back = kDefaultFace;
    Colour fore = kDefaultText;
    // The caption as a screen reader says it.
    std::u16string_view accessibleName;
};

inline constexpr int kControlCount = 59;

extern const FormLayout kForm;
// In the order the window creates them; later ones lie above earlier ones,
// except that labels lie beneath everything else.
extern const std::array<ControlRow, kControlCount> kControls;

}  // namespace porukano
