#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dom.h"

namespace porukano::web {

// Tells a screen reader what changed without moving the focus (the colours
// of the focused box, the fault count, the message line): everything one event changed
// goes out as one utterance once the event has been handled, so that a
// second text does not cut the first one off, and a text replaced within
// the same event (never drawn) is not said at all.
class LiveRegion {
public:
    // The page's live region, inside the form.
    explicit LiveRegion(val region);

    // What this event has to say about source, replacing what it said of
    // source before in the same event; the sources are said in their order.
    void say(int source, std::u16string_view text);
    // Puts the event's utterance into the region, if it has one.
    void flush();

private:
    static constexpr char16_t kRepeatMark = u'\u00A0';

    val region_;
    bool markRepeat_ = false;
    std::vector<std::pair<int, std::u16string>> pending_;
};

}  // namespace porukano::web
