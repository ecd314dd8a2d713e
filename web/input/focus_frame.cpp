#include "focus_frame.h"

namespace porukano::web {

namespace {

void showFrame(val& box, bool shown)
{
    if (shown) {
        box.call<void>("setAttribute", std::string(FocusFrame::kAttribute), std::string());
    } else {
        box.call<void>("removeAttribute", std::string(FocusFrame::kAttribute));
    }
}

}  // namespace

void FocusFrame::follow(val& box, const std::string& type)
{
    if (type == "focus") {
        // As the focus arrives the browser knows what moved it: the keyboard,
        // or a script the keyboard ran, shows it; a pointer or the page's
        // first focus does not.
        showFrame(box, movingByKey_ || box.call<bool>("matches", std::string(":focus-visible")));
    } else if (type == "blur" || type == "pointerdown") {
        showFrame(box, false);
    }
}

void FocusFrame::moveByKey(val& box)
{
    // The box's focus event comes within focus(), to follow() above.
    movingByKey_ = true;
    box.call<void>("focus");
    movingByKey_ = false;
}

}  // namespace porukano::web
