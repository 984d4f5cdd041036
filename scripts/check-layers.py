#!/usr/bin/env python3
"""Fails when an #include runs upward through the layers of the source tree.

The client's folders under src/ are ordered bottom to top (LAYERS). Each folder keeps its logic
(built into plomo_core) at its top and its windows (built into plomo_widgets) in its windows/
folder:

  - a logic file may include logic files of its own folder and of the folders below it;
  - a window file may include logic and window files of its own folder and of the folders below;
  - logic never includes a window file;
  - every file the CMake lists put into plomo_widgets lies in a windows/ folder, and none that
    they put into plomo_core does;
  - the programs' entries (app/main.cpp, updater/main.cpp) may include anything;
  - the service (service/) includes only the folders in SERVICE_MAY_INCLUDE and its own, whose
    order is SERVICE_LAYERS: storage, requests, the domain, HTTP, then the operations.

Usage: check-layers.py [source root]. Prints one line per offending include (file:line) and
exits 1 when there is any.
"""
import pathlib
import re
import sys

# Bottom to top. Keep in step with the README's "What is where".
LAYERS = ["util", "protocol", "schedule", "taskflow", "settings", "lang", "store", "net", "session", "ui", "tasks",
          "recurrence", "coworkers", "diagnostics", "update", "sync", "mainwindow", "app", "updater"]
SERVICE_MAY_INCLUDE = {"util", "protocol", "schedule", "taskflow"}
SERVICE_LAYERS = ["storage", "requests", "domain", "http", "operations"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = re.compile(r"target_sources\(\s*(plomo_core|plomo_widgets)\s+PRIVATE\s+([^)]*)\)", re.S)


def is_window(rel: str) -> bool:
    """Whether a path relative to src/ names a window file: one inside a windows/ folder."""
    return "/windows/" in rel


def check_cmake_lists(src: pathlib.Path, problems: list) -> None:
    """Windows are built into plomo_widgets and logic into plomo_core, as the folders say."""
    for cmake in sorted(src.glob("*/CMakeLists.txt")):
        folder = cmake.parent.name
        text = re.sub(r"#.*", "", cmake.read_text())
        for target, files in SOURCES.findall(text):
            for name in files.split():
                rel = f"{folder}/{name}"
                if target == "plomo_widgets" and not is_window(rel):
                    problems.append(f"src/{folder}/CMakeLists.txt: the window '{name}' lies outside windows/")
                elif target == "plomo_core" and is_window(rel):
                    problems.append(f"src/{folder}/CMakeLists.txt: the logic '{name}' lies in windows/")


def check_client(src: pathlib.Path, problems: list) -> None:
    check_cmake_lists(src, problems)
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
        window = is_window(rel)
        for number, line in enumerate(path.read_text().splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = match.group(1)
            target_folder = target.split("/")[0]
            where = f"src/{rel}:{number}"
            if rel in ("app/main.cpp", "updater/main.cpp"):
                continue
            if target_folder not in rank:
                problems.append(f"{where}: includes '{target}' from outside the client's folders")
                continue
            if is_window(target) and not window:
                problems.append(f"{where}: logic includes the window header '{target}'")
            elif rank[target_folder] > rank[folder]:
                kind = "window" if window else "logic"
                problems.append(f"{where}: a {kind} of '{folder}' includes '{target}' from the layer above it")


def check_service(service: pathlib.Path, problems: list) -> None:
    rank = {name: i for i, name in enumerate(SERVICE_LAYERS)}
    for path in sorted(service.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(service.parent).as_posix()
        own = path.relative_to(service).parts[0] if len(path.relative_to(service).parts) > 1 else None
        for number, line in enumerate(path.read_text().splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            folder = match.group(1).split("/")[0]
            if folder in SERVICE_MAY_INCLUDE:
                continue
            if folder not in rank:
                problems.append(f"{rel}:{number}: the service includes the client's '{match.group(1)}'")
            elif own in rank and rank[folder] > rank[own]:
                problems.append(f"{rel}:{number}: '{own}' includes '{match.group(1)}' from the layer above it")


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
