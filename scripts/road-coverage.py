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

# What the main road does not run by design, each with its reason: a folder (ending in "/")
# or one file. The road's game-facing files with no line run are listed apart from these.
OFF_ROAD = {
    "debug/": "the developer console and the development scenes",
    "staticdata/xml/": "the XML form of the static data: tools and tests",
    "staticdata/fixtures/": "test fixtures",
    "tests/support/": "test support",
    "tools/": "build-time and developer tools",
    "fuzz/": "fuzz targets",
    "bench/": "benchmarks",
    "engine/src/ApplicationPathToolEditor.cpp": "editor-only build-path tool",
    "engine/src/ReflectEditorUtility.cpp": "editor-only build-path tool",
    "engine/src/ReflectUserBuildSettings.cpp": "editor-only build-path tool",
    "engine/src/VantorJSONUtil.cpp": "the editor's settings file",
    "app/src/lua/LuaConst.cpp": "loose-script folders: searched only without the script pack or in the editor",
    "app/src/lua/LuaPathChecker.cpp": "serves development tools; the running game does not call it",
    "assets/src/BundleTool.cpp": "dependency sizes of export files: the bundle packer's mapping",
    "platform/behaviortree/src/TreeXml.cpp": "the readable form of trees: the tree compiler and tests",
    "staticdata/src/Decimal.cpp": "the text form of decimals: the XML form of the static data",
    "client/src/GameMain.cpp": "development entry: runs the game without the launcher",
    "client/src/run/FrameHitches.cpp": "runner option --frame-hitches",
    "client/src/run/RunConsole.cpp": "runner option --console",
    "client/src/run/RunScene.cpp": "runner option --scene",
    "network/src/bots/BotLoop.cpp": "runner option --bots and the bots benchmark",
    "network/src/bots/EchoLoad.cpp": "runner option --bots and the bots benchmark",
    "network/src/bots/NetBots.cpp": "runner option --bots and the bots benchmark",
    "platform/src/ui/InputField.cpp": "typed text: the console and the development scenes",
    "platform/src/ui/TextMetrics.cpp": "text measuring: the console's layout",
    "client/src/GameScripts.cpp": "the hidden touch gestures' script calls: the road makes no touch input",
    "presentation/src/hud/MessageUI.cpp": "only the hidden device-id gesture opens it: the road makes no touch input",
    "platform/src/ThreadPool.cpp": "the thread variant of the web request, which nothing creates",
    "engine/src/ComponentExtension.cpp": "no caller: the game finds components through the scene-object helpers",
    "presentation/src/post/Fog.cpp": "a scene's own fog component: the rooms' fog comes from the camera rig's templates",
    "characters/src/CombatReset.cpp": "resets combat state for tests and sandboxes",
    "network/src/messages/BuiltInHandler.cpp": "handler slot names: printed by tests only",
    "network/src/messages/ProtocolSchema.cpp": "the schema as one pool by name: tests and fuzz targets",
    "client/src/FailureLog.cpp": "failure path: a caught failure's log entry",
    "encounters/src/Payload.cpp": "failure path: an event with the wrong payload",
    "engine/src/AssertTools.cpp": "failure path: assertion reports",
    "engine/src/DefaultVisitor.cpp": "failure path: a name in an expression evaluated without a visitor",
    "platform/src/Exception.cpp": "failure path: the stack text of a thrown failure",
    "platform/lua/src/LuaException.cpp": "failure path: a script error raised into C++",
    "platform/lua/src/LuaTraceback.cpp": "failure path: a script error's traceback",
}
# Folders counted as one module each; everything else counts by its top folder.
NESTED_MODULES = ("platform/lua", "platform/behaviortree", "staticdata/xml", "staticdata/schema")


def off_road_entry(rel):
    """The table's entry that puts a file off the road, or None."""
    if rel in OFF_ROAD:
        return rel
    folders = [entry for entry in OFF_ROAD if entry.endswith("/") and rel.startswith(entry)]
    return max(folders, key=len) if folders else None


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
    off_road = defaultdict(list)
    for rel, seen in sorted(lines.items()):
        run = sum(1 for hit in seen.values() if hit)
        module = per_module[module_of(rel)]
        module[0] += run
        module[1] += len(seen)
        # A file without an executable line (definitions only) has nothing to run.
        if run or not seen or not rel.endswith(".cpp"):
            continue
        entry = off_road_entry(rel)
        if entry:
            off_road[entry].append(rel)
        else:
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
    print()
    print("off the road by design, no line run: %d" % sum(len(files) for files in off_road.values()))
    for entry in sorted(off_road):
        files = off_road[entry]
        name = "%s (%d files)" % (entry, len(files)) if entry.endswith("/") else entry
        print("  %-44s %s" % (name, OFF_ROAD[entry]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
