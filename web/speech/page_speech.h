#pragma once

#include <array>
#include <string>
#include <string_view>

#include "colour.h"
#include "dom.h"
#include "live_region.h"
#include "page_controls.h"
#include "puzzle_game.h"

namespace porukano::web {

// Every word the page has a screen reader say: what each control is and
// shows as the focus comes to it, and, through the live region, what
// changes away from the focus (the faults count, the message line).
class PageSpeech {
public:
    PageSpeech(val& root, PageControls& controls);

    PageSpeech(const PageSpeech&) = delete;
    PageSpeech& operator=(const PageSpeech&) = delete;

    void showCellColour(CellIndex cell, Colour colour);
    void showOverlayColour(CellIndex cell, Colour colour);
    void showOverlay(bool shown);
    void showSwatchColour(Colour colour);
    void showFaultsText(std::u16string_view text);
    void showClockText(std::u16string_view text);
    void showMessage(std::u16string_view text);

    // Says what the event just handled changed away from the focus, once.
    void flush() { liveRegion_.flush(); }

private:
    // A box is heard with the colours it shows: a cell with the answer
    // square inside it while that shows.
    void describeBox(val& box, Colour colour);
    void describeCell(CellIndex cell);

    PageControls& controls_;
    LiveRegion liveRegion_;
    std::array<Colour, kCellCount> cellHeard_{};
    std::array<Colour, kCellCount> overlayHeard_{};
    bool overlaysHeard_ = true;
    std::u16string faultsHeard_;
};

}  // namespace porukano::web
