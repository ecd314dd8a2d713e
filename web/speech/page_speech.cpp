#include "page_speech.h"

#include "control_table.h"
#include "spoken_forms.h"

namespace porukano::web {

namespace {

// What one event says, in this order: the colours of the box with the
// focus, the faults count, the message line.
enum Utterance { kFocusedColours, kFaults, kMessage };

void setAttribute(val& element, const char* name, std::u16string_view value)
{
    element.call<void>("setAttribute", std::string(name), text(value));
}

void setRole(val& element, const char* role)
{
    element.call<void>("setAttribute", std::string("role"), std::string(role));
}

bool hasFocus(const val& element) { return document()["activeElement"].strictlyEquals(element); }

}  // namespace

PageSpeech::PageSpeech(val& root, PageControls& controls)
    : controls_(controls),
      liveRegion_(root),
      faultsHeard_(controls.faultsBox["value"].as<std::u16string>()),
      clockTime_(makeElement("span"))
{
    for (auto& box : controls_.cells) setRole(box, "button");
    for (auto& box : controls_.paletteBoxes) setRole(box, "button");
    for (auto& box : controls_.overlays) setRole(box, "img");
    // The message line is said through the live region as it changes.
    controls_.messageLine.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    // The clock box's time is its description, heard after its figures;
    // the text it is read from is hidden from every other reading.
    clockTime_.set("id", std::string("Text3-heard"));
    clockTime_.set("hidden", true);
    root.call<void>("appendChild", clockTime_);
    controls_.clockBox.call<void>("setAttribute", std::string("aria-describedby"), std::string("Text3-heard"));

    for (const val& box : controls_.cells) cells_.push_back(heardBox(box));
    for (const val& box : controls_.overlays) overlays_.push_back(heardBox(box));
    for (const val& box : controls_.paletteBoxes) paletteBoxes_.push_back(heardBox(box));
    for (const ControlRow& row : kControls) {
        if (row.name == "Picture1") cellColours_[row.index] = row.back;
        if (row.name == "Picture3") {
            overlayColours_[row.index] = row.back;
            nameBox(overlays_[row.index], heardColours(row.back));
        }
        if (row.name == "Picture2") nameBox(paletteBoxes_[row.index], heardColours(row.back));
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) nameCell(cell);
}

PageSpeech::HeardBox PageSpeech::heardBox(const val& element)
{
    return {element, element.call<std::u16string>("getAttribute", std::string("aria-label")), {}};
}

// The colours follow the place in the name, where every engine hands them
// to a screen reader as the focus arrives (WebKit hands on no description
// the page sets).
void PageSpeech::nameBox(HeardBox& box, const std::u16string& colours)
{
    if (colours == box.colours) return;
    box.colours = colours;
    box.named = false;
    // The focused box's new colours are said once, by the live region: one
    // screen reader says a change of the focused control's name and another
    // does not, so its name waits until the focus leaves it.
    if (hasFocus(box.element)) {
        liveRegion_.say(kFocusedColours, colours);
    } else {
        writeName(box);
    }
}

// A palette box's place is its colour: it is said once.
void PageSpeech::writeName(HeardBox& box)
{
    setAttribute(box.element, "aria-label", box.colours == box.place ? box.place : box.place + u' ' + box.colours);
    box.named = true;
}

void PageSpeech::focusLeft(const val& element)
{
    for (auto* boxes : {&cells_, &overlays_, &paletteBoxes_}) {
        for (HeardBox& box : *boxes) {
            if (!box.named && box.element.strictlyEquals(element)) writeName(box);
        }
    }
}

// A cell is heard with the overlay square inside it while that shows.
void PageSpeech::nameCell(CellIndex cell)
{
    std::array<Colour, 1> inside{overlayColours_[cell]};
    nameBox(cells_[cell], heardColours(cellColours_[cell], overlaysShown_ ? std::span<const Colour>(inside)
                                                                            : std::span<const Colour>()));
}

void PageSpeech::showCellColour(CellIndex cell, Colour colour)
{
    cellColours_[cell] = colour;
    nameCell(cell);
}

void PageSpeech::showOverlayColour(CellIndex cell, Colour colour)
{
    overlayColours_[cell] = colour;
    nameBox(overlays_[cell], heardColours(colour));
    nameCell(cell);
}

void PageSpeech::showOverlay(bool shown)
{
    overlaysShown_ = shown;
    for (CellIndex cell = 0; cell < kCellCount; ++cell) nameCell(cell);
}

void PageSpeech::showSwatchColour(Colour colour)
{
    nameBox(paletteBoxes_[PuzzleGame::kSwatchBox], heardColours(colour));
}

// The count is said only when it changes: every cell click rewrites it.
void PageSpeech::showFaultsText(std::u16string_view text)
{
    if (text == faultsHeard_) return;
    faultsHeard_ = text;
    liveRegion_.say(kFaults, heardFaults(text));
}

// The clock box tells a screen reader its time as heard when the focus comes
// to it; while it has the focus that stays, or it would be read every second.
void PageSpeech::showClockText(std::u16string_view text)
{
    if (!hasFocus(controls_.clockBox)) clockTime_.set("textContent", web::text(heardClockBox(text)));
}

void PageSpeech::showMessage(std::u16string_view text)
{
    const std::u16string heard = heardMessage(text);
    controls_.messageLine["lastChild"].set("textContent", web::text(heard));
    liveRegion_.say(kMessage, heard);
}

}  // namespace porukano::web
