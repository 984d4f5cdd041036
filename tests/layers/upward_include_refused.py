#!/usr/bin/env python3
"""The layer check refuses a small tree with an upward include (of logic or of a window), a window
listed outside windows/, and a service storage file that reaches up into HTTP, naming file and
line; it passes the same tree without them."""
import pathlib
import subprocess
import sys
import tempfile

checker = sys.argv[1]


def run(root):
    return subprocess.run([sys.executable, checker, root], capture_output=True, text=True)


def refused(root, path, text, expected):
    """Writes text into path, expects the check to name expected, then restores the file."""
    original = path.read_text()
    path.write_text(text)
    result = run(root)
    path.write_text(original)
    if result.returncode == 0 or expected not in result.stdout:
        sys.exit(f"'{expected}' was not refused:\n{result.stdout}")


with tempfile.TemporaryDirectory() as root:
    src = pathlib.Path(root, "src")
    for folder in ("store", "session", "tasks", "sync"):
        (src / folder / "windows").mkdir(parents=True)
    (src / "store" / "CMakeLists.txt").write_text("target_sources(plomo_core PRIVATE Db.h)\n")
    (src / "session" / "CMakeLists.txt").write_text("target_sources(plomo_core PRIVATE Session.h)\n")
    (src / "tasks" / "CMakeLists.txt").write_text(
        "target_sources(plomo_core PRIVATE Rules.h)\ntarget_sources(plomo_widgets PRIVATE windows/fTask.h)\n")
    (src / "sync" / "CMakeLists.txt").write_text("target_sources(plomo_core PRIVATE Cycle.h)\n")
    (src / "session" / "Session.h").write_text('#pragma once\n#include "store/Db.h"\n')
    (src / "store" / "Db.h").write_text("#pragma once\n")
    (src / "tasks" / "Rules.h").write_text('#pragma once\n#include "session/Session.h"\n')
    (src / "tasks" / "windows" / "fTask.h").write_text('#pragma once\n#include "tasks/Rules.h"\n')
    (src / "sync" / "Cycle.h").write_text('#pragma once\n#include "tasks/Rules.h"\n')
    service = pathlib.Path(root, "service")
    for folder in ("storage", "http"):
        (service / folder).mkdir(parents=True)
    (service / "storage" / "Storage.h").write_text("#pragma once\n")
    (service / "http" / "Front.h").write_text('#pragma once\n#include "storage/Storage.h"\n')

    clean = run(root)
    if clean.returncode != 0:
        sys.exit(f"a downward include was refused:\n{clean.stdout}")

    refused(root, src / "store" / "Db.h", '#pragma once\n\n#include "session/Session.h"\n', "src/store/Db.h:3")
    refused(root, src / "tasks" / "windows" / "fTask.h", '#pragma once\n#include "sync/Cycle.h"\n',
            "src/tasks/windows/fTask.h:2")
    refused(root, src / "tasks" / "Rules.h", '#pragma once\n#include "tasks/windows/fTask.h"\n',
            "src/tasks/Rules.h:2")
    refused(root, src / "tasks" / "CMakeLists.txt",
            "target_sources(plomo_core PRIVATE Rules.h)\ntarget_sources(plomo_widgets PRIVATE windows/fTask.h Box.h)\n",
            "the window 'Box.h' lies outside windows/")
    refused(root, service / "storage" / "Storage.h", '#pragma once\n#include "http/Front.h"\n',
            "service/storage/Storage.h:2")
print("upward includes, a window outside windows/ and a storage file reaching HTTP were refused")
