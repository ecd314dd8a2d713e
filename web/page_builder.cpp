#include "page_builder.h"

#include <cstddef>

#include "decorative_picture.h"
#include "design_faces.h"
#include "game_texts.h"

namespace porukano::web {

namespace {

void setName(val& element, const ControlRow& row)
{
    element.call<void>("setAttribute", std::string("data-control"), controlName(row.name, row.index));
}

// At rect, measured in pixels from (left, top).
void place(val& element, const TwipsRect& rect, int left, int top)
{
    setStyle(element, "left", pixels(left + twipsToPixels(rect.left)));
    setStyle(element, "top", pixels(top + twipsToPixels(rect.top)));
    setStyle(element, "width", pixels(twipsToPixels(rect.width)));
    setStyle(element, "height", pixels(twipsToPixels(rect.height)));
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

void setFont(val& element, const FontStyle& font)
{
    element["style"].set("fontFamily", text(faceList()));
    setStyle(element, "font-size", pixels(pointsToPixels(font.points)));
    setStyle(element, "font-weight", font.bold ? "bold" : "normal");
    setStyle(element, "font-style", font.italic ? "italic" : "normal");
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
        box.call<void>("setAttribute", std::string("role"), std::string("img"));
        val canvas = makeElement("canvas");
        setStyle(canvas, "width", pixels(kPictureWidth));
        setStyle(canvas, "height", pixels(kPictureHeight));
        paintPicture(canvas);
        box.call<void>("appendChild", canvas);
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
    setStyle(input, "background-color", isSystemColour(row.back) ? kFieldColour : cssColour(row.back));
    setStyle(input, "color", isSystemColour(row.fore) ? kFieldTextColour : cssColour(row.fore));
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
    if (!isSystemColour(row.back)) setStyle(button, "background-color", cssColour(row.back));
    makeFocusable(button, row);
    return button;
}

// The text, each run of ideographic spaces a blank two thirds of an em wide
// a space, as in a proportional face: the box laid over the blank fits it
// whichever face draws the rest.
void appendHoldingSpaces(val& element, std::u16string_view caption)
{
    while (!caption.empty()) {
        const bool spaces = caption.front() == kIdeographicSpace;
        std::size_t run = 0;
        while (run < caption.size() && (caption[run] == kIdeographicSpace) == spaces) ++run;
        if (spaces) {
            val blank = makeElement("span");
            setStyle(blank, "display", "inline-block");
            setStyle(blank, "width", "calc(" + std::to_string(run) + "em * 2 / 3)");
            element.call<void>("appendChild", blank);
        } else {
            element.call<void>("append", text(caption.substr(0, run)));
        }
        caption.remove_prefix(run);
    }
}

// What is drawn, hidden from a screen reader, and what it hears instead.
val makeLabel(const ControlRow& row)
{
    val label = makeElement("div");
    label["classList"].call<void>("add", std::string("label"));
    setStyle(label, "background-color", cssColour(row.back));
    setStyle(label, "color", cssColour(row.fore));
    setStyle(label, "text-align", row.alignment == Alignment::Centre ? "center" : "left");
    setFont(label, row.font);
    val drawn = makeElement("span");
    drawn.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    if (row.spacesHoldABox) {
        appendHoldingSpaces(drawn, row.text);
    } else {
        drawn.set("textContent", text(row.text));
    }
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
        // A box inside a box lies over it, measured from inside its border,
        // but is the form's child: a press and release on the two then make
        // no click on either, as on the desktop.
        int left = 0;
        int top = 0;
        for (std::size_t outer = 0; outer < at && !row.insideOf.empty(); ++outer) {
            if (controls[outer].name == row.insideOf && controls[outer].index == row.index) {
                left = twipsToPixels(controls[outer].rect.left) + kBoxBorder;
                top = twipsToPixels(controls[outer].rect.top) + kBoxBorder;
            }
        }
        place(element, row.rect, left, top);
        // Later controls lie above earlier ones, labels beneath them all.
        setStyle(element, "z-index", row.kind == ControlKind::Label ? "0" : std::to_string(at + 1));
        root.call<void>("appendChild", element);
    }
    return elements;
}

void paintPicture(val& canvas)
{
    const double scale = val::global("devicePixelRatio").as<double>();
    canvas.set("width", static_cast<int>(kPictureWidth * scale + 0.5));
    canvas.set("height", static_cast<int>(kPictureHeight * scale + 0.5));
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
