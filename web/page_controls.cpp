/*
 * Looks controls up by name and index in kControls; a row number there is also a position in
 * elements, so made must be in table order.
 */
#include "page_controls.h"

#include "control_table.h"
#include "puzzle_game.h"

namespace porukano::web {

// The lookups below read elements, which is initialised first because it is declared first.
PageControls::PageControls(std::vector<val> made)
    : elements(std::move(made)),
      problemBox(control("Text1")),
      faultsBox(control("Text2")),
      clockBox(control("Text3")),
      messageLine(control("Label3"))
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        cells.push_back(control("Picture1", cell));
        overlays.push_back(control("Picture3", cell));
    }
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) paletteBoxes.push_back(control("Picture2", box));
}

val PageControls::control(const char* name, int index) const
{
    const std::size_t at = rowOf(name, index);
    return at < elements.size() ? elements[at] : val::undefined();
}

std::size_t PageControls::rowOf(const char* name, int index)
{
    std::size_t at = 0;
    while (at < kControls.size() && !(kControls[at].name == name && kControls[at].index == index)) ++at;
    // With no match this is kControls.size(), one past the last row, which control() answers with
    // undefined.
    return at;
}

}  // namespace porukano::web
