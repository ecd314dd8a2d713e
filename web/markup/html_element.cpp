/*
 * Builds a tree of page elements through chained calls and writes it out as HTML. The builder
 * methods only add to the lists, in call order; toHtml then walks the tree depth first, each call
 * adding to one shared string, and escapes as it writes, so callers hand over plain text.
 */
#include "html_element.h"

#include <array>
#include <string_view>

namespace porukano::web {

namespace {

// Elements that have no end tag.
bool isVoid(std::string_view tag)
{
    constexpr std::array kVoid = {"input", "br", "img", "meta", "link"};
    for (const char* name : kVoid) {
        if (tag == name) return true;
    }
    return false;
}

// Single quotes may stay as they are, since attribute values are written between double quotes.
std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void write(const HtmlElement& element, std::string& out)
{
    // An empty tag marks a text: only its text is written, and attributes, style and children are
    // passed over.
    if (element.tag.empty()) {
        out += escaped(element.text);
        return;
    }
    out += '<' + element.tag;
    for (const auto& [name, value] : element.attributes) {
        out += ' ' + name;
        // An empty value leaves the bare name, as in "disabled".
        if (!value.empty()) out += "=\"" + escaped(value) + '"';
    }
    if (!element.style.empty()) {
        std::string style;
        for (const auto& [property, value] : element.style) {
            if (!style.empty()) style += "; ";
            style += property + ": " + value;
        }
        out += " style=\"" + escaped(style) + '"';
    }
    out += '>';
    // Children given to such an element are not written.
    if (isVoid(element.tag)) return;
    for (const HtmlElement& child : element.children) write(child, out);
    out += "</" + element.tag + '>';
}

}  // namespace

HtmlElement& HtmlElement::attribute(std::string name, std::string value)
{
    attributes.emplace_back(std::move(name), std::move(value));
    return *this;
}

HtmlElement& HtmlElement::declare(std::string property, std::string value)
{
    style.emplace_back(std::move(property), std::move(value));
    return *this;
}

HtmlElement& HtmlElement::declare(const Declarations& declarations)
{
    style.insert(style.end(), declarations.begin(), declarations.end());
    return *this;
}

// Returns the new child, not the parent, so chained calls go on to the child. The reference holds
// only until the parent's children next grow, which may move them.
HtmlElement& HtmlElement::append(HtmlElement child)
{
    children.push_back(std::move(child));
    return children.back();
}

HtmlElement& HtmlElement::appendText(std::string content)
{
    HtmlElement child;
    child.text = std::move(content);
    children.push_back(std::move(child));
    return *this;
}

std::string toHtml(const HtmlElement& element)
{
    std::string out;
    write(element, out);
    return out;
}

}  // namespace porukano::web
