#include "page_builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "decorative_picture.h"
#include "design_faces.h"
#include "game_texts.h"
#include "text_colours.h"

namespace porukano::web {

namespace {

void setName(val& element, const ControlRow& row)
{
    element.call<void>("setAttribute", std::string("data-control"), controlName(row.name, row.index));
}

// A length in the form's CSS pixels, to a millionth of one.
std::string cssPixels(double value) { return std::to_string(value) + "px"; }

// The device pixel nearest to a pixel of the form, scale device pixels each.
int devicePixel(int formPixels, double scale) { return static_cast<int>(std::lround(formPixels * scale)); }

// The width of a line of a sunken border in device pixels where a pixel of
// the form is scale of them: rounded down, as the browser snaps a border's
// width, and never none.
int borderLine(double scale) { return std::max(1, static_cast<int>(std::floor(scale))); }

// Where a control stands in the form's pixels.
struct FormRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A box inside a box lies over it, measured from inside its border, but is
// the form's child: a press and release on the two then make no click on
// either, as on the desktop.
FormRect formRect(std::span<const ControlRow> controls, std::size_t at)
{
    const ControlRow& row = controls[at];
    FormRect rect{twipsToPixels(row.rect.left), twipsToPixels(row.rect.top), twipsToPixels(row.rect.width),
                  twipsToPixels(row.rect.height)};
    for (std::size_t outer = 0; outer < at && !row.insideOf.empty(); ++outer) {
        if (controls[outer].name == row.insideOf && controls[outer].index == row.index) {
            rect.left += twipsToPixels(controls[outer].rect.left) + kBoxBorder;
            rect.top += twipsToPixels(controls[outer].rect.top) + kBoxBorder;
        }
    }
    return rect;
}

// The design face first, then its stand-ins, each quoted.
std::u16string faceList()
{
    std::u16string list = u"\"";
    list += kDesignFace;
    list += u"\"";
    for (const std::u16string_view face : kFallbackFaces) {
        list += u", \"";
        list += face;
        list += u"\"";
    }
    list += u", sans-serif";
    return list;
}

// %1 and %2 in a cell's or an overlay square's name are its row and column.
std::u16string accessibleName(const ControlRow& row)
{
    std::u16string name(row.accessibleName);
    const auto replace = [&name](std::u16string_view mark, int value) {
        const std::size_t at = name.find(mark);
        if (at == std::u16string::npos) return;
        const std::string digits = std::to_string(value);
        name.replace(at, mark.size(), std::u16string(digits.begin(), digits.end()));
    };
    if (row.index >= 0) {
        replace(u"%1", row.index / kBoardSide + 1);
        replace(u"%2", row.index % kBoardSide + 1);
    }
    return name;
}

void makeFocusable(val& element, const ControlRow& row)
{
    // The table's order, 1 first: the page holds nothing else to reach.
    if (row.tabIndex >= 0) element.set("tabIndex", row.tabIndex + 1);
    if (!row.accessibleName.empty()) {
        element.call<void>("setAttribute", std::string("aria-label"), text(accessibleName(row)));
    }
}

val makeBox(const ControlRow& row)
{
    val box = makeElement("div");
    box["classList"].call<void>("add", std::string("box"));
    setStyle(box, "background-color", cssColour(row.back));
    makeFocusable(box, row);
    if (row.kind == ControlKind::PictureBox) {
        // Painted as the form is placed.
        box.call<void>("setAttribute", std::string("role"), std::string("img"));
        box.call<void>("appendChild", makeElement("canvas"));
    }
    return box;
}

val makeTextBox(const ControlRow& row)
{
    val input = makeElement("input");
    input.set("type", std::string("text"));
    input["classList"].call<void>("add", std::string("text-box"));
    input.set("autocomplete", std::string("off"));
    input.set("spellcheck", false);
    input.set("value", text(row.text));
    paintTextColours(input, row);
    setStyle(input, "text-align", row.alignment == Alignment::Centre ? "center" : "left");
    setFont(input, row.font);
    makeFocusable(input, row);
    return input;
}

val makeButton(const ControlRow& row)
{
    val button = makeElement("button");
    button.set("type", std::string("button"));
    button["classList"].call<void>("add", std::string("button"));
    button.set("textContent", text(row.text));
    // A colour the layout gives fills the face; a default button keeps the
    // browser's look and font.
    paintTextColours(button, row);
    makeFocusable(button, row);
    return button;
}

// The caption, each run of ideographic spaces a blank of spaceWidth pixels a
// space. A blank is made of plain spaces, the one white space every engine
// lets hang past the end of a line where the line wraps, as the window lets
// its spaces hang: WebKit does not let U+3000 hang, and would wrap inside
// the word before it (ルー / ル). The spaces' own face is too small to show,
// so that the word spacing alone gives their width, whichever face draws
// the rest.
void appendCaption(val& element, std::u16string_view caption, double spaceWidth)
{
    while (!caption.empty()) {
        const bool spaces = caption.front() == kIdeographicSpace;
        std::size_t run = 0;
        while (run < caption.size() && (caption[run] == kIdeographicSpace) == spaces) ++run;
        if (spaces) {
            val blank = makeElement("span");
            setStyle(blank, "font-size", "0.01px");
            setStyle(blank, "word-spacing", cssPixels(spaceWidth));
            blank.set("textContent", std::string(run, ' '));
            element.call<void>("appendChild", blank);
        } else {
            element.call<void>("append", text(caption.substr(0, run)));
        }
        caption.remove_prefix(run);
    }
}

// An ideographic space is a full em, as the window's face sets it: the
// rule caption's twelve put ルール at the end of its first line. Where a box
// lies over the blank, two thirds of an em, the window's width for such a
// space: the box fits the blank whichever face draws the rest.
double ideographicSpaceWidth(const ControlRow& row)
{
    const double em = pointsToPixels(row.font.points);
    return row.spacesHoldABox ? em * 2 / 3 : em;
}

// What is drawn, hidden from a screen reader, and what it hears instead.
val makeLabel(const ControlRow& row)
{
    val label = makeElement("div");
    label["classList"].call<void>("add", std::string("label"));
    paintTextColours(label, row);
    setStyle(label, "text-align", row.alignment == Alignment::Centre ? "center" : "left");
    setFont(label, row.font);
    val drawn = makeElement("span");
    drawn.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    appendCaption(drawn, row.text, ideographicSpaceWidth(row));
    val heard = makeElement("span");
    heard["classList"].call<void>("add", std::string("heard"));
    heard.set("textContent", text(row.accessibleName));
    label.call<void>("appendChild", drawn);
    label.call<void>("appendChild", heard);
    return label;
}

val makeControl(const ControlRow& row)
{
    switch (row.kind) {
    case ControlKind::PictureBox:
    case ControlKind::Box: return makeBox(row);
    case ControlKind::TextBox: return makeTextBox(row);
    case ControlKind::Button: return makeButton(row);
    case ControlKind::Label: return makeLabel(row);
    case ControlKind::Timer: break;
    }
    return val::undefined();
}

}  // namespace

void setFont(val& element, const FontStyle& font)
{
    static const std::u16string faces = faceList();
    element["style"].set("fontFamily", text(faces));
    setStyle(element, "font-size", pixels(pointsToPixels(font.points)));
    // The design face has no bold: bold is its regular face thickened in
    // place, by a stroke of em/24 (the strength of FreeType's synthetic
    // bold), so that a line keeps the regular face's width, as the window's
    // bold lines do. Each engine's own synthetic bold may not: Gecko's
    // widens every glyph by about 1/48 em, which wraps the rule caption's
    // first line inside ルール.
    setStyle(element, "font-weight", "normal");
    if (font.bold) setStyle(element, "-webkit-text-stroke-width", "calc(1em / 24)");
    setStyle(element, "font-style", font.italic ? "italic" : "normal");
}

std::string controlName(std::string_view name, int index)
{
    std::string controlName(name);
    if (index >= 0) controlName += "(" + std::to_string(index) + ")";
    return controlName;
}

std::vector<val> buildPage(val& root, const FormLayout& formLayout, std::span<const ControlRow> controls)
{
    document().set("title", text(formLayout.caption));
    root.call<void>("setAttribute", std::string("data-control"), std::string(formLayout.name));
    root.call<void>("setAttribute", std::string("aria-label"), text(formLayout.accessibleName));
    setStyle(root, "width", pixels(twipsToPixels(formLayout.rect.width)));
    setStyle(root, "height", pixels(twipsToPixels(formLayout.rect.height)));
    setStyle(root, "background-color", cssColour(formLayout.back));
    setStyle(root, "color", cssColour(formLayout.fore));

    std::vector<val> elements;
    elements.reserve(controls.size());
    for (std::size_t at = 0; at < controls.size(); ++at) {
        const ControlRow& row = controls[at];
        val element = makeControl(row);
        elements.push_back(element);
        if (row.kind == ControlKind::Timer) continue;
        setName(element, row);
        // Later controls lie above earlier ones, labels beneath them all.
        setStyle(element, "z-index", row.kind == ControlKind::Label ? "0" : std::to_string(at + 1));
        root.call<void>("appendChild", element);
    }
    placeControls(root, elements, controls, val::global("devicePixelRatio").as<double>());
    return elements;
}

void placeControls(val& root, std::span<const val> elements, std::span<const ControlRow> controls, double scale)
{
    const int line = borderLine(scale);
    setStyle(root, "--line", cssPixels(line / scale));
    // A colour mark's outline: the name drawn again about half a pixel of
    // the form around itself, and never less than one pixel of the screen.
    setStyle(root, "--mark-step", cssPixels(std::max(1.0, std::round(scale / 2)) / scale));
    for (std::size_t at = 0; at < controls.size(); ++at) {
        const ControlRow& row = controls[at];
        if (row.kind == ControlKind::Timer) continue;
        // Each edge on the device pixel nearest to it, so that a sunken
        // border, drawn from the edges, stays sharp.
        const FormRect rect = formRect(controls, at);
        const int left = devicePixel(rect.left, scale);
        const int top = devicePixel(rect.top, scale);
        const int width = devicePixel(rect.left + rect.width, scale) - left;
        const int height = devicePixel(rect.top + rect.height, scale) - top;
        val element = elements[at];
        setStyle(element, "left", cssPixels(left / scale));
        setStyle(element, "top", cssPixels(top / scale));
        setStyle(element, "width", cssPixels(width / scale));
        setStyle(element, "height", cssPixels(height / scale));
        if (row.kind != ControlKind::PictureBox) continue;
        // The picture from the corner of the box's inside, cut off at its
        // border, as the desktop clips it there.
        val canvas = element["firstChild"];
        const int inside = 2 * line;
        setStyle(canvas, "left", cssPixels(inside / scale));
        setStyle(canvas, "top", cssPixels(inside / scale));
        paintPicture(canvas, std::min(devicePixel(kPictureWidth, scale), width - 2 * inside),
                     std::min(devicePixel(kPictureHeight, scale), height - 2 * inside), scale);
    }
}

void paintPicture(val& canvas, int width, int height, double scale)
{
    // A pixel of the canvas on each device pixel.
    canvas.set("width", width);
    canvas.set("height", height);
    setStyle(canvas, "width", cssPixels(width / scale));
    setStyle(canvas, "height", cssPixels(height / scale));
    val context = canvas.call<val>("getContext", std::string("2d"));
    context.call<void>("scale", scale, scale);
    context.set("fillStyle", cssColour(kPicturePaper));
    context.call<void>("fillRect", 0, 0, kPictureWidth, kPictureHeight);
    for (const PictureShape& shape : kDecorativePicture) {
        switch (shape.kind) {
        case PictureShapeKind::Rect:
            context.set("fillStyle", cssColour(shape.colour));
            context.call<void>("fillRect", shape.left, shape.top, shape.width, shape.height);
            break;
        case PictureShapeKind::Line:
            // Through the middle of the pixels, as a one-pixel pen draws it.
            context.set("strokeStyle", cssColour(shape.colour));
            context.set("lineWidth", 1);
            context.call<void>("beginPath");
            context.call<void>("moveTo", shape.left, shape.top + 0.5);
            context.call<void>("lineTo", shape.left + shape.width + 1, shape.top + shape.height + 0.5);
            context.call<void>("stroke");
            break;
        case PictureShapeKind::Disc:
            context.set("fillStyle", cssColour(shape.colour));
            context.set("strokeStyle", cssColour(kPictureInk));
            context.set("lineWidth", 1);
            context.call<void>("beginPath");
            context.call<void>("arc", shape.left + shape.width / 2.0, shape.top + shape.height / 2.0,
                               shape.width / 2.0, 0, 6.283185307179586);
            context.call<void>("fill");
            context.call<void>("stroke");
            break;
        }
    }
}

}  // namespace porukano::web
