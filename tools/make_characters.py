# Writes the fishing characters of content/spine: the SVG sheet of parts, its atlas, and the skeletons
# (king_SkeletonData and angler1..4_SkeletonData). Run it after editing; its output is committed.
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'spine')
PPU = 200
W, H = 512, 160

# name: (x, y, w, h, pivot)
parts = {
    'rod':        (0, 0, 184, 8, [0.0, 0.5]),
    'leg':        (0, 12, 20, 100, [0.5, 1.0]),
    'arm':        (24, 12, 16, 62, [0.5, 1.0]),
    'torso':      (44, 12, 56, 92, [0.5, 0.0]),
    'head':       (104, 12, 64, 64, [0.5, 0.06]),
    'head_back':  (172, 12, 64, 64, [0.5, 0.06]),
    'crown':      (240, 12, 56, 36, [0.5, 0.0]),
    'hat':        (300, 12, 72, 34, [0.5, 0.0]),
    'beard':      (376, 12, 44, 30, [0.5, 1.0]),
    'cape':       (424, 12, 68, 104, [0.5, 1.0]),
    'hand':       (240, 52, 18, 18, [0.5, 0.5]),
    'boot':       (262, 52, 26, 14, [0.3, 0.5]),
}

def g(name, body):
    x, y, w, h, _ = parts[name]
    return '<g transform="translate(%d,%d)">%s</g>' % (x, y, body)

svg = []
svg.append(g('rod', '<rect x="0" y="2" width="184" height="4" rx="2" fill="#6D4424"/><rect x="0" y="1" width="34" height="6" rx="3" fill="#2F2F2F"/><circle cx="180" cy="4" r="3" fill="#E8E8E8"/>'))
svg.append(g('leg', '<rect x="2" y="0" width="16" height="92" rx="7" fill="#DADADA"/><rect x="2" y="0" width="16" height="10" fill="#B8B8B8"/>'))
svg.append(g('arm', '<rect x="1" y="0" width="14" height="56" rx="7" fill="#E6E6E6"/><circle cx="8" cy="55" r="7" fill="#F1C9A5"/>'))
svg.append(g('torso', '<rect x="2" y="4" width="52" height="86" rx="18" fill="#EDEDED"/><rect x="2" y="60" width="52" height="8" fill="#9E9E9E"/><rect x="24" y="58" width="8" height="12" fill="#FFD54F"/><circle cx="28" cy="24" r="3" fill="#BDBDBD"/><circle cx="28" cy="40" r="3" fill="#BDBDBD"/>'))
svg.append(g('head', '<ellipse cx="32" cy="34" rx="27" ry="28" fill="#F1C9A5"/><ellipse cx="20" cy="32" rx="4" ry="5" fill="#3E2723"/><circle cx="19" cy="30" r="1.5" fill="#FFFFFF"/><ellipse cx="8" cy="36" rx="5" ry="7" fill="#E5B48F"/><path d="M12 46 Q20 52 28 46" stroke="#8D4E3A" stroke-width="3" fill="none"/><ellipse cx="14" cy="42" rx="4" ry="2.5" fill="#F2A7A0"/>'))
svg.append(g('head_back', '<ellipse cx="32" cy="34" rx="27" ry="28" fill="#5D4037"/><ellipse cx="6" cy="36" rx="5" ry="7" fill="#E5B48F"/><ellipse cx="58" cy="36" rx="5" ry="7" fill="#E5B48F"/><path d="M14 20 Q32 10 50 20" stroke="#4E342E" stroke-width="3" fill="none"/>'))
svg.append(g('crown', '<polygon points="2,34 2,8 14,20 28,2 42,20 54,8 54,34" fill="#F2C230" stroke="#C69214" stroke-width="2"/><circle cx="28" cy="24" r="4" fill="#E53935"/><circle cx="12" cy="28" r="3" fill="#1E88E5"/><circle cx="44" cy="28" r="3" fill="#43A047"/>'))
svg.append(g('hat', '<ellipse cx="36" cy="28" rx="35" ry="6" fill="#D9B36C"/><rect x="14" y="4" width="44" height="24" rx="10" fill="#E3C27E"/><rect x="14" y="18" width="44" height="6" fill="#A1693A"/>'))
svg.append(g('beard', '<path d="M2 0 Q6 30 22 30 Q38 30 42 0 Z" fill="#F5F5F5"/><path d="M12 6 Q22 12 32 6" stroke="#BDBDBD" stroke-width="2" fill="none"/>'))
svg.append(g('cape', '<path d="M14 0 L54 0 L68 100 Q34 106 0 100 Z" fill="#C62828"/><path d="M14 0 L54 0 L56 8 L12 8 Z" fill="#FAFAFA"/>'))
svg.append(g('hand', '<circle cx="9" cy="9" r="8" fill="#F1C9A5"/>'))
svg.append(g('boot', '<rect x="0" y="1" width="26" height="12" rx="6" fill="#4E342E"/>'))

