#include "form_hold.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "control_look.h"
#include "decorative_picture.h"
#include "form_markup.h"

namespace porukano::web {

namespace {

// The device pixel nearest to a pixel of the form, scale device pixels each.
int devicePixel(int formPixels, double scale) { return static_cast<int>(std::lround(formPixels * scale)); }

// The width of a line of a sunken border in device pixels where a pixel of
// the form is scale of them: rounded down, as the browser snaps a border's
// width, and never none.
int borderLine(double scale) { return std::max(1, static_cast<int>(std::floor(scale))); }

}  // namespace

std::vector<val> findControls(val& root, std::span<const ControlRow> controls)
{
    // In the table's order, as the build wrote them.
    const val found = root.call<val>("querySelectorAll", std::string("[data-control]"));
    std::vector<val> elements;
    elements.reserve(controls.size());
    int next = 0;
    for (const ControlRow& row : controls) {
        elements.push_back(row.kind == ControlKind::Timer ? val::undefined() : found[next++]);
    }
    return elements;
}

void placeControls(val& root, std::span<const val> elements, std::span<const ControlRow> controls, double scale)
{
    const int line = borderLine(scale);
    setStyle(root, "--line", cssPixels(line / scale));
    placeMarks(root, scale);
    for (std::size_t at = 0; at < controls.size(); ++at) {
        if (controls[at].kind == ControlKind::Timer) continue;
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
        if (controls[at].kind != ControlKind::PictureBox) continue;
        // The picture cut off at whole device pixels inside its box's
        // border, as the desktop clips it there.
        val picture = element["firstChild"];
        setStyle(picture, "width", cssPixels(shownPictureSide(devicePixel(kPictureWidth, scale), width, line) / scale));
        setStyle(picture, "height", cssPixels(shownPictureSide(devicePixel(kPictureHeight, scale), height, line) / scale));
    }
}

void placeMarks(val& root, double scale)
{
    // A colour mark's outline: the name drawn again about half a pixel of
    // the form around itself, and never less than one pixel of the screen.
    setStyle(root, "--mark-step", cssPixels(std::max(1.0, std::round(scale / 2)) / scale));
}

void openToInput(std::span<const val> elements, std::span<const ControlRow> controls)
{
    // The table's order, 1 first: the page holds nothing else to reach. A
    // button or a text box the table gives no place keeps its own.
    for (std::size_t at = 0; at < controls.size(); ++at) openToInput(elements[at], controls[at]);
}

void openToInput(val element, const ControlRow& row)
{
    if (row.kind == ControlKind::TextBox) element.set("disabled", false);
    if (row.tabIndex >= 0) {
        element.set("tabIndex", row.tabIndex + 1);
    } else if (row.kind == ControlKind::Button) {
        element.call<void>("removeAttribute", std::string("tabindex"));
    }
}

void markTakenHold(val& root) { root.call<void>("removeAttribute", std::string(kLoadingAttribute)); }

}  // namespace porukano::web
