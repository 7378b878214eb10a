#!/usr/bin/env python3
"""Simulated taps per CPU second of whole `stallstream-sim balance --model typical` processes: each
run is one whole playthrough of the typical player on the in-memory store. Taps are the report's
total rows (own taps and booster taps); CPU is user+sys of the whole process, start-up included.
Prints one JSON object (runs, taps, median and best CPU seconds) for bench/report.py to judge.

usage: sim_rate.py SIM [RUNS=15]"""
import json
import os
import re
import statistics
import subprocess
import sys

TOTAL_ROW = re.compile(r"^\| \d+ \| \*\*total\*\* \| [^|]* \| (\d+) \| (\d+) \|", re.M)


def one_run(command):
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        sys.exit(f"sim_rate: {' '.join(command)} failed with status {status}")
    taps = sum(int(own) + int(booster) for own, booster in TOTAL_ROW.findall(out))
    if taps == 0:
        sys.exit("sim_rate: the balance report has no total rows")
    return taps, usage.ru_utime + usage.ru_stime


def main():
    sim = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    command = [sim, "balance", "--model", "typical", "--playthroughs", "1"]
    # Short runs vary with the machine's load: the median of many says more than one.
    results = [one_run(command) for _ in range(runs)]
    cpu = [seconds for _, seconds in results]
    print(json.dumps({"runs": runs, "taps": results[0][0], "cpu_median_s": statistics.median(cpu),
                      "cpu_best_s": min(cpu)}))


if __name__ == "__main__":
    main()
