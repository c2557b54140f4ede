#!/usr/bin/env python3
# Headless screenshots of the main screen and its reward screens at 1080 x 1920, each from a prepared store.
# Usage: python3 tools/mainui_shots.py build/<dir> out-folder
import json, os, sqlite3, subprocess, sys, time

build, out = sys.argv[1], sys.argv[2]
program = os.path.join(build, "pondkeeper")
assets = os.path.join(build, "StreamingAssets")
os.makedirs(out, exist_ok=True)

def leave_time(seconds_ago):
    local = time.time() + (time.mktime(time.localtime()) - time.mktime(time.gmtime()))
    v = (int(local - seconds_ago) + 62135596800) & 0xFFFFFFFF
    return v - (1 << 32) if v >= (1 << 31) else v

def store(folder, ints, texts):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "preferences.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    for k, v in ints.items(): db.execute("REPLACE INTO prefs VALUES (?, 0, ?)", (k, v))
    for k, v in texts.items(): db.execute("REPLACE INTO prefs VALUES (?, 2, ?)", (k, v))
    db.commit()
    db.close()

def shot(name, seconds, ints=None, texts=None, flags=(), taps=(), drags=()):
    folder = os.path.join(out, "data-" + name)
    if os.path.exists(folder):
        subprocess.run(["rm", "-rf", folder])
    # Past the welcome and the tutorial unless a shot says otherwise.
    base = {"WelcomeGuide": 1, "has_show_guide_1": 1, "has_show_guide_2": 1, "has_show_guide_3": 1, "has_show_guide_4": 1}
    base.update(ints or {})
    t = {"money": "123456", "l2": "money", "l3": "money", "exp": "400"}
    t.update(texts or {})
    store(folder, base, t)
    args = [program, "--headless", "--size", "1080x1920", "--frames", str(int(seconds * 60)), "--screenshot",
            os.path.join(out, name + ".png"), "--data-dir", folder, "--assets", assets, "--seed", "7"]
    if flags:
        host = os.path.join(folder, "host.json")
        json.dump({"testFlags": list(flags)}, open(host, "w"))
        args += ["--host", host]
    events = []
    if taps:
        for at, x, y in taps:
            events += [{"time": at, "type": "down", "x": x, "y": y}, {"time": at + 0.05, "type": "up", "x": x, "y": y}]
    for at, x0, x1, y in drags:
        events += [{"time": at, "type": "down", "x": x0, "y": y}]
        events += [{"time": at + 0.03 * i, "type": "move", "x": x0 + (x1 - x0) * i / 10, "y": y} for i in range(1, 11)]
        events += [{"time": at + 0.35, "type": "up", "x": x1, "y": y}]
    if taps or drags:
        f = os.path.join(folder, "taps.json")
        json.dump(events, open(f, "w"))
        args += ["--input", f]
    r = subprocess.run(args, capture_output=True, text=True)
    print(name, r.returncode, r.stdout.strip().splitlines()[-1:] if r.stdout else "", r.stderr[-300:])

shot("normal", 6)
shot("special", 6, ints={}, texts={"CanGetTicket": "1", "ticket": "7", "dollar": "3.25"}, flags=["dollar"])
shot("offline", 4, ints={"user-leave-time": leave_time(7200)})
shot("offline-special", 4, ints={"user-leave-time": leave_time(7200)}, flags=["dollar"])
shot("online", 5, taps=[(3.5, 1010, 1580)])
shot("boost", 30, texts={"l4": "money", "l5": "money"})
shot("boost-taken", 12, texts={"l4": "money"}, taps=[(4.0, 200, 1560)])
shot("levelup", 5, texts={"l3": "", "exp": "500"})
shot("farm2-lock", 7, drags=[(3.0, 1000, 0, 900), (3.6, 1000, 0, 900), (4.2, 1000, 0, 900)])
