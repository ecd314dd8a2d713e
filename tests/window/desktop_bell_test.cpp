// Which bell a beep rings, from what the desktop offers and its sound
// settings, and the sound settings read from an X settings manager's
// property.
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop_bell.h"
#include "xsettings.h"

using namespace porukano;

// Checks two decisions apart from any real desktop: which bell path is chosen for a given offer
// and sound settings, and which sound settings are read out of the raw bytes of a property. For
// the second, a small writer builds properties in either byte order, and some rows then cut or
// overwrite its bytes at known offsets. Both tests are driven by tables in which -1 stands for an
// event sounds setting that is absent. These declarations let the tables carry the project's own
// types, since QFETCH fetches them through Qt's type system.
Q_DECLARE_METATYPE(porukano::BellPath)
Q_DECLARE_METATYPE(porukano::WindowSystem)
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

// An XSETTINGS property as a settings manager writes it, in either byte order.
class XSettingsProperty {
public:
    // The byte order is fixed here because the numbers are written out as the settings are added,
    // not when bytes() is called.
    explicit XSettingsProperty(bool mostSignificantFirst = false) : mostSignificantFirst_(mostSignificantFirst) {}

    // Appends a setting of type 0, whose value is four bytes. The cast keeps the bit pattern of a
    // negative number. Returning the object lets calls be chained in the order the settings should
    // lie.
    XSettingsProperty& integer(const std::string& name, std::int32_t value)
    {
        header(0, name);
        card(static_cast<std::uint32_t>(value), 4);
        return *this;
    }

    // The length written is that of the text alone, without its padding, so a reader has to work
    // out the padding itself to find the next setting.
    XSettingsProperty& string(const std::string& name, const std::string& value)
    {
        header(1, name);
        card(static_cast<std::uint32_t>(value.size()), 4);
        text(value);
        return *this;
    }

    // Appends a setting of type 2 with eight bytes of value. The tests look for nothing in it: it
    // is there to be stepped over by its right length.
    XSettingsProperty& colour(const std::string& name)
    {
        header(2, name);
        card(0xffff, 2), card(0, 2), card(0, 2), card(0xffff, 2);
        return *this;
    }

    // Puts twelve bytes before the settings: the byte order mark, three unused bytes, the serial
    // and the number of settings. The rows that damage a property count on these offsets, with the
    // settings beginning at byte 12.
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> property{static_cast<std::uint8_t>(mostSignificantFirst_ ? 1 : 0), 0, 0, 0};
        // A second writer is borrowed for its card(), so the serial and the count come out in the
        // same byte order as the settings. Its own count stays 0 and is not used.
        XSettingsProperty counts(mostSignificantFirst_);
        counts.card(7, 4);  // the serial
        counts.card(count_, 4);
        property.insert(property.end(), counts.settings_.begin(), counts.settings_.end());
        property.insert(property.end(), settings_.begin(), settings_.end());
        return property;
    }

private:
    // Starts a setting: type at offset 0, an unused byte, the name's length at offsets 2 and 3,
    // the padded name and a serial. The value must follow at once, as nothing here marks where it
    // begins.
    void header(std::uint8_t type, const std::string& name)
    {
        ++count_;
        settings_.push_back(type);
        settings_.push_back(0);
        card(static_cast<std::uint32_t>(name.size()), 2);
        text(name);
        card(3, 4);  // the serial of its last change
    }

    // Writes the low size bytes of value in the chosen order. The number 7 in four bytes becomes 7
    // 0 0 0 with the least significant first, where the shifts run 0, 8, 16, 24, and 0 0 0 7 the
    // other way, where they run 24 down to 0.
    void card(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (mostSignificantFirst_ ? size - 1 - i : i);
            settings_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }

    void text(const std::string& value)
    {
        settings_.insert(settings_.end(), value.begin(), value.end());
        // Fills up to a multiple of four. Six letters get (4 - 2) % 4 = 2 zeros; for twelve, the
        // outer remainder turns 4 into 0, so no needless padding is added.
        settings_.resize(settings_.size() + (4 - value.size() % 4) % 4, 0);
    }

    bool mostSignificantFirst_;
    std::uint32_t count_ = 0;
    std::vector<std::uint8_t> settings_;
};

