#!/usr/bin/env python3
"""Fails when an #include runs upward through the layers of the source tree.

The client's folders under src/ are ordered bottom to top (LAYERS). Each folder builds its logic
into plomo_core and its windows into plomo_widgets, as its CMakeLists.txt lists them:

  - a logic file may include logic files of its own folder and of the folders below it;
  - a window file may include any logic file, and window files of its own folder and below;
  - logic never includes a window file;
  - the program entry (app/main.cpp) may include anything;
  - the service (service/) includes only the folders in SERVICE_MAY_INCLUDE, and its own.

Usage: check-layers.py [source root]. Prints one line per offending include (file:line) and
exits 1 when there is any.
"""
import pathlib
import re
import sys

# Bottom to top. Keep in step with the README's "What is where".
LAYERS = ["util", "protocol", "schedule", "settings", "lang", "store", "net", "session", "ui", "tasks",
          "recurrence", "coworkers", "diagnostics", "update", "sync", "mainwindow", "app", "updater"]
SERVICE_MAY_INCLUDE = {"util", "protocol", "schedule"}
SERVICE_FOLDERS = {"framework", "operations"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = re.compile(r"target_sources\(\s*(plomo_core|plomo_widgets)\s+PRIVATE\s+([^)]*)\)", re.S)


def window_files(src: pathlib.Path) -> set:
    """Files (relative to src/) that the CMake lists put into plomo_widgets."""
    windows = set()
    for cmake in src.glob("*/CMakeLists.txt"):
        folder = cmake.parent.name
        text = re.sub(r"#.*", "", cmake.read_text())
        for target, files in SOURCES.findall(text):
            if target == "plomo_widgets":
                windows.update(f"{folder}/{name}" for name in files.split())
    return windows


def check_client(src: pathlib.Path, problems: list) -> None:
    windows = window_files(src)
    rank = {name: i for i, name in enumerate(LAYERS)}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src).as_posix()
        folder = rel.split("/")[0]
        if "/" not in rel:
            continue
        if folder not in rank:
            problems.append(f"src/{rel}: folder '{folder}' has no place in the layer table")
            continue
        is_window = rel in windows
        for number, line in enumerate(path.read_text().splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = match.group(1)
            target_folder = target.split("/")[0]
            where = f"src/{rel}:{number}"
            if rel == "app/main.cpp":
                continue
            if target_folder not in rank:
                problems.append(f"{where}: includes '{target}' from outside the client's folders")
                continue
            target_is_window = target in windows
            if target_is_window and not is_window:
                problems.append(f"{where}: logic includes the window header '{target}'")
            elif rank[target_folder] > rank[folder] and (target_is_window or not is_window):
                problems.append(f"{where}: '{folder}' includes '{target}' from the layer above it")


def check_service(service: pathlib.Path, problems: list) -> None:
    for path in sorted(service.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(path.read_text().splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            folder = match.group(1).split("/")[0]
            if folder not in SERVICE_MAY_INCLUDE and folder not in SERVICE_FOLDERS:
                rel = path.relative_to(service.parent).as_posix()
                problems.append(f"{rel}:{number}: the service includes the client's '{match.group(1)}'")


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    problems = []
    check_client(root / "src", problems)
    check_service(root / "service", problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    print("layers: every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
