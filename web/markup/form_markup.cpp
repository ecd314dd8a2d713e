#include "form_markup.h"

#include <cstddef>

#include "control_look.h"
#include "control_table.h"
#include "css_values.h"
#include "decorative_picture.h"
#include "game_texts.h"
#include "page_looks.h"
#include "spoken_forms.h"
#include "text_contrast.h"
#include "utf8.h"

namespace porukano::web {

namespace {

HtmlElement element(const char* tag) { return HtmlElement{tag, {}, {}, {}, {}}; }

std::string number(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The colours a box shows, as a screen reader hears them after its place.
std::u16string heardBoxColours(const ControlRow& row, const FormState& state)
{
    if (row.name == "Picture1") {
        return heardCellColours(state.cells[row.index], state.overlays[row.index], state.overlaysShown);
    }
    if (row.name == "Picture3") return heardColours(state.overlays[row.index]);
    return heardColours(state.paletteBoxes[row.index]);
}

// A box's colour, and the colour around it, as the game shows them.
std::pair<Colour, Colour> boxColours(const ControlRow& row, const FormState& state)
{
    if (row.name == "Picture1") return {state.cells[row.index], kForm.back};
    if (row.name == "Picture3") return {state.overlays[row.index], state.cells[row.index]};
    if (row.name == "Picture2") return {state.paletteBoxes[row.index], kForm.back};
    return {row.back, kForm.back};
}

const char* boxRole(const ControlRow& row)
{
    if (row.kind == ControlKind::PictureBox || row.name == "Picture3") return "img";
    return "button";
}

// The picture as shapes the browser draws, cut off at the box's border.
HtmlElement picture(const FormRect& box)
{
    HtmlElement svg = element("svg");
    svg.attribute("width", std::to_string(shownPictureSide(kPictureWidth, box.width, 1)));
    svg.attribute("height", std::to_string(shownPictureSide(kPictureHeight, box.height, 1)));
    svg.attribute("aria-hidden", "true");
    const auto rect = [&svg](int left, int top, int width, int height, Colour colour) {
        svg.append(element("rect"))
            .attribute("x", std::to_string(left))
            .attribute("y", std::to_string(top))
            .attribute("width", std::to_string(width))
            .attribute("height", std::to_string(height))
            .attribute("fill", cssColour(colour))
            .attribute("shape-rendering", "crispEdges");
    };
    rect(0, 0, kPictureWidth, kPictureHeight, kPicturePaper);
    for (const PictureShape& shape : kDecorativePicture) {
        switch (shape.kind) {
        case PictureShapeKind::Rect: rect(shape.left, shape.top, shape.width, shape.height, shape.colour); break;
        case PictureShapeKind::Line:
            // Through the middle of the pixels, as a one-pixel pen draws it.
            svg.append(element("line"))
                .attribute("x1", std::to_string(shape.left))
                .attribute("y1", number(shape.top + 0.5))
                .attribute("x2", std::to_string(shape.left + shape.width + 1))
                .attribute("y2", number(shape.top + shape.height + 0.5))
                .attribute("stroke", cssColour(shape.colour));
            break;
        case PictureShapeKind::Disc:
            svg.append(element("circle"))
                .attribute("cx", number(shape.left + shape.width / 2.0))
                .attribute("cy", number(shape.top + shape.height / 2.0))
                .attribute("r", number(shape.width / 2.0))
                .attribute("fill", cssColour(shape.colour))
                .attribute("stroke", cssColour(kPictureInk));
            break;
        }
    }
    return svg;
}

HtmlElement box(const ControlRow& row, const FormRect& rect, const FormState& state)
{
    HtmlElement box = element("div");
    box.attribute("class", "box").attribute("role", boxRole(row));
    const auto [inside, outside] = boxColours(row, state);
    box.declare("background-color", cssColour(inside));
    const BorderLines lines = boxLines(kLightLines, kLightFace, inside, outside);
    if (!(lines.shadow == kLightLines.shadow)) box.declare("--shadow", cssRgb(lines.shadow));
    if (!(lines.midlight == kLightLines.midlight)) box.declare("--midlight", cssRgb(lines.midlight));
    if (row.kind == ControlKind::PictureBox) {
        box.attribute("aria-label", utf8(placeName(row)));
        box.append(picture(rect));
    } else {
        box.declare("--focus-ink", focusInk(inside));
        box.attribute("aria-label", utf8(boxName(placeName(row), heardBoxColours(row, state))));
    }
    return box;
}

std::u16string_view shownText(const ControlRow& row, const FormState& state)
{
    if (row.name == "Text1") return state.problemText;
    if (row.name == "Text2") return state.faultsText;
    if (row.name == "Text3") return state.clockText;
    if (row.name == "Label3") return state.message;
    return row.text;
}

void addClass(HtmlElement& element, const std::string& name)
{
    for (auto& [attribute, value] : element.attributes) {
        if (attribute == "class") {
            value += ' ' + name;
            return;
        }
    }
    element.attribute("class", name);
}

// Where the layout's colour beside a default one would read too little in
// the dark style, the text keeps the light defaults there, as the program
// keeps it (a button's own text is taken to be the dark style's).
void keepReadableInDark(HtmlElement& element, const ControlRow& row)
{
    if (isSystemColour(row.back) == isSystemColour(row.fore)) return;
    const bool field = row.kind == ControlKind::TextBox;
    const TextPair dark = textColoursOn(row, field ? TextPair{kDarkLook.field, kDarkLook.fieldText}
                                                   : TextPair{kDarkLook.face, kDarkLook.faceText});
    const TextPair light = textColoursOn(row, lightTextDefaults(row.kind));
    if (!takesLightDefaults(dark, light)) return;
    addClass(element, "light-in-dark");
    element.declare("--dark-back", cssRgb(light.back)).declare("--dark-fore", cssRgb(light.fore));
}

void declareText(HtmlElement& element, const ControlRow& row)
{
    for (const auto& [property, value] : textColourDeclarations(row)) {
        if (!value.empty()) element.declare(property, value);
    }
    keepReadableInDark(element, row);
    if (row.kind == ControlKind::Button) return;
    element.declare("text-align", row.alignment == Alignment::Centre ? "center" : "left");
    element.declare(fontDeclarations(row.font));
}

HtmlElement textBox(const ControlRow& row, const FormState& state)
{
    HtmlElement input = element("input");
    input.attribute("type", "text").attribute("class", "text-box").attribute("autocomplete", "off");
    input.attribute("spellcheck", "false").attribute("value", utf8(shownText(row, state)));
    if (!row.accessibleName.empty()) input.attribute("aria-label", utf8(placeName(row)));
    // The clock box's time is its description, heard after its figures.
    if (row.name == "Text3") input.attribute("aria-describedby", kClockTimeId);
    declareText(input, row);
    return input;
}

HtmlElement button(const ControlRow& row)
{
    HtmlElement button = element("button");
    button.attribute("type", "button").attribute("class", "button");
    if (!row.accessibleName.empty()) button.attribute("aria-label", utf8(placeName(row)));
    declareText(button, row);
    button.appendText(utf8(row.text));
    return button;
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

// The caption, each run of ideographic spaces a blank of spaceWidth pixels a
// space. A blank is made of plain spaces, the one white space every engine
// lets hang past the end of a line where the line wraps, as the window lets
// its spaces hang: WebKit does not let U+3000 hang, and would wrap inside
// the word before it (ルー / ル). The spaces' own face is too small to show,
// so that the word spacing alone gives their width, whichever face draws
// the rest.
void appendCaption(HtmlElement& element, std::u16string_view caption, double spaceWidth)
{
    while (!caption.empty()) {
        const bool spaces = caption.front() == kIdeographicSpace;
        std::size_t run = 0;
        while (run < caption.size() && (caption[run] == kIdeographicSpace) == spaces) ++run;
        if (spaces) {
            element.append(web::element("span"))
                .declare("font-size", "0.01px")
                .declare("word-spacing", cssPixels(spaceWidth))
                .appendText(std::string(run, ' '));
        } else {
            element.appendText(utf8(caption.substr(0, run)));
        }
        caption.remove_prefix(run);
    }
}

// What is drawn, hidden from a screen reader, and what it hears instead.
HtmlElement label(const ControlRow& row, const FormState& state)
{
    HtmlElement label = element("div");
    label.attribute("class", "label");
    // The message line is said through the live region as it changes.
    if (row.name == "Label3") label.attribute("aria-hidden", "true");
    declareText(label, row);
    HtmlElement& drawn = label.append(element("span")).attribute("aria-hidden", "true");
    appendCaption(drawn, shownText(row, state), ideographicSpaceWidth(row));
    const std::u16string_view shown = shownText(row, state);
    const std::u16string heard = shown == row.text ? std::u16string(row.accessibleName) : heardMessage(shown);
    label.append(element("span")).attribute("class", "heard").appendText(utf8(heard));
    return label;
}

HtmlElement control(const ControlRow& row, const FormRect& rect, const FormState& state)
{
    switch (row.kind) {
    case ControlKind::PictureBox:
    case ControlKind::Box: return box(row, rect, state);
    case ControlKind::TextBox: return textBox(row, state);
    case ControlKind::Button: return button(row);
    case ControlKind::Label: break;
    case ControlKind::Timer: break;
    }
    return label(row, state);
}

}  // namespace

HtmlElement formMarkup(const FormState& state)
{
    HtmlElement form = element("div");
    form.attribute("id", std::string(kForm.name)).attribute("role", "application").attribute(kLoadingAttribute);
    form.attribute("data-control", std::string(kForm.name)).attribute("aria-label", utf8(kForm.accessibleName));
    form.declare("width", pixels(twipsToPixels(kForm.rect.width)))
        .declare("height", pixels(twipsToPixels(kForm.rect.height)))
        .declare("background-color", cssColour(kForm.back))
        .declare("color", cssColour(kForm.fore))
        .declare("--line", "1px")
        .declare("--mark-step", "1px");
    for (std::size_t at = 0; at < kControls.size(); ++at) {
        const ControlRow& row = kControls[at];
        if (row.kind == ControlKind::Timer) continue;
        const FormRect rect = formRect(kControls, at);
        HtmlElement made = control(row, rect, state);
        made.attribute("data-control", controlName(row.name, row.index));
        // Until the program takes hold, no control takes the focus; a
        // button takes it of its own, and a text box in WebKit whatever its
        // tab index, unless it is disabled.
        if (row.kind == ControlKind::Button) made.attribute("tabindex", "-1");
        if (row.kind == ControlKind::TextBox) made.attribute("disabled");
        // Later controls lie above earlier ones, labels beneath them all.
        made.declare("z-index", row.kind == ControlKind::Label ? "0" : std::to_string(at + 1));
        made.declare("left", pixels(rect.left))
            .declare("top", pixels(rect.top))
            .declare("width", pixels(rect.width))
            .declare("height", pixels(rect.height));
        form.append(std::move(made));
    }
    // Inside the form: where a live region beside it has changed, WebKitGTK
    // 2.52 aborts its page's process as Orca 48 asks the form for the text
    // attributes around a control the focus comes to. A plain section that
    // is live, its text its own: Orca 48 passes over a second event of a
    // kind within 0.1 s (as a new problem's many changes make) unless it is
    // a text insertion into such a section.
    form.append(element("div"))
        .attribute("aria-live", "polite")
        .attribute("aria-atomic", "true")
        .attribute("class", "heard");
    // The clock box's time as heard; hidden from every other reading.
    form.append(element("span"))
        .attribute("id", kClockTimeId)
        .attribute("hidden")
        .appendText(utf8(heardClockBox(state.clockText)));
    return form;
}

}  // namespace porukano::web
