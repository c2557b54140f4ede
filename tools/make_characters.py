# Writes the fishing characters of content/spine: the SVG sheet of parts, its atlas, and the skeletons
# (king_SkeletonData and angler1..4_SkeletonData). Run it after editing; its output is committed.
import json, os
from content_gen import obj, write as write_content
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
    # The rod under load while reeling in: both ends on the rod's axis, so the tip bone stays where it was.
    'rod_bent':   (0, 124, 184, 34, [0.0, 1 - 4 / 34]),
}

def g(name, body):
    x, y, w, h, _ = parts[name]
    return '<g transform="translate(%d,%d)">%s</g>' % (x, y, body)

O = 'stroke="#3B2A1A" stroke-width="3" stroke-linejoin="round"'
svg = []
svg.append(g('rod', '<rect x="1" y="2.5" width="182" height="3" rx="1.5" fill="#6D4424" stroke="#3B2A1A" stroke-width="1"/><rect x="1" y="1" width="34" height="6" rx="3" fill="#2F2F2F"/><circle cx="180" cy="4" r="2.5" fill="#E8E8E8"/>'))
svg.append(g('rod_bent', '<path d="M1 4 Q92 30 182 4" fill="none" stroke="#3B2A1A" stroke-width="5" stroke-linecap="round"/><path d="M1 4 Q92 30 182 4" fill="none" stroke="#6D4424" stroke-width="3" stroke-linecap="round"/><path d="M2 3 L34 9" stroke="#2F2F2F" stroke-width="6" stroke-linecap="round"/><circle cx="180" cy="4" r="2.5" fill="#E8E8E8"/>'))
svg.append(g('leg', '<rect x="3" y="1.5" width="14" height="90" rx="7" fill="#DADADA" %s/><rect x="4.5" y="3" width="11" height="9" fill="#B8B8B8"/>' % O))
svg.append(g('arm', '<rect x="2" y="1.5" width="12" height="54" rx="6" fill="#E6E6E6" %s/><circle cx="8" cy="54" r="6" fill="#F1C9A5" %s/>' % (O, O)))
svg.append(g('torso', '<rect x="3" y="5" width="50" height="84" rx="18" fill="#EDEDED" %s/><rect x="4.5" y="60" width="47" height="8" fill="#9E9E9E"/><rect x="24" y="58" width="8" height="12" fill="#FFD54F" stroke="#3B2A1A" stroke-width="1.5"/><circle cx="28" cy="24" r="3" fill="#BDBDBD"/><circle cx="28" cy="40" r="3" fill="#BDBDBD"/>' % O))
svg.append(g('head', '<ellipse cx="32" cy="34" rx="26" ry="27" fill="#F1C9A5" %s/><ellipse cx="20" cy="32" rx="4" ry="5" fill="#3E2723"/><circle cx="19" cy="30" r="1.5" fill="#FFFFFF"/><ellipse cx="8" cy="36" rx="5" ry="7" fill="#E5B48F" %s/><path d="M12 46 Q20 52 28 46" stroke="#8D4E3A" stroke-width="3" fill="none"/><ellipse cx="14" cy="42" rx="4" ry="2.5" fill="#F2A7A0"/>' % (O, O)))
svg.append(g('head_back', '<ellipse cx="32" cy="34" rx="26" ry="27" fill="#5D4037" %s/><ellipse cx="7" cy="36" rx="4.5" ry="7" fill="#E5B48F" %s/><ellipse cx="57" cy="36" rx="4.5" ry="7" fill="#E5B48F" %s/><path d="M14 20 Q32 10 50 20" stroke="#4E342E" stroke-width="3" fill="none"/>' % (O, O, O)))
svg.append(g('crown', '<polygon points="3,33 3,9 14,20 28,3 42,20 53,9 53,33" fill="#F2C230" %s/><circle cx="28" cy="24" r="4" fill="#E53935"/><circle cx="12" cy="27" r="3" fill="#1E88E5"/><circle cx="44" cy="27" r="3" fill="#43A047"/>' % O))
svg.append(g('hat', '<ellipse cx="36" cy="27" rx="34" ry="5.5" fill="#D9B36C" %s/><rect x="14" y="3" width="44" height="24" rx="10" fill="#E3C27E" %s/><rect x="15.5" y="17" width="41" height="6" fill="#A1693A"/>' % (O, O)))
svg.append(g('beard', '<path d="M3 1 Q6 29 22 29 Q38 29 41 1 Z" fill="#F5F5F5" %s/><path d="M12 6 Q22 12 32 6" stroke="#BDBDBD" stroke-width="2" fill="none"/>' % O))
svg.append(g('cape', '<path d="M15 2 L53 2 L66 99 Q34 104 2 99 Z" fill="#C62828" %s/><path d="M15 2 L53 2 L55 9 L13 9 Z" fill="#FAFAFA" %s/>' % (O, O)))
svg.append(g('hand', '<circle cx="9" cy="9" r="7" fill="#F1C9A5" %s/>' % O))
svg.append(g('boot', '<rect x="1.5" y="1.5" width="23" height="11" rx="5.5" fill="#4E342E" %s/>' % O))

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

