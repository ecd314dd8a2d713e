#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace porukano {

// Reads the problem-number box. Accepts surrounding blanks (ASCII and U+3000),
// one optional sign (+ - ＋ － U+2212) and decimal digits with at most one
// point, in ASCII or full-width forms, as a Japanese input method types them.
// Anything else, and any value that is not finite, gives nullopt. The result
// never depends on the process locale.
std::optional<double> parseProblemNumber(std::u16string_view text);

// The shortest plain decimal text that reads back as the same value: 3, 3.5, 100.
std::u16string formatProblemNumber(double value);

}  // namespace porukano
