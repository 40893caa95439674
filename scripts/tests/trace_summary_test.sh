#!/usr/bin/env bash
# A default run's trace summarised: every room of the road is listed with effects, sounds and
# interface and scene changes counted, the counts add up to the trace's frames, and the picture is a PNG.
set -euo pipefail
runner="$1"
src="$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$runner" --root "$scratch/root" --quiet --presentation-trace "$scratch/trace.jsonl" >/dev/null
summary=$(/usr/bin/python3 "$src/scripts/trace-summary.py" --trace "$scratch/trace.jsonl" \
  --log "$scratch/root/persistent/log.txt" --png "$scratch/run.png")
echo "$summary"
for room in 9901 103 101 104 102; do
  row=$(awk -v r="$room" '$1 == r' <<<"$summary")
  [ -n "$row" ] || { echo "room $room is not listed"; exit 1; }
  read -r _ frames effects sounds ui scene <<<"$row"
  for count in frames effects sounds ui scene; do
    [ "${!count}" -gt 0 ] || { echo "room $room has no $count: $row"; exit 1; }
  done
done
frames=$(awk 'NR > 1 { n += $2 } END { print n }' <<<"$summary")
lines=$(grep -c '"frame"' "$scratch/trace.jsonl")
[ "$frames" -eq "$lines" ] || { echo "the rooms hold $frames frames, the trace $lines"; exit 1; }
[ "$(grep -c '^{"run":' "$scratch/trace.jsonl")" -eq 1 ] || { echo "the trace does not name its run once"; exit 1; }
[ "$(head -c 8 "$scratch/run.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG drawn"; exit 1; }
# A second run appends to the same trace: each log is summed up with its own run's frames only.
"$runner" --root "$scratch/root" --quiet --frames 300 --presentation-trace "$scratch/trace.jsonl" >/dev/null || [ $? -eq 7 ]
for log in log.backup.txt log.txt; do
  summary=$(/usr/bin/python3 "$src/scripts/trace-summary.py" --trace "$scratch/trace.jsonl" --log "$scratch/root/persistent/$log")
  frames=$(awk 'NR > 1 { n += $2 } END { print n }' <<<"$summary")
  expected=$lines
  [ "$log" = log.txt ] && expected=300
  [ "$frames" -eq "$expected" ] || { echo "with $log the rooms hold $frames frames, its run $expected"; exit 1; }
done
# A log of neither run is refused, saying so.
echo "[f=0, t=0.000] [run] start 1999-01-01 00:00:00 UTC, build x, options: --seed 1" > "$scratch/other.log"
if out=$(/usr/bin/python3 "$src/scripts/trace-summary.py" --trace "$scratch/trace.jsonl" --log "$scratch/other.log" 2>&1); then
  echo "a trace of two runs was summarised with the log of neither"; exit 1
fi
grep -q "trace.jsonl holds 2 runs (line 1: seed 1, started .*, line $((lines + 2)): seed 1, started .*), and the log is of none of them" <<<"$out" \
  || { echo "the refusal does not name the runs: $out"; exit 1; }
# A damaged trace is refused with its line.
total=$(wc -l < "$scratch/trace.jsonl")
echo "not json" >> "$scratch/trace.jsonl"
if out=$(/usr/bin/python3 "$src/scripts/trace-summary.py" --trace "$scratch/trace.jsonl" \
  --log "$scratch/root/persistent/log.txt" 2>&1); then
  echo "a damaged trace was summarised"; exit 1
fi
grep -q "trace.jsonl:$((total + 1)): not a JSON line" <<<"$out" || { echo "the refusal lacks the line: $out"; exit 1; }
