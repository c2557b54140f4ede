#!/usr/bin/env python3
"""Fits the player-level costs of make_config.py to a pace of play.

Runs the simulator on the generated document, reads when each level was
reached (a level's cost is the experience at that moment), and moves every
level's cost towards the experience the player has at the level's target
time. A few rounds settle it. Then LEVEL_COSTS in make_config.py is rewritten
and the document regenerated.

usage: fit_levels.py SIMULATE [ROUNDS]
"""
import bisect
import json
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_config as M  # noqa: E402

HOURS = 70


def target_minutes(n):
    """When level n should come for a player who never stops: a minute and a
    half a level early on, then ever longer (level 20 after about 70 minutes,
    level 80 after about 31 hours)."""
    x = n - 1
    return 1.6 * x + 0.0185 * x ** 2.62


def reached(simulate, costs):
    M.LEVEL_COSTS = costs
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(M.make_document(), f)
        path = f.name
    try:
        out = subprocess.run([simulate, "--hours", str(HOURS), path], capture_output=True, text=True,
                             check=True).stdout
    finally:
        os.remove(path)
    times = {}
    for line in out.splitlines():
        p = line.split()
        if len(p) == 5 and p[0].isdigit():
            h, m, s = map(int, p[1].split(":"))
            times[int(p[0])] = (h * 3600 + m * 60 + s) / 60.0
    return times


def fit(costs, times):
    # Experience over time, from the moments the levels were reached.
    pts = [(0.0, 0.0)] + [(times[n], math.log(costs[n - 2])) for n in sorted(times)]
    ts = [p[0] for p in pts]
    ls = [p[1] for p in pts]

    def exp_at(t):
        i = bisect.bisect_left(ts, t)
        if i >= len(ts):
            slope = (ls[-1] - ls[-4]) / (ts[-1] - ts[-4])
            return math.exp(ls[-1] + slope * (t - ts[-1]))
        if i == 0:
            return math.exp(ls[0])
        a = (t - ts[i - 1]) / (ts[i] - ts[i - 1])
        return math.exp(ls[i - 1] + a * (ls[i] - ls[i - 1]))

    out = []
    for n, old in zip(range(2, M.PLAYER_LEVELS + 1), costs):
        v = math.sqrt(old * exp_at(target_minutes(n)))
        if out and v < out[-1] * 1.03:
            v = out[-1] * 1.03
        if len(out) >= 2 and v - out[-1] < out[-1] - out[-2]:
            v = out[-1] + (out[-1] - out[-2])  # every step at least as large as the last
        out.append(v)
    costs = [M.nice(v) for v in out]
    for i in range(1, len(costs)):
        if costs[i] <= costs[i - 1]:
            costs[i] = M.nice(costs[i - 1] * 1.01 + 1)
    return costs


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    simulate = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    costs = [M.level_cost(n) for n in range(2, M.PLAYER_LEVELS + 1)]
    for r in range(rounds):
        times = reached(simulate, costs)
        shown = ", ".join(f"{n}: {times.get(n, float('nan')):.0f}/{target_minutes(n):.0f} min" for n in (10, 20, 40, 60, 80, 100))
        print(f"round {r + 1}: reached/target {shown}", flush=True)
        costs = fit(costs, times)

    rows = [", ".join(repr(float(c)) for c in costs[i:i + 6]) + "," for i in range(0, len(costs), 6)]
    table = "LEVEL_COSTS = [\n" + "\n".join("    " + r for r in rows) + "\n]\n"
    source_path = os.path.join(HERE, "make_config.py")
    with open(source_path, encoding="utf-8") as f:
        source = f.read()
    source = re.sub(r"LEVEL_COSTS = \[\n.*?\n\]\n", lambda _: table, source, count=1, flags=re.S)
    with open(source_path, "w", encoding="utf-8") as f:
        f.write(source)
    M.LEVEL_COSTS = costs
    M.write(M.default_path())


if __name__ == "__main__":
    main()