def back_view(anim, king=False):
    anim.setdefault("slots", {})
    if king:
        # Seen from behind, the cape covers the back.
        anim["slots"]["capeBack"] = {"attachment": [{"time": 0, "name": "cape"}]}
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
    # Bent while the fish comes out of the water, straight again once it hangs in the air.
    slots = {"rod": {"attachment": [{"time": 0, "name": "rod_bent"}, {"time": 0.7, "name": "rod"}]}}
    return {"slots": slots, "bones": {"armFront": {"rotate": arm}, "rod": {"rotate": rod},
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
    if king:
        slot("capeBack", "torso", None)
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
        "rod": {"rod": {"sprite": sp("rod")}, "rod_bent": {"sprite": sp("rod_bent")}},
        "hand": {"hand": {"sprite": sp("hand")}},
    }
    if king:
        skin["cape"] = {"cape": {"sprite": sp("cape"), "y": 0.4}}
        skin["capeBack"] = {"cape": {"sprite": sp("cape"), "y": 0.4}}
    anims = {"happy": happy(), "happy2": back_view(happy(), king)}
    if king:
        anims.update({"paogan": cast(False), "paogan2": back_view(cast(True), True), "lagan": pull(False),
                      "lagan2": back_view(pull(True), True)})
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

# ------------------------------------------------------------------ the character's templates and effects
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')
OUTLINE = "#3B2A1A"

def particles(sprite, order, **fields):
    ps = {"type": "ParticleSystem", "sprite": sprite}
    ps.update(fields)
    return [ps, {"type": "ParticleSystemRenderer", "sortingOrder": order}]

# Small pictures of the effects and the waiting bar (tex-ui, drawn at their size on screen: 90 px a unit).
FX_PPU = 90
fx = {  # name: (w, h, svg body, pivot)
    'puff': (48, 48, '<circle cx="24" cy="24" r="20" fill="#F4F1EA" stroke="%s" stroke-width="3"/><circle cx="17" cy="17" r="6" fill="#FFFFFF"/>' % OUTLINE, [0.5, 0.5]),
    'ripple': (64, 28, '<ellipse cx="32" cy="14" rx="29" ry="11" fill="none" stroke="#E8F8FF" stroke-width="4"/>', [0.5, 0.5]),
    'drop': (18, 24, '<path d="M9 2 Q16 13 16 16 A7 7 0 0 1 2 16 Q2 13 9 2 Z" fill="#E8F8FF" stroke="#3FA6E0" stroke-width="2"/>', [0.5, 0.5]),
    'sparkle': (32, 32, '<polygon points="16,1 20,12 31,16 20,20 16,31 12,20 1,16 12,12" fill="#FFD23F" stroke="#E0A800" stroke-width="2"/>', [0.5, 0.5]),
    'streak': (10, 48, '<rect x="2" y="2" width="6" height="44" rx="3" fill="#FFFFFF" fill-opacity="0.85"/>', [0.5, 0.5]),
    'bar-back': (96, 22, '<rect x="2" y="2" width="92" height="18" rx="9" fill="#FFF6DD" stroke="%s" stroke-width="3"/>' % OUTLINE, [0.5, 0.5]),
    'bar-fill': (86, 12, '<rect x="0" y="0" width="86" height="12" rx="6" fill="#5CC93A"/><rect x="0" y="0" width="86" height="5" rx="2.5" fill="#8EE070"/>', [0.0, 0.5]),
}
for name, (w, h, body, _) in fx.items():
    with open(os.path.join(ROOT, 'tex-ui', 'reelhand_%s.svg' % name.replace('-', '_')), 'w') as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body))
