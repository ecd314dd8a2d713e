#include "page_speech.h"

#include "control_table.h"
#include "spoken_forms.h"

namespace porukano::web {

namespace {

void setAttribute(val& element, const char* name, std::u16string_view value)
{
    element.call<void>("setAttribute", std::string(name), text(value));
}

}  // namespace

PageSpeech::PageSpeech(val& root, PageControls& controls)
    : controls_(controls), liveRegion_(root), faultsHeard_(controls.faultsBox["value"].as<std::u16string>())
{
    for (auto& box : controls_.cells) box.call<void>("setAttribute", std::string("role"), std::string("button"));
    for (auto& box : controls_.paletteBoxes) box.call<void>("setAttribute", std::string("role"), std::string("button"));
    for (auto& box : controls_.overlays) box.call<void>("setAttribute", std::string("role"), std::string("img"));
    // The message line is said through the live region as it changes.
    controls_.messageLine.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    for (const ControlRow& row : kControls) {
        if (row.name == "Picture1") cellHeard_[row.index] = row.back;
        if (row.name == "Picture3") {
            overlayHeard_[row.index] = row.back;
            describeBox(controls_.overlays[row.index], row.back);
        }
        if (row.name == "Picture2") describeBox(controls_.paletteBoxes[row.index], row.back);
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) describeCell(cell);
}

void PageSpeech::describeBox(val& box, Colour colour) { setAttribute(box, "aria-description", heardColours(colour)); }

void PageSpeech::describeCell(CellIndex cell)
{
    std::array<Colour, 1> inside{overlayHeard_[cell]};
    const std::u16string heard =
        heardColours(cellHeard_[cell], overlaysHeard_ ? std::span<const Colour>(inside) : std::span<const Colour>());
    setAttribute(controls_.cells[cell], "aria-description", heard);
}

// A screen reader says the focused cell's new description as it changes:
// the live region does not say it again.
void PageSpeech::showCellColour(CellIndex cell, Colour colour)
{
    cellHeard_[cell] = colour;
    describeCell(cell);
}

void PageSpeech::showOverlayColour(CellIndex cell, Colour colour)
{
    overlayHeard_[cell] = colour;
    describeBox(controls_.overlays[cell], colour);
    describeCell(cell);
}

void PageSpeech::showOverlay(bool shown)
{
    overlaysHeard_ = shown;
    for (CellIndex cell = 0; cell < kCellCount; ++cell) describeCell(cell);
}

void PageSpeech::showSwatchColour(Colour colour)
{
    describeBox(controls_.paletteBoxes[PuzzleGame::kSwatchBox], colour);
}

// The count is said only when it changes: every cell click rewrites it.
void PageSpeech::showFaultsText(std::u16string_view text)
{
    if (text == faultsHeard_) return;
    faultsHeard_ = text;
    liveRegion_.say(1, heardFaults(text));
}

// The clock box tells a screen reader its time as heard when the focus comes
// to it; while it has the focus that stays, or it would be read every second.
void PageSpeech::showClockText(std::u16string_view text)
{
    if (!document()["activeElement"].strictlyEquals(controls_.clockBox)) {
        setAttribute(controls_.clockBox, "aria-description", heardClockBox(text));
    }
}

void PageSpeech::showMessage(std::u16string_view text)
{
    const std::u16string heard = heardMessage(text);
    controls_.messageLine["lastChild"].set("textContent", web::text(heard));
    liveRegion_.say(2, heard);
}

}  // namespace porukano::web
