#!/usr/bin/python3
"""Summarises a run's presentation trace room by room, and can draw the run as one picture.

The trace (--presentation-trace) has one JSON line per frame; the run's log
(<root>/persistent/log.txt) tells which room each frame belongs to. For each room of the road the
summary gives its frames and the counts of what a player would have seen change there:

  effects  free-standing effects, effect timelines and full-screen effects started
  sounds   sound events posted
  ui       interface changes: the entries of the trace's "ui" state that changed, frame by frame
           (the demo's "[ui]" log lines for a trace without that state)
  scene    changes of the camera rig's state and of the image effects a frame ran, and the
           scenery's own changes (the demo's "[scene]" log lines)

With --png it also draws the run: the hero's and the boss's hit points over time, the judged
beats' effects and the interface changes as marks, one shaded band per room. The picture needs
python3-matplotlib (Debian's package); the summary alone needs nothing beyond python3.
"""
import argparse
import json
import re
import sys
from collections import Counter

LINE = re.compile(r"^\[f=(\d+), t=([0-9.]+)\] (.*)$")
RUN_START = re.compile(r"\[run\] start (.+?), build ")
ROOM_START = re.compile(r"\[demo\] (?:first room (\d+):|room switch \d+ to room (\d+):)")
SETTLEMENT = re.compile(r"\[demo\] settlement room=")
HERO_HP = re.compile(r"\[ui\] hud hp: ([0-9.]+)/")
BOSS_HP = re.compile(r"\[ui\] boss bar: boss \d+ has (\d+)/")
# The judged beats' sparks stand one unit above the ground.
JUDGED_SPARK = ("prefab/fx/spark.ab", 1.0)


def read_log(path):
    """The log's lines as (frame, time, text)."""
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = LINE.match(line.rstrip("\n"))
            if m:
                out.append((int(m.group(1)), float(m.group(2)), m.group(3)))
    return out


def rooms_of(log):
    """The road's spans as [name, first frame], in order: "start", each room, "settlement"."""
    spans = [["start", 1]]
    for frame, _, text in log:
        m = ROOM_START.search(text)
        if m:
            spans.append([m.group(1) or m.group(2), frame])
        elif SETTLEMENT.search(text) and spans[-1][0] != "settlement":
            spans.append(["settlement", frame])
    return spans


def span_of(spans, frame):
    """The index of the span `frame` lies in."""
    index = 0
    for i, (_, first) in enumerate(spans):
        if frame >= first:
            index = i
    return index


def started(now, before):
    """How many of `now`'s keys appear more often than in `before`."""
    return sum(max(0, n - before.get(k, 0)) for k, n in now.items())


