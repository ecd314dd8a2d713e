// Writes the window's control table as JSON, for the real-window tests and
// the screenshot script to find the controls where the window puts them:
// each control's name, its index in a control array (-1 for a single
// control), the box it lies inside, and its rectangle in twips and in
// pixels, converted as the window converts it.
//
//   porukano_layout_table OUTPUT.json

#include <fstream>
#include <iostream>
#include <string_view>

#include "control_table.h"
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
    out << "},\n  \"controls\": [\n";
    const char* separator = "";
    for (const porukano::ControlRow& row : porukano::kControls) {
        out << separator << "    {\"name\": \"" << row.name << "\", \"index\": " << row.index << ", \"inside_of\": \""
            << row.insideOf << "\", ";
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
