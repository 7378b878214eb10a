#!/usr/bin/env python3
"""Judges one bench/run: reads the figures it left in RESULTS_DIR, prints each next to its budget
and its baseline, and exits 1 when a budget is missed or a figure is missing.

Must not run anything that is timed itself; it only reads what bench/run measured."""

import json
import os
import platform
import sys

BUDGET_TAP_US = 20.0
BUDGET_TAP_SPEEDUP = 10.0
BUDGET_START_MS = 30.0
BUDGET_SIM_TAPS_PER_S = 1_000_000
BUDGET_FRAME_MS = 2.0
BUDGET_PLAYTHROUGH_S = 2.0
BUDGET_PEAK_MB = 100.0
BUDGET_WEB_MB = 1.5
BUDGET_WEB_FIRST_FRAME_MS = 1000.0
# The phone build in headless Chromium with the CPU slowed 4×: frame intervals (p95), the longest
# task of the title-to-game switch and the main thread's busy share at idle.
WEB_BUDGET_CPU = 4
WEB_INFO_CPU = 6
BUDGET_WEB_FRAME_P95_MS = {"stage1_idle": 16.7, "stage1_tapping": 16.7, "window_open": 33.0, "broadcast": 33.0}
WEB_FRAME_LABELS = {"stage1_idle": "stage 1 idle", "stage1_tapping": "stage 1 tapping 10/s",
                    "window_open": "level-up window sliding in", "broadcast": "stage-6 broadcast countdown, tapping"}
# Headless Chromium's frame timestamps stray a tenth of a millisecond or two either side of the
# 60 Hz refresh (16.5-16.8 ms for frames on time), so a budget of whole refreshes allows that much.
WEB_FRAME_JITTER_MS = 0.5
BUDGET_WEB_SWITCH_TASK_MS = 100.0
BUDGET_WEB_IDLE_BUSY_PCT = 10.0


