#!/usr/bin/env python3
"""Fails on an #include that runs upward through the layers of scripts/layers.txt.

Usage: scripts/check-layers.py [--root DIR]

Every source under a layer's folders is read; each quoted or angled include that names a header
of the tree (found beside the source or under an include/ folder) is placed in the layer of the
folder that holds it. An include of a higher layer fails unless a seam of the table covers it;
a seam that no include uses fails too, so the table's short list stays true.
"""
import argparse
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c")
SKIPPED_DIRS = {".git", "build", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


class Table:
    def __init__(self):
        self.layers = {}      # folder -> (number, name)
        self.tests = []       # folders a module's tests may include
        self.seams = []       # [from, to, reason, used]

    def place(self, path):
        """The layer of a tree path, by the longest folder of the table that holds it."""
        best = None
        for folder, layer in self.layers.items():
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best[0]):
                    best = (folder, layer)
        return best


def read_table(path):
    table = Table()
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            where = f"{path}:{number}"
            m = re.fullmatch(r"layer (\d+) ([^:]+): (.+)", line)
            if m:
                for folder in m.group(3).split():
                    table.layers[folder.rstrip("/")] = (int(m.group(1)), m.group(2))
                continue
            m = re.fullmatch(r"tests: (.+)", line)
            if m:
                table.tests += [folder.rstrip("/") for folder in m.group(1).split()]
                continue
            m = re.fullmatch(r"seam (\S+) -> (\S+): (.+)", line)
            if m:
                table.seams.append([m.group(1), m.group(2), m.group(3), False])
                continue
            sys.exit(f"{where}: cannot read this line of the layer table: {line}")
    if not table.layers:
        sys.exit(f"{path}: the layer table names no layer")
    return table


def walk_sources(root, table):
    for folder in sorted(table.layers):
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED_DIRS)
            for name in sorted(filenames):
                if name.endswith(SOURCE_ENDINGS):
                    path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                    # A sub-folder listed on its own is walked under its own entry.
                    if table.place(path)[0] == folder:
                        yield path


def include_dirs(root):
    found = []
    for dirpath, dirnames, _ in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED_DIRS)
        if os.path.basename(dirpath) == "include":
            found.append(dirpath)
    return found


def is_test(path):
    return "/tests/" in f"/{path}"


def prefix_match(pattern, value):
    return value == pattern or (pattern.endswith("/") and value.startswith(pattern)) or \
        value.startswith(pattern.rstrip("/") + "/")


def check(root, table):
    dirs = include_dirs(root)
    failures = []
    for source in walk_sources(root, table):
        _, (own, own_name) = table.place(source)
        here = os.path.dirname(os.path.join(root, source))
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(1)
            candidates = [os.path.join(here, header)] + [os.path.join(d, header) for d in dirs]
            placed = []
            for candidate in candidates:
                if os.path.isfile(candidate):
                    rel = os.path.relpath(candidate, root).replace(os.sep, "/")
                    spot = table.place(rel)
                    if spot:
                        placed.append((spot, rel))
            if not placed:
                continue  # a system or generated header
            # A header found in several places counts as the lowest of them.
            (folder, (layer, name)), _ = min(placed, key=lambda p: p[0][1][0])
            if layer <= own:
                continue
            if is_test(source) and any(folder == t or folder.startswith(t + "/") for t in table.tests):
                continue
            seam = next((s for s in table.seams
                         if prefix_match(s[0], source) and prefix_match(s[1], header)), None)
            if seam:
                seam[3] = True
                continue
            failures.append(f"{source}:{number}: includes \"{header}\" of layer {layer} ({name}, "
                            f"{folder}/) from layer {own} ({own_name}); no seam of the layer table covers it")
    for source, header, reason, used in table.seams:
        if not used:
            failures.append(f"the seam '{source} -> {header}' ({reason}) covers no include: remove it")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    table = read_table(os.path.join(root, "scripts", "layers.txt"))
    failures = check(root, table)
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"layering: {len(failures)} include(s) against the layer order of scripts/layers.txt", file=sys.stderr)
        return 1
    print("layering: every include keeps the layer order of scripts/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