with open(os.path.join(OUT, 'characters_sheet.svg'), 'w') as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n' % (W, H, W, H, '\n'.join(svg)))

atlas = {"texture": "characters_sheet", "pixelsPerUnit": PPU, "sprites": {}}
for n, (x, y, w, h, pivot) in parts.items():
    atlas["sprites"][n] = {"rect": [x, y, w, h], "pivot": pivot}
with open(os.path.join(OUT, 'characters.atlas.json'), 'w') as f:
    json.dump(atlas, f, indent=1)
    f.write('\n')

# ------------------------------------------------------------------ skeleton
ARM_FRONT = -60.0   # set-up rotation of the front arm (hangs forward-left)
ROD_SETUP = 210.0   # rod relative to the hand: points up-left in the world (150)

def rod_keys(points):
    """points: (time, armWorld, rodWorld, curve) -> (arm deltas, rod deltas)"""
    arm, rod = [], []
    for t, a, r, c in points:
        k1 = {"time": t, "angle": round(a - ARM_FRONT, 2)}
        k2 = {"time": t, "angle": round((r - a) - ROD_SETUP, 2)}
        if c:
            k1["curve"] = c; k2["curve"] = c
        arm.append(k1); rod.append(k2)
    return arm, rod

def back_view(anim):
    anim.setdefault("slots", {})
    anim["slots"]["head"] = {"attachment": [{"time": 0, "name": "head_back"}]}
    anim["slots"]["beard"] = {"attachment": [{"time": 0, "name": None}]}
    return anim

def happy():
    return {"bones": {
        "hip": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "InOutSine"}, {"time": 0.5, "x": 0, "y": 0.05, "curve": "InOutSine"}, {"time": 1, "x": 0, "y": 0}]},
        "head": {"rotate": [{"time": 0, "angle": -6, "curve": "InOutSine"}, {"time": 0.5, "angle": 6, "curve": "InOutSine"}, {"time": 1, "angle": -6}]},
        "armBack": {"rotate": [{"time": 0, "angle": 20, "curve": "InOutSine"}, {"time": 0.5, "angle": 150, "curve": "InOutSine"}, {"time": 1, "angle": 20}]},
        "armFront": {"rotate": [{"time": 0, "angle": 0, "curve": "InOutSine"}, {"time": 0.5, "angle": -50, "curve": "InOutSine"}, {"time": 1, "angle": 0}]},
    }}

def walk():
    return {"bones": {
        "hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.15, "x": 0, "y": 0.03}, {"time": 0.3, "x": 0, "y": 0}, {"time": 0.45, "x": 0, "y": 0.03}, {"time": 0.6, "x": 0, "y": 0}]},
        "legL": {"rotate": [{"time": 0, "angle": 25, "curve": "InOutSine"}, {"time": 0.3, "angle": -25, "curve": "InOutSine"}, {"time": 0.6, "angle": 25}]},
        "legR": {"rotate": [{"time": 0, "angle": -25, "curve": "InOutSine"}, {"time": 0.3, "angle": 25, "curve": "InOutSine"}, {"time": 0.6, "angle": -25}]},
        "armBack": {"rotate": [{"time": 0, "angle": -20, "curve": "InOutSine"}, {"time": 0.3, "angle": 20, "curve": "InOutSine"}, {"time": 0.6, "angle": -20}]},
        "armFront": {"rotate": [{"time": 0, "angle": 15, "curve": "InOutSine"}, {"time": 0.3, "angle": -15, "curve": "InOutSine"}, {"time": 0.6, "angle": 15}]},
    }}

def cast(up):
    # Swing the rod from behind the head down towards the water, then hold.
    end = 185 if not up else 160
    arm, rod = rod_keys([(0, -40, 70, "InQuad"), (0.35, -20, 95, "OutCubic"), (0.8, -105, end, None), (1.0, -100, end, None)])
    return {"bones": {"armFront": {"rotate": arm}, "rod": {"rotate": rod},
                      "torso": {"rotate": [{"time": 0, "angle": -8}, {"time": 0.35, "angle": -10, "curve": "OutCubic"}, {"time": 0.8, "angle": 6}, {"time": 1, "angle": 4}]}}}

