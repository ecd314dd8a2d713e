// Writes the page from its template, so that the browser paints the form
// before the program has come: the form, as the game first shows it, in
// place of @FORM@, and what the stylesheet takes from the same rules: the
// form's caption (@TITLE@) and width (@FORM_WIDTH@), the light look's inner
// border lines (@LIGHT_LINES@) and the dark style's colours (@DARK_COLOURS@).
//
//     porukano_write_page TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "control_look.h"
#include "control_table.h"
#include "css_values.h"
#include "form_markup.h"
#include "page_looks.h"
#include "utf8.h"

namespace {

using namespace porukano;
using namespace porukano::web;

bool replaceOnce(std::string& text, const std::string& mark, const std::string& with)
{
    const std::size_t at = text.find(mark);
    if (at == std::string::npos || text.find(mark, at + mark.size()) != std::string::npos) return false;
    text.replace(at, mark.size(), with);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: porukano_write_page TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string page = read.str();
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::pair<const char*, std::string> marks[] = {
        {"@TITLE@", utf8(kForm.caption)},
        {"@FORM_WIDTH@", pixels(twipsToPixels(kForm.rect.width))},
        {"@LIGHT_LINES@", "--midlight: " + cssRgb(kLightLines.midlight) + "; --shadow: " + cssRgb(kLightLines.shadow) + ";"},
        {"@DARK_COLOURS@", "--face: " + cssRgb(kDarkLook.face) + "; --face-text: " + cssRgb(kDarkLook.faceText) +
                               "; --field: " + cssRgb(kDarkLook.field) + "; --field-text: " + cssRgb(kDarkLook.fieldText) + ";"},
        {"@FORM@", toHtml(formMarkup(startState()))},
    };
    for (const auto& [mark, with] : marks) {
        if (!replaceOnce(page, mark, with)) {
            std::cerr << argv[1] << ": " << mark << " is not there once\n";
            return 1;
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
