// Writes the window's control table as JSON, for the real-window tests and
// the screenshot script to find the controls where the window puts them:
// each control's name, its index in a control array (-1 for a single
// control), the box it lies inside, and its rectangle in twips and in
// pixels, converted as the window converts it; with its kind, its place in
// the focus order and its accessible name (a label's text as heard), and
// the spoken forms of the colours and the fault count as the game says
// them, for the browser tests to read the page's accessibility tree by.
//
//   porukano_layout_table OUTPUT.json

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "control_table.h"
#include "recording_view.h"
#include "spoken_forms.h"
#include "twips.h"

namespace {

void writeRect(std::ostream& out, std::string_view key, const porukano::TwipsRect& rect, int (*convert)(int))
{
    out << '"' << key << "\": [" << convert(rect.left) << ", " << convert(rect.top) << ", " << convert(rect.width)
        << ", " << convert(rect.height) << ']';
}

int asTwips(int twips) { return twips; }
int asPixels(int twips) { return porukano::twipsToPixels(twips); }

void writeRects(std::ostream& out, const porukano::TwipsRect& rect)
{
    writeRect(out, "twips", rect, asTwips);
    out << ", ";
    writeRect(out, "pixels", rect, asPixels);
}

// A text as a JSON string.
std::string quoted(std::u16string_view text)
{
    std::string out = "\"";
    for (const char c : porukano::utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

const char* kindName(porukano::ControlKind kind)
{
    switch (kind) {
    case porukano::ControlKind::PictureBox: return "picture_box";
    case porukano::ControlKind::Timer: return "timer";
    case porukano::ControlKind::TextBox: return "text_box";
    case porukano::ControlKind::Button: return "button";
    case porukano::ControlKind::Box: return "box";
    case porukano::ControlKind::Label: return "label";
    }
    return "";
}

// A colour as the page paints it: "#rrggbb", or "system" for a system colour.
std::string cssColour(porukano::Colour colour)
{
    if (porukano::isSystemColour(colour)) return "system";
    char css[8];
    std::snprintf(css, sizeof css, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    return css;
}

void writeSpokenForms(std::ostream& out)
{
    out << "  \"spoken\": {\n    \"colours\": {";
    const char* separator = "";
    for (const porukano::ColourWords& words : porukano::kColourWords) {
        out << separator << '"' << cssColour(words.colour) << "\": " << quoted(words.heard);
        separator = ", ";
    }
    out << "},\n    \"inside\": " << quoted(porukano::kHeardInside) << ",\n    \"faults\": "
        << quoted(porukano::kHeardFaults) << ",\n    \"faults_unit\": " << quoted(porukano::kHeardFaultsUnit)
        << ",\n    \"untimed\": " << quoted(porukano::kHeardUntimed) << ",\n    \"messages\": {";
    separator = "";
    for (const porukano::MessageWords& words : porukano::kMessageWords) {
        out << separator << quoted(words.drawn) << ": " << quoted(words.heard);
        separator = ", ";
    }
    out << "}\n  },\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: porukano_layout_table OUTPUT.json\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    // The names are the design's identifiers: letters and digits, nothing
    // JSON needs to escape.
    out << "{\n  \"twips_per_pixel\": " << porukano::kTwipsPerPixel << ",\n";
    out << "  \"form\": {\"name\": \"" << porukano::kForm.name << "\", ";
    writeRects(out, porukano::kForm.rect);
    out << ", \"caption\": " << quoted(porukano::kForm.caption)
        << ", \"accessible_name\": " << quoted(porukano::kForm.accessibleName) << "},\n";
    writeSpokenForms(out);
    out << "  \"controls\": [\n";
    const char* separator = "";
    for (const porukano::ControlRow& row : porukano::kControls) {
        out << separator << "    {\"name\": \"" << row.name << "\", \"index\": " << row.index << ", \"inside_of\": \""
            << row.insideOf << "\", \"kind\": \"" << kindName(row.kind) << "\", \"tab_index\": " << row.tabIndex
            << ", \"text\": " << quoted(row.text) << ", \"accessible_name\": " << quoted(row.accessibleName) << ", ";
        writeRects(out, row.rect);
        out << '}';
        separator = ",\n";
    }
    out << "\n  ]\n}\n";
    out.close();
    if (!out) {
        std::cerr << "porukano_layout_table: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
