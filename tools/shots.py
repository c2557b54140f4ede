#!/usr/bin/env python3
"""Headless 1080 x 1920 screenshots of every farm at every farm level, every screen and every guide step.

  python3 tools/shots.py [--build DIR] [--out DIR] [--only WORD ...] [--jobs N] [--list]

Each picture comes from the real program (pondkeeper --headless --size 1080x1920 --frames N --screenshot F) on a
store staged by tools/farmstore, with --host settings for the special user (attribution status 1) and an --input
timeline of taps. Taps name a widget of a screen template (content/prefab/NAME.template.json, path from the root);
its centre is worked out from the template's rect transforms, so a layout change moves the taps with it.

What the program shows only after a tap on a farm object, on the flying gold pack, after long play, or never (the
fish panel, the farm growth panel, the gold pack, the level-up with tickets, the three upgrade offers, the
new-farm panel, the thank-you note, guide steps 2 to 4) is drawn by the screens test program's ScreenShots tests in the same game
world, asked by POND_SCREENSHOT_DIR (pictures panel_*.png and guide2..4.png).

Pictures go to OUT (default BUILD/shots): farm{F}_level{L}_{normal|special}.png, then one per screen state.
--only keeps the shots whose name holds one of the words; --list prints the names. Nothing here runs in CI.
"""
import argparse
import fnmatch
import json
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFAB = os.path.join(ROOT, "content", "prefab")
SCREEN = (1080.0, 1920.0)


def widget(screen, path, at=(0.5, 0.5)):
    """The point at fractions `at` of the widget at `path` (names from the template's root; its centre unless
    asked) on the 1080 x 1920 screen."""
    with open(os.path.join(PREFAB, screen + ".template.json")) as f:
        node = json.load(f)
    x0, y0, x1, y1 = 0.0, 0.0, SCREEN[0], SCREEN[1]
    for name in [""] + (path.split("/") if path else []):
        if name:
            matches = [c for c in node.get("children", []) if c["name"] == name]
            if not matches:
                raise SystemExit("shots: %s has no %s" % (screen, path))
            node = matches[0]
        t = node.get("transform", {})
        amin, amax = t.get("anchorMin", [0.5, 0.5]), t.get("anchorMax", [0.5, 0.5])
        size, pos, pivot = t.get("sizeDelta", [0, 0]), t.get("anchoredPosition", [0, 0]), t.get("pivot", [0.5, 0.5])
        w, h = x1 - x0, y1 - y0
        nx0 = x0 + amin[0] * w + pos[0] - size[0] * pivot[0]
        ny0 = y0 + amin[1] * h + pos[1] - size[1] * pivot[1]
        nx1 = x0 + amax[0] * w + pos[0] + size[0] * (1 - pivot[0])
        ny1 = y0 + amax[1] * h + pos[1] + size[1] * (1 - pivot[1])
        x0, y0, x1, y1 = nx0, ny0, nx1, ny1
    return round(x0 + (x1 - x0) * at[0]), round(y0 + (y1 - y0) * at[1])


class Shot:
    def __init__(self, name, seconds, store=None, special=False, taps=(), video=None):
        self.name, self.seconds, self.special, self.taps, self.video = name, seconds, special, list(taps), video
        self.store = store  # farmstore options, or None for a first start (no store at all)


