#pragma once

#include <charconv>

namespace porukano {

// std::from_chars and std::to_chars of a double in std::chars_format::fixed,
// for standard libraries that lack the floating-point forms (the browser
// build's libc++), made of exact decimal arithmetic rather than the C
// library's strtod and printf, which would take the page's program a third
// more to download. The results, stop and error are the same as theirs,
// except that reading takes only an optional '-', digits and at most one '.',
// never "inf" or "nan".
std::from_chars_result fixedDecimalFromChars(const char* first, const char* last, double& value);
std::to_chars_result fixedDecimalToChars(char* first, char* last, double value);
// With that many decimal places, as std::to_string writes a double with six.
std::to_chars_result fixedDecimalToChars(char* first, char* last, double value, int precision);

}  // namespace porukano
