#pragma once

#include <string>
#include <string_view>

namespace porukano::web {

// The layout's texts, kept as UTF-16, as the page's HTML and style carry
// them. An unpaired surrogate becomes U+FFFD.
std::string utf8(std::u16string_view text);

}  // namespace porukano::web
