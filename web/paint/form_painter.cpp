#include "form_painter.h"

#include <algorithm>

#include "colour_marks.h"
#include "control_table.h"
#include "text_colours.h"

namespace porukano::web {

namespace {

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

FormPainter::FormPainter(val& root, PageControls& controls) : root_(root), controls_(controls)
{
    if (colourMarksAsked()) makeColourMarks(controls_.elements, kControls);
    for (const char* setting : kColourSettings) colourSettings_.push_back(val::global("matchMedia")(std::string(setting)));
    readSettingColours();
    // The builder painted every box's colour; the rest of what a box
    // shows follows from it.
    for (const ControlRow& row : kControls) {
        if (row.name == "Picture1") {
            cellShown_[row.index] = row.back;
            markBox(controls_.cells[row.index], row.back);
        }
        if (row.name == "Picture3") {
            overlayShown_[row.index] = row.back;
            markBox(controls_.overlays[row.index], row.back);
        }
        if (row.name == "Picture2") {
            paletteShown_[row.index] = row.back;
            markBox(controls_.paletteBoxes[row.index], row.back);
        }
    }
    drawBorders();
    // The builder gave every text the light look's colours.
    if (inDarkStyle()) keepTextsReadable();
}

void FormPainter::readSettingColours()
{
    const val style = val::global("getComputedStyle")(root_);
    face_ = parseColour(style["backgroundColor"].as<std::string>());
    shadowLine_ = parseColour(style.call<std::string>("getPropertyValue", std::string("--shadow")));
    midlightLine_ = parseColour(style.call<std::string>("getPropertyValue", std::string("--midlight")));
}

void FormPainter::followColourSettings()
{
    readSettingColours();
    drawBorders();
    keepTextsReadable();
}

void FormPainter::drawBorders()
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        drawBorder(controls_.cells[cell], cellShown_[cell], kForm.back);
        drawBorder(controls_.overlays[cell], overlayShown_[cell], cellShown_[cell]);
    }
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
        drawBorder(controls_.paletteBoxes[box], paletteShown_[box], kForm.back);
    }
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        if (kControls[at].kind == ControlKind::PictureBox) {
            drawBorder(controls_.elements[at], kControls[at].back, kForm.back);
        }
    }
}

bool FormPainter::inDarkStyle() const { return colourSettings_[0]["matches"].as<bool>(); }

void FormPainter::keepTextsReadable()
{
    const bool inLightLook = !inDarkStyle();
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        const ControlKind kind = kControls[at].kind;
        if (kind == ControlKind::Label || kind == ControlKind::TextBox || kind == ControlKind::Button) {
            keepTextReadable(controls_.elements[at], kControls[at], inLightLook);
        }
    }
}

void FormPainter::paintBox(val& box, Colour colour, Colour outside)
{
    setStyle(box, "background-color", cssColour(colour));
    drawBorder(box, colour, outside);
    markBox(box, colour);
}

void FormPainter::markBox(val& box, Colour colour)
{
    setStyle(box, "--focus-ink", focusInk(colour));
    showColourMark(box, colour);
}

Rgb FormPainter::shown(Colour colour) const { return isSystemColour(colour) ? face_ : rgbOf(colour); }

void FormPainter::drawBorder(val& box, Colour inside, Colour outside)
{
    setStyle(box, "--shadow", cssRgb(visibleLine(shadowLine_, shown(inside), shown(outside))));
    setStyle(box, "--midlight", cssRgb(visibleLine(midlightLine_, shown(inside), shown(outside))));
}

void FormPainter::showCellColour(CellIndex cell, Colour colour)
{
    cellShown_[cell] = colour;
    paintBox(controls_.cells[cell], colour, kForm.back);
    // The answer square's border stands apart from its new surroundings.
    drawBorder(controls_.overlays[cell], overlayShown_[cell], colour);
}

void FormPainter::showOverlayColour(CellIndex cell, Colour colour)
{
    overlayShown_[cell] = colour;
    paintBox(controls_.overlays[cell], colour, cellShown_[cell]);
}

void FormPainter::showOverlay(bool shown)
{
    for (val& overlay : controls_.overlays) setStyle(overlay, "visibility", shown ? "visible" : "hidden");
}

void FormPainter::showSwatchColour(Colour colour)
{
    paletteShown_[PuzzleGame::kSwatchBox] = colour;
    paintBox(controls_.paletteBoxes[PuzzleGame::kSwatchBox], colour, kForm.back);
}

void FormPainter::showProblemText(std::u16string_view text) { controls_.problemBox.set("value", web::text(text)); }

void FormPainter::showFaultsText(std::u16string_view text) { controls_.faultsBox.set("value", web::text(text)); }

void FormPainter::showClockText(std::u16string_view text) { controls_.clockBox.set("value", web::text(text)); }

void FormPainter::showMessage(std::u16string_view text)
{
    controls_.messageLine["firstChild"].set("textContent", web::text(text));
}

}  // namespace porukano::web
