#include "page.h"

#include <cmath>
#include <emscripten/eventloop.h>

#include "colour_marks.h"
#include "control_table.h"
#include "page_builder.h"
#include "spoken_forms.h"
#include "text_colours.h"

namespace porukano::web {

namespace {

// Every event a control of the page listens to; each comes to handle().
constexpr std::array kControlEvents = {"click", "pointerdown", "pointermove", "keydown",
                                       "keyup", "contextmenu", "focus", "blur"};

// The boxes, the buttons and the problem-number box. A label, a box the
// game only writes to and the timer take no listener, so that a screen
// reader does not offer them as things to click.
bool answersThePlayer(const ControlRow& row)
{
    switch (row.kind) {
    case ControlKind::Box:
    case ControlKind::PictureBox:
    case ControlKind::Button: return true;
    case ControlKind::TextBox: return row.name == "Text1";
    case ControlKind::Label:
    case ControlKind::Timer: break;
    }
    return false;
}

void onTick(void* page) { static_cast<Page*>(page)->tick(); }

bool isPlainKey(const val& event)
{
    return !event["ctrlKey"].as<bool>() && !event["altKey"].as<bool>() && !event["metaKey"].as<bool>() &&
           !event["shiftKey"].as<bool>();
}

// Space or Return, as on the desktop's boxes: the keypad's Enter is another key.
bool isActivationKey(const val& event)
{
    const std::string key = event["key"].as<std::string>();
    return key == " " || (key == "Enter" && event["code"].as<std::string>() != "NumpadEnter");
}

void setAttribute(val& element, const char* name, std::u16string_view value)
{
    element.call<void>("setAttribute", std::string(name), text(value));
}

// The player's settings the page's colours follow: a dark style (first), a
// contrast theme.
constexpr std::array kColourSettings = {"(prefers-color-scheme: dark)", "(forced-colors: active)"};

// The frame that shows a keyboard focus: black on light colours and white on
// dark ones, so it shows on every colour a box can take; on the face, the
// face's own text colour, whatever the settings make of it.
std::string focusInk(Colour colour)
{
    if (isSystemColour(colour)) return kFaceTextColour;
    const auto [red, green, blue] = rgbOf(colour);
    const int lightness = (std::max({red, green, blue}) + std::min({red, green, blue})) / 2;
    return lightness > 0.45 * 255 ? "black" : "white";
}

}  // namespace

Page::Page(val root) : root_(std::move(root)), liveRegion_(root_), game_(*this)
{
    elements_ = buildPage(root_, kForm, kControls);
    findControls();
    if (colourMarksAsked()) makeColourMarks(elements_, kControls);
    for (const char* setting : kColourSettings) colourSettings_.push_back(val::global("matchMedia")(std::string(setting)));
    readSettingColours();
    // The builder painted every box's colour; the rest of what a box
    // shows follows from it.
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        const ControlRow& row = kControls[at];
        if (row.name == "Picture1") {
            cellShown_[row.index] = row.back;
            setStyle(cells_[row.index], "--focus-ink", focusInk(row.back));
            showColourMark(cells_[row.index], row.back);
        }
        if (row.name == "Picture3") {
            overlayShown_[row.index] = row.back;
            describeBox(overlays_[row.index], row.back);
        }
        if (row.name == "Picture2") {
            paletteShown_[row.index] = row.back;
            describeBox(paletteBoxes_[row.index], row.back);
        }
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) describeCell(cell);
    drawBorders();
    // The builder gave every text the light look's colours.
    if (inDarkStyle()) keepTextsReadable();
    listen();
    fitToWindow();
}

void Page::readSettingColours()
{
    // The colour the browser gives the form's face and the stylesheet the
    // inner lines of a sunken border, for the settings as they are.
    const val style = val::global("getComputedStyle")(root_);
    face_ = parseColour(style["backgroundColor"].as<std::string>());
    shadowLine_ = parseColour(style.call<std::string>("getPropertyValue", std::string("--shadow")));
    midlightLine_ = parseColour(style.call<std::string>("getPropertyValue", std::string("--midlight")));
}

// The page has just drawn itself for the new settings, from its style;
// what the page works out from the colours follows.
void Page::followColourSettings()
{
    readSettingColours();
    drawBorders();
    keepTextsReadable();
}

void Page::drawBorders()
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        drawBorder(cells_[cell], cellShown_[cell], kForm.back);
        drawBorder(overlays_[cell], overlayShown_[cell], cellShown_[cell]);
    }
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
        drawBorder(paletteBoxes_[box], paletteShown_[box], kForm.back);
    }
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        if (kControls[at].kind == ControlKind::PictureBox) drawBorder(elements_[at], kControls[at].back, kForm.back);
    }
}

