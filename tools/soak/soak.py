#!/usr/bin/env python3
"""Soak run of the real headless game.

Plays an hour of game time (by default) at a raised time scale: every frame advances --frame-seconds instead of
1/60 s, with random taps anywhere on the screen and random focus losses and returns, scripted through the headless
input timeline. While it runs, the program's memory (resident set) is sampled. Then it checks:
  - the program ended by itself with status 0 (no crash, no hang);
  - no sanitizer report on standard error (when the program is a sanitizer build);
  - no error or exception in the log (standard error and the log file in the data folder);
  - memory not growing after the first minute of game time (in a sanitizer build, whose allocator keeps freed
    memory for a while, the curve has to level off over the second half of the run instead);
  - the store intact: the preference database passes SQLite's integrity check and a restart on the same data
    folder starts with the money that was stored.
Prints the figures and exits 1 when a check fails.

  tools/soak/soak.py [--program build/rel/pondkeeper] [--assets build/rel/StreamingAssets] [--game-seconds 3600]
                     [--small-data MIB]

With --small-data the data folder is a file system of that many MiB (a tmpfs mount, so only as root): saves that
fill it must not lose the stored progress.
"""
import argparse
import json
import os
import random
import re
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCREEN_W, SCREEN_H = 1080, 1920  # logical pixels, origin bottom left


def timeline(game_seconds, rng):
    """Taps every 0.2-3 s anywhere; now and then the focus goes for 1-60 s."""
    entries = []
    t = 2.0
    while t < game_seconds:
        x, y = rng.uniform(0, SCREEN_W), rng.uniform(0, SCREEN_H)
        entries.append({"time": round(t, 3), "type": "down", "x": round(x, 1), "y": round(y, 1)})
        entries.append({"time": round(t + 0.05, 3), "type": "up", "x": round(x, 1), "y": round(y, 1)})
        t += rng.uniform(0.2, 3.0)
    t = rng.uniform(20, 120)
    while t < game_seconds - 60:
        away = rng.uniform(1, 60)
        entries.append({"time": round(t, 3), "type": "focus", "gained": False})
        entries.append({"time": round(t + away, 3), "type": "focus", "gained": True})
        t += away + rng.uniform(30, 400)
    entries.sort(key=lambda e: e["time"])
    return entries


def is_sanitizer_build(program):
    """True when the program is built with AddressSanitizer (it calls the runtime's __asan_init)."""
    try:
        with open(program, "rb") as f:
            tail = b""
            while True:
                chunk = f.read(1 << 20)
                if not chunk:
                    return False
                if b"__asan_init" in tail + chunk:
                    return True
                tail = chunk[-32:]
    except OSError:
        return False


