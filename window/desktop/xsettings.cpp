/*
 * Decodes the byte block a settings manager publishes and picks single settings out of it.
 * findXSetting checks the byte order mark, then walks the entries in sequence through a Reader,
 * whose position is the only state; entries vary in length, so each must be consumed whole to
 * reach the next. soundSettingsFromXSettings runs one such walk per setting and leaves the
 * defaults where a walk finds nothing usable.
 */
#include "xsettings.h"

namespace porukano {

namespace {

enum : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };
enum : std::uint8_t { kLeastSignificantFirst = 0, kMostSignificantFirst = 1 };

// Reads the property front to back, never past its end.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, bool mostSignificantFirst)
        : bytes_(bytes), mostSignificantFirst_(mostSignificantFirst)
    {
    }

    bool skip(std::size_t count)
    {
        // position_ never exceeds the size, so the subtraction cannot wrap, whereas position_ +
        // count might for a huge count. A failed read leaves the position where it was.
        if (count > bytes_.size() - position_) return false;
        position_ += count;
        return true;
    }

    // Skips what pads count bytes to a multiple of four.
    bool skipPadding(std::size_t count) { return skip((4 - count % 4) % 4); }

    std::optional<std::uint32_t> card(std::size_t size)
    {
        if (size > bytes_.size() - position_) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // The most significant byte is taken first in either order: bytes 01 02 give 0x0102
            // when it leads and 0x0201 when it trails. Sizes above four would lose the upper
            // bytes.
            const std::uint32_t byte = bytes_[position_ + (mostSignificantFirst_ ? i : size - 1 - i)];
            value = value << 8 | byte;
        }
        position_ += size;
        return value;
    }

    std::optional<std::string_view> text(std::size_t length)
    {
        if (length > bytes_.size() - position_) return std::nullopt;
        // The view shares the property's bytes and is valid only as long as they are.
        const std::string_view value(reinterpret_cast<const char*>(bytes_.data()) + position_, length);
        position_ += length;
        return value;
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool mostSignificantFirst_;
    std::size_t position_ = 0;
};

}  // namespace

std::optional<XSetting> findXSetting(std::span<const std::uint8_t> property, std::string_view name)
{
    if (property.empty()) return std::nullopt;
    const std::uint8_t byteOrder = property[0];
    if (byteOrder != kLeastSignificantFirst && byteOrder != kMostSignificantFirst) return std::nullopt;
    Reader reader(property, byteOrder == kMostSignificantFirst);
    // The result can be ignored: with fewer than four bytes nothing is skipped, and the card(4)
    // below fails too.
    reader.skip(4);  // the byte order and three unused bytes
    const auto serial = reader.card(4);
    const auto count = reader.card(4);
    if (!serial || !count) return std::nullopt;
    // A count larger than the data does no harm, as each entry takes at least eight bytes and the
    // first short read ends the walk.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto type = reader.card(1);
        if (!type || !reader.skip(1)) return std::nullopt;
        const auto nameLength = reader.card(2);
        if (!nameLength) return std::nullopt;
        const auto settingName = reader.text(*nameLength);
        // A name of 21 bytes is followed by 3 bytes of padding, one of 20 by none; the four bytes
        // after that are not used.
        if (!settingName || !reader.skipPadding(*nameLength) || !reader.skip(4)) return std::nullopt;
        const bool wanted = *settingName == name;
        switch (*type) {
        case kInteger: {
            const auto value = reader.card(4);
            if (!value) return std::nullopt;
            // The first entry with the name wins; the cast turns 0xFFFFFFFF into -1.
            if (wanted) return XSetting(static_cast<std::int32_t>(*value));
            break;
        }
        case kString: {
            const auto length = reader.card(4);
            if (!length) return std::nullopt;
            const auto value = reader.text(*length);
            if (!value || !reader.skipPadding(*length)) return std::nullopt;
            if (wanted) return XSetting(std::string(*value));
            break;
        }
        case kColour:
            if (wanted || !reader.skip(8)) return std::nullopt;
            break;
        default:
            return std::nullopt;  // the rest cannot be read without knowing this one's length
        }
    }
    return std::nullopt;
}

DesktopSoundSettings soundSettingsFromXSettings(std::span<const std::uint8_t> property)
{
    DesktopSoundSettings settings;
    if (const auto enabled = findXSetting(property, "Net/EnableEventSounds")) {
        // A value of the wrong type yields null here and leaves the default in place.
        if (const auto* value = std::get_if<std::int32_t>(&*enabled)) settings.eventSounds = *value != 0;
    }
    if (const auto theme = findXSetting(property, "Net/SoundThemeName")) {
        if (const auto* value = std::get_if<std::string>(&*theme); value != nullptr && !value->empty()) {
            settings.themeName = *value;
        }
    }
    return settings;
}

}  // namespace porukano
