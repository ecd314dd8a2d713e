#include "live_region.h"

#include <algorithm>

namespace porukano::web {

LiveRegion::LiveRegion(val& root) : region_(makeElement("div"))
{
    region_.call<void>("setAttribute", std::string("role"), std::string("status"));
    region_.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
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
    std::u16string utterance;
    for (const auto& [source, text] : pending_) {
        if (text.empty()) continue;
        if (!utterance.empty()) utterance += u' ';
        utterance += text;
    }
    pending_.clear();
    if (utterance.empty()) return;
    // A new line in place of the old: an addition is announced even when it
    // says what the last one said.
    val line = makeElement("div");
    line.set("textContent", text(utterance));
    region_.call<void>("replaceChildren", line);
}

}  // namespace porukano::web
