#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
#include "dom.h"
#include "form_state.h"
#include "live_region.h"
#include "page_controls.h"
#include "puzzle_game.h"

namespace porukano::web {

// Every word the page has a screen reader say: what each control is and
// shows as the focus comes to it, and, through the live region, what
// changes while the focus stays (the colours of the focused box) or away
// from it (the faults count, the message line).
class PageSpeech {
public:
    // The form as the page came with it, showing shown.
    PageSpeech(val& root, PageControls& controls, const FormState& shown);

    PageSpeech(const PageSpeech&) = delete;
    PageSpeech& operator=(const PageSpeech&) = delete;

    void showCellColour(CellIndex cell, Colour colour);
    void showOverlayColour(CellIndex cell, Colour colour);
    void showOverlay(bool shown);
    void showSwatchColour(Colour colour);
    void showFaultsText(std::u16string_view text);
    void showClockText(std::u16string_view text);
    void showMessage(std::u16string_view text);

    // The focus has left element: a box named anew while it had the focus
    // takes its new name now.
    void focusLeft(const val& element);

    // Says what the event just handled changed, once.
    void flush() { liveRegion_.flush(); }

private:
    // A box that shows colours: its place, as the layout names it, and the
    // colours it is heard to show after it, in its accessible name.
    struct HeardBox {
        val element;
        std::u16string place;
        std::u16string colours;
        bool named = false;  // its name says its colours
    };
    void nameBox(HeardBox& box, const std::u16string& colours);
    static void writeName(HeardBox& box);
    void nameCell(CellIndex cell);

    PageControls& controls_;
    LiveRegion liveRegion_;
    std::vector<HeardBox> cells_;
    std::vector<HeardBox> overlays_;
    std::vector<HeardBox> paletteBoxes_;
    std::array<Colour, kCellCount> cellColours_;
    std::array<Colour, kCellCount> overlayColours_;
    bool overlaysShown_;
    std::u16string faultsHeard_;
    val clockTime_;  // what the clock box's time is heard as
};

}  // namespace porukano::web