def shots():
    out = []
    for farm in range(1, 6):
        for level in range(1, 5):
            for mode in ("normal", "special"):
                out.append(Shot("farm%d_level%d_%s" % (farm, level, mode), 15,
                                ["--farms", str(farm), "--seats", str(level * 4), "--fish", "60"], mode == "special"))
    far = ["--farms", "1", "--seats", "6", "--level", "8", "--tickets", "6", "--dollars", "3.25"]
    main = lambda path: ("MainUI", path)
    for mode in ("normal", "special"):
        sp = mode == "special"
        out.append(Shot("main_" + mode, 8, far, sp))
        out.append(Shot("levelup_" + mode, 8, far + ["--exp-ready"], sp, [(6, main("UpBtn"))]))
        out.append(Shot("offline_" + mode, 6, far + ["--away", "7200"], sp))
        out.append(Shot("decorate_" + mode, 8, far, sp, [(6, main("BecorateBtn"))]))
        out.append(Shot("settings_" + mode, 8, far, sp, [(6, main("SettingBtn"))]))
        out.append(Shot("farmlevel_" + mode, 9, ["--farms", "1", "--seats", "4", "--level", "8"], sp,
                        [(6, main("SeatBtn"))]))
    # A special user's even levels pay dollars.
    out.append(Shot("levelup_dollars", 8, ["--farms", "1", "--seats", "6", "--level", "9", "--exp-ready"], True,
                    [(6, main("UpBtn"))]))
    # The slot machine's button shows some seconds after the start.
    slot = main("SlotMachineBtn")
    out.append(Shot("online", 9, far, False, [(7, main("Online"))]))
    play = ("SlotMachineUI", "Body/Play")
    out.append(Shot("slot", 22, far, True, [(19, slot)]))
    out.append(Shot("slot_noticket", 22, far + ["--tickets", "0"], True, [(19, slot)]))
    out.append(Shot("slot_spin", 23, far, True, [(19, slot), (21, play)]))
    out.append(Shot("slot_award", 34, far, True, [(19, slot), (21, play)]))
    out.append(Shot("cards", 8, far, True, [(6, main("ExchangeBtn"))]))
    # The cards are laid out at run time: the first one sits at the grid's top left.
    out.append(Shot("card", 9, far, True, [(6, main("ExchangeBtn")), (7.5, ("ExchangeCardUI", "Grid", (0.26, 0.91)))]))
    # The rating dialog comes on a special user's third upgrade.
    price = main("PriceBtn")
    out.append(Shot("rating", 9, far, True, [(5.5, price), (5.8, price), (6.1, price)]))
    out.append(Shot("videomask", 9, far + ["--away", "7200"], False, [(6, ("OfflineRewardUI", "Bg/Video"))],
                    video={"outcome": "success", "seconds": 30, "loadingSeconds": 1}))
    welcome = ("WelcomeUI", "Continue")
    out.append(Shot("welcome1", 6, None))
    out.append(Shot("welcome2", 7, None, taps=[(6, welcome)]))
    out.append(Shot("welcome3", 8, None, taps=[(6, welcome), (7, welcome)]))
    out.append(Shot("guide1", 11, None, taps=[(6, welcome), (7, welcome), (8, welcome)]))
    return out


def timeline(taps):
    events = []
    for at, target in taps:
        x, y = widget(*target)
        events += [{"time": at, "type": "down", "x": x, "y": y}, {"time": at + 0.05, "type": "up", "x": x, "y": y}]
    return events


def run(shot, build, out):
    data = os.path.join(out, "data", shot.name)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    log = open(os.path.join(out, "data", shot.name + ".log"), "w")
    if shot.store is not None:
        subprocess.run([os.path.join(build, "tools", "farmstore", "farmstore"), "--config",
                        os.path.join(ROOT, "content", "config", "config.json"), "--out", data] + shot.store,
                       check=True, stdout=log, stderr=log)
    args = [os.path.join(build, "pondkeeper"), "--headless", "--size", "1080x1920", "--seed", "7",
            "--frames", str(int(shot.seconds * 60)), "--screenshot", os.path.join(out, shot.name + ".png"),
            "--data-dir", data, "--assets", os.path.join(build, "StreamingAssets")]
    host = {}
    if shot.special:
        host["attribution"] = {"status": 1}
    if shot.video:
        host["video"] = shot.video
    if host:
        with open(os.path.join(data, "host.json"), "w") as f:
            json.dump(host, f)
        args += ["--host", os.path.join(data, "host.json")]
    if shot.taps:
        with open(os.path.join(data, "taps.json"), "w") as f:
            json.dump(timeline(shot.taps), f)
        args += ["--input", os.path.join(data, "taps.json")]
    r = subprocess.run(args, stdout=log, stderr=log)
    return shot.name, r.returncode


def in_process(build, out):
    env = dict(os.environ, POND_SCREENSHOT_DIR=out)
    r = subprocess.run([os.path.join(build, "tests", "screens", "screens_tests"), "--gtest_filter=ScreenShots.*"],
                       env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    ran = "[  PASSED  ]" in r.stdout and "[  PASSED  ] 0 tests" not in r.stdout
    if not ran:
        print(r.stdout[-2000:])
    return "ScreenShots", r.returncode if ran else (r.returncode or 1)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(ROOT, "build", "test"))
    p.add_argument("--out")
    p.add_argument("--only", nargs="*", default=[])
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--list", action="store_true")
    a = p.parse_args()
    chosen = [s for s in shots() if not a.only or any(w in s.name for w in a.only)]
    panels = not a.only or any(fnmatch.fnmatch("ScreenShots", "*" + w + "*") or w == "panels" for w in a.only)
    if a.list:
        print("\n".join(s.name for s in chosen) + ("\n(panels of the screens test program)" if panels else ""))
        return 0
    out = os.path.abspath(a.out or os.path.join(a.build, "shots"))
    os.makedirs(os.path.join(out, "data"), exist_ok=True)
    failed = 0
    with ThreadPoolExecutor(max_workers=max(1, min(4, a.jobs))) as pool:
        jobs = [pool.submit(run, s, a.build, out) for s in chosen]
        if panels:
            jobs.append(pool.submit(in_process, a.build, out))
        for j in jobs:
            name, status = j.result()
            print(("ok   " if status == 0 else "FAIL ") + name, flush=True)
            failed += status != 0
    print("%s: %d failed" % (out, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