bool Page::inDarkStyle() const { return colourSettings_[0]["matches"].as<bool>(); }

void Page::keepTextsReadable()
{
    const bool inLightLook = !inDarkStyle();
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        const ControlKind kind = kControls[at].kind;
        if (kind == ControlKind::Label || kind == ControlKind::TextBox || kind == ControlKind::Button) {
            keepTextReadable(elements_[at], kControls[at], inLightLook);
        }
    }
}

void Page::load()
{
    game_.start();
    // The first cell has the focus, with no frame until the keyboard moves it.
    val options = val::object();
    options.set("focusVisible", false);
    cells_[0].call<void>("focus", options);
}

val Page::control(const char* name, int index) const
{
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        if (kControls[at].name == name && kControls[at].index == index) return elements_[at];
    }
    return val::undefined();
}

void Page::findControls()
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        cells_.push_back(control("Picture1", cell));
        overlays_.push_back(control("Picture3", cell));
    }
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) paletteBoxes_.push_back(control("Picture2", box));
    problemBox_ = control("Text1");
    faultsBox_ = control("Text2");
    clockBox_ = control("Text3");
    messageLine_ = control("Label3");
    for (auto& box : cells_) box.call<void>("setAttribute", std::string("role"), std::string("button"));
    for (auto& box : paletteBoxes_) box.call<void>("setAttribute", std::string("role"), std::string("button"));
    for (auto& box : overlays_) box.call<void>("setAttribute", std::string("role"), std::string("img"));
    // A phone's keyboard for the problem number: digits and a decimal point,
    // for every number the game reads ("2.5" among them).
    problemBox_.call<void>("setAttribute", std::string("inputmode"), std::string("decimal"));
    // The message line is said through the live region as it changes.
    messageLine_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
}

void Page::listen()
{
    const val handler = val::module_property("handlePageEvent");
    for (std::size_t at = 0; at < elements_.size(); ++at) {
        if (!answersThePlayer(kControls[at])) continue;
        elements_[at].set("porukanoRow", static_cast<int>(at));
        for (const char* type : kControlEvents) {
            elements_[at].call<void>("addEventListener", std::string(type), handler);
        }
    }
    val::global("window").call<void>("addEventListener", std::string("resize"), handler);
    for (val& setting : colourSettings_) setting.call<void>("addEventListener", std::string("change"), handler);
}

std::u16string Page::problemText() const { return problemBox_["value"].as<std::u16string>(); }

void Page::handle(val event)
{
    const std::string type = event["type"].as<std::string>();
    // A gesture lets the page sound from now on.
    if (type == "pointerdown" || type == "keydown" || type == "click") bell_.unlock();
    if (type == "resize") {
        fitToWindow();
        return;
    }
    if (type == "change" && !event["media"].isUndefined()) {
        followColourSettings();
        return;
    }
    const val target = event["currentTarget"];
    const val row = target["porukanoRow"];
    if (row.isUndefined()) return;
    const ControlRow& control = kControls[row.as<int>()];
    if (control.kind == ControlKind::Box || control.kind == ControlKind::PictureBox) {
        val box = target;
        focusFrame_.follow(box, type);
    }
    // A key belongs to the control with the focus, not to one around it.
    const bool ownKey = (type != "keydown" && type != "keyup") || event["target"].strictlyEquals(target);
    if (ownKey) {
        if (control.name == "Picture1") {
            handleCell(control.index, event, type);
        } else if (control.name == "Picture2") {
            handlePaletteBox(control.index, event, type);
        } else if (control.name == "Picture3") {
            handleOverlay(control.index, event, type);
        } else if (control.name == "Text1") {
            handleProblemBox(event, type);
        } else if (type == "click" && control.name == "Command1") {
            game_.setProblem(problemText());
        } else if (type == "click" && control.name == "Command2") {
            game_.toggleSolution();
        } else if (type == "click" && control.name == "Command3") {
            game_.stepUp(problemText());
        } else if (type == "click" && control.name == "Command4") {
            game_.stepDown(problemText());
        }
    }
    liveRegion_.flush();
}

void Page::handleCell(CellIndex cell, val& event, const std::string& type)
{
    if (type == "contextmenu") {
        event.call<void>("preventDefault");
    } else if (type == "click") {
        // The click of a press and release on the cell's own area: the
        // overlay square lies over it, so a click there is the square's.
        game_.clickCell(cell);
    } else if (type == "keydown" && isPlainKey(event)) {
        const std::string key = event["key"].as<std::string>();
        if (moveFocus(key, cell, kBoardSide, cells_)) {
            event.call<void>("preventDefault");
        } else if (isActivationKey(event)) {
            event.call<void>("preventDefault");
            if (!event["repeat"].as<bool>()) game_.clickCell(cell);
        } else if (const auto box = colourKey(key)) {
            if (!event["repeat"].as<bool>()) holdKey(event, *box);
        }
    } else if (type == "keyup") {
        releaseHeldKey(event);
    }
}

