#pragma once

#include <QString>
#include <string_view>

namespace porukano {

// The game speaks UTF-16 views; Qt keeps UTF-16 too, so this only copies.
inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace porukano