def load_benchmarks(path):
    """name -> benchmark entry of a Google Benchmark JSON file (empty when absent)."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return {}
    # Names carry the run's settings ("tap/sqlite_wal/iterations:20000/manual_time"): keep the family.
    return {b["name"].split("/iterations:")[0]: b for b in data.get("benchmarks", [])
            if b.get("run_type") == "iteration"}


def read_time_file(path):
    """The '%e %U %S %M' line of /usr/bin/time: wall s, user s, sys s, peak KiB (None when absent)."""
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) == 4:
                    return [float(p) for p in parts]
    except (OSError, ValueError):
        pass
    return None


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def read_key_values(path, tag):
    """The numbers of a 'tag key=value ...' line (empty when absent)."""
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if parts and parts[0] == tag:
                    return {k: float(v) for k, v in (p.split("=", 1) for p in parts[1:] if "=" in p)}
    except (OSError, ValueError):
        pass
    return {}


def read_tagged(path, tag):
    """Every 'tag key=value ...' line as a dict (numbers where they parse; empty when absent)."""
    rows = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if not parts or parts[0] != tag:
                    continue
                row = {}
                for key, value in (p.split("=", 1) for p in parts[1:] if "=" in p):
                    try:
                        row[key] = float(value)
                    except ValueError:
                        row[key] = value
                rows.append(row)
    except OSError:
        pass
    return rows


def find_row(rows, **wanted):
    for row in rows:
        if all(row.get(k) == v for k, v in wanted.items()):
            return row
    return None


def read_int(path):
    try:
        with open(path, encoding="utf-8") as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


class Report:
    def __init__(self):
        self.rows = []
        self.failed = []

    def judge(self, figure, value, text, budget_text, ok, baseline="—"):
        if value is None:
            verdict = "NO FIGURE"
            self.failed.append(figure)
            text = "(did not run)"
        elif ok(value):
            verdict = "ok"
        else:
            verdict = "MISSED"
            self.failed.append(figure)
        self.rows.append((figure, text, budget_text, baseline, verdict))

    def info(self, figure, text, baseline="—"):
        self.rows.append((figure, text, "(breakdown)", baseline, ""))

    def print(self):
        headers = ("figure", "measured", "budget", "baseline (same run)", "verdict")
        widths = [max(len(str(r[i])) for r in self.rows + [headers]) for i in range(5)]
        line = "  ".join(h.ljust(w) for h, w in zip(headers, widths))
        print(line)
        print("-" * len(line))
        for row in self.rows:
            print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)))


def counter(benchmarks, name, key):
    entry = benchmarks.get(name)
    if not entry or entry.get("error_occurred"):
        return None
    return entry.get(key)


def machine_text(results):
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem_gib = 0.0
    try:
        with open("/proc/meminfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("MemTotal:"):
                    mem_gib = int(line.split()[1]) / (1024 * 1024)
    except OSError:
        pass
    fs = "unknown"
    try:
        with open(os.path.join(results, "fs.txt"), encoding="utf-8") as f:
            fs = f.read().strip()
    except OSError:
        pass
    return (f"{os.cpu_count()} CPUs ({cpu}), {mem_gib:.1f} GiB memory, Linux {platform.release()}; "
            f"save stores on {fs}")


def frames_text(row):
    return (f"p95 {row['p95_ms']:.1f} ms (p50 {row['p50_ms']:.1f}, max {row['max_ms']:.1f}, "
            f"{row['frames']:.0f} frames)")


def judge_web_frames(r, results):
    """The phone build's frames, switch and idle share: judged at 4×, the whole redraw beside each,
    the same at 6× for information. Every figure is expected; one missing counts as not measured."""
    path = os.path.join(results, "web_frames.txt")
    frames = read_tagged(path, "web_frames")
    switches = read_tagged(path, "web_switch")

    def row_of(rows, scenario, redraw, cpu):
        return find_row(rows, scenario=scenario, redraw=redraw, cpu=float(cpu))

    def baseline(rows, scenario, cpu, show):
        whole = row_of(rows, scenario, "whole", cpu)
        return "whole redraw: " + show(whole) if whole else "whole redraw: not measured"

    def info(figure, value_text, baseline_text):
        if value_text is None:
            r.failed.append(figure)
            r.rows.append((figure, "(did not run)", "(no budget)", baseline_text, "NO FIGURE"))
        else:
            r.rows.append((figure, value_text, "(no budget)", baseline_text, ""))

    p95_of = lambda row: f"p95 {row['p95_ms']:.1f} ms"
    for cpu, judged in ((WEB_BUDGET_CPU, True), (WEB_INFO_CPU, False)):
        for scenario, budget in BUDGET_WEB_FRAME_P95_MS.items():
            figure = f"web frame interval, {WEB_FRAME_LABELS[scenario]}, CPU {cpu}× slower (p95)"
            row = row_of(frames, scenario, "default", cpu)
            if judged:
                r.judge(figure, row["p95_ms"] if row else None, frames_text(row) if row else "",
                        f"≤ {budget:g} ms (± {WEB_FRAME_JITTER_MS:g} jitter)",
                        lambda v, b=budget: v <= b + WEB_FRAME_JITTER_MS, baseline(frames, scenario, cpu, p95_of))
            else:
                info(figure, frames_text(row) if row else None, baseline(frames, scenario, cpu, p95_of))

        figure = f"web title-to-game switch, longest main-thread task, CPU {cpu}× slower"
        row = row_of(switches, "switch", "default", cpu)
        text = (f"{row['longest_task_ms']:.0f} ms (game scene shown {row['shown_after_ms']:.0f} ms after the tap)"
                if row else "")
        task_of = lambda w: f"{w['longest_task_ms']:.0f} ms"
        if judged:
            r.judge(figure, row["longest_task_ms"] if row else None, text, f"≤ {BUDGET_WEB_SWITCH_TASK_MS:g} ms",
                    lambda v: v <= BUDGET_WEB_SWITCH_TASK_MS, baseline(switches, "switch", cpu, task_of))
        else:
            info(figure, text if row else None, baseline(switches, "switch", cpu, task_of))

        figure = f"web main thread busy, stage 1 idle, CPU {cpu}× slower"
        row = row_of(frames, "stage1_idle", "default", cpu)
        busy_of = lambda w: f"{w['busy_pct']:.1f} %"
        if judged:
            r.judge(figure, row["busy_pct"] if row else None, busy_of(row) if row else "",
                    f"≤ {BUDGET_WEB_IDLE_BUSY_PCT:g} %", lambda v: v <= BUDGET_WEB_IDLE_BUSY_PCT,
                    baseline(frames, "stage1_idle", cpu, busy_of))
        else:
            info(figure, busy_of(row) if row else None, baseline(frames, "stage1_idle", cpu, busy_of))


def main():
    results = sys.argv[1]
    game = load_benchmarks(os.path.join(results, "game.json"))
    frame = load_benchmarks(os.path.join(results, "frame.json"))
    r = Report()

    # The counted tap and its baseline.
    wal = counter(game, "tap/sqlite_wal", "median_us")
    full = counter(game, "tap/sqlite_fullsync_nowal", "median_us")
    wal_p99 = counter(game, "tap/sqlite_wal", "p99_us")
    r.judge("counted tap, SQLite WAL (median)", wal,
            f"{wal:.1f} µs (p99 {wal_p99:.1f} µs)" if wal is not None else "",
            f"≤ {BUDGET_TAP_US:g} µs", lambda v: v <= BUDGET_TAP_US,
            f"FULL sync, no WAL: {full / 1000:.2f} ms" if full is not None else "—")
    speedup = full / wal if wal and full else None
    r.judge("  WAL tap vs synchronous=FULL no-WAL tap", speedup,
            f"{speedup:.0f}× faster" if speedup else "", f"≥ {BUDGET_TAP_SPEEDUP:g}× faster",
            lambda v: v >= BUDGET_TAP_SPEEDUP,
            f"{full / 1000:.2f} ms a tap" if full is not None else "—")
    memory_tap = counter(game, "tap/memory", "median_us")
    if memory_tap is not None:
        r.info("  the same tap on the in-memory store", f"{memory_tap:.1f} µs (median)")

    # The game scene's start.
    for name, label in (("scene_start/stage1_first_launch", "scene start, stage 1 first launch"),
                        ("scene_start/stage6_returning", "scene start, stage 6 returning")):
        start = counter(game, name, "median_ms")
        whole = counter(game, name, "scene_load_median_ms")
        r.judge(f"{label} (InitGame+StartGame, median)", start,
                f"{start:.2f} ms (whole load with layout {whole:.2f} ms)" if start is not None else "",
                f"≤ {BUDGET_START_MS:g} ms", lambda v: v <= BUDGET_START_MS)

    # The simulator: whole playthroughs of the typical player, then the frame-driven script path.
    balance = read_json(os.path.join(results, "balance.json"))
    rate = balance["taps"] / balance["cpu_median_s"] if balance and balance.get("cpu_median_s") else None
    r.judge("simulator taps/s, typical playthrough, whole process (CPU, median)", rate,
            f"{rate:,.0f} taps/s ({balance['taps']:,} taps in {balance['cpu_median_s'] * 1000:.0f} ms CPU, "
            f"median of {balance['runs']}; best {balance['taps'] / balance['cpu_best_s']:,.0f})" if rate else "",
            f"≥ {BUDGET_SIM_TAPS_PER_S:,}", lambda v: v >= BUDGET_SIM_TAPS_PER_S)
    seconds = balance["cpu_median_s"] if balance else None
    r.judge("  the typical playthrough's CPU time", seconds, f"{seconds:.3f} s" if seconds is not None else "",
            f"< {BUDGET_PLAYTHROUGH_S:g} s", lambda v: v < BUDGET_PLAYTHROUGH_S)
    in_process = counter(game, "sim/balance_playthrough_typical", "items_per_second")
    if in_process:
        r.info("  the same playthrough in process (no start-up)", f"{in_process:,.0f} taps/s")
    sim_rate = counter(game, "sim/tap_command", "items_per_second")
    if sim_rate:
        r.info("  script `tap N`: press and release, a frame each, drawn", f"{sim_rate:,.0f} taps/s")
    sim_time = read_time_file(os.path.join(results, "sim.time"))
    sim_taps = read_int(os.path.join(results, "sim.taps"))
    if sim_time and sim_taps and sim_time[1] + sim_time[2] > 0:
        r.info("  the same, whole stallstream-sim script run (CPU)",
               f"{sim_taps / (sim_time[1] + sim_time[2]):,.0f} taps/s")
    nodraw_rate = counter(game, "sim/tap_command_nodraw", "items_per_second")
    if nodraw_rate:
        r.info("  script `tap N` with no renderer (no draw walk)", f"{nodraw_rate:,.0f} taps/s")
    frame_draw = counter(game, "sim/frame", "real_time")
    frame_nodraw = counter(game, "sim/frame_nodraw", "real_time")
    if frame_draw is not None and frame_nodraw is not None:
        r.info("  one simulated frame, idle (headless draw walk / no renderer)",
               f"{frame_draw:.1f} µs / {frame_nodraw:.1f} µs")

    # The desktop frame.
    for name, label in (("frame/stage1_idle", "desktop frame 1920×1080, stage 1 idle"),
                        ("frame/stage1_tapping", "desktop frame 1920×1080, stage 1 tapping"),
                        ("frame/stage6_tapping", "desktop frame 1920×1080, stage 6 tapping")):
        cpu = counter(frame, name, "median_ms")
        p99 = counter(frame, name, "p99_ms")
        wall = counter(frame, name, "wall_median_ms")
        r.judge(f"{label} (CPU, median)", cpu,
                f"{cpu:.2f} ms (p99 {p99:.2f} ms, wall {wall:.2f} ms)" if cpu is not None else "",
                f"≤ {BUDGET_FRAME_MS:g} ms", lambda v: v <= BUDGET_FRAME_MS)

    whole = counter(frame, "frame/stage6_whole_redraw", "median_ms")
    if whole is not None:
        r.info("  stage 6 tapping, every frame drawn whole (most of the screen changing)", f"{whole:.2f} ms")

    # Peak memory of the desktop game.
    mem = read_time_file(os.path.join(results, "memory.time"))
    peak_mb = mem[3] / 1024 if mem else None
    r.judge("desktop game peak memory, stage-6 broadcast (RSS)", peak_mb,
            f"{peak_mb:.1f} MiB" if peak_mb else "", f"≤ {BUDGET_PEAK_MB:g} MB", lambda v: v <= BUDGET_PEAK_MB)

    # The phone build.
    web_total = None
    try:
        with open(os.path.join(results, "web.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith("total gzip:"):
                    web_total = int(line.split()[2]) / (1024 * 1024)
    except (OSError, ValueError, IndexError):
        pass
    r.judge("web build, gzip-compressed total", web_total, f"{web_total:.2f} MB" if web_total else "",
            f"≤ {BUDGET_WEB_MB:g} MB", lambda v: v <= BUDGET_WEB_MB)
    first = read_key_values(os.path.join(results, "web_first_frame.txt"), "first_frame_ms")
    first_ms = first.get("median")
    r.judge("web first drawn frame after the page load (median)", first_ms,
            f"{first_ms:.0f} ms (max {first.get('max', 0):.0f} ms, {first.get('runs', 0):.0f} first visits)"
            if first_ms is not None else "", f"≤ {BUDGET_WEB_FIRST_FRAME_MS:g} ms",
            lambda v: v <= BUDGET_WEB_FIRST_FRAME_MS)

    judge_web_frames(r, results)

    print("machine: " + machine_text(results))
    print()
    r.print()
    print()
    if r.failed:
        print("budgets missed or not measured: " + ", ".join(f.strip() for f in r.failed))
        return 1
    print("every budget held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