// A press of any button, and then a click, as with the mouse: the colour
// keys and Space or Return press with their press and click with their
// release.
void Page::handlePaletteBox(int box, val& event, const std::string& type)
{
    if (type == "pointerdown") {
        game_.pressPalette(box);
    } else if (type == "pointermove") {
        // A second button pressed while one is held comes as a move.
        if (event["button"].as<int>() >= 0 && (event["buttons"].as<int>() & (1 << event["button"].as<int>())) != 0) {
            game_.pressPalette(box);
        }
    } else if (type == "click") {
        game_.clickPalette(box);
    } else if (type == "contextmenu") {
        event.call<void>("preventDefault");
    } else if (type == "keydown" && isPlainKey(event)) {
        const std::string key = event["key"].as<std::string>();
        if (moveFocus(key, box, PuzzleGame::kPaletteBoxCount, paletteBoxes_)) {
            event.call<void>("preventDefault");
            return;
        }
        std::optional<int> pressed = colourKey(key);
        if (isActivationKey(event)) {
            event.call<void>("preventDefault");
            pressed = box;
        }
        if (pressed && !event["repeat"].as<bool>()) holdKey(event, *pressed);
    } else if (type == "keyup") {
        releaseHeldKey(event);
    }
}

void Page::handleOverlay(CellIndex cell, val& event, const std::string& type)
{
    if (type == "contextmenu") {
        event.call<void>("preventDefault");
    } else if (type == "keydown" && isPlainKey(event)) {
        const std::string key = event["key"].as<std::string>();
        if (moveFocus(key, cell, kBoardSide, overlays_) || isActivationKey(event)) {
            event.call<void>("preventDefault");
        }
    }
}

// Up and Down in the problem-number box step it, as in a spin box.
void Page::handleProblemBox(val& event, const std::string& type)
{
    if (type != "keydown" || !isPlainKey(event)) return;
    const std::string key = event["key"].as<std::string>();
    if (key == "ArrowUp") {
        event.call<void>("preventDefault");
        game_.stepUp(problemText());
    } else if (key == "ArrowDown") {
        event.call<void>("preventDefault");
        game_.stepDown(problemText());
    }
}

void Page::holdKey(const val& event, int box)
{
    heldKey_ = event["code"].as<std::string>();
    heldBox_ = box;
    game_.pressPalette(box);
}

void Page::releaseHeldKey(const val& event)
{
    if (heldKey_.empty() || event["code"].as<std::string>() != heldKey_) return;
    heldKey_.clear();
    game_.clickPalette(heldBox_);
}

std::optional<int> Page::colourKey(const std::string& key)
{
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') return key[0] - '1';
    return std::nullopt;
}

bool Page::moveFocus(const std::string& key, int at, int columns, std::vector<val>& boxes)
{
    const int count = static_cast<int>(boxes.size());
    int to = at;
    if (key == "ArrowLeft" && at % columns > 0) to = at - 1;
    if (key == "ArrowRight" && at % columns < columns - 1 && at + 1 < count) to = at + 1;
    if (key == "ArrowUp" && at >= columns) to = at - columns;
    if (key == "ArrowDown" && at + columns < count) to = at + columns;
    // Every arrow is spent on the grid, as on the desktop, even one that
    // moves nowhere: it never scrolls the page.
    const bool arrow = key == "ArrowLeft" || key == "ArrowRight" || key == "ArrowUp" || key == "ArrowDown";
    if (to != at) focusFrame_.moveByKey(boxes[to]);
    return arrow;
}

void Page::tick()
{
    game_.tick();
    liveRegion_.flush();
}

void Page::paintBox(val& box, Colour colour, Colour outside)
{
    setStyle(box, "background-color", cssColour(colour));
    drawBorder(box, colour, outside);
    describeBox(box, colour);
}

void Page::describeBox(val& box, Colour colour)
{
    setStyle(box, "--focus-ink", focusInk(colour));
    setAttribute(box, "aria-description", heardColours(colour));
    showColourMark(box, colour);
}

Rgb Page::shown(Colour colour) const
{
    return isSystemColour(colour) ? face_ : rgbOf(colour);
}

