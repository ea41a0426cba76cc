#!/usr/bin/env python3
"""Start-up to the first painted window: the contact book against a bare Qt window, interleaved;
with PHOTO_FOLDER also the contact book in a data folder whose contact 0 has a camera photograph.

usage: startup.py BIN_DIR DATA_FOLDER [RUNS [PHOTO_FOLDER]]
"""
import os
import statistics
import subprocess
import sys
import time

bin_dir, data, runs = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 20
photo_data = sys.argv[4] if len(sys.argv) > 4 else None
cardfile = os.path.join(bin_dir, "bench_cardfile_startup")
# name: (program, data folder it starts in)
programs = {"cardfile": (cardfile, data), "bare": (os.path.join(bin_dir, "bench_bare_window"), data)}
if photo_data:
    programs["photo"] = (cardfile, photo_data)
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def run_once(program):
    path, cwd = program
    # The child compares its own clock with this reading: spawn to first painted frame.
    t0 = time.monotonic_ns()
    child = subprocess.Popen([path], cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             env=dict(env, BENCH_T0_NS=str(t0)))
    out = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    whole_ms = (time.monotonic_ns() - t0) / 1e6
    child.returncode = os.waitstatus_to_exitcode(status)
    fields = dict(kv.split("=", 1) for kv in out.split())
    if child.returncode != 0 or "first_paint_ms" not in fields:
        sys.exit(f"{path} failed ({child.returncode}): {out!r}")
    return float(fields["first_paint_ms"]), whole_ms, usage.ru_maxrss, fields.get("window")


results = {name: [] for name in programs}
for name, path in programs.items():  # warm-up: page cache, files created on a first start
    run_once(path)
for i in range(runs):
    order = list(programs.items())
    order = order[i % len(order):] + order[:i % len(order)]
    for name, path in order:
        results[name].append(run_once(path))

med = {name: [statistics.median(r[k] for r in rows) for k in range(3)] for name, rows in results.items()}
print(f"start-up, {runs} interleaved runs each, QT_QPA_PLATFORM=offscreen, data folder {data}")
print(f"{'':10} {'first paint ms':>15} {'(min)':>7} {'whole process ms':>17} {'max RSS KiB':>12}")
for name, rows in results.items():
    print(f"{name:10} {med[name][0]:15.1f} {min(r[0] for r in rows):7.1f} {med[name][1]:17.1f}"
          f" {med[name][2]:12.0f}   painted: {rows[0][3]}")
ratios = [med["cardfile"][k] / med["bare"][k] for k in range(3)]
print(f"{'ratio':10} {ratios[0]:15.2f} {'':7} {ratios[1]:17.2f} {ratios[2]:12.2f}   (target <= 1.30)")
if photo_data:
    ratios = [med["photo"][k] / med["cardfile"][k] for k in range(2)]
    extra = med["photo"][2] - med["cardfile"][2]
    # Fastest runs against fastest: on a loaded machine the least disturbed pair.
    fastest = min(r[0] for r in results["photo"]) / min(r[0] for r in results["cardfile"])
    print(f"{'photo/card':10} {ratios[0]:15.2f} {fastest:7.2f} {ratios[1]:17.2f} {extra:+12.0f}"
          f"   (targets: time <= 1.15, memory <= +5120 KiB; photo folder {photo_data})")