def pull(up):
    start = 185 if not up else 160
    arm, rod = rod_keys([(0, -100, start, "OutCubic"), (0.5, -150, 115, "InOutSine"), (1.0, -130, 125, None)])
    return {"bones": {"armFront": {"rotate": arm}, "rod": {"rotate": rod},
                      "torso": {"rotate": [{"time": 0, "angle": 4}, {"time": 0.5, "angle": -10, "curve": "InOutSine"}, {"time": 1, "angle": -6}]},
                      "hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0.02, "y": 0.02}, {"time": 1, "x": 0, "y": 0}]}}}

def skeleton(king, tint_torso, tint_legs, tint_arms):
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 0.56},
        {"name": "legL", "parent": "hip", "x": -0.06},
        {"name": "legR", "parent": "hip", "x": 0.06},
        {"name": "footL", "parent": "legL", "y": -0.48},
        {"name": "footR", "parent": "legR", "y": -0.48},
        {"name": "torso", "parent": "hip", "y": -0.02},
        {"name": "head", "parent": "torso", "y": 0.42},
        {"name": "armBack", "parent": "torso", "x": 0.1, "y": 0.38, "rotation": 15},
        {"name": "armFront", "parent": "torso", "x": -0.1, "y": 0.38, "rotation": ARM_FRONT},
        {"name": "hand", "parent": "armFront", "y": -0.28},
        {"name": "rod", "parent": "hand", "rotation": ROD_SETUP},
        # rod tips: where the catch hangs in the front and back views
        {"name": "bone22", "parent": "rod", "x": 0.9},
        {"name": "bone38", "parent": "rod", "x": 0.88, "y": 0.01},
    ]
    slots = []
    def slot(name, bone, attachment):
        slots.append({"name": name, "bone": bone, "attachment": attachment})
    if king:
        slot("cape", "torso", "cape")
    slot("armBack", "armBack", "arm")
    slot("legL", "legL", "leg")
    slot("legR", "legR", "leg")
    slot("footL", "footL", "boot")
    slot("footR", "footR", "boot")
    slot("torso", "torso", "torso")
    slot("head", "head", "head")
    slot("beard", "head", "beard" if king else None)
    slot("hat", "head", "crown" if king else "hat")
    slot("rod", "rod", "rod")
    slot("armFront", "armFront", "arm")
    slot("hand", "hand", "hand")
    for s in slots:
        if s["attachment"] is None:
            del s["attachment"]
    sp = lambda n: "spine:characters/" + n
    skin = {
        "armBack": {"arm": {"sprite": sp("arm"), "color": tint_arms}},
        "armFront": {"arm": {"sprite": sp("arm"), "color": tint_arms}},
        "legL": {"leg": {"sprite": sp("leg"), "color": tint_legs}},
        "legR": {"leg": {"sprite": sp("leg"), "color": tint_legs}},
        "footL": {"boot": {"sprite": sp("boot"), "x": -0.02}},
        "footR": {"boot": {"sprite": sp("boot"), "x": -0.02}},
        "torso": {"torso": {"sprite": sp("torso"), "color": tint_torso}},
        "head": {"head": {"sprite": sp("head")}, "head_back": {"sprite": sp("head_back")}},
        "beard": {"beard": {"sprite": sp("beard"), "x": -0.06, "y": 0.13}},
        "hat": {("crown" if king else "hat"): {"sprite": sp("crown" if king else "hat"), "y": 0.26 if king else 0.24}},
        "rod": {"rod": {"sprite": sp("rod")}},
        "hand": {"hand": {"sprite": sp("hand")}},
    }
    if king:
        skin["cape"] = {"cape": {"sprite": sp("cape"), "y": 0.4}}
    anims = {"happy": happy(), "happy2": back_view(happy())}
    if king:
        anims.update({"paogan": cast(False), "paogan2": back_view(cast(True)), "lagan": pull(False), "lagan2": back_view(pull(True))})
    else:
        anims.update({"walk": walk(), "walk2": back_view(walk()),
                      "paogan_1": cast(False), "paogan2_1": back_view(cast(True)),
                      "lagan_1": pull(False), "lagan2_1": back_view(pull(True))})
    return {"skeleton": {"name": "king" if king else "angler", "units": "world units; y up; feet at 0"},
            "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": anims}

def write(name, doc):
    with open(os.path.join(OUT, name), 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')

write('king_SkeletonData.skeleton.json', skeleton(True, "#8E44AD", "#4A2D6B", "#A569BD"))
anglers = [("#3C8D5A", "#35507A", "#5FAF7F"), ("#D35400", "#5D4037", "#E67E22"),
           ("#2E86C1", "#1B2631", "#5DADE2"), ("#C0392B", "#34495E", "#E74C3C")]
for i, (t, l, a) in enumerate(anglers, 1):
    write('angler%d_SkeletonData.skeleton.json' % i, skeleton(False, t, l, a))
