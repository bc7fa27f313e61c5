#!/usr/bin/env python3
"""Prints every benchmark's ratio beside its aim, from bench/aims.txt and the
JSON files that scripts/run-benchmarks.sh writes (one per program).

A row over its aim is marked "OVER"; a row whose benchmark gave no figure (it
failed, was filtered out, or is missing) is marked "no figure". Neither is
left out. A row whose aim is "info" has none: it is shown for what it tells
(a ratio bound by a floor it cannot pass, beside the like-for-like row that
carries the aim) and is never over. With --benchmark_repetitions the median
of the repetitions is the figure. The exit status is 0 unless --strict is
given and a row is over.
"""
import json
import os
import statistics
import sys

INFO = "info"  # the aim of a row shown for information only


def load_aims(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 4)
            if len(parts) < 5:
                raise SystemExit(f"{path}:{number}: want: program benchmark figure aim description")
            program, benchmark, figure, aim, description = parts
            if aim == INFO:
                rows.append((program, benchmark, figure, None, description))
                continue
            try:
                rows.append((program, benchmark, figure, float(aim), description))
            except ValueError:
                raise SystemExit(f"{path}:{number}: the aim is a number or \"{INFO}\", not {aim!r}")
    return rows


def plain_name(run_name):
    """A run's name without the suffixes of how it was timed: BM_X/1/real_time,
    BM_Y/iterations:3/manual_time and BM_Z/threads:2 are BM_X/1, BM_Y, BM_Z."""
    parts = [p for p in run_name.split("/")
             if p not in ("real_time", "manual_time") and not p.startswith(("iterations:", "threads:",
                                                                            "repeats:", "min_time:"))]
    return "/".join(parts)


def load_runs(folder):
    """{program: {run name: [benchmark entries of its repetitions]}}"""
    runs = {}
    if not os.path.isdir(folder):
        return runs
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError):
            continue  # a program that crashed half-way leaves a broken file: its rows have no figure
        program = name[: -len(".json")]
        by_run = runs.setdefault(program, {})
        for b in doc.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            by_run.setdefault(plain_name(b.get("run_name", b["name"])), []).append(b)
    return runs


def figure_of(entries, figure, runs_of_program):
    """The median over repetitions of a counter ("ratio"), of one counter over another
    ("busy_us/idle_us"), or of cpu_time over another run's cpu_time ("/OtherRun")."""
    if not entries:
        return None
    if figure.startswith("/"):
        other = runs_of_program.get(plain_name(figure[1:]))
        if not other:
            return None
        mine = statistics.median(e["cpu_time"] for e in entries)
        theirs = statistics.median(e["cpu_time"] for e in other)
        return mine / theirs if theirs > 0 else None
    if "/" in figure:  # one counter over another, both of this run
        top, bottom = figure.split("/", 1)
        values = [e[top] / e[bottom] for e in entries
                  if isinstance(e.get(top), (int, float)) and isinstance(e.get(bottom), (int, float)) and e[bottom] > 0]
    else:
        values = [e[figure] for e in entries if isinstance(e.get(figure), (int, float))]
    return statistics.median(values) if values else None


def main(argv):
    strict = "--strict" in argv
    args = [a for a in argv if a != "--strict"]
    if len(args) < 2:
        raise SystemExit("usage: bench-table.py AIMS_FILE RESULTS_FOLDER [MORE_RESULTS_FOLDERS...] [--strict]")
    aims = load_aims(args[0])
    # More than one folder (runs kept from earlier sittings, or the same
    # build run twice) shows one figure column per folder, side by side; a
    # row is over when any of its figures is.
    folders = args[1:]
    all_runs = [load_runs(f) for f in folders]
    lines = []
    over = missing = info = 0
    for program, benchmark, figure, aim, description in aims:
        # Runs are keyed by their plain name; a row may name the timing
        # suffix its program runs with (BM_X/iterations:3), which must not
        # leave it without its figure.
        values = [figure_of(runs.get(program, {}).get(plain_name(benchmark)), figure, runs.get(program, {}))
                  for runs in all_runs]
        shown = ["-" if v is None else f"{v:.2f}x" for v in values]
        if aim is None:
            mark = INFO
            info += 1
        elif any(v is None for v in values):
            mark = "no figure"
            missing += 1
        else:
            mark = "OVER" if any(v > aim for v in values) else ""
            over += mark == "OVER"
        lines.append((f"{program} {benchmark}", shown, INFO if aim is None else f"<= {aim:g}x", mark,
                      description))
    width = max(len(l[0]) for l in lines) if lines else 10
    print()
    print("== every benchmark against its aim (bench/aims.txt)")
    if len(folders) > 1:
        for k, folder in enumerate(folders, 1):
            print(f"   ratio {k}: {folder}")
    heads = ["ratio"] if len(folders) == 1 else [f"ratio {k}" for k in range(1, len(folders) + 1)]
    print(f"{'benchmark':<{width}}  " + "  ".join(f"{h:>8}" for h in heads) + f"  {'aim':>8}  {'':<9}  row")
    for name, shown, aim, mark, description in lines:
        print(f"{name:<{width}}  " + "  ".join(f"{v:>8}" for v in shown) + f"  {aim:>8}  {mark:<9}  {description}")
    print(f"{len(lines)} rows: {len(lines) - info - over - missing} at or under their aim, {over} over, "
          f"{missing} without a figure, {info} for information")
    return 1 if strict and over else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
