#include "live_region.h"

#include <algorithm>

namespace porukano::web {

LiveRegion::LiveRegion(val& root) : region_(makeElement("div"))
{
    // Inside the form: where a live region beside it has changed, WebKitGTK
    // 2.52 aborts its page's process as Orca 48 asks the form for the text
    // attributes around a control the focus comes to.
    // A plain section that is live, its text its own: Orca 48 passes over a
    // second event of a kind within 0.1 s (as a new problem's many changes
    // make) unless it is a text insertion into such a section.
    region_.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
    region_.call<void>("setAttribute", std::string("aria-atomic"), std::string("true"));
    region_["classList"].call<void>("add", std::string("heard"));
    root.call<void>("appendChild", region_);
}

void LiveRegion::say(int source, std::u16string_view text)
{
    const auto said = std::find_if(pending_.begin(), pending_.end(), [source](const auto& said) { return said.first == source; });
    if (said != pending_.end()) {
        said->second = text;
    } else {
        pending_.emplace_back(source, text);
    }
}

void LiveRegion::flush()
{
    std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::u16string utterance;
    for (const auto& [source, text] : pending_) {
        if (text.empty()) continue;
        if (!utterance.empty()) utterance += u' ';
        utterance += text;
    }
    pending_.clear();
    if (utterance.empty()) return;
    // A no-break space after every other utterance, so that the text
    // changes, and is announced, even when it says what the last one said.
    if (markRepeat_) utterance += kRepeatMark;
    markRepeat_ = !markRepeat_;
    region_.set("textContent", text(utterance));
}

}  // namespace porukano::web