write_content('tex-ui/reelhand-fx.atlas.json', {"pixelsPerUnit": FX_PPU, "sprites": {
    name: {"texture": 'reelhand_%s' % name.replace('-', '_'), "pivot": pivot} for name, (_, _, _, pivot) in fx.items()}})
FXS = lambda n: "tex-ui:reelhand-fx/" + n

# One small picture per fish kind: (body, shade, fin, pattern, shape), facing left, mouth at the left edge.
FISH = {
    'Gold-Fish': ("#FFA928", "#E07A10", "#FFD23F", "", "round"),
    'Blue-Gill': ("#5C9FD6", "#35679A", "#2C4F7A", "gill", "round"),
    'Koi-Carp': ("#FAFAFA", "#D9D9D9", "#FF7043", "spots", "long"),
    'Rainbow-Trout': ("#9CCC65", "#6E9A3C", "#D9B573", "rainbow", "long"),
    'Silver-Pike': ("#CFD8DC", "#90A4AE", "#78909C", "bars", "pike"),
    'Sea-Bream': ("#F48FB1", "#C2607F", "#F8BBD0", "", "deep"),
    'Red-Snapper': ("#E53935", "#A82522", "#FF8A80", "", "deep"),
    'Striped-Bass': ("#B0BEC5", "#78909C", "#546E7A", "stripes", "long"),
    'Sea-Perch': ("#FFB74D", "#D08826", "#8D6E63", "bars", "round"),
    'Sun-Fish': ("#FFCA28", "#E0A800", "#4FC3F7", "dots", "deep"),
    'Puffer-Fish': ("#FFE082", "#D9B573", "#A1887F", "spikes", "puffer"),
    'Clown-Fish': ("#FF8F00", "#D06C00", "#FFFFFF", "bands", "round"),
    'Blue-Tang': ("#1E88E5", "#0D5BA8", "#FFD23F", "tang", "deep"),
    'Angel-Fish': ("#FFF176", "#D9C845", "#4DD0E1", "stripes", "angel"),
    'Lion-Fish': ("#EF5350", "#FFF3E0", "#EF9A9A", "lion", "lion"),
    'Mahi-Mahi': ("#43A047", "#FDD835", "#1E88E5", "dots", "mahi"),
    'Yellow-Tuna': ("#546E7A", "#FDD835", "#FDD835", "", "tuna"),
    'King-Mackerel': ("#78909C", "#ECEFF1", "#455A64", "wavy", "tuna"),
    'Giant-Grouper': ("#8D6E63", "#5D4037", "#6D4C41", "spots", "deep"),
    'Blue-Marlin': ("#1565C0", "#BBDEFB", "#0D47A1", "", "marlin"),
    'Lantern-Fish': ("#37474F", "#263238", "#455A64", "lantern", "round"),
    'Ghost-Shark': ("#ECEFF1", "#B0BEC5", "#CFD8DC", "", "shark"),
    'Moon-Fish': ("#E0E0E0", "#9E9E9E", "#FFD23F", "moon", "deep"),
    'Dragon-Eel': ("#7CB342", "#33691E", "#E53935", "eel", "eel"),
    'Golden-Koi': ("#FFD23F", "#E0A800", "#FFF59D", "spots", "long"),
    'gold-fish': ("#FFD23F", "#E0A800", "#FFF59D", "shine", "round"),
    'Dory-Dollar': ("#38C172", "#23894F", "#FFD23F", "dollar", "round"),
}
CW, CH = 80, 56  # drawing units of one picture
FISH_W, FISH_H = 50, 35  # its pixels: about half a unit on the rod, drawn at that size