// The count must not exceed the size: the subtraction is unsigned and would wrap round to a huge
// length.
std::vector<std::uint8_t> withoutLast(std::vector<std::uint8_t> bytes, std::size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

}  // namespace

class DesktopBellTest : public QObject {
    Q_OBJECT

private slots:
    void path_data();
    void path();
    void soundSettings_data();
    void soundSettings();
};

void DesktopBellTest::path_data()
{
    QTest::addColumn<WindowSystem>("windowSystem");
    QTest::addColumn<bool>("compositorBell");
    // False means that something other than the X server renders the bell, which counts on X11
    // alone.
    QTest::addColumn<bool>("xServerRingsBell");
    QTest::addColumn<int>("eventSounds");  // -1: the desktop says nothing
    QTest::addColumn<BellPath>("expected");

    const auto X11 = WindowSystem::X11;
    const auto Wayland = WindowSystem::Wayland;
    const auto Other = WindowSystem::Other;
    // The desktop renders the bell: its settings are its own business.
    QTest::newRow("compositor with the bell") << Wayland << true << true << -1 << BellPath::CompositorBell;
    QTest::newRow("compositor with the bell, sounds off") << Wayland << true << true << 0 << BellPath::CompositorBell;
    QTest::newRow("window manager renders the X bell") << X11 << false << false << -1 << BellPath::XBell;
    QTest::newRow("window manager renders it, sounds off") << X11 << false << false << 0 << BellPath::XBell;
    // Nothing renders it: the sound theme, unless sounds are off.
    QTest::newRow("bare X server") << X11 << false << true << -1 << BellPath::SoundTheme;
    QTest::newRow("bare X server, sounds on") << X11 << false << true << 1 << BellPath::SoundTheme;
    QTest::newRow("bare X server, sounds off") << X11 << false << true << 0 << BellPath::Silent;
    QTest::newRow("compositor without the bell") << Wayland << false << true << -1 << BellPath::SoundTheme;
    QTest::newRow("compositor without it, sounds off") << Wayland << false << true << 0 << BellPath::Silent;
    // Signs of the other window system count for nothing.
    QTest::newRow("X bell sign on Wayland") << Wayland << false << false << -1 << BellPath::SoundTheme;
    QTest::newRow("compositor sign on X11") << X11 << true << true << -1 << BellPath::SoundTheme;
    QTest::newRow("no window system") << Other << true << false << -1 << BellPath::SoundTheme;
    QTest::newRow("no window system, sounds off") << Other << false << true << 0 << BellPath::Silent;
}

void DesktopBellTest::path()
{
    QFETCH(WindowSystem, windowSystem);
    QFETCH(bool, compositorBell);
    QFETCH(bool, xServerRingsBell);
    QFETCH(int, eventSounds);
    QFETCH(BellPath, expected);
    const DesktopOffer offer{windowSystem, compositorBell, xServerRingsBell};
    DesktopSoundSettings settings;
    // At -1 the optional is left empty, so "says nothing" reaches the choice as something
    // different from "off".
    if (eventSounds >= 0) settings.eventSounds = eventSounds == 1;
    QCOMPARE(chooseBellPath(offer, settings), expected);
}

