#include "colour_marks.h"

#include <cstddef>
#include <string>

#include "css_values.h"
#include "mark_writing.h"
#include "control_look.h"

namespace porukano::web {

namespace {

// Where a box keeps its mark, and the tag it writes again over the box
// inside it.
constexpr const char* kMarkProperty = "porukanoMark";
constexpr const char* kTagCopyProperty = "porukanoTagCopy";

std::string formPixels(int value) { return std::to_string(value) + "px"; }

// From the inside of the box's sunken border, whatever width its lines take.
std::string insideBorder(int value) { return "calc(var(--inner) + " + formPixels(value) + ")"; }

val makeMark(const MarkStyle& style)
{
    val mark = makeElement("span");
    mark["classList"].call<void>("add", std::string("mark"));
    mark.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    setStyle(mark, fontDeclarations(style.font));
    return mark;
}

// The name in the middle of the box's inside, or in its tag, written
// kTagInset in from the tag's corner.
val makeOwnMark(const MarkStyle& style)
{
    val mark = makeMark(style);
    if (style.place == MarkPlace::Centre) {
        setStyle(mark, "inset", "var(--inner)");
    } else {
        const int side = tagSide(pointsToPixels(style.font.points));
        setStyle(mark, "left", insideBorder(kTagInset));
        setStyle(mark, "top", insideBorder(kTagInset));
        setStyle(mark, "width", formPixels(side - kTagInset));
        setStyle(mark, "height", formPixels(side - kTagInset));
    }
    return mark;
}

// The outer box's tag, filled with its colour, where it lies over the box
// inside: that box stands kBoxBorder and its row's offset in from the outer
// box's corner.
val makeTagCopy(const MarkStyle& outerStyle, const ControlRow& inner)
{
    val copy = makeMark(outerStyle);
    const int side = tagSide(pointsToPixels(outerStyle.font.points));
    setStyle(copy, "left", insideBorder(-kBoxBorder - twipsToPixels(inner.rect.left)));
    setStyle(copy, "top", insideBorder(-kBoxBorder - twipsToPixels(inner.rect.top)));
    setStyle(copy, "width", formPixels(side));
    setStyle(copy, "height", formPixels(side));
    setStyle(copy, "padding", formPixels(kTagInset) + " 0 0 " + formPixels(kTagInset));
    setStyle(copy, "display", "none");
    return copy;
}

// The name of a palette colour in its ink, outlined where the ink alone
// reads too little; blank for any other colour. Whether it wrote one.
bool writeMark(val& mark, Colour colour)
{
    const auto writing = markWriting(colour);
    mark.set("textContent", text(writing ? writing->name : std::u16string_view()));
    if (!writing) return false;
    setStyle(mark, "color", cssRgb(writing->ink));
    if (writing->outline) setStyle(mark, "--outline", cssRgb(*writing->outline));
    mark["classList"].call<void>("toggle", std::string("outlined"), writing->outline.has_value());
    return true;
}

}  // namespace

bool colourMarksAsked() { return val::global("location")["hash"].as<std::string>() == "#marks"; }

void makeColourMarks(std::span<val> elements, std::span<const ControlRow> controls)
{
    for (std::size_t at = 0; at < controls.size(); ++at) {
        const ControlRow& row = controls[at];
        if (row.mark.place != MarkPlace::None) {
            val mark = makeOwnMark(row.mark);
            elements[at].call<void>("appendChild", mark);
            elements[at].set(kMarkProperty, mark);
        }
        for (std::size_t outer = 0; outer < at && !row.insideOf.empty(); ++outer) {
            const ControlRow& around = controls[outer];
            if (around.name != row.insideOf || around.index != row.index) continue;
            if (around.mark.place != MarkPlace::TopLeft) continue;
            val copy = makeTagCopy(around.mark, row);
            elements[at].call<void>("appendChild", copy);
            elements[outer].set(kTagCopyProperty, copy);
        }
    }
}

void showColourMark(val& box, Colour colour)
{
    val mark = box[kMarkProperty];
    if (mark.isUndefined()) return;
    writeMark(mark, colour);
    val copy = box[kTagCopyProperty];
    if (copy.isUndefined()) return;
    // Not drawn at all where the box names no colour: a visibility of its
    // own would show it in a hidden box.
    const bool named = writeMark(copy, colour);
    setStyle(copy, "display", named ? "flex" : "none");
    if (named) setStyle(copy, "background-color", cssColour(colour));
}

}  // namespace porukano::web
