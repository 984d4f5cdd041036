#!/usr/bin/python3
"""What a screen reader hears of the real client: runs plomo on an X server of its own (Xvfb)
inside a private D-Bus session with the accessibility bus (at-spi2-core), reads the main window
through AT-SPI as Orca does (pyatspi), and fails unless the two task lists and the invitation
field are named after what a sighted user reads.

Usage: dbus-run-session -- python3 atspi_tree.py <plomo> <plomo-service>
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi

LISTS = (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE)
WANTED = {
    # roles, the start of the name a screen reader must say
    "my tasks": (LISTS, "Tasks That Require My Action"),
    "others' tasks": (LISTS, "Tasks That Require Other Peoples"),
    "invitation field": ((pyatspi.ROLE_TEXT,), "E-mail address of the person to invite"),
}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_x():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number.decode().strip()


def walk(node, depth=0, lines=None):
    """The tree under node as indented lines, and every (role, name) found."""
    if lines is None:
        lines = []
    try:
        role, name = node.getRole(), node.name or ""
    except Exception:  # an object gone while we read
        return lines
    lines.append(("  " * depth, role, name))
    if role in LISTS:
        return lines  # rows and cells: the model's texts
    for i in range(min(node.childCount, 200)):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines)
    return lines


def find_client(timeout):
    """The plomo application on the accessibility bus, once it shows its main window."""
    deadline = time.monotonic() + timeout
    desktop = pyatspi.Registry.getDesktop(0)
    while time.monotonic() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "plomo":
                continue
            for j in range(app.childCount):
                frame = app.getChildAtIndex(j)
                if frame is not None and frame.getRole() == pyatspi.ROLE_FRAME and frame.name.startswith("Tarvix"):
                    return frame
        time.sleep(0.5)
    return None


def main():
    plomo, service_program = sys.argv[1], sys.argv[2]
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.exit("run me inside dbus-run-session")
    home = tempfile.mkdtemp(prefix="plomo-atspi-")
    processes = []
    try:
        x_server, display = start_x()
        processes.append(x_server)
        port = free_port()
        service = subprocess.Popen([service_program, "--listen", "127.0.0.1:%d" % port,
                                    "--data", os.path.join(home, "service"), "--demo"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(service)
        env = dict(os.environ)
        env.update({
            "DISPLAY": display,
            "HOME": home,
            "XDG_RUNTIME_DIR": home,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "PLOMO_SETTINGS_ROOT": os.path.join(home, "settings"),
            "PLOMO_DATA_DIR": os.path.join(home, "data"),
            "PLOMO_KEYRING": "off",
            "PLOMO_SERVICE_URL": "http://127.0.0.1:%d" % port,
        })
        os.environ["DISPLAY"] = display
        client = subprocess.Popen([plomo], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        processes.append(client)

        frame = find_client(120)
        if frame is None:
            client.kill()
            sys.exit("the client's main window never reached the accessibility bus\n" +
                     client.communicate()[1].decode(errors="replace")[-3000:])
        lines = walk(frame)
        tree = "\n".join("%s%s \"%s\"" % (indent, pyatspi.roleToString(role) if hasattr(pyatspi, "roleToString")
                                          else role, name) for indent, role, name in lines)
        faults = []
        for what, (roles, start) in WANTED.items():
            if not any(r in roles and n.startswith(start) for _, r, n in lines):
                faults.append("%s: nothing named \"%s...\"" % (what, start))
        if faults:
            sys.exit("\n".join(faults) + "\n\nthe tree read:\n" + tree)
        print(tree)
        print("PASS: the task lists and the invitation field are named on the accessibility bus")
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
