"""Screenshots of every farm at every farm level with its decorations open, for looking at the farms' look.

python3 tools/decor_shots.py BUILD_DIR OUT_DIR [FARMS] [LEVELS]
writes OUT_DIR/farm{n}_level{L}.png (1080 x 1920, headless). Each shot runs the real program on a store where
farms 1 to n are open (the camera ends on the highest), farm n shows farm level L, and its snack bar, ice-cream
bar, balloon and gear are bought.
"""
import json
import os
import sqlite3
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def store_for(path, farm, level, config):
    values = {"money": "1000000", "l1": "Normal", "l2": "Normal", "l3": "Normal", "l4": "Normal", "l5": "Normal"}
    for field in config["fields"][:farm]:
        values[field["ID"]] = "Normal"
        wanted = level if field["ID"] == "f%d" % farm else 1
        for seat in field["seats"]:
            if seat["mapLevel"] <= wanted:
                values[seat["ID"]] = "Normal"
        if field["ID"] == "f%d" % farm:
            for kind in ("snackBar", "iceCreamBar", "balloon", "gear"):
                values[field["decoraters"][kind][0]["ID"]] = "Normal"
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    db.executemany("INSERT INTO prefs VALUES (?, 2, ?)", list(values.items()))
    # Past the welcome and the tutorial: nothing over the farm.
    db.execute("INSERT INTO prefs VALUES ('WelcomeGuide', 0, 1)")
    for step in range(1, 5):
        db.execute("INSERT INTO prefs VALUES (?, 0, 1)", ("has_show_guide_%d" % step,))
    db.commit()
    db.close()


def main():
    build, out = sys.argv[1], sys.argv[2]
    farms = [int(c) for c in (sys.argv[3] if len(sys.argv) > 3 else "12345")]
    levels = [int(c) for c in (sys.argv[4] if len(sys.argv) > 4 else "1234")]
    with open(os.path.join(HERE, "..", "content", "config", "config.json")) as f:
        config = json.load(f)
    os.makedirs(out, exist_ok=True)
    for farm in farms:
        for level in levels:
            data = os.path.join(out, "data_%d_%d" % (farm, level))
            os.makedirs(data, exist_ok=True)
            store_for(os.path.join(data, "preferences.sqlite3"), farm, level, config)
            shot = os.path.join(out, "farm%d_level%d.png" % (farm, level))
            subprocess.run([os.path.join(build, "pondkeeper"), "--headless", "--size", "1080x1920", "--frames", "400",
                            "--seed", "3", "--screenshot", shot, "--data-dir", data,
                            "--assets", os.path.join(build, "StreamingAssets")], check=False,
                           stdout=subprocess.DEVNULL, stderr=open(os.path.join(out, "log_%d_%d.txt" % (farm, level)), "w"))
            print(shot)


if __name__ == "__main__":
    main()
