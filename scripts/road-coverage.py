#!/usr/bin/env python3
"""Sums up the line coverage a coverage build left behind: per module, and the game-facing
source files of which no line ran. Usage: road-coverage.py BUILD_DIR SOURCE_DIR"""
import gzip
import json
import os
import subprocess
import sys
import tempfile
from collections import defaultdict

# Folders that are off the main road by design: they have their own options and tools.
OFF_ROAD = (
    "debug/",
    "staticdata/xml/",
    "staticdata/fixtures/",
    "tests/support/",
    "tools/",
    "fuzz/",
    "bench/",
)
# Editor-only build-path tools: the headless player never takes their branch.
EDITOR_ONLY = {
    "engine/src/ApplicationPathToolEditor.cpp",
    "engine/src/ReflectEditorUtility.cpp",
    "engine/src/ReflectUserBuildSettings.cpp",
}
# Folders counted as one module each; everything else counts by its top folder.
NESTED_MODULES = ("platform/lua", "platform/behaviortree", "staticdata/xml", "staticdata/schema")


def module_of(rel):
    for nested in NESTED_MODULES:
        if rel.startswith(nested + "/"):
            return nested
    parts = rel.split("/")
    if parts[0] == "tools" and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def object_dirs(build):
    """Each folder holding .gcno notes, with its note files."""
    found = defaultdict(list)
    for dirpath, _, names in os.walk(build):
        for name in names:
            if name.endswith(".gcno"):
                found[dirpath].append(os.path.join(dirpath, name))
    return found


def gcov_reports(build):
    """gcov's JSON report of every note file; one without a data file reads as never run."""
    with tempfile.TemporaryDirectory() as scratch:
        for objdir, notes in sorted(object_dirs(build).items()):
            # gcov writes its reports into the current folder: one run per object folder.
            subprocess.run(["gcov", "--json-format", "--preserve-paths", "--object-directory",
                            objdir, *notes], cwd=scratch, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
            for name in os.listdir(scratch):
                if name.endswith(".gcov.json.gz"):
                    path = os.path.join(scratch, name)
                    with gzip.open(path, "rt", encoding="utf-8") as f:
                        yield json.load(f)
                    os.remove(path)


def collect(build, source):
    """Line -> run or not, per source file of the tree; a line run by any object counts."""
    source = os.path.realpath(source)
    build_real = os.path.realpath(build)
    lines = defaultdict(dict)
    for report in gcov_reports(build):
        cwd = report.get("current_working_directory", "")
        for entry in report.get("files", []):
            path = os.path.realpath(os.path.join(cwd, entry["file"]))
            if not path.startswith(source + os.sep) or path.startswith(build_real + os.sep):
                continue
            rel = os.path.relpath(path, source)
            seen = lines[rel]
            # Helpers that only tests call are off the road by their name.
            test_only = [(f["start_line"], f["end_line"]) for f in entry.get("functions", [])
                         if "ForTests" in f.get("demangled_name", f.get("name", ""))]
            for line in entry.get("lines", []):
                number = line["line_number"]
                if any(start <= number <= end for start, end in test_only):
                    continue
                seen[number] = seen.get(number, False) or line["count"] > 0
    return lines


def percent(run, total):
    return 100.0 * run / total if total else 0.0


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    lines = collect(build, source)
    if not lines:
        print("no coverage notes under " + build, file=sys.stderr)
        return 1

    per_module = defaultdict(lambda: [0, 0])
    never_run = []
    for rel, seen in sorted(lines.items()):
        run = sum(1 for hit in seen.values() if hit)
        module = per_module[module_of(rel)]
        module[0] += run
        module[1] += len(seen)
        off_road = rel.startswith(OFF_ROAD) or rel in EDITOR_ONLY
        if run == 0 and rel.endswith(".cpp") and not off_road:
            never_run.append(rel)

    print("%-28s %8s %8s %7s" % ("module", "run", "lines", "%"))
    client_run = client_total = 0
    for name, (run, total) in sorted(per_module.items()):
        print("%-28s %8d %8d %6.1f%%" % (name, run, total, percent(run, total)))
        if not name.startswith("tools/"):
            client_run += run
            client_total += total
    print("%-28s %8d %8d %6.1f%%" % ("client (tools apart)", client_run, client_total,
                                     percent(client_run, client_total)))
    print()
    print("game-facing source files with no line run: %d" % len(never_run))
    for rel in never_run:
        print("  " + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
