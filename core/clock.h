#pragma once

#include <cstdint>
#include <string>

namespace porukano {

// Elapsed seconds as "h:m:s". Each field is unpadded and carries its sign
// position: a space when zero or positive, a minus when negative, so 65 is
// " 0: 1: 5" and -1 is "-1:-1:-1".
std::u16string formatClock(std::int16_t seconds);

}  // namespace porukano