def memory_verdict(samples, sanitizer):
    """(base, peak, end, growth, failure or None) of the resident-set samples [(wall, KiB, game seconds)].

    A release build must end within 10 % (or 16 MiB) of the second minute's highest. A sanitizer build's allocator
    keeps freed blocks (its quarantine, its caches) and gives little back, so its curve climbs first and then
    levels off: it must not grow by more than that over the second half of the run.
    """
    def at_game(lo, hi):
        return [r for (_, r, g) in samples if lo <= g < hi]
    early = at_game(60, 120) or [r for (_, r, _) in samples[: max(1, len(samples) // 20)]]
    late = [r for (_, r, _) in samples[-max(1, len(samples) // 20):]]
    base, end, peak = max(early) if early else 0, max(late) if late else 0, max((r for _, r, _ in samples), default=0)
    growth = end - base
    if sanitizer:
        half = samples[len(samples) // 2: len(samples) // 2 + max(1, len(samples) // 20)]
        middle = max((r for _, r, _ in half), default=0)
        if middle and end - middle > max(16 * 1024, middle // 10):
            return base, peak, end, growth, (f"memory still grew by {(end - middle) // 1024} MiB over the second half "
                                             f"(sanitizer build)")
        return base, peak, end, growth, None
    if base and growth > max(16 * 1024, base // 10):
        return base, peak, end, growth, f"memory grew by {growth // 1024} MiB after the first minute"
    return base, peak, end, growth, None


def mount_small(folder, mib):
    """A tmpfs of `mib` MiB at `folder`; None when done, else why not."""
    if os.geteuid() != 0:
        return "a small data file system needs root (a tmpfs mount)"
    os.makedirs(folder, exist_ok=True)
    r = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={mib}m", "tmpfs", folder], capture_output=True, text=True)
    return None if r.returncode == 0 else f"mount failed: {r.stderr.strip()}"


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def run(program, args, on_sample=None, period=1.0):
    """Runs the program; returns (status, stdout lines, stderr text, samples [(wall, rss, game seconds)])."""
    proc = subprocess.Popen([program] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            errors="replace")
    lines, errors = [], []
    game = [0.0]

    def read_out():
        for line in proc.stdout:
            line = line.rstrip("\n")
            lines.append(line)
            m = re.match(r"saved t=([0-9.]+)", line)
            if m:
                game[0] = float(m.group(1))

    def read_err():
        for line in proc.stderr:
            errors.append(line)

    threads = [threading.Thread(target=read_out), threading.Thread(target=read_err)]
    for th in threads:
        th.start()
    samples = []
    start = time.time()
    while proc.poll() is None:
        r = rss_kib(proc.pid)
        if r is not None:
            samples.append((time.time() - start, r, game[0]))
        time.sleep(period)
    for th in threads:
        th.join()
    return proc.returncode, lines, "".join(errors), samples


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--program", default=os.path.join(ROOT, "build/rel/pondkeeper"))
    p.add_argument("--assets", default=None, help="packed content (default: StreamingAssets beside the program)")
    p.add_argument("--game-seconds", type=float, default=3600)
    p.add_argument("--frame-seconds", type=float, default=0.25, help="game seconds per frame (at most 1/3)")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--keep", action="store_true", help="keep the data folder")
    p.add_argument("--small-data", type=int, default=0, metavar="MIB",
                   help="the data folder is a file system of MIB MiB (tmpfs, as root)")
    a = p.parse_args()
    assets = a.assets or os.path.join(os.path.dirname(os.path.abspath(a.program)), "StreamingAssets")
    rng = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="pond-soak-")
    data = os.path.join(work, "data")
    script = os.path.join(work, "input.json")
    entries = timeline(a.game_seconds, rng)
    with open(script, "w") as f:
        json.dump({"frameSeconds": a.frame_seconds, "entries": entries}, f)
    taps = sum(1 for e in entries if e["type"] == "down")
    focus = sum(1 for e in entries if e["type"] == "focus" and not e["gained"])
    del entries
    sanitizer_build = is_sanitizer_build(a.program)
    if sanitizer_build and "ASAN_OPTIONS" not in os.environ:
        # A small quarantine fills early in the run, so that the curve can level off within it.
        os.environ["ASAN_OPTIONS"] = "quarantine_size_mb=64"
    mounted = False
    if a.small_data:
        why = mount_small(data, a.small_data)
        if why:
            print(f"soak: {why}")
            return 2
        mounted = True
    try:
        return soak(a, assets, data, script, taps, focus, sanitizer_build)
    finally:
        if mounted:
            subprocess.run(["umount", data])


def soak(a, assets, data, script, taps, focus, sanitizer_build):

    wall = time.time()
    status, lines, errors, samples = run(a.program, ["--headless", "--data-dir", data, "--assets", assets, "--seed",
                                                     str(a.seed), "--input", script, "--seconds",
                                                     str(a.game_seconds)])
    wall = time.time() - wall

    failures = []
    if status != 0:
        failures.append(f"exit status {status}")
    if not any(l.startswith("started ") for l in lines):
        failures.append("the game never started")
    sanitizer = re.findall(r"(ERROR: AddressSanitizer.*|ERROR: LeakSanitizer.*|runtime error:.*)", errors)
    if sanitizer:
        failures.append("sanitizer: " + sanitizer[0])
    logged = [l for l in errors.splitlines() if l.startswith("[Error]") or l.startswith("[Exception]")]
    for name in os.listdir(data) if os.path.isdir(data) else []:
        if name.endswith(".txt"):
            with open(os.path.join(data, name), errors="replace") as f:
                logged += [l for l in f if l.rstrip().endswith("\tError") or l.rstrip().endswith("\tException")]
    if logged:
        failures.append(f"{len(logged)} error lines in the log, first: {logged[0].strip()}")

    base, peak, end, growth, memory_failure = memory_verdict(samples, sanitizer_build)
    if memory_failure:
        failures.append(memory_failure)

    # The store: SQLite's own check, then a restart starts with the stored money.
    stored_money = None
    db = os.path.join(data, "preferences.sqlite3")
    try:
        con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
        check = con.execute("PRAGMA integrity_check").fetchone()[0]
        row = con.execute("SELECT value FROM prefs WHERE key = 'money'").fetchone()
        con.close()
        if check != "ok":
            failures.append(f"integrity check: {check}")
        stored_money = float(row[0]) if row else None
    except (sqlite3.Error, ValueError, TypeError) as e:
        failures.append(f"store unreadable: {e}")
    restart_money = None
    if stored_money is not None:
        st, again, _, _ = run(a.program, ["--headless", "--data-dir", data, "--assets", assets, "--frames", "400"])
        started = [l for l in again if l.startswith("started ")]
        m = re.search(r"money=([-0-9.e+]+)", started[0]) if started else None
        restart_money = float(m.group(1)) if m else None
        if st != 0 or restart_money is None or abs(restart_money - stored_money) > max(0.01, 1e-9 * stored_money):
            failures.append(f"restart started with money {restart_money}, the store held {stored_money}")
    else:
        failures.append("no money stored")

    saves = sum(1 for l in lines if l.startswith("saved "))
    last_game = max((g for _, _, g in samples), default=0)
    print(f"soak: {a.game_seconds:.0f} s of game time at {a.frame_seconds} s a frame "
          f"({a.game_seconds / a.frame_seconds:.0f} frames) in {wall:.0f} s of wall time")
    print(f"  input: {taps} taps, {focus} focus losses; {saves} saves, last at game second {last_game:.0f}")
    print(f"  memory (resident): {base // 1024} MiB after the first minute, {peak // 1024} MiB at most, "
          f"{end // 1024} MiB at the end ({growth / 1024:+.1f} MiB)"
          + ("; a sanitizer build: judged by its second half" if sanitizer_build else ""))
    if a.small_data:
        print(f"  data folder: a file system of {a.small_data} MiB")
    print(f"  store: money {stored_money} stored, {restart_money} after a restart")
    print(f"  errors in the log: {len(logged)}; sanitizer reports: {len(sanitizer)}; exit status {status}")
    if a.keep:
        print(f"  data folder kept: {data}")
    if failures:
        print("soak FAILED: " + "; ".join(failures))
        return 1
    print("soak passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
