"""An XSETTINGS manager of the test's own: the desktop settings an X
desktop hands its programs, such as whether event sounds play
(Net/EnableEventSounds) and which sound theme they come from
(Net/SoundThemeName).

On a desktop a settings daemon (gsd-xsettings, xsettingsd) is the manager;
a bare X server has none, so a test that needs one is it itself, as a
settings daemon does it: a window of its own owns the selection
_XSETTINGS_S0 for screen 0, holds the settings in its _XSETTINGS_SETTINGS
property, and the root window hears of the new owner (a MANAGER client
message). The settings stay as long as the connection does: start the
manager before the program that reads them, stop it after.
"""

import struct

from Xlib import X, display as xdisplay, protocol

import xsession

_INTEGER, _STRING = 0, 1


def _padded(data):
    return data + b"\0" * (-len(data) % 4)


def encode(settings, serial=0):
    """settings {name: int or str} in the XSETTINGS wire format, in this
    machine's byte order, which the format's first byte names as X does
    (LSBFirst 0, MSBFirst 1)."""
    little = struct.pack("=H", 1) == b"\1\0"
    order = "<" if little else ">"
    data = bytes([0 if little else 1, 0, 0, 0]) + struct.pack(order + "II", serial, len(settings))
    for name, value in settings.items():
        encoded_name = name.encode("ascii")
        kind = _INTEGER if isinstance(value, int) else _STRING
        data += struct.pack(order + "BxH", kind, len(encoded_name)) + _padded(encoded_name)
        data += struct.pack(order + "I", serial)
        if kind == _INTEGER:
            data += struct.pack(order + "i", value)
        else:
            encoded_value = value.encode("utf-8")
            data += struct.pack(order + "I", len(encoded_value)) + _padded(encoded_value)
    return data


class XSettingsManager:
    """Owns screen 0's XSETTINGS selection on display_name with settings
    {name: int or str} until stop()."""

    def __init__(self, display_name, settings):
        self.display = xdisplay.Display(display_name)
        root = self.display.screen().root
        selection = self.display.intern_atom("_XSETTINGS_S0")
        if self.display.get_selection_owner(selection) != X.NONE:
            raise xsession.XSessionError("another XSETTINGS manager runs on the display")
        self.window = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        settings_atom = self.display.intern_atom("_XSETTINGS_SETTINGS")
        self.window.change_property(settings_atom, settings_atom, 8, encode(settings))
        # A server time for the selection: that of the property change just made.
        self.display.sync()
        stamp = X.CurrentTime
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type == X.PropertyNotify:
                stamp = event.time
        self.window.set_selection_owner(selection, stamp)
        if self.display.get_selection_owner(selection) != self.window:
            raise xsession.XSessionError("the XSETTINGS selection could not be taken")
        announcement = protocol.event.ClientMessage(
            window=root, client_type=self.display.intern_atom("MANAGER"),
            data=(32, [stamp, selection, self.window.id, 0, 0]))
        root.send_event(announcement, event_mask=X.StructureNotifyMask)
        self.display.sync()

    def stop(self):
        self.display.close()
