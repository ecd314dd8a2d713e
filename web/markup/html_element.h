#pragma once

#include <string>
#include <utility>
#include <vector>

namespace porukano::web {

// A style's declarations, property and value, in the order they are set.
using Declarations = std::vector<std::pair<std::string, std::string>>;

// An element of the page as the build writes it, its texts in UTF-8: the
// form as it stands before the program takes hold of it.
struct HtmlElement {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    Declarations style;
    // A child with no tag is a text.
    std::vector<HtmlElement> children;
    std::string text;

    HtmlElement& attribute(std::string name, std::string value = {});
    HtmlElement& declare(std::string property, std::string value);
    HtmlElement& declare(const Declarations& declarations);
    HtmlElement& append(HtmlElement child);
    HtmlElement& appendText(std::string text);
};

// The element as HTML: every text and attribute value escaped, the style
// one attribute of its declarations.
std::string toHtml(const HtmlElement& element);

}  // namespace porukano::web
