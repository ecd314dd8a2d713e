#!/usr/bin/python3
"""A settings portal of the test's own: the desktop settings a Wayland
desktop hands its programs over the session bus, where an X desktop has
XSETTINGS.

On a desktop, xdg-desktop-portal answers org.freedesktop.portal.Settings
with the player's GSettings. Here this script does, on the private session
bus, with the settings it is given: the same as the test gives the
compositor, so that the game and the compositor read one desktop's
settings. It owns org.freedesktop.portal.Desktop before the game starts and
ends when asked (SIGTERM).

Run as a script: settings_portal.py [NAMESPACE KEY VALUE...], each VALUE in
GVariant text ("false", "'freedesktop'"); it prints "ready" once it owns the
name.
"""

import contextlib
import select
import signal
import subprocess
import sys

import xsession

SERVICE = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
START_SECONDS = 20

_INTROSPECTION = f"""
<node>
  <interface name="{INTERFACE}">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{{sa{{sv}}}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


@contextlib.contextmanager
def running(settings, environment):
    """The portal, serving settings {(namespace, key): GVariant text} on the
    session bus of environment until the block ends."""
    arguments = [text for (namespace, key), value in settings.items() for text in (namespace, key, value)]
    portal = subprocess.Popen([sys.executable, __file__, *arguments], env=environment,
                              stdout=subprocess.PIPE, text=True)
    try:
        ready, _, _ = select.select([portal.stdout], [], [], START_SECONDS)
        if not ready or portal.stdout.readline().strip() != "ready":
            raise xsession.XSessionError("the settings portal did not take its name on the session bus")
        yield portal
    finally:
        xsession.stop(portal)
        portal.stdout.close()


def serve(settings):
    from gi.repository import Gio, GLib

    values = {name: GLib.Variant.parse(None, value, None, None) for name, value in settings.items()}
    loop = GLib.MainLoop()

    def call(connection, sender, path, interface, method, parameters, invocation):
        if method == "ReadAll":
            wanted = parameters.unpack()[0]
            found = {}
            for (namespace, key), value in values.items():
                if not wanted or any(namespace == w or (w.endswith("*") and namespace.startswith(w[:-1]))
                                     for w in wanted):
                    found.setdefault(namespace, {})[key] = value
            invocation.return_value(GLib.Variant.new_tuple(GLib.Variant("a{sa{sv}}", found)))
            return
        name = tuple(parameters.unpack())
        if name not in values:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", f"no setting {name[0]} {name[1]}")
            return
        value = GLib.Variant("v", values[name])
        # Read, the older method, wraps the value in one variant more.
        invocation.return_value(GLib.Variant.new_tuple(value if method == "ReadOne" else GLib.Variant("v", value)))

    def get_property(connection, sender, path, interface, name):
        return GLib.Variant("u", 2)

    node = Gio.DBusNodeInfo.new_for_xml(_INTROSPECTION)

    def acquired(connection, name):
        print("ready", flush=True)

    def lost(connection, name):
        loop.quit()

    def bus_acquired(connection, name):
        connection.register_object(PATH, node.interfaces[0], call, get_property, None)

    Gio.bus_own_name(Gio.BusType.SESSION, SERVICE, Gio.BusNameOwnerFlags.NONE, bus_acquired, acquired, lost)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    loop.run()


def main(arguments):
    if len(arguments) % 3:
        sys.exit(__doc__)
    serve({(arguments[i], arguments[i + 1]): arguments[i + 2] for i in range(0, len(arguments), 3)})


if __name__ == "__main__":
    main(sys.argv[1:])
