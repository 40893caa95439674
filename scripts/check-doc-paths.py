#!/usr/bin/env python3
"""Fails on a repository path named in the documents that does not exist.

Usage: scripts/check-doc-paths.py [--root DIR] [FILE ...]

Without files it reads README.md, ARCHITECTURE.md and docs/*.md under the root. A path is a word
of inline code, of a code block (fenced, or indented by four spaces after a blank line), or a
link target:
- a word counts when its first component is a top-level folder of the tree (build/ is left out:
  its files exist only once built) and it holds no placeholder (<root>, $VAR, ...);
- "{a,b}" is expanded and each alternative must exist; "*" and "?" must match at least one file;
- a link target is resolved from the document's own folder, and must exist whatever it names.
Each missing path is reported as FILE:LINE: PATH.

ARCHITECTURE.md also shows the layer table of scripts/layers.txt: its rows "| <n> <name> | ... |"
must name each layer's folders, and its rows "| `from` | `to` | reason |" must be the table's
seams, in its order (`to` as a repository path ending in the include path the table gives).
"""
import argparse
import glob
import os
import re
import sys

INLINE_CODE = re.compile(r"`([^`]+)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")
SKIPPED_TOP = {"build"}


def top_folders(root):
    return {d for d in os.listdir(root)
            if os.path.isdir(os.path.join(root, d)) and not d.startswith(".") and d not in SKIPPED_TOP}


def expand(path):
    """Every alternative of the path's {a,b} groups."""
    done, todo = [], [path]
    while todo:
        p = todo.pop()
        a = p.find("{")
        b = p.find("}", a)
        if a < 0 or b < 0:
            done.append(p)
            continue
        for alt in p[a + 1:b].split(","):
            todo.append(p[:a] + alt + p[b + 1:])
    return sorted(done)


def exists(base, path):
    full = os.path.join(base, path)
    if any(c in path for c in "*?["):
        return bool(glob.glob(full))
    return os.path.exists(full)


def candidate(word, tops):
    """The repository path a word of code names, or None."""
    if word.startswith("-") and "=" in word:
        word = word.split("=", 1)[1]
    word = word.strip("\"'()[],;:").rstrip(".")
    if word.startswith("./"):
        word = word[2:]
    if "/" not in word or any(c in word for c in "<>$%@") or "://" in word:
        return None
    if word.split("/", 1)[0] not in tops:
        return None
    return word


def check_file(root, doc, tops):
    bad = []
    base = os.path.dirname(doc)
    in_fence = False
    indented = False      # inside an indented code block
    blank_before = True
    with open(doc, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.lstrip().startswith("```"):
                in_fence = not in_fence
                continue
            if not in_fence:
                indented = line.startswith(("    ", "\t")) and (indented or blank_before)
                blank_before = not line.strip()
            block = in_fence or indented
            code = [line] if block else INLINE_CODE.findall(line)
            for span in code:
                for word in span.split():
                    path = candidate(word, tops)
                    if path is None:
                        continue
                    bad += [(number, p) for p in expand(path) if not exists(root, p)]
            if block:
                continue
            for target in LINK.findall(INLINE_CODE.sub("", line)):
                target = target.split("#", 1)[0]
                if not target or "://" in target or target.startswith("mailto:"):
                    continue
                if not exists(base, target):
                    bad.append((number, target))
    return [f"{os.path.relpath(doc, root)}:{n}: {p}" for n, p in bad]


LAYER_ROW = re.compile(r"^\|\s*(\d+) ([^|]+?)\s*\|(.*)\|\s*$")
SEAM_ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|\s*(.+?)\s*\|\s*$")


def check_layer_table(root, doc):
    """How ARCHITECTURE.md's layer and seam tables differ from scripts/layers.txt."""
    table = os.path.join(root, "scripts", "layers.txt")
    if not os.path.exists(table):
        return []
    layers, seams = {}, []
    with open(table, encoding="utf-8") as f:
        for line in f:
            m = re.fullmatch(r"layer (\d+) ([^:]+): (.+)", line.strip())
            if m:
                layers[(int(m.group(1)), m.group(2))] = {d.rstrip("/") for d in m.group(3).split()}
            m = re.fullmatch(r"seam (\S+) -> (\S+): (.+)", line.strip())
            if m:
                seams.append(m.groups())
    shown, shown_seams = {}, []
    with open(doc, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = LAYER_ROW.match(line)
            if m:
                folders = {w.rstrip("/") for w in INLINE_CODE.findall(m.group(3)) if "/" in w}
                shown[(int(m.group(1)), m.group(2).strip())] = (number, folders)
                continue
            m = SEAM_ROW.match(line)
            if m:
                shown_seams.append((number,) + m.groups())
    name = os.path.relpath(doc, root)
    bad = []
    for key, folders in layers.items():
        if key not in shown:
            bad.append(f"{name}: the layer table lacks layer {key[0]} {key[1]} of scripts/layers.txt")
            continue
        number, named = shown[key]
        for folder in sorted(folders - named):
            bad.append(f"{name}:{number}: layer {key[0]} {key[1]} lacks {folder}/ of scripts/layers.txt")
        for folder in sorted(named):
            if not any(folder == f or folder.startswith(f + "/") for f in folders):
                bad.append(f"{name}:{number}: {folder}/ is not in layer {key[0]} {key[1]} of scripts/layers.txt")
    for key in shown:
        if key not in layers:
            bad.append(f"{name}:{shown[key][0]}: layer {key[0]} {key[1]} is not in scripts/layers.txt")
    for i in range(max(len(seams), len(shown_seams))):
        want = seams[i] if i < len(seams) else None
        got = shown_seams[i] if i < len(shown_seams) else None
        if want and got and got[1] == want[0] and got[2].endswith(want[1]) and got[3] == want[2]:
            continue
        where = f"{name}:{got[0]}" if got else name
        said = f"seam {want[0]} -> {want[1]}: {want[2]}" if want else "no seam"
        bad.append(f"{where}: the seam table differs from scripts/layers.txt, which has here: {said}")
    return bad


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    files = args.files or ([os.path.join(root, "README.md"), os.path.join(root, "ARCHITECTURE.md")]
                           + sorted(glob.glob(os.path.join(root, "docs", "*.md"))))
    tops = top_folders(root)
    bad = []
    for doc in files:
        bad += check_file(root, os.path.abspath(doc), tops)
    architecture = os.path.join(root, "ARCHITECTURE.md")
    tables = check_layer_table(root, architecture) if architecture in map(os.path.abspath, files) else []
    if bad:
        print("paths named in the documents that do not exist:")
        print("\n".join("  " + b for b in bad))
    if tables:
        print("ARCHITECTURE.md's layer table is not the one of scripts/layers.txt:")
        print("\n".join("  " + b for b in tables))
    if bad or tables:
        return 1
    print(f"check-doc-paths: every path named in {len(files)} documents exists, and the layer table is scripts/layers.txt's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
