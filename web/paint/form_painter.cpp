/*
 * Draws the form's boxes and texts for the colours they show and for the player's colour settings.
 * The constructor records the border lines the page came with, then draws for the settings it
 * finds. From then on a new box colour goes through paintBox, while a change of settings goes
 * through followColourSettings, which works from the stored colours. Both reach drawBorder, which
 * compares with the lines last recorded for that box. The colours in shown_ are the painter's own
 * copy, so whatever recolours a box must store the colour there too.
 */
#include "form_painter.h"

#include <algorithm>

#include "colour_marks.h"
#include "control_look.h"
#include "control_table.h"
#include "text_colours.h"
#include "text_contrast.h"

namespace porukano::web {

namespace {

// The player's settings the page's colours follow: a dark style (first), a
// contrast theme.
constexpr std::array kColourSettings = {"(prefers-color-scheme: dark)", "(forced-colors: active)"};

}  // namespace

// Holds root and controls by reference, so both must outlive the painter.
FormPainter::FormPainter(val& root, PageControls& controls, const FormState& shown)
    : root_(root), controls_(controls), shown_(shown)
{
    for (const char* setting : kColourSettings) colourSettings_.push_back(val::global("matchMedia")(std::string(setting)));
    // The page came with every box's colour, its focus frame's ink and its
    // border's lines as the light look draws them on the layout's face.
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        // Fills only the record and writes nothing to the page. A record that differed from what
        // the page holds would make drawBorder skip a line that needs writing.
        cellLines_[cell] = boxLines(kLightLines, kLightFace, shown_.cells[cell], kForm.back);
        overlayLines_[cell] = boxLines(kLightLines, kLightFace, shown_.overlays[cell], shown_.cells[cell]);
    }
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
        paletteLines_[box] = boxLines(kLightLines, kLightFace, shown_.paletteBoxes[box], kForm.back);
    }
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        if (kControls[at].kind == ControlKind::PictureBox) {
            pictures_.push_back({controls_.elements[at], kControls[at].back,
                                 boxLines(kLightLines, kLightFace, kControls[at].back, kForm.back)});
        }
    }
    // New marks are blank, so the first colours are written here; later ones come through
    // paintBox.
    if (colourMarksAsked()) {
        makeColourMarks(controls_.elements, kControls);
        for (CellIndex cell = 0; cell < kCellCount; ++cell) {
            showColourMark(controls_.cells[cell], shown_.cells[cell]);
            showColourMark(controls_.overlays[cell], shown_.overlays[cell]);
        }
        for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
            showColourMark(controls_.paletteBoxes[box], shown_.paletteBoxes[box]);
        }
    }
    // The browser's face and the settings may not be those the page came
    // drawn for.
    readSettingColours();
    drawBorders();
    if (inDarkStyle()) keepTextsReadable();
}

void FormPainter::readSettingColours()
{
    // Read from the root because drawBorder sets the same two properties on single boxes, where
    // they no longer tell the stylesheet's values.
    const val style = val::global("getComputedStyle")(root_);
    face_ = parseColour(style["backgroundColor"].as<std::string>());
    settingLines_ = {parseColour(style.call<std::string>("getPropertyValue", std::string("--shadow"))),
                     parseColour(style.call<std::string>("getPropertyValue", std::string("--midlight")))};
}

void FormPainter::followColourSettings()
{
    // Must come first: drawBorder works from the face and lines read here.
    readSettingColours();
    drawBorders();
    // Runs in the light style too, to take back colours that the dark style made a text adopt.
    keepTextsReadable();
}

void FormPainter::drawBorders()
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        drawBorder(controls_.cells[cell], cellLines_[cell], shown_.cells[cell], kForm.back);
        drawBorder(controls_.overlays[cell], overlayLines_[cell], shown_.overlays[cell], shown_.cells[cell]);
    }
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
        drawBorder(controls_.paletteBoxes[box], paletteLines_[box], shown_.paletteBoxes[box], kForm.back);
    }
    for (Picture& picture : pictures_) drawBorder(picture.element, picture.lines, picture.back, kForm.back);
}

// Index 0 relies on the dark style being first in kColourSettings. A media query list is live, so
// this answers for the present moment.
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

void FormPainter::paintBox(val& box, BorderLines& lines, Colour colour, Colour outside)
{
    setStyle(box, "background-color", cssColour(colour));
    drawBorder(box, lines, colour, outside);
    setStyle(box, "--focus-ink", focusInk(colour));
    showColourMark(box, colour);
}

void FormPainter::drawBorder(val& box, BorderLines& drawn, Colour inside, Colour outside)
{
    const BorderLines lines = boxLines(settingLines_, face_, inside, outside);
    // With a recorded shadow of 90, 90, 90 and the same one worked out, nothing is written, even
    // if the midlight differs and is.
    if (lines.shadow != drawn.shadow) setStyle(box, "--shadow", cssRgb(lines.shadow));
    if (lines.midlight != drawn.midlight) setStyle(box, "--midlight", cssRgb(lines.midlight));
    drawn = lines;
}

void FormPainter::showCellColour(CellIndex cell, Colour colour)
{
    // Kept for showOverlayColour, which takes it as the colour around the square, and for
    // redrawing after a change of settings.
    shown_.cells[cell] = colour;
    paintBox(controls_.cells[cell], cellLines_[cell], colour, kForm.back);
    // The answer square's border stands apart from its new surroundings.
    drawBorder(controls_.overlays[cell], overlayLines_[cell], shown_.overlays[cell], colour);
}

void FormPainter::showOverlayColour(CellIndex cell, Colour colour)
{
    // The cell and its square may change in either order: showCellColour redraws the square's
    // border from the colour stored here.
    shown_.overlays[cell] = colour;
    paintBox(controls_.overlays[cell], overlayLines_[cell], colour, shown_.cells[cell]);
}

void FormPainter::showOverlay(bool shown)
{
    // Hidden squares are still recoloured, so they are up to date when they show again.
    for (val& overlay : controls_.overlays) setStyle(overlay, "visibility", shown ? "visible" : "hidden");
}

void FormPainter::showSwatchColour(Colour colour)
{
    shown_.paletteBoxes[PuzzleGame::kSwatchBox] = colour;
    paintBox(controls_.paletteBoxes[PuzzleGame::kSwatchBox], paletteLines_[PuzzleGame::kSwatchBox], colour, kForm.back);
}

// The parameter hides the function of the same name, hence web::text.
void FormPainter::showProblemText(std::u16string_view text) { controls_.problemBox.set("value", web::text(text)); }

void FormPainter::showFaultsText(std::u16string_view text) { controls_.faultsBox.set("value", web::text(text)); }

void FormPainter::showClockText(std::u16string_view text) { controls_.clockBox.set("value", web::text(text)); }

void FormPainter::showMessage(std::u16string_view text)
{
    // Only the first child is set: PageSpeech writes its own wording into the last child, which
    // setting the whole line's text would remove.
    controls_.messageLine["firstChild"].set("textContent", web::text(text));
}

}  // namespace porukano::web