void DesktopBellTest::soundSettings_data()
{
    QTest::addColumn<std::vector<std::uint8_t>>("property");
    QTest::addColumn<int>("eventSounds");  // -1: none read
    QTest::addColumn<QString>("themeName");  // empty: none read

    // A property with the two wanted settings among unwanted ones of all three types. Reading it
    // right takes skipping each kind by its own length.
    const auto gnome = [](bool mostSignificantFirst) {
        return XSettingsProperty(mostSignificantFirst)
            .string("Gtk/FontName", "Cantarell 11")
            .colour("Gtk/Color")
            .integer("Net/EnableEventSounds", 0)
            .integer("Xft/DPI", 98304)
            .string("Net/SoundThemeName", "freedesktop")
            .bytes();
    };
    QTest::newRow("least significant byte first") << gnome(false) << 0 << "freedesktop";
    QTest::newRow("most significant byte first") << gnome(true) << 0 << "freedesktop";
    QTest::newRow("sounds on") << XSettingsProperty().integer("Net/EnableEventSounds", 1).bytes() << 1 << "";
    QTest::newRow("neither set") << XSettingsProperty().integer("Xft/Antialias", 1).bytes() << -1 << "";
    QTest::newRow("no settings") << XSettingsProperty().bytes() << -1 << "";
    QTest::newRow("empty property") << std::vector<std::uint8_t>{} << -1 << "";
    QTest::newRow("empty theme name") << XSettingsProperty().string("Net/SoundThemeName", "").bytes() << -1 << "";
    // The six letters of "oxygen" are followed by two padding bytes. The setting behind them is
    // found only if those are skipped.
    QTest::newRow("theme name of a pad's length")
        << XSettingsProperty().string("Net/SoundThemeName", "oxygen").integer("Net/EnableEventSounds", 0).bytes()
        << 0 << "oxygen";
    // Each name is known but carries the other's type, so neither value is taken.
    QTest::newRow("of the wrong type")
        << XSettingsProperty().string("Net/EnableEventSounds", "0").integer("Net/SoundThemeName", 1).bytes() << -1
        << "";
    // A broken property is read no further than it holds.
    QTest::newRow("unknown byte order") << std::vector<std::uint8_t>{'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << -1
                                        << "";
    // The theme name lies last, as eleven letters and one padding byte. Losing three bytes takes
    // the padding and two letters, so the name is dropped while the setting read before it stays.
    QTest::newRow("cut inside the last value") << withoutLast(gnome(false), 3) << 0 << "";
    // Ten of the twelve header bytes remain, which cuts into the count of settings.
    QTest::newRow("cut inside the header") << withoutLast(XSettingsProperty().bytes(), 2) << -1 << "";
    // A setting of a type unknown has no known length: nothing after it is read.
    auto unknownType =
        XSettingsProperty().string("Gtk/Future", "abcdefgh").integer("Net/EnableEventSounds", 0).bytes();
    // Byte 12 is the type of the first setting, directly after the header.
    unknownType[12] = 9;
    QTest::newRow("after a setting of an unknown type") << unknownType << -1 << "";
    auto tooMany = XSettingsProperty().integer("Net/EnableEventSounds", 1).bytes();
    // Bytes 8 to 11 hold the count. With all bits set it claims over four thousand million
    // settings, yet the one present is still read.
    tooMany[8] = 0xff, tooMany[9] = 0xff, tooMany[10] = 0xff, tooMany[11] = 0xff;
    QTest::newRow("more settings counted than held") << tooMany << 1 << "";
    auto longName = XSettingsProperty().integer("Net/EnableEventSounds", 0).bytes();
    // Bytes 14 and 15 are the name's length, two bytes into the first setting. It becomes 65535,
    // far past the end.
    longName[14] = 0xff, longName[15] = 0xff;
    QTest::newRow("name longer than the property") << longName << -1 << "";
}

void DesktopBellTest::soundSettings()
{
    QFETCH(std::vector<std::uint8_t>, property);
    QFETCH(int, eventSounds);
    QFETCH(QString, themeName);
    const DesktopSoundSettings settings = soundSettingsFromXSettings(property);
    QCOMPARE(settings.eventSounds.has_value(), eventSounds >= 0);
    if (settings.eventSounds) QCOMPARE(*settings.eventSounds, eventSounds == 1);
    // A missing theme name and an empty one compare alike here, both as empty text.
    QCOMPARE(QString::fromStdString(settings.themeName.value_or("")), themeName);
}

QTEST_MAIN(DesktopBellTest)
#include "desktop_bell_test.moc"
