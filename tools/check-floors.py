#!/usr/bin/env python3
"""Fails on any include that runs up a floor or sideways, with the floors of cmake/floors.txt.

    tools/check-floors.py [REPO]

Every source under engine/, game/, content/ and app/ must belong to a module of the floors file, and
each of its includes of the project's own headers ("engine/...", "game/...", "content/...", "app/...")
must name a header of its own module or of a module on a lower floor. Prints each offending include as
file:line and exits 1 when there is one; prints the floor map and exits 0 otherwise.
"""
import os
import re
import sys

ROOTS = ("engine", "game", "content", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game|content|app)/[^"]+)"')


def read_floors(path):
    floors = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, _, modules = line.partition(":")
            floors.append((name.strip(), modules.split()))
    return floors


def module_of(path, modules):
    """The deepest module folder that holds `path` (a repository-relative path), or None."""
    best = None
    for m in modules:
        if path.startswith(m + "/") and (best is None or len(m) > len(best)):
            best = m
    return best


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    floors = read_floors(os.path.join(repo, "cmake", "floors.txt"))
    level = {}
    for index, (_, modules) in enumerate(floors):
        for m in modules:
            if m in level:
                print(f"floors.txt: {m} stands on two floors")
                return 1
            if not os.path.isdir(os.path.join(repo, m)):
                print(f"floors.txt: {m} is no folder")
                return 1
            level[m] = index
    problems = []
    for root in ROOTS:
        for folder, dirs, files in os.walk(os.path.join(repo, root)):
            dirs[:] = [d for d in dirs if d != "data"]
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), repo)
                own = module_of(path, level)
                if own is None:
                    problems.append(f"{path}: in no module of cmake/floors.txt")
                    continue
                with open(os.path.join(repo, path), encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        theirs = module_of(target, level)
                        if theirs is None:
                            problems.append(f"{path}:{number}: includes {target}, which is in no module")
                        elif theirs != own and level[theirs] >= level[own]:
                            way = "sideways" if level[theirs] == level[own] else "up"
                            problems.append(f"{path}:{number}: includes {target}: {own} ({floors[level[own]][0]}) "
                                            f"may not see {theirs} ({floors[level[theirs]][0]}), {way}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} includes break the floors")
        return 1
    for name, modules in reversed(floors):
        print(f"{name:22} {' '.join(modules)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
