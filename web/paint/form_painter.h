#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "colour.h"
#include "css_colour.h"
#include "dom.h"
#include "page_controls.h"
#include "puzzle_game.h"

namespace porukano::web {

// What the form's boxes and texts show, and how the form looks for the player's
// settings (a dark style, a contrast theme): each box's colour, its sunken
// border's lines, its focus frame's ink and its colour mark, and the texts'
// colours.
class FormPainter {
public:
    FormPainter(val& root, PageControls& controls);

    FormPainter(const FormPainter&) = delete;
    FormPainter& operator=(const FormPainter&) = delete;

    // The media queries of the settings the colours follow, to listen to
    // for their change.
    std::vector<val>& colourSettings() { return colourSettings_; }
    // The page has just drawn itself for the new settings, from its style;
    // what the page works out from the colours follows.
    void followColourSettings();

    void showCellColour(CellIndex cell, Colour colour);
    void showOverlayColour(CellIndex cell, Colour colour);
    void showOverlay(bool shown);
    void showSwatchColour(Colour colour);
    void showProblemText(std::u16string_view text);
    void showFaultsText(std::u16string_view text);
    void showClockText(std::u16string_view text);
    void showMessage(std::u16string_view text);

private:
    // The colours the page works out from its style for the settings as
    // they are: the form's face and a sunken border's inner lines.
    void readSettingColours();
    void drawBorders();
    bool inDarkStyle() const;
    void keepTextsReadable();
    // A box's back colour, on the colour around it, and what follows from it.
    void paintBox(val& box, Colour colour, Colour outside);
    // What a box that shows colour shows besides: its focus frame's ink and
    // its colour mark.
    void markBox(val& box, Colour colour);
    // The inner lines of a box's sunken border, inside on outside, that
    // stand apart from both as the desktop's do.
    void drawBorder(val& box, Colour inside, Colour outside);
    Rgb shown(Colour colour) const;

    val& root_;
    PageControls& controls_;
    std::vector<val> colourSettings_;
    Rgb face_;          // the form's face, as the browser shows it
    Rgb shadowLine_;    // a sunken border's inner lines, as the stylesheet gives them
    Rgb midlightLine_;
    std::array<Colour, kCellCount> cellShown_{};
    std::array<Colour, kCellCount> overlayShown_{};
    std::array<Colour, PuzzleGame::kPaletteBoxCount> paletteShown_{};
};

}  // namespace porukano::web
