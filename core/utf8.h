#pragma once

#include <string>
#include <string_view>

namespace porukano {

// The game's texts, kept as UTF-16, as UTF-8: as the page's HTML and style
// carry them, and the tests print them. An unpaired surrogate becomes U+FFFD.
std::string utf8(std::u16string_view text);

}  // namespace porukano