void Page::drawBorder(val& box, Colour inside, Colour outside)
{
    setStyle(box, "--shadow", cssRgb(visibleLine(shadowLine_, shown(inside), shown(outside))));
    setStyle(box, "--midlight", cssRgb(visibleLine(midlightLine_, shown(inside), shown(outside))));
}

// A cell is heard with the overlay square inside it while that shows.
void Page::describeCell(CellIndex cell)
{
    std::array<Colour, 1> inside{overlayShown_[cell]};
    const std::u16string heard =
        heardColours(cellShown_[cell], overlaysVisible_ ? std::span<const Colour>(inside) : std::span<const Colour>());
    setAttribute(cells_[cell], "aria-description", heard);
}

// A screen reader says the focused cell's new description as it changes:
// the live region does not say it again.
void Page::showCellColour(CellIndex cell, Colour colour)
{
    cellShown_[cell] = colour;
    setStyle(cells_[cell], "background-color", cssColour(colour));
    setStyle(cells_[cell], "--focus-ink", focusInk(colour));
    drawBorder(cells_[cell], colour, kForm.back);
    showColourMark(cells_[cell], colour);
    drawBorder(overlays_[cell], overlayShown_[cell], colour);
    describeCell(cell);
}

void Page::showOverlayColour(CellIndex cell, Colour colour)
{
    overlayShown_[cell] = colour;
    paintBox(overlays_[cell], colour, cellShown_[cell]);
    describeCell(cell);
}

void Page::showOverlay(bool shown)
{
    overlaysVisible_ = shown;
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        setStyle(overlays_[cell], "visibility", shown ? "visible" : "hidden");
        describeCell(cell);
    }
}

void Page::showSwatchColour(Colour colour)
{
    paletteShown_[PuzzleGame::kSwatchBox] = colour;
    paintBox(paletteBoxes_[PuzzleGame::kSwatchBox], colour, kForm.back);
}

void Page::showProblemText(std::u16string_view text) { problemBox_.set("value", web::text(text)); }

// The count is said only when it changes: every cell click rewrites it.
void Page::showFaultsText(std::u16string_view text)
{
    if (faultsBox_["value"].as<std::u16string>() != text) liveRegion_.say(1, heardFaults(text));
    faultsBox_.set("value", web::text(text));
}

// The clock box tells a screen reader its time as heard when the focus comes
// to it; while it has the focus that stays, or it would be read every second.
void Page::showClockText(std::u16string_view text)
{
    clockBox_.set("value", web::text(text));
    if (!document()["activeElement"].strictlyEquals(clockBox_)) {
        setAttribute(clockBox_, "aria-description", heardClockBox(text));
    }
}

void Page::showMessage(std::u16string_view text)
{
    messageLine_["firstChild"].set("textContent", web::text(text));
    const std::u16string heard = heardMessage(text);
    messageLine_["lastChild"].set("textContent", web::text(heard));
    liveRegion_.say(2, heard);
}

void Page::beep() { bell_.ring(); }

void Page::startTicking(int milliseconds)
{
    stopTicking();
    ticker_ = static_cast<int>(emscripten_set_interval(onTick, milliseconds, this));
}

void Page::stopTicking()
{
    if (ticker_ != 0) emscripten_clear_interval(ticker_);
    ticker_ = 0;
}

void Page::fitToWindow()
{
    // The width the page is laid out in, without a scroll bar: not the
    // window's innerWidth, which a phone's browser widens to the form's own
    // width when the form is wider than the screen, so that it never shrank.
    const double available = document()["documentElement"]["clientWidth"].as<double>();
    const double width = twipsToPixels(kForm.rect.width);
    // Rounded down to the millionth that the style holds, so that the form
    // fits.
    const double wanted = available < width ? std::floor(available / width * 1e6) / 1e6 : 1.0;
    const double scale = applyZoom(wanted);
    placeControls(root_, elements_, kControls, scale * val::global("devicePixelRatio").as<double>());
}

// An engine may keep a zoom coarser than the one asked (Gecko 140 rounds it
// to the nearest 64th), and a rounding up would have the form overflow the
// screen: each time the zoom applied is above the one wanted, it is asked
// for less by as much. The zoom applied is what the controls are placed by.
double Page::applyZoom(double wanted)
{
    double asked = wanted;
    double applied = wanted;
    for (int attempt = 0; attempt < 4; ++attempt) {
        setStyle(root_, "zoom", std::to_string(asked));
        const val style = val::global("getComputedStyle")(root_);
        applied = val::global("parseFloat")(style["zoom"]).as<double>();
        // An engine that tells no zoom applies the one asked.
        if (!(applied > 0)) return asked;
        if (applied <= wanted) return applied;
        asked -= applied - wanted;
    }
    return applied;
}

}  // namespace porukano::web