def run_frames(trace_path, log):
    """The frame lines (number, line) of the trace's run that the log is of.

    The runner appends: each run starts with a line naming it ({"run": {"seed", "start"}}), and
    the log's start line has the same start. A trace of one run is taken whole; of several, only
    the run the log is of, or none (refused, saying so)."""
    runs = []  # [start, seed, first line number, [(number, line)]]
    with open(trace_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                frame = json.loads(line)
            except json.JSONDecodeError as e:
                raise SystemExit(f"{trace_path}:{number}: not a JSON line: {e}")
            if isinstance(frame, dict) and "run" in frame:
                run = frame["run"] if isinstance(frame["run"], dict) else {}
                runs.append([run.get("start"), run.get("seed"), number, []])
                continue
            if not runs:
                runs.append([None, None, number, []])
            runs[-1][3].append((number, frame))
    if len(runs) <= 1:
        return runs[0][3] if runs else []
    starts = [m.group(1) for _, _, text in log for m in [RUN_START.search(text)] if m]
    matching = [frames for start, _, _, frames in runs if start is not None and start in starts]
    if len(matching) == 1:
        return matching[0]
    named = ", ".join(f"line {first}: seed {seed}, started {start}" for start, seed, first, _ in runs)
    which = "none of them" if not matching else f"{len(matching)} of them, started in the same second"
    raise SystemExit(f"{trace_path} holds {len(runs)} runs ({named}), and the log is of {which}: "
                     "give the log of one of them, or a trace of one run")


def summarise(trace_path, log):
    spans = rooms_of(log)
    counts = [Counter(frames=0, effects=0, sounds=0, ui=0, scene=0) for _ in spans]
    marks = {"judged": [], "time": {}, "ui": []}
    last_fx, last_tl, last_rig, last_blits, last_sparks, last_screen = Counter(), Counter(), None, [], 0, Counter()
    last_ui, traced_ui = {}, False
    for number, frame in run_frames(trace_path, log):
        n = frame.get("frame", number)
        marks["time"][n] = frame.get("time", 0.0)
        c = counts[span_of(spans, n)]
        c["frames"] += 1
        fx = Counter(e.get("path") for e in frame.get("freeStanding") or [])
        tl = Counter(t.get("template") for t in frame.get("timelines") or [])
        screen = Counter(frame.get("screenEffects") or [])
        c["effects"] += started(fx, last_fx) + started(tl, last_tl) + started(screen, last_screen)
        last_screen = screen
        sparks = [e for e in frame.get("freeStanding") or []
                  if e.get("path") == JUDGED_SPARK[0] and e.get("position") and e["position"][1] == JUDGED_SPARK[1]]
        if len(sparks) > last_sparks:
            marks["judged"].append(n)
        last_sparks = len(sparks)
        last_fx, last_tl = fx, tl
        c["sounds"] += len(frame.get("sounds") or [])
        rig = (frame.get("rig") or {}).get("state")
        blits = frame.get("blits") or []
        if last_rig is not None and rig != last_rig:
            c["scene"] += 1
        if blits != last_blits:
            c["scene"] += 1
        last_rig, last_blits = rig, blits
        ui = frame.get("ui")
        if isinstance(ui, dict):
            traced_ui = True
            changed = sum(1 for k in ui.keys() | last_ui.keys() if ui.get(k) != last_ui.get(k))
            if changed:
                c["ui"] += changed
                marks["ui"].append(marks["time"][n])
            last_ui = ui
    for frame, time, text in log:
        if "[ui] " in text:
            if not traced_ui:
                counts[span_of(spans, frame)]["ui"] += 1
                marks["ui"].append(time)
        elif "[scene] " in text:
            counts[span_of(spans, frame)]["scene"] += 1
    return spans, counts, marks


def print_table(spans, counts, out):
    out.write(f"{'room':<12}{'frames':>8}{'effects':>9}{'sounds':>8}{'ui':>6}{'scene':>7}\n")
    for (name, _), c in zip(spans, counts):
        out.write(f"{name:<12}{c['frames']:>8}{c['effects']:>9}{c['sounds']:>8}{c['ui']:>6}{c['scene']:>7}\n")


def draw(path, spans, log, marks):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        raise SystemExit("--png needs python3-matplotlib (apt-get install python3-matplotlib) and the python3 it is for, /usr/bin/python3")
    times = marks["time"]
    last = max(times) if times else 1

    def t(frame):
        return times.get(frame, frame / 60.0)

    fig, ax = plt.subplots(figsize=(14, 5))
    for i, (name, first) in enumerate(spans):
        end = spans[i + 1][1] if i + 1 < len(spans) else last
        ax.axvspan(t(first), t(end), color="#eeeeee" if i % 2 else "#dde7f3", zorder=0)
        ax.text((t(first) + t(end)) / 2, 1.02, name, transform=ax.get_xaxis_transform(), ha="center", fontsize=8)
    for pattern, label, colour in ((HERO_HP, "hero HP", "tab:green"), (BOSS_HP, "boss HP", "tab:red")):
        xs, ys = [], []
        for frame, time, text in log:
            m = pattern.search(text)
            if m:
                xs.append(time)
                ys.append(float(m.group(1)))
        if xs:
            ax.step(xs, ys, where="post", label=label, color=colour)
    ax.plot([t(n) for n in marks["judged"]], [0] * len(marks["judged"]), "|", color="tab:blue", label="judged beat")
    ax.plot(marks["ui"], [-40] * len(marks["ui"]), ".", color="tab:purple", markersize=3, label="UI change")
    ax.set_xlabel("time (s)")
    ax.set_ylabel("hit points")
    ax.legend(loc="upper right", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, format="png")


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Summarise a presentation trace per room of the demo's road (counts of effects, sounds, "
                    "interface and scene changes), and optionally draw the run as a PNG.",
        epilog="example: scripts/trace-summary.py --trace run/trace.jsonl --log run/persistent/log.txt --png run.png")
    parser.add_argument("--trace", required=True, help="the trace file the runner wrote (--presentation-trace)")
    parser.add_argument("--log", required=True, help="the same run's log (<root>/persistent/log.txt)")
    parser.add_argument("--png", help="also draw the run into this PNG file (needs python3-matplotlib)")
    args = parser.parse_args(argv)
    try:
        log = read_log(args.log)
        spans, counts, marks = summarise(args.trace, log)
    except OSError as e:
        raise SystemExit(f"trace-summary: {e}")
    print_table(spans, counts, sys.stdout)
    if args.png:
        draw(args.png, spans, log, marks)
    return 0


if __name__ == "__main__":
    sys.exit(main())