def fish_svg(body, shade, fin, pattern, shape):
    # Body ellipse around (cx, 28); tail on the right.
    rx, ry, cx = {"round": (24, 15, 34), "long": (27, 12, 34), "deep": (22, 18, 34), "pike": (30, 9, 36),
                  "puffer": (20, 19, 32), "angel": (18, 15, 32), "lion": (22, 14, 34), "mahi": (26, 14, 35),
                  "tuna": (27, 13, 35), "marlin": (24, 11, 40), "shark": (28, 11, 35), "eel": (33, 7, 38)}[shape]
    tx = cx + rx - 2
    s = []
    o = 'stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % OUTLINE
    if shape != "eel":
        s.append('<path d="M%d 28 L%d %d L%d 28 L%d %d Z" fill="%s" %s/>' % (tx, tx + 16, 28 - ry - 2, tx + 8, tx + 16, 28 + ry + 2, fin, o))
    if shape in ("angel", "lion"):
        s.append('<path d="M%d %d L%d 2 L%d %d Z" fill="%s" %s/>' % (cx - 6, 28 - ry + 2, cx + 10, cx + 14, 28 - ry + 2, fin, o))
        s.append('<path d="M%d %d L%d 54 L%d %d Z" fill="%s" %s/>' % (cx - 6, 28 + ry - 2, cx + 10, cx + 14, 28 + ry - 2, fin, o))
    elif shape == "shark":
        s.append('<path d="M%d %d L%d 6 L%d %d Z" fill="%s" %s/>' % (cx - 4, 28 - ry + 2, cx + 6, cx + 12, 28 - ry + 2, fin, o))
    elif shape != "eel":
        s.append('<path d="M%d %d Q%d %d %d %d Z" fill="%s" %s/>' % (cx - 8, 28 - ry + 3, cx, 28 - ry - 9, cx + 12, 28 - ry + 2, fin, o))
    if shape == "marlin":
        s.append('<path d="M%d 26 L2 27 L%d 30 Z" fill="%s" %s/>' % (cx - rx + 3, cx - rx + 3, shade, o))
    if shape == "eel":
        s.append('<path d="M%d 28 Q%d 14 %d 20 Q%d 34 %d 24 L%d 33 Q%d 42 %d 34 Q%d 44 %d 28 Z" fill="%s" %s/>' % (
            cx - rx, cx - 10, cx, cx + 12, cx + rx, cx + rx, cx + 12, cx, cx - 10, cx - rx, body, o))
    else:
        s.append('<ellipse cx="%d" cy="28" rx="%d" ry="%d" fill="%s" %s/>' % (cx, rx, ry, body, o))
        s.append('<path d="M%d %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (cx - rx + 6, 28 + ry * 0.55, cx, 28 + ry + 1, cx + rx - 6, 28 + ry * 0.55, shade))
    # Pattern, kept inside the body by geometry (the rasteriser has no clipping).
    import math
    def half(x, inset=1.5):
        d = 1 - ((x - cx) / float(rx)) ** 2
        return max(0.0, (ry - inset) * math.sqrt(d)) if d > 0 else 0.0
    def band(x, w, color, extra=""):
        h = min(half(x), half(x + w))
        return '<rect x="%d" y="%.1f" width="%d" height="%.1f" fill="%s" %s/>' % (x, 28 - h, w, 2 * h, color, extra)
    pat = []
    if pattern == "stripes":
        pat = [band(cx - 12 + 9 * i, 4, shade) for i in range(4)]
    elif pattern == "bars":
        pat = [band(cx - 10 + 10 * i, 5, fin, 'opacity="0.7"') for i in range(3)]
    elif pattern == "bands":
        pat = [band(x, 6, "#FFFFFF", 'stroke="%s" stroke-width="1.5"' % OUTLINE) for x in (cx - 10, cx + 6)]
    elif pattern == "spots":
        pat = ['<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx + dx, 28 + dy, r, fin) for dx, dy, r in ((-4, -4, 4), (6, 3, 5), (13, -5, 3))]
    elif pattern == "dots":
        pat = ['<circle cx="%d" cy="%d" r="2.2" fill="%s"/>' % (cx + dx, 28 + dy, fin) for dx in (-8, 0, 8, 16) for dy in (-5, 4)]
    elif pattern == "rainbow":
        pat = ['<rect x="%d" y="25" width="%d" height="6" rx="3" fill="#F48FB1"/>' % (cx - rx + 8, 2 * rx - 14)]
    elif pattern == "gill":
        pat = ['<circle cx="%d" cy="26" r="5" fill="%s"/>' % (cx - rx + 12, fin)]
    elif pattern == "tang":
        pat = ['<path d="M%d 20 Q%d 14 %d 24 Q%d 34 %d 26" fill="none" stroke="#0B2545" stroke-width="4"/>' % (cx - 10, cx, cx + 14, cx, cx - 8)]
    elif pattern == "lion":
        pat = [band(cx - 14 + 6 * i, 3, shade) for i in range(6)]
    elif pattern == "wavy":
        pat = ['<path d="M%d 22 Q%d 16 %d 22 T%d 22" fill="none" stroke="%s" stroke-width="2.5"/>' % (cx - 14, cx - 7, cx, cx + 14, "#37474F")]
    elif pattern == "moon":
        pat = ['<circle cx="%d" cy="28" r="8" fill="#FFF59D" stroke="%s" stroke-width="1.5"/><circle cx="%d" cy="25" r="6" fill="%s"/>' % (cx + 4, OUTLINE, cx + 8, body)]
    elif pattern == "lantern":
        pat = ['<circle cx="%d" cy="32" r="3" fill="#80DEEA"/>' % (cx + dx) for dx in (-6, 3, 12)]
    elif pattern == "shine":
        pat = ['<path d="M%d 18 Q%d 14 %d 18" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>' % (cx - 6, cx + 2, cx + 10)]
    elif pattern == "dollar":
        pat = ['<circle cx="%d" cy="28" r="9" fill="#FFD23F" stroke="%s" stroke-width="1.5"/><path d="M%d 23 Q%d 21 %d 24 Q%d 28 %d 29 Q%d 33 %d 32 M%d 20 L%d 36" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % (
            cx + 3, OUTLINE, cx + 6, cx + 3, cx, cx + 1, cx + 5, cx + 3, cx, cx + 3, cx + 3, OUTLINE)]
    elif pattern == "spikes":
        pat = ['<circle cx="%d" cy="%d" r="1.8" fill="%s"/>' % (cx + dx, 28 + dy, "#8D6E63") for dx in (-8, 0, 8) for dy in (-8, 0, 8)]
    s.extend(pat)
    if shape != "eel":
        s.append('<ellipse cx="%d" cy="28" rx="%d" ry="%d" fill="none" %s/>' % (cx, rx, ry, o))
    ex = cx - rx + (9 if shape not in ("puffer", "marlin") else 10)
    s.append('<circle cx="%d" cy="24" r="4.5" fill="#FFFFFF" stroke="%s" stroke-width="1.5"/><circle cx="%d" cy="24" r="2.2" fill="%s"/>' % (ex, OUTLINE, ex - 1, OUTLINE))
    return ''.join(s)

def fish_texture(name):
    # The buff's gold fish differs from the kind "Gold-Fish" only by case: keep file names apart.
    return 'fish_rainbow_gold' if name == 'gold-fish' else 'fish_' + name.replace('-', '_').lower()

for name, spec in FISH.items():
    with open(os.path.join(ROOT, 'tex-ui', fish_texture(name) + '.svg'), 'w') as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n' % (FISH_W, FISH_H, CW, CH, fish_svg(*spec)))
# Hung by the mouth: the pivot is the left end of the body.
# The fish panel's rows show each kind by its icon name at the row's picture size, greyed while it is locked
# (the icon name followed by "1").
ROW_W, ROW_H = 160, 112
LOCKED_TONES = ("#6E6E6E", "#555555", "#808080")
def row_texture(name, locked):
    return fish_texture(name).replace('fish_', 'fishrow_', 1) + ('_locked' if locked else '')

ROW_KINDS = [name for name in FISH if name not in ('gold-fish', 'Dory-Dollar')]
for name in ROW_KINDS:
    body, shade, fin, pattern, shape = FISH[name]
    for locked, drawing in ((False, fish_svg(body, shade, fin, pattern, shape)),
                            (True, fish_svg(*LOCKED_TONES, "", shape))):
        with open(os.path.join(ROOT, 'tex-ui', row_texture(name, locked) + '.svg'), 'w') as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n' % (ROW_W, ROW_H, CW, CH, drawing))
fish_ui = {"small-" + name: {"texture": fish_texture(name), "pivot": [0.06, 0.5]} for name in FISH}
for name in ROW_KINDS:
    fish_ui[name] = {"texture": row_texture(name, False)}
    fish_ui[name + "1"] = {"texture": row_texture(name, True)}
write_content('tex-ui/fish-ui.atlas.json', {"pixelsPerUnit": FX_PPU, "sprites": fish_ui})

# The character: figure, speed and superman effects, the test label.
FIGURE_SCALE = 0.6
write_content('prefab/Reelhand.template.json', obj("Reelhand", [
    {"type": "Reelhand", "testTxt": "testTxt", "skeletonAnimation": "mask/person"}], [
    obj("mask", [{"type": "SortingGroup"}], [
        obj("person", [{"type": "SkeletonAnimation", "skeletonData": "spine:angler1_SkeletonData",
                        "animationName": "happy", "loop": True}],
            transform={"scale": [FIGURE_SCALE, FIGURE_SCALE, 1]}),
        obj("upgrade_speed_up", [], [obj("sdx01", particles(FXS("sparkle"), 4, loop=False, duration=0.8, playOnAwake=False,
            startLifetime=[0.5, 0.8], startSpeed=[1.2, 2.0], startSize=[0.16, 0.26], startColor="#FFFFFFFF",
            endColor="#FFFFFF00", gravity=[0, -1.5], emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
            shape="Point", direction=90, spread=120), transform={"position": [0, 0.5]})]),
        obj("click_speed_up", [], [obj("sdx01", particles(FXS("sparkle"), 3, loop=True, duration=1, playOnAwake=True,
            startLifetime=[0.4, 0.7], startSpeed=[0.3, 0.6], startSize=[0.1, 0.18], startColor="#FFFFFFFF",
            endColor="#FFFFFF00", emission={"rateOverTime": 6}, shape="Circle", radius=0.3), transform={"position": [0, 0.45]})],
            active=False),
        obj("streak_effect", particles(FXS("streak"), 1, loop=True, duration=1, playOnAwake=True,
            startLifetime=[0.3, 0.5], startSpeed=[1.5, 2.5], startSize=[0.2, 0.3], startColor="#FFFFFFB0",
            endColor="#FFFFFF00", emission={"rateOverTime": 10}, shape="Circle", radius=0.35, direction=90, spread=0),
            transform={"position": [0, 0.3]}, active=False),
        obj("superman_effect_new", particles(FXS("sparkle"), 2, loop=True, duration=1, playOnAwake=False,
            startLifetime=[0.6, 1.0], startSpeed=[0.2, 0.5], startSize=[0.12, 0.22], startColor="#FFD23FFF",
            endColor="#FFD23F00", gravity=[0, 0.4], emission={"rateOverTime": 8}, shape="Circle", radius=0.4),
            transform={"position": [0, 0.5]}, active=False),
    ]),
    obj("testTxt", [{"type": "WorldText", "text": "test", "fontSize": 32, "sortingOrder": 40}], transform={"position": [0, 1.2]}),
]))

# The waiting bar over the head (the character's origin is at its feet).
write_content('prefab/FishingProgress.template.json', obj("FishingProgress", [{"type": "FishingProgress"}], [
    obj("back", [{"type": "SpriteRenderer", "sprite": FXS("bar-back"), "sortingOrder": 26}], transform={"position": [0, 1.1]}),
    obj("progress", [{"type": "SpriteRenderer", "sprite": FXS("bar-fill"), "sortingOrder": 27}],
        transform={"position": [-86 / 2 / FX_PPU, 1.1]}),
]))

# The caught fish (or ticket) on the rod tip, above every character.
write_content('prefab/DiaoYu.template.json', obj("DiaoYu", [{"type": "TransformFollower", "bone": "bone22"}], [
    obj("fish", [{"type": "SpriteRenderer", "sprite": "tex-ui:fish-ui/small-Gold-Fish", "sortingOrder": 30}],
        transform={"rotation": -90}),
]))
write_content('prefab/ParticalSpeedController.template.json', obj("ParticalSpeedController", [{"type": "ParticalSpeedController"}]))

write_content('effect/smoke_for_superman.template.json', obj("smoke_for_superman", particles(FXS("puff"), 25, loop=False, duration=0.6,
    playOnAwake=True, startLifetime=[0.6, 1.0], startSpeed=[0.3, 0.9], startSize=[0.25, 0.4], startColor="#FFFFFFF0",
    endColor="#FFFFFF00", endSizeFactor=1.8, gravity=[0, 0.3], emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]},
    shape="Circle", radius=0.25)))
write_content('effect/WaterRipples_effect.template.json', obj("WaterRipples_effect", [], [
    obj("bowen01", particles(FXS("ripple"), 1, loop=True, duration=1.2, playOnAwake=True, startLifetime=[1.2, 1.2],
        startSpeed=[0, 0], startSize=[0.35, 0.35], startColor="#FFFFFFE0", endColor="#FFFFFF00", endSizeFactor=2.6,
        emission={"rateOverTime": 1.6}, shape="Point", spread=0)),
]))
write_content('effect/spray_effect1.template.json', obj("spray_effect1", [], [
    obj("bowen03", particles(FXS("drop"), 32, loop=False, duration=0.7, playOnAwake=True, startLifetime=[0.4, 0.7],
        startSpeed=[1.4, 2.6], startSize=[0.08, 0.14], startColor="#FFFFFFFF", endColor="#FFFFFF40", gravity=[0, -7],
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]}, shape="Point", direction=90, spread=70)),
]))
