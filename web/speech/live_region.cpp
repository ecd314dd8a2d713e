#include "live_region.h"

#include <algorithm>

namespace porukano::web {

LiveRegion::LiveRegion(val region) : region_(std::move(region)) {}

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
