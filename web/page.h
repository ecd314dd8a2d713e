#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dom.h"
#include "focus_frame.h"
#include "game_view.h"
#include "live_region.h"
#include "puzzle_game.h"
#include "css_colour.h"
#include "web_bell.h"

namespace porukano::web {

// The game's one form on the page. It shows what the game reports through
// GameView and hands each DOM event to the game as exactly one operation;
// it keeps no game state of its own.
class Page final : public GameView {
public:
    explicit Page(val root);

    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // The form's Load: once, after every control exists.
    void load();

    // An event of a control of the page, as its listener hands it on.
    void handle(val event);
    // The one-second tick.
    void tick();

    void showCellColour(CellIndex cell, Colour colour) override;
    void showOverlayColour(CellIndex cell, Colour colour) override;
    void showOverlay(bool shown) override;
    void showSwatchColour(Colour colour) override;
    void showProblemText(std::u16string_view text) override;
    void showFaultsText(std::u16string_view text) override;
    void showClockText(std::u16string_view text) override;
    void showMessage(std::u16string_view text) override;
    void beep() override;
    void startTicking(int milliseconds) override;
    void stopTicking() override;

private:
    void findControls();
    void listen();
    // The colours the page works out from its style, for the player's
    // settings (a dark style, a contrast theme): on opening, and again
    // whenever the settings change.
    void readSettingColours();
    void followColourSettings();
    void drawBorders();
    bool inDarkStyle() const;
    void keepTextsReadable();
    val control(const char* name, int index = -1) const;
    std::u16string problemText() const;

    void handleCell(CellIndex cell, val& event, const std::string& type);
    void handlePaletteBox(int box, val& event, const std::string& type);
    void handleOverlay(CellIndex cell, val& event, const std::string& type);
    void handleProblemBox(val& event, const std::string& type);
    // A key's press presses palette box `box`; the same key's release clicks it.
    void holdKey(const val& event, int box);
    void releaseHeldKey(const val& event);
    // The palette box a colour key (1 to 4) stands for, if key is one.
    static std::optional<int> colourKey(const std::string& key);
    // Arrow keys move the focus along a grid of controls; at an edge it stays.
    bool moveFocus(const std::string& key, int at, int columns, std::vector<val>& boxes);

    // A box's back colour, on the colour around it, and what follows from
    // it (describeBox).
    void paintBox(val& box, Colour colour, Colour outside);
    // What a box that shows colour shows besides: its focus frame's ink, its
    // colour mark and what a screen reader hears it show.
    void describeBox(val& box, Colour colour);
    // The inner lines of a box's sunken border, inside on outside, that
    // stand apart from both as the desktop's do.
    void drawBorder(val& box, Colour inside, Colour outside);
    Rgb shown(Colour colour) const;
    void describeCell(CellIndex cell);
    // Fits the form into a narrow window, in its design proportions.
    void fitToWindow();
    // Zooms the form by wanted or the nearest below it that the engine
    // keeps; returns the zoom applied.
    double applyZoom(double wanted);

    val root_;
    std::vector<val> elements_;
    // val has no empty state of its own, so these are made whole at once.
    std::vector<val> cells_;
    std::vector<val> overlays_;
    std::vector<val> paletteBoxes_;
    val problemBox_ = val::undefined();  // Text1
    val faultsBox_ = val::undefined();   // Text2
    val clockBox_ = val::undefined();    // Text3
    val messageLine_ = val::undefined();  // Label3
    // The media queries of the settings the colours follow, kept while
    // they are listened to.
    std::vector<val> colourSettings_;
    Rgb face_;          // the form's face, as the browser shows it
    Rgb shadowLine_;    // a sunken border's inner lines, as the stylesheet gives them
    Rgb midlightLine_;
    std::array<Colour, kCellCount> cellShown_{};
    std::array<Colour, kCellCount> overlayShown_{};
    std::array<Colour, PuzzleGame::kPaletteBoxCount> paletteShown_{};
    bool overlaysVisible_ = true;
    LiveRegion liveRegion_;
    FocusFrame focusFrame_;
    WebBell bell_;
    int ticker_ = 0;  // the interval's id while the tick runs
    // The key (its code) whose press pressed a palette box: its release
    // clicks it.
    std::string heldKey_;
    int heldBox_ = 0;
    PuzzleGame game_;
};

}  // namespace porukano::web
