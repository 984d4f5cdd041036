#!/usr/bin/env python3
"""The layer check refuses a small tree with one upward include, naming file and line, and
passes the same tree without it."""
import pathlib
import subprocess
import sys
import tempfile

checker = sys.argv[1]

with tempfile.TemporaryDirectory() as root:
    src = pathlib.Path(root, "src")
    for folder in ("store", "session"):
        (src / folder).mkdir(parents=True)
        (src / folder / "CMakeLists.txt").write_text("target_sources(plomo_core PRIVATE A.h)\n")
    pathlib.Path(root, "service").mkdir()
    (src / "session" / "Session.h").write_text('#pragma once\n#include "store/Db.h"\n')
    (src / "store" / "Db.h").write_text("#pragma once\n")

    clean = subprocess.run([sys.executable, checker, root], capture_output=True, text=True)
    if clean.returncode != 0:
        sys.exit(f"a downward include was refused:\n{clean.stdout}")

    (src / "store" / "Db.h").write_text('#pragma once\n\n#include "session/Session.h"\n')
    upward = subprocess.run([sys.executable, checker, root], capture_output=True, text=True)
    if upward.returncode == 0 or "src/store/Db.h:3" not in upward.stdout:
        sys.exit(f"the upward include was not named:\n{upward.stdout}")
print("the upward include src/store/Db.h:3 was refused")
