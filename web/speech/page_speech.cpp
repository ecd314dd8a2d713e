#include "page_speech.h"

#include "control_look.h"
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

bool hasFocus(const val& element) { return document()["activeElement"].strictlyEquals(element); }

}  // namespace

PageSpeech::PageSpeech(val& root, PageControls& controls, const FormState& shown)
    : controls_(controls),
      liveRegion_(root.call<val>("querySelector", std::string("[aria-live]"))),
      cellColours_(shown.cells),
      overlayColours_(shown.overlays),
      overlaysShown_(shown.overlaysShown),
      faultsHeard_(shown.faultsText),
      clockTime_(document().call<val>("getElementById", std::string(kClockTimeId)))
{
    // The page came with every box named for the colours it shows.
    const auto heard = [](const val& element, const ControlRow& row, std::u16string colours) {
        return HeardBox{element, placeName(row), std::move(colours), true};
    };
    // By element index: the table makes the swatch before the palette.
    const auto keep = [](std::vector<HeardBox>& boxes, int index, HeardBox box) {
        if (boxes.size() <= static_cast<std::size_t>(index)) boxes.resize(index + 1, HeardBox{val::undefined(), {}, {}, true});
        boxes[index] = std::move(box);
    };
    for (const ControlRow& row : kControls) {
        if (row.name == "Picture1") {
            keep(cells_, row.index, heard(controls_.cells[row.index], row,
                                          heardCellColours(cellColours_[row.index], overlayColours_[row.index], overlaysShown_)));
        }
        if (row.name == "Picture3") {
            keep(overlays_, row.index, heard(controls_.overlays[row.index], row, heardColours(overlayColours_[row.index])));
        }
        if (row.name == "Picture2") {
            keep(paletteBoxes_, row.index,
                 heard(controls_.paletteBoxes[row.index], row, heardColours(shown.paletteBoxes[row.index])));
        }
    }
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
    setAttribute(box.element, "aria-label", boxName(box.place, box.colours));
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
    nameBox(cells_[cell], heardCellColours(cellColours_[cell], overlayColours_[cell], overlaysShown_));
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
