#include "page.h"

#include <array>
#include <emscripten/eventloop.h>

#include "control_table.h"
#include "form_fit.h"
#include "form_hold.h"
#include "form_state.h"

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

// The form as the page comes with it.
const FormState& firstState()
{
    static const FormState state = startState();
    return state;
}

void onTick(void* page) { static_cast<Page*>(page)->tick(); }

}  // namespace

Page::Page(val root)
    : root_(std::move(root)),
      controls_(findControls(root_, kControls)),
      fit_(root_, controls_.elements),
      painter_(root_, controls_, firstState()),
      speech_(root_, controls_, firstState()),
      game_(*this),
      input_(game_, controls_)
{
    listen();
}

void Page::load()
{
    game_.start();
    // The first cell has the focus, with no frame until the keyboard moves it.
    // It opens to input, and takes the focus, before the rest of the form
    // does: their changes would have the engine lay the form out again at
    // once to move the focus.
    const std::size_t firstCell = PageControls::rowOf("Picture1", 0);
    openToInput(controls_.elements[firstCell], kControls[firstCell]);
    val options = val::object();
    options.set("focusVisible", false);
    controls_.cells[0].call<void>("focus", options);
    openToInput(controls_.elements, kControls);
    markTakenHold(root_);
}

void Page::listen()
{
    const val handler = val::module_property("handlePageEvent");
    for (std::size_t at = 0; at < controls_.elements.size(); ++at) {
        if (!answersThePlayer(kControls[at])) continue;
        controls_.elements[at].set("porukanoRow", static_cast<int>(at));
        for (const char* type : kControlEvents) {
            controls_.elements[at].call<void>("addEventListener", std::string(type), handler);
        }
    }
    val::global("window").call<void>("addEventListener", std::string("resize"), handler);
    for (val& setting : painter_.colourSettings()) setting.call<void>("addEventListener", std::string("change"), handler);
}

void Page::handle(val event)
{
    const std::string type = event["type"].as<std::string>();
    // A gesture lets the page sound from now on.
    if (type == "pointerdown" || type == "keydown" || type == "click") bell_.unlock();
    if (type == "resize") {
        fit_.fitToWindow(root_, controls_.elements);
        return;
    }
    if (type == "change" && !event["media"].isUndefined()) {
        painter_.followColourSettings();
        return;
    }
    const val row = event["currentTarget"]["porukanoRow"];
    if (row.isUndefined()) return;
    if (type == "blur") speech_.focusLeft(event["currentTarget"]);
    input_.handle(kControls[row.as<int>()], event, type);
    speech_.flush();
}

void Page::tick()
{
    game_.tick();
    speech_.flush();
}

void Page::showCellColour(CellIndex cell, Colour colour)
{
    painter_.showCellColour(cell, colour);
    speech_.showCellColour(cell, colour);
}

void Page::showOverlayColour(CellIndex cell, Colour colour)
{
    painter_.showOverlayColour(cell, colour);
    speech_.showOverlayColour(cell, colour);
}

void Page::showOverlay(bool shown)
{
    painter_.showOverlay(shown);
    speech_.showOverlay(shown);
}

void Page::showSwatchColour(Colour colour)
{
    painter_.showSwatchColour(colour);
    speech_.showSwatchColour(colour);
}

void Page::showProblemText(std::u16string_view text) { painter_.showProblemText(text); }

void Page::showFaultsText(std::u16string_view text)
{
    painter_.showFaultsText(text);
    speech_.showFaultsText(text);
}

void Page::showClockText(std::u16string_view text)
{
    painter_.showClockText(text);
    speech_.showClockText(text);
}

void Page::showMessage(std::u16string_view text)
{
    painter_.showMessage(text);
    speech_.showMessage(text);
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

}  // namespace porukano::web
