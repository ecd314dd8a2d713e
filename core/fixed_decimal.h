#pragma once

#include <charconv>

namespace porukano {

// std::from_chars and std::to_chars of a double in std::chars_format::fixed,
// made of the C library's strtod and snprintf for standard libraries that lack
// the floating-point forms (the browser build's libc++). The results, stop
// and error are the same as theirs, except that reading takes only an optional
// '-', digits and at most one '.', never "inf" or "nan".
std::from_chars_result fixedDecimalFromChars(const char* first, const char* last, double& value);
std::to_chars_result fixedDecimalToChars(char* first, char* last, double value);

}  // namespace porukano
