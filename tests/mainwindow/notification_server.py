#!/usr/bin/env python3
"""A small freedesktop notification server for the tests, on the session bus the environment
names. It prints one JSON line per event on standard output ("ready", "notify" with what was
shown, "close") and takes commands on standard input, one a line:
    invoke <id> <action key>   the user chose an action (then the notification closes)
GetServerInformation prints "information": what the program sent before it has been printed.
Without "--no-actions" it announces the "actions" capability."""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


def emit(event):
    print(json.dumps(event), flush=True)


class Server(dbus.service.Object):
    def __init__(self, bus, actions):
        super().__init__(bus, PATH)
        self.actions = actions
        self.last_id = 0

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["body", "actions"] if self.actions else ["body"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        # Answered after every call sent before it on the same connection: the tests' barrier.
        emit({"event": "information"})
        return ("tests", "plomo", "1.0", "1.2")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        if replaces:
            nid = int(replaces)
        else:
            self.last_id += 1
            nid = self.last_id
        emit({"event": "notify", "id": nid, "replaces": int(replaces), "app": str(app), "icon": str(icon),
              "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
              "desktop-entry": str(hints.get("desktop-entry", ""))})
        return nid

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, nid):
        emit({"event": "close", "id": int(nid)})
        self.NotificationClosed(nid, 3)

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    server = Server(bus, "--no-actions" not in sys.argv)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if len(words) == 3 and words[0] == "invoke":
            nid = dbus.UInt32(int(words[1]))
            server.ActionInvoked(nid, words[2])
            server.NotificationClosed(nid, 2)
            emit({"event": "invoked", "id": int(words[1]), "key": words[2]})
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    emit({"event": "ready", "name": name.get_name()})
    loop.run()


main()
