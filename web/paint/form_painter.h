#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "colour.h"
#include "control_look.h"
#include "css_values.h"
#include "form_state.h"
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
    // The form as the page came with it, showing shown.
    FormPainter(val& root, PageControls& controls, const FormState& shown);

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
    // A box's back colour, on the colour around it, and what follows from
    // it: its border's lines, its focus frame's ink and its colour mark.
    void paintBox(val& box, BorderLines& lines, Colour colour, Colour outside);
    // The inner lines of a box's sunken border, inside on outside, that
    // stand apart from both as the desktop's do; drawn holds the lines the
    // box shows, and only a line that changes is written.
    void drawBorder(val& box, BorderLines& drawn, Colour inside, Colour outside);

    val& root_;
    PageControls& controls_;
    std::vector<val> colourSettings_;
    Rgb face_;                  // the form's face, as the browser shows it
    BorderLines settingLines_;  // a sunken border's inner lines, as the stylesheet gives them
    FormState shown_;           // the boxes' colours
    std::array<BorderLines, kCellCount> cellLines_{};
    std::array<BorderLines, kCellCount> overlayLines_{};
    std::array<BorderLines, PuzzleGame::kPaletteBoxCount> paletteLines_{};
    // A box of the decorative picture keeps its colour.
    struct Picture {
        val element;
        Colour back;
        BorderLines lines;
    };
    std::vector<Picture> pictures_;
};

}  // namespace porukano::web
