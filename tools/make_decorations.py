"""Decorations of the farms: bars, balloon, visitors and their lines, traffic, environment, and the scene effects.

Run as a script (python3 tools/make_decorations.py) it writes its own content: the pictures and atlases (tex-ui
"decor" and "UIAtlas"), the skeletons and templates of visitors, walkers, cars and the coin popup (bundle prefab),
and the effects coin burst, smoke and stars (bundle effect). tools/make_farms.py calls `decorate(farm_id, layout)`
for each farm and appends the returned objects to the farm root.
"""
import math
import random
from content_gen import COIN, OUTLINE, obj, placed, svg, write

PPU = 90  # world sprites: about 90 screen pixels per world unit on the 1080 x 1920 screen
LEVEL_NAMES = ["Level0", "Level1", "Level2", "Level3"]


# ---------------------------------------------------------------- pictures
# Each picture is drawn at the size it shows at (PPU pixels per world unit); the art faces left.
PICTURES = {}  # name -> (width, height, pivot)


def picture(name, w, h, body, pivot=(0.5, 0.0)):
    svg("tex-ui/decor_%s.svg" % name, w, h, body, outlined=True)
    PICTURES[name] = (w, h, pivot)


def wheel(cx, cy, r):
    return ('<circle cx="%d" cy="%d" r="%d" fill="#4A4A4A"/><circle cx="%d" cy="%d" r="%d" fill="#BDBDBD" '
            'stroke-width="2"/>' % (cx, cy, r, cx, cy, r // 2))


def make_pictures():
    # Snack bar: a hot-dog cart with a striped awning.
    picture("snackbar", 230, 200,
            '<rect x="24" y="84" width="176" height="78" rx="12" fill="#C98B4F"/>'
            '<rect x="24" y="132" width="176" height="30" rx="10" fill="#9C6533"/>'
            '<rect x="40" y="98" width="144" height="26" rx="8" fill="#FFF6DD"/>'
            '<path d="M70 111 q20 -12 40 0 q20 12 40 0" fill="none" stroke="#E0A800" stroke-width="6"/>'
            '<rect x="36" y="20" width="8" height="66" fill="#9C6533"/><rect x="180" y="20" width="8" height="66" fill="#9C6533"/>'
            '<path d="M14 22 L210 22 L200 52 L24 52 Z" fill="#FF5A4E"/>'
            '<path d="M48 22 L62 22 L58 52 L44 52 Z M104 22 L120 22 L120 52 L104 52 Z M162 22 L176 22 L180 52 L166 52 Z" fill="#FFF6DD" stroke-width="2"/>'
            '<rect x="200" y="110" width="24" height="10" rx="4" fill="#9C6533"/>'
            + wheel(62, 170, 22) + wheel(162, 170, 22))
    # Ice-cream bar: a pastel cart with a big cone on its roof.
    picture("icecreambar", 230, 220,
            '<rect x="24" y="104" width="176" height="78" rx="12" fill="#FFB3C7"/>'
            '<rect x="24" y="152" width="176" height="30" rx="10" fill="#E68AA5"/>'
            '<rect x="40" y="118" width="144" height="26" rx="8" fill="#FFF6DD"/>'
            '<circle cx="72" cy="131" r="8" fill="#FF6F91" stroke-width="2"/><circle cx="112" cy="131" r="8" fill="#8FD3F5" stroke-width="2"/>'
            '<circle cx="152" cy="131" r="8" fill="#B5E88F" stroke-width="2"/>'
            '<path d="M96 98 L112 40 L128 98 Z" fill="#F1D59A"/><path d="M104 70 L120 70 M100 84 L124 84" stroke-width="2"/>'
            '<circle cx="112" cy="34" r="22" fill="#FFF0F5"/><circle cx="104" cy="26" r="6" fill="#FFFFFF" stroke="none"/>'
            '<rect x="30" y="92" width="164" height="14" rx="6" fill="#8FD3F5"/>'
            + wheel(62, 190, 22) + wheel(162, 190, 22))
    # The coin notice's bubble behind the coin.
    picture("notice_bubble", 110, 118,
            '<path d="M55 112 L42 90 A46 46 0 1 1 68 90 Z" fill="#FFF6DD"/>', pivot=(0.5, 0.0))
    # A soft puff of smoke.
    picture("puff", 64, 64, '<circle cx="32" cy="34" r="26" fill="#FFFFFF" stroke="none"/><circle cx="24" cy="26" r="9" fill="#FFFFFF" '
            'stroke="#E8F8FF" stroke-width="3"/>', pivot=(0.5, 0.5))
    # Gear (the fourth decoration): a cog.
    teeth = "".join('<rect x="52" y="6" width="24" height="24" rx="4" fill="#959595" transform="rotate(%d 64 64)"/>' % a
                    for a in range(0, 360, 45))
    picture("gear", 128, 128, teeth + '<circle cx="64" cy="64" r="44" fill="#BDBDBD"/><circle cx="64" cy="64" r="16" fill="#6B6B6B"/>',
            pivot=(0.5, 0.5))
    # Road strip (tiled along the traffic road).
    picture("road", 90, 120,
            '<rect x="-4" y="0" width="98" height="120" fill="#C9C2B5" stroke="none"/>'
            '<rect x="-4" y="0" width="98" height="10" fill="#A79F92" stroke="none"/>'
            '<rect x="-4" y="110" width="98" height="10" fill="#A79F92" stroke="none"/>'
            '<rect x="20" y="57" width="50" height="6" rx="3" fill="#FFF6DD" stroke="none"/>', pivot=(0.5, 0.5))
    # Visitors' and walkers' body parts (tinted by their skeletons).
    picture("body", 56, 70, '<rect x="4" y="4" width="48" height="62" rx="20" fill="#FFFFFF"/>', pivot=(0.5, 0.0))
    picture("head", 54, 54, '<circle cx="27" cy="27" r="23" fill="#FFD7B0"/><circle cx="15" cy="25" r="3.5" fill="%s"/>'
            '<path d="M12 36 q6 4 12 0" fill="none" stroke-width="3"/>' % OUTLINE, pivot=(0.5, 0.1))
    picture("hair", 58, 30, '<path d="M4 26 Q6 2 30 4 Q54 4 54 26 Q40 14 22 16 Z" fill="#FFFFFF"/>', pivot=(0.5, 0.0))
    picture("leg", 18, 40, '<rect x="3" y="2" width="12" height="36" rx="6" fill="#FFFFFF"/>', pivot=(0.5, 1.0))
    picture("arm", 16, 36, '<rect x="3" y="2" width="10" height="32" rx="5" fill="#FFFFFF"/>', pivot=(0.5, 1.0))
    picture("shoe", 26, 14, '<rect x="2" y="2" width="22" height="10" rx="5" fill="#5A3E2B"/>', pivot=(0.35, 0.5))
    picture("cone", 26, 44, '<path d="M4 10 L13 42 L22 10 Z" fill="#F1D59A"/><circle cx="13" cy="10" r="9" fill="#FFB3C7"/>', pivot=(0.5, 0.9))
    # Environment: per setting.
    def tree(top, top2, trunk="#8A5A35"):
        return ('<rect x="52" y="110" width="24" height="56" rx="6" fill="%s"/>'
                '<circle cx="64" cy="72" r="52" fill="%s"/><circle cx="84" cy="88" r="30" fill="%s" stroke="none"/>'
                '<circle cx="46" cy="52" r="14" fill="#FFFFFF" fill-opacity="0.3" stroke="none"/>' % (trunk, top, top2))
    picture("tree_green", 128, 170, tree("#6DB552", "#58A03F"))
    picture("tree_autumn", 128, 170, tree("#F08A24", "#D66A12"))
    picture("tree_red", 128, 170, tree("#D9482B", "#B8361E"))
    picture("bush_green", 110, 70, '<path d="M8 64 Q4 30 30 28 Q40 4 62 14 Q90 8 96 34 Q110 44 102 64 Z" fill="#8BD16A"/>'
            '<circle cx="40" cy="40" r="5" fill="#FF6F91" stroke-width="2"/><circle cx="72" cy="34" r="5" fill="#FFD23F" stroke-width="2"/>')
    picture("bush_autumn", 110, 70, '<path d="M8 64 Q4 30 30 28 Q40 4 62 14 Q90 8 96 34 Q110 44 102 64 Z" fill="#C9793A"/>'
            '<path d="M40 34 l6 6 M70 28 l-5 7" stroke-width="3"/>')
    picture("rock", 96, 60, '<path d="M6 56 Q2 30 24 20 Q44 4 70 14 Q92 24 90 56 Z" fill="#A7A7A7"/>'
            '<path d="M60 56 Q72 36 88 40 L90 56 Z" fill="#8A8A8A" stroke="none"/>')
    picture("flowers", 90, 50, "".join('<path d="M%d 48 L%d 26" stroke-width="3"/><circle cx="%d" cy="22" r="9" fill="%s"/>'
                                       % (x, x, x, c) for x, c in ((18, "#FF6F91"), (45, "#FFD23F"), (72, "#B66DFF"))))
    picture("palm", 140, 210, '<path d="M70 206 Q62 140 74 80" fill="none" stroke-width="18"/>'
            '<path d="M70 206 Q62 140 74 80" fill="none" stroke="#B07A45" stroke-width="10"/>'
            '<path d="M74 80 Q30 50 6 80 Q40 62 74 84 Z M74 80 Q110 44 136 74 Q104 62 76 84 Z M74 80 Q60 28 26 22 Q62 40 72 82 Z '
            'M74 80 Q96 24 128 26 Q92 42 76 82 Z" fill="#58A03F"/>'
            '<circle cx="68" cy="88" r="9" fill="#8A5A35"/><circle cx="82" cy="90" r="9" fill="#8A5A35"/>')
    picture("parasol", 130, 170, '<path d="M64 166 L64 40" stroke-width="8"/><path d="M64 166 L64 40" stroke="#FFF6DD" stroke-width="3"/>'
            '<path d="M6 58 Q64 -14 124 58 Z" fill="#FF6F91"/><path d="M46 58 Q64 -6 84 58 Z" fill="#FFF6DD" stroke-width="2"/>')
    picture("shell", 60, 46, '<path d="M6 42 Q30 -6 54 42 Z" fill="#FFB3C7"/><path d="M30 42 L30 12 M18 42 L24 18 M42 42 L36 18" stroke-width="2"/>')
    picture("pumpkin", 80, 64, '<ellipse cx="40" cy="38" rx="34" ry="24" fill="#F08A24"/><path d="M40 16 L40 60 M24 20 Q18 40 24 58 M56 20 Q62 40 56 58" '
            'fill="none" stroke-width="3"/><rect x="36" y="4" width="8" height="14" rx="3" fill="#58A03F"/>')
    picture("pine_snow", 120, 190, '<rect x="50" y="150" width="20" height="36" rx="4" fill="#8A5A35"/>'
            '<path d="M60 6 L112 154 L8 154 Z" fill="#2E7D5B"/><path d="M60 6 L86 78 Q60 64 34 78 Z" fill="#FFFFFF"/>'
            '<path d="M22 150 Q60 128 100 150" fill="none" stroke="#FFFFFF" stroke-width="8"/>')
    picture("snowman", 90, 140, '<circle cx="45" cy="100" r="36" fill="#FFFFFF"/><circle cx="45" cy="46" r="26" fill="#FFFFFF"/>'
            '<path d="M45 48 L64 52 L45 54 Z" fill="#F08A24" stroke-width="2"/><circle cx="38" cy="40" r="3" fill="%s"/>'
            '<rect x="26" y="8" width="38" height="16" rx="3" fill="#3B2A1A"/><rect x="18" y="22" width="54" height="6" rx="3" fill="#3B2A1A"/>' % OUTLINE)
    picture("snow_rock", 96, 60, '<path d="M6 56 Q2 30 24 20 Q44 4 70 14 Q92 24 90 56 Z" fill="#A7B8C8"/>'
            '<path d="M14 28 Q40 2 76 16 Q60 24 14 30 Z" fill="#FFFFFF" stroke-width="2"/>')
    picture("tropical_flower", 90, 70, '<path d="M45 66 L45 36" stroke-width="4"/>'
            + "".join('<ellipse cx="45" cy="24" rx="10" ry="20" fill="#FF5A4E" transform="rotate(%d 45 30)"/>' % a for a in (0, 72, 144, 216, 288))
            + '<circle cx="45" cy="30" r="7" fill="#FFD23F"/>')
    # Cars of the traffic roads (UIAtlas), facing left.
    for i, (body, shade, roof) in enumerate((("#FF5A4E", "#D63B30", "#FFF6DD"), ("#4FA3F7", "#2F7DD1", "#FFF6DD"))):
        svg("tex-ui/decor_car%d.svg" % i, 170, 100,
            '<path d="M8 74 L8 50 Q10 38 28 36 L50 34 L70 10 L128 10 Q142 12 148 30 L162 40 Q166 50 164 74 Z" fill="%s"/>'
            '<path d="M8 62 L164 62 L164 74 L8 74 Z" fill="%s" stroke="none"/>'
            '<path d="M58 34 L76 16 L100 16 L100 34 Z M108 34 L108 16 L126 16 Q136 18 140 34 Z" fill="#CDEBFA"/>'
            '<rect x="6" y="46" width="12" height="8" rx="3" fill="#FFD23F" stroke-width="2"/>' % (body, shade)
            + wheel(44, 76, 18) + wheel(130, 76, 18), outlined=True)


def write_atlases():
    sprites = {}
    for name, (w, h, pivot) in sorted(PICTURES.items()):
        sprites[name] = {"texture": "decor_" + name, "pivot": list(pivot)}
    write("tex-ui/decor.atlas.json", {"pixelsPerUnit": PPU, "sprites": sprites})
    # "UIAtlas" also holds the gift cards: tools/make_dialogs.py writes it, with these cars.


def sprite(name):
    return "tex-ui:decor/" + name


# ---------------------------------------------------------------- skeletons
def person_skeleton(name, shirt, trousers, hair, extra=None):
    """A small walking figure (about 1 unit tall) with "walk" (going down the screen, seen from the front) and
    "walk2" (going up, seen from the back: the face is turned away)."""
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": 0.42},
             {"name": "legL", "parent": "hip", "x": -0.08}, {"name": "legR", "parent": "hip", "x": 0.08},
             {"name": "footL", "parent": "legL", "y": -0.42}, {"name": "footR", "parent": "legR", "y": -0.42},
             {"name": "torso", "parent": "hip", "y": -0.02}, {"name": "head", "parent": "torso", "y": 0.72},
             {"name": "armL", "parent": "torso", "x": -0.2, "y": 0.62}, {"name": "armR", "parent": "torso", "x": 0.2, "y": 0.62}]
    slots = [{"name": "armR", "bone": "armR", "attachment": "arm"},
             {"name": "legL", "bone": "legL", "attachment": "leg"}, {"name": "legR", "bone": "legR", "attachment": "leg"},
             {"name": "footL", "bone": "footL", "attachment": "shoe"}, {"name": "footR", "bone": "footR", "attachment": "shoe"},
             {"name": "torso", "bone": "torso", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "head"}, {"name": "hair", "bone": "head", "attachment": "hair"},
             {"name": "armL", "bone": "armL", "attachment": "arm"}]
    skin = {"armL": {"arm": {"sprite": sprite("arm"), "color": shirt}}, "armR": {"arm": {"sprite": sprite("arm"), "color": shirt}},
            "legL": {"leg": {"sprite": sprite("leg"), "color": trousers}}, "legR": {"leg": {"sprite": sprite("leg"), "color": trousers}},
            "footL": {"shoe": {"sprite": sprite("shoe")}}, "footR": {"shoe": {"sprite": sprite("shoe")}},
            "torso": {"body": {"sprite": sprite("body"), "color": shirt}},
            "head": {"head": {"sprite": sprite("head")}},
            "hair": {"hair": {"sprite": sprite("hair"), "color": hair, "y": 0.36},
                     "hair_back": {"sprite": sprite("hair"), "color": hair, "y": 0.08, "scale": [1.0, 2.2]}}}
    if extra == "cone":
        slots.append({"name": "cone", "bone": "armL", "attachment": "cone"})
        skin["cone"] = {"cone": {"sprite": sprite("cone"), "y": -0.36}}

    def walk(back):
        swing = [{"time": 0, "angle": 25}, {"time": 0.3, "angle": -25}, {"time": 0.6, "angle": 25}]
        anti = [{"time": 0, "angle": -25}, {"time": 0.3, "angle": 25}, {"time": 0.6, "angle": -25}]
        bob = [{"time": 0, "x": 0, "y": 0}, {"time": 0.15, "x": 0, "y": 0.04}, {"time": 0.3, "x": 0, "y": 0},
               {"time": 0.45, "x": 0, "y": 0.04}, {"time": 0.6, "x": 0, "y": 0}]
        a = {"bones": {"legL": {"rotate": swing}, "legR": {"rotate": anti}, "armL": {"rotate": anti}, "armR": {"rotate": swing},
                       "hip": {"translate": bob}},
             "slots": {"hair": {"attachment": [{"time": 0, "name": "hair_back" if back else "hair"}]}}}
        return a
    write("prefab/%s.skeleton.json" % name, {
        "skeleton": {"name": name, "units": "world units; y up; feet at 0"},
        "bones": bones, "slots": slots, "skins": {"default": skin},
        "animations": {"walk": walk(False), "walk2": walk(True)}})


def notice_skeleton():
    write("prefab/CoinNotice.skeleton.json", {
        "skeleton": {"name": "CoinNotice"},
        "bones": [{"name": "root"}, {"name": "pop", "parent": "root"}, {"name": "coin", "parent": "pop", "y": 0.72}],
        "slots": [{"name": "bubble", "bone": "pop", "attachment": "bubble"}, {"name": "coin", "bone": "coin", "attachment": "coin"}],
        "skins": {"default": {"bubble": {"bubble": {"sprite": sprite("notice_bubble")}},
                              "coin": {"coin": {"sprite": COIN, "scale": 0.45}}}},
        "animations": {
            "jinbitanchu": {"bones": {"pop": {"scale": [{"time": 0, "x": 0.1, "y": 0.1, "curve": "OutBack"},
                                                         {"time": 0.35, "x": 1, "y": 1}]}}},
            "jinbizhuan": {"bones": {"coin": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "InOutSine"}, {"time": 0.4, "x": 0.15, "y": 1, "curve": "InOutSine"},
                                                          {"time": 0.8, "x": 1, "y": 1}]},
                                     "pop": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "InOutSine"}, {"time": 0.4, "x": 0, "y": 0.08, "curve": "InOutSine"},
                                                           {"time": 0.8, "x": 0, "y": 0}]}}}}})


# ---------------------------------------------------------------- templates of movers, visitors and popups
VISITOR_LOOKS = [("ExpeVisitor", "#FF8A3D", "#3E5C9A", "#6B3F1F", "cone"),
                 ("Walker0", "#5CC93A", "#4A4A4A", "#2B1B10", None),
                 ("Walker1", "#B66DFF", "#3E5C9A", "#E0A800", None)]


def write_movers():
    for name, shirt, trousers, hair, extra in VISITOR_LOOKS:
        person_skeleton(name + "_SkeletonData", shirt, trousers, hair, extra)
    body = lambda skel, order: obj("Body", [{"type": "SkeletonAnimation", "skeletonData": "prefab:%s_SkeletonData" % skel,
                                              "animationName": "walk", "loop": True, "sortingOrder": order}], transform=placed(scale=[0.55, 0.55, 1]))
    write("prefab/ExpePeople.template.json", obj("ExpePeople", [{"type": "ExpePeople"}], [body("ExpeVisitor", 0)]))
    for i in range(2):
        write("prefab/Walker%d.template.json" % i, obj("Walker%d" % i, [{"type": "FreeMoveObj", "Child": "Body"},
                                                                         {"type": "SortingGroup", "sortingOrder": 2}],
                                                       [body("Walker%d" % i, 0)]))
    write("prefab/Car.template.json", obj("Car", [{"type": "FreeMoveObj", "Child": "Body"}], [
        obj("Body", [{"type": "SpriteRenderer", "sprite": "tex-ui:UIAtlas/Car0", "sortingOrder": 2}])]))
    # The coin popup rises and fades in 0.9 s; the pool takes it back after that.
    rise = {"name": "coin_up", "wrapMode": "Once", "length": 0.9, "tracks": [
        {"path": "count_text", "position": [[0, 0, 0.9], [0.6, 0, 2.0], [0.9, 0, 2.3]],
         "scale": [[0, 0.5, 0.5, 1], [0.15, 1.15, 1.15, 1], [0.3, 1, 1, 1], [0.9, 1, 1, 1]]}]}
    write("prefab/coin_effect.template.json", obj("coin_effect", [
        {"type": "CoinPopup", "amountText": "count_text", "coinAnimator": ""},
        {"type": "Animator", "clips": [rise]}], [
        obj("count_text", [{"type": "WorldText", "text": "+0", "font": "font:DejaVuSans", "fontSize": 60,
                            "color": "#FFD23F", "anchor": "MiddleLeft", "pixelsPerUnit": 100, "sortingOrder": 100}],
            [obj("shadow", [{"type": "WorldText", "text": "+0", "font": "font:DejaVuSans", "fontSize": 60,
                             "color": OUTLINE, "anchor": "MiddleLeft", "pixelsPerUnit": 100, "sortingOrder": 99}],
                 transform=placed([0.04, -0.04, 0])),
             obj("coin", [{"type": "SpriteRenderer", "sprite": COIN, "sortingOrder": 100}],
                 transform=placed([-0.35, 0, 0], [0.275, 0.275, 1]))],
            transform=placed([0, 0.9, 0]))]))


# ---------------------------------------------------------------- effects
def burst(count, life, speed, size, color, end, sprite_ref, gravity=(0, 0), duration=0.6, extra=None):
    p = {"type": "ParticleSystem", "loop": False, "duration": duration, "playOnAwake": True,
         "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
         "startColor": color, "endColor": end, "gravity": list(gravity),
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]}, "sprite": sprite_ref}
    if extra:
        p.update(extra)
    return p


def write_effects():
    # Coin burst: a world burst (first child, scaled by the bars) and the same burst for the screens' tips layer.
    write("effect/coinBoomEffect_new.template.json", obj("coinBoomEffect_new", [], [
        obj("Coins", [burst(18, (0.5, 0.8), (3, 6), (0.35, 0.55), "#FFFFFFFF", "#FFFFFF80", COIN, (0, -14), 0.8),
                      {"type": "ParticleSystemRenderer", "sortingOrder": 60}]),
        {"name": "CoinsUI", "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                          "sizeDelta": [128, 128], "anchoredPosition": [0, 0], "pivot": [0.5, 0.5]},
         "components": [burst(24, (0.6, 0.9), (500, 900), (40, 64), "#FFFFFFFF", "#FFFFFF80", COIN, (0, -1800), 0.9),
                        {"type": "UIParticleSystem"}]}]))
    # Smoke: the first child's children are the puffs (scaled up by bars and balloon while they appear).
    write("effect/smoke_effect.template.json", obj("smoke_effect", [], [
        obj("Smoke", [], [
            obj("Puff", [burst(12, (0.5, 0.8), (0.5, 1.4), (0.5, 0.9), "#FFFFFFD0", "#FFFFFF00", sprite("puff"),
                               (0, 0.6), 0.6), {"type": "ParticleSystemRenderer", "sortingOrder": 40}]),
            obj("Ring", [burst(8, (0.3, 0.5), (1.5, 2.5), (0.3, 0.5), "#FFFFFFC0", "#FFFFFF00", "tex-ui:ui/ring", (0, 0), 0.4),
                         {"type": "ParticleSystemRenderer", "sortingOrder": 41}])])]))
    # Gold stars over the water: the farm gives the water mesh as the emission shape.
    write("effect/star_effect.template.json", obj("star_effect", [{"type": "GoldStarEffect"}], [
        obj("star", [{"type": "ParticleSystem", "loop": True, "duration": 1, "playOnAwake": False,
                      "startLifetime": [0.8, 1.4], "startSpeed": [0.2, 0.6], "startSize": [0.25, 0.45],
                      "startColor": "#FFE66BFF", "endColor": "#FFD23F00", "endSizeFactor": 0.4, "direction": 90, "spread": 60,
                      "sprite": "tex-ui:ui/star", "emission": {"rateOverTime": 16}, "shape": "Circle", "radius": 4},
                     {"type": "ParticleSystemRenderer", "sortingOrder": 20}])]))


# ---------------------------------------------------------------- farm subtrees
SETTINGS = {
    1: {"trees": ["tree_green", "tree_green", "bush_green", "flowers", "rock"]},
    2: {"trees": ["palm", "parasol", "shell", "palm", "rock"]},
    3: {"trees": ["tree_autumn", "tree_red", "bush_autumn", "pumpkin", "rock"]},
    4: {"trees": ["pine_snow", "snowman", "snow_rock", "pine_snow", "snow_rock"]},
    5: {"trees": ["palm", "tropical_flower", "palm", "bush_green", "tropical_flower"]},
}
def pic_size(name):
    if not PICTURES:
        make_pictures()
    w, h, _ = PICTURES[name]
    return w / PPU, h / PPU


def point_in_poly(x, y, poly):
    inside = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def dist_to_poly(x, y, poly):
    best = 1e9
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        dx, dy = x2 - x1, y2 - y1
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / L))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


def level_info(layout, level):
    lv = ((layout or {}).get("levels") or {}).get(str(level)) or {}
    pond = lv.get("shore") or lv.get("pond") or [[math.cos(a) * (3.6 + 0.9 * level), math.sin(a) * (2.8 + 0.7 * level)]
                                                 for a in [i * math.pi / 12 for i in range(24)]]
    boards = [tuple(p) for p in (lv.get("boards") or {}).values()]
    return {"pond": pond, "seats": lv.get("seats", []), "roads": lv.get("roads", []), "boards": boards}


def clear_of(x, y, info, margin, taken):
    """True when a thing of radius `margin` at (x, y) keeps off the water, the seats, the roads, the boards and
    the things already placed (`taken`: (x, y, radius))."""
    if point_in_poly(x, y, info["pond"]) or dist_to_poly(x, y, info["pond"]) < margin:
        return False
    for sx, sy in info["seats"]:
        if math.hypot(x - sx, y - sy) < margin + 0.6:
            return False
    for road in info["roads"]:
        for a, b in zip(road, road[1:]):
            if dist_to_poly(x, y, [a, b]) < margin * 0.6 + 0.3:
                return False
    for bx, by in info["boards"]:
        if math.hypot(x - bx, y - by) < margin + 1.2:
            return False
    for tx, ty, tr in taken:
        if math.hypot(x - tx, y - ty) < margin + tr:
            return False
    return True


TRAFFIC_Y = -10.0  # the road along the bottom of every farm
VISITOR_Y = -8.7  # the visitors' walk, just above the road
# Bars and balloon: the spot nearest their preferred place, in view (|x| <= 5.4) and clear at that level.
BAR_PREFS = {"SnackBar": (-3.4, -5.8), "IceCreamBar": (3.4, -5.8), "Balloon": (0.0, 5.2)}
GRID = [(x * 0.3 - 5.4, y * 0.3 - 8.4) for x in range(37) for y in range(56)]


# Set by tools/make_farms.py: true when a farm box (x, y, w, h) lies under no widget of the main screen.
ui_clear = None


def tap_box(name, x, y):
    """What a tap on a bar (its tap area) or the balloon (basket to envelope) covers."""
    if name == "Balloon":
        return (x - 1.35, y - 0.1, 2.7, 3.95)
    return (x - 1.0, y - 0.5, 2.0, 1.0)


def place_decorations(layout):
    spots = {k: [] for k in BAR_PREFS}
    for level in range(1, 5):
        info = level_info(layout, level)
        taken = []
        for name, pref in BAR_PREFS.items():
            margin = 1.3
            side = -1 if pref[0] < 0 else 1
            if name == "Balloon":
                # Its envelope (2.5 units above the basket) stays below the counters; a crowded level lets its
                # basket stand closer to the shore.
                ok = []
                for m in (1.3, 1.1, 0.9):
                    ok = ok or [(x, y) for (x, y) in GRID if VISITOR_Y + 1.4 <= y <= 5.9 and clear_of(x, y, info, m, taken)
                                and (not ui_clear or ui_clear(tap_box(name, x, y)))]
            else:
                ok = [(x, y) for (x, y) in GRID if x * side > 0.8 and VISITOR_Y + 1.4 <= y < 0
                      and clear_of(x, y, info, margin, taken) and (not ui_clear or ui_clear(tap_box(name, x, y)))]
            chosen = min(ok, key=lambda p: math.hypot(p[0] - pref[0], p[1] - pref[1])) if ok else pref
            chosen = (round(chosen[0], 2), round(chosen[1], 2))
            taken.append((chosen[0], chosen[1], 1.4))
            spots[name].append(chosen)
    return spots


def bar(name, art, spots):
    w, h = pic_size(art)
    return obj(name, [{"type": "CarBar", "Notice": name + "/Notice"},
                      {"type": "FarmShowPositionMark", "positions": [list(p) for p in spots]}], [
        obj("car", [{"type": "SpriteRenderer", "sprite": sprite(art), "sortingOrder": 2}], transform=placed([0, -0.55, 0])),
        obj("Notice", [{"type": "SkeletonAnimation", "skeletonData": "prefab:CoinNotice", "animationName": "jinbizhuan",
                        "loop": True, "sortingOrder": 30}], transform=placed([0, h - 0.4, 0]), active=False)],
        transform=placed(list(spots[0]) + [0]), active=False)


def ellipse(cx, cy, rx, ry, n=20, a0=0.0, a1=2 * math.pi):
    return [[round(cx + math.cos(a0 + (a1 - a0) * i / n) * rx, 3), round(cy + math.sin(a0 + (a1 - a0) * i / n) * ry, 3)]
            for i in range(n)]


def balloon_shapes():
    """The hot-air balloon's flat parts, back to front, as (name, points in world units with the basket's foot at
    the origin, colour); the decoration shop draws its picture from the same parts."""
    envelope = ellipse(0, 2.3, 1.25, 1.45, 28)
    outline = ellipse(0, 2.3, 1.33, 1.53, 28)
    stripe = [[-0.42, 0.95], [0.42, 0.95], [0.58, 2.3], [0.42, 3.6], [-0.42, 3.6], [-0.58, 2.3]]
    basket = [[-0.42, 0.0], [0.42, 0.0], [0.5, 0.5], [-0.5, 0.5]]
    basket_out = [[-0.48, -0.06], [0.48, -0.06], [0.57, 0.56], [-0.57, 0.56]]
    ropes = [[-0.5, 0.5], [-0.44, 0.5], [-0.7, 1.2], [-0.78, 1.2]]
    ropes2 = [[0.44, 0.5], [0.5, 0.5], [0.78, 1.2], [0.7, 1.2]]
    return [("Outline", outline, OUTLINE), ("Envelope", envelope, "#FF5A4E"), ("Stripe", stripe, "#FFD23F"),
            ("RopeL", ropes, OUTLINE), ("RopeR", ropes2, OUTLINE),
            ("BasketOutline", basket_out, OUTLINE), ("Basket", basket, "#C98B4F")]


def balloon_picture(size, margin, bottom=None):
    """SVG shapes of the balloon filling a size x size picture (the screens' icons of it), `bottom` px left free
    under it (default `margin`)."""
    bottom = margin if bottom is None else bottom
    shapes = balloon_shapes()
    xs = [x for _, pts, _ in shapes for x, _ in pts]
    ys = [y for _, pts, _ in shapes for _, y in pts]
    scale = min((size - 2 * margin) / (max(xs) - min(xs)), (size - margin - bottom) / (max(ys) - min(ys)))
    cx = size / 2 - (max(xs) + min(xs)) / 2 * scale
    return "".join('<polygon points="%s" fill="%s"/>' % (
        " ".join("%.1f,%.1f" % (cx + x * scale, size - bottom - (y - min(ys)) * scale) for x, y in pts), color)
        for _, pts, color in shapes)


def balloon(spots):
    def part(name, pts, color, order_hint=0):
        return obj(name, [{"type": "MeshRenderer", "vertices": pts, "triangles": fan(len(pts)), "color": color, "sortingOrder": 3}])

    def fan(n):
        t = []
        for i in range(1, n - 1):
            t += [0, i, i + 1]
        return t
    return obj("Balloon", [{"type": "Balloon"}, {"type": "FarmShowPositionMark", "positions": [list(p) for p in spots]}],
               [part(*shape) for shape in balloon_shapes()], transform=placed(list(spots[0]) + [0], [0.65, 0.65, 1]), active=False)


def decoration_lines(farm_id, spots, layout):
    """Per bar and level: two lines from the farm's side edge to the bar's front (a DecorPoint facing the bar)
    and on to the other side; visitors use the first (and the only one when a level has one)."""
    def line_roots(bar_name, facing_side):
        levels = []
        for level in range(1, 5):
            bx, by = spots[bar_name + "Bar"][level - 1]
            front = (bx, by - 1.0)
            side = -1 if bx < 0 else 1
            roads = []
            for k, (y_in, y_out) in enumerate(((VISITOR_Y + 0.5, VISITOR_Y), (VISITOR_Y, VISITOR_Y + 0.5))):
                pts = [(side * 7.5, y_in), (bx + side * 1.4, min(front[1] - 0.2, y_in + 1.2)), front,
                       (bx - side * 1.6, min(front[1] - 0.5, y_out + 1.0)), (-side * 7.5, y_out)]
                roads.append((k, pts))
            children = []
            for k, pts in roads:
                base = "DecorateLines/%s/%s/Road%d" % (bar_name + "Lines", LEVEL_NAMES[level - 1], k)
                pchildren = []
                for i, (x, y) in enumerate(pts):
                    kind = "Start" if i == 0 else "End" if i == len(pts) - 1 else "DecorPoint" if i == 2 else "Path"
                    comp = {"type": "FreeRoadPoint", "pointType": kind}
                    if kind == "DecorPoint":
                        comp["direction"] = "LeftUp" if side > 0 else "RightUp"
                    pchildren.append(obj("P%d" % i, [comp], transform=placed([x, y, 0])))
                children.append(obj("Road%d" % k, [{"type": "FreeRoadLine", "IsFreeRoadLine": False,
                                                     "freeRoadPoints": ["%s/P%d" % (base, i) for i in range(len(pts))]}],
                                    pchildren))
            levels.append(obj(LEVEL_NAMES[level - 1], [], children, active=(level == 1)))
        return obj(bar_name + "Lines", [], levels)
    # Roots are named as the component's fields expect: SnackLines and IceCreamLines.
    snack = line_roots("Snack", 1)
    ice = line_roots("IceCream", -1)
    return obj("DecorateLines", [{"type": "DecorateLines", "SnackLines": "DecorateLines/SnackLines",
                                  "IceCreamLines": "DecorateLines/IceCreamLines"}], [snack, ice])


def environment(farm_id, layout):
    rnd = random.Random(1000 + farm_id)
    kinds = SETTINGS.get(farm_id, SETTINGS[1])["trees"]
    children = []
    taken = []
    # Candidate spots over the visible ground, kept off the water, the seats and the roads of every level where shown.
    grid = [(x * 1.1 - 11.0, y * 1.1 - 10.0) for x in range(21) for y in range(19)]
    rnd.shuffle(grid)
    # The view's ground first, so every farm level shows some of its setting; then the ground beside it.
    grid.sort(key=lambda p: abs(p[0]) >= 6.0)
    decorations = place_decorations(layout)
    infos = [level_info(layout, level) for level in range(1, 5)]
    count = 0
    for (x, y) in grid:
        if count >= 56:
            break
        x += rnd.uniform(-0.3, 0.3)
        y += rnd.uniform(-0.3, 0.3)
        first = 1 + count % 3  # more objects at the higher levels
        shown = []
        for level in range(1, 5):
            # Kept off the bars' and balloon's pictures at that level; a thing standing in front of one (lower
            # down) reaches up by its own height, up to 3 units for the tallest trees.
            near = any(abs(x - decorations[name][level - 1][0]) < 2.7 and -3.0 < y - decorations[name][level - 1][1] < 2.6
                       for name in ("SnackBar", "IceCreamBar"))
            bx, by = decorations["Balloon"][level - 1]
            near = near or (abs(x - bx) < 1.8 and -3.0 < y - by < 2.8)
            shown.append(level >= first and not near and clear_of(x, y, infos[level - 1], 0.9, taken))
        if not any(shown):
            continue
        if y < VISITOR_Y + 1.4 or abs(y - TRAFFIC_Y) < 1.4:
            continue  # the visitors' and the traffic's ground
        # The next kind in turn that stays below the counters there.
        fitting = [k for k in kinds[count % len(kinds):] + kinds[:count % len(kinds)]
                   if abs(x) >= 7 or y + pic_size(k)[1] <= 8.6]
        if not fitting:
            continue
        kind = fitting[0]
        taken.append((x, y, 0.8))
        children.append(obj("%s_%d" % (kind, count), [
            {"type": "SpriteRenderer", "sprite": sprite(kind), "sortingOrder": farm_id * 5 - 3},
            {"type": "FarmShowLayerMark", "level0": shown[0], "level1": shown[1], "level2": shown[2], "level3": shown[3]}],
            transform=placed([round(x, 2), round(y, 2), 0]), active=shown[0]))
        count += 1
    return obj("Environment", [{"type": "EnvironmentMgr"}], children)


def traffic(farm_id):
    """A road across the top of the farm (it meets the neighbours' roads), cars both ways and a sidewalk walker."""
    y = TRAFFIC_Y
    half = 11.7
    strip = [obj("RoadStrip", [{"type": "SpriteRenderer", "sprite": sprite("road"), "drawMode": "Tiled",
                                "size": [2 * half, 1.33], "sortingOrder": -10}], transform=placed([0, y, 0]))]

    def road(name, pts, prefab, speed, interval, max_time):
        base = "Traffic/" + name
        return obj(name, [{"type": "FreeRoadLine", "MovePrefab": prefab, "Speed": speed, "Interval": interval,
                           "MaxTime": max_time, "freeRoadPoints": ["%s/P%d" % (base, i) for i in range(len(pts))]}],
                   [obj("P%d" % i, [{"type": "FreeRoadPoint", "pointType": "Start" if i == 0 else "End" if i == len(pts) - 1 else "Path"}],
                        transform=placed([x, yy, 0])) for i, (x, yy) in enumerate(pts)])
    roads = [road("CarsLeft", [(half + 1.5, y + 0.25), (-half - 1.5, y + 0.25)], "prefab:Car", 3.2, 5.0, 6.0 + farm_id),
             road("CarsRight", [(-half - 1.5, y - 0.3), (half + 1.5, y - 0.3)], "prefab:Car", 2.6, 6.0, 7.0),
             road("Walkers", [(-half - 1, y + 0.85), (-2.0, y + 0.8), (2.5, y + 0.9), (half + 1, y + 0.85)],
                  "prefab:Walker%d" % (farm_id % 2), 0.9, 9.0, 8.0)]
    return obj("Traffic", [], strip + roads)


def decorate(farm_id, layout):
    """The decoration subtrees of farm `farm_id`, placed on its ground by `layout` (see tools/make_farms.py)."""
    spots = place_decorations(layout)
    return [environment(farm_id, layout), decoration_lines(farm_id, spots, layout),
            bar("IceCreamBar", "icecreambar", spots["IceCreamBar"]), bar("SnackBar", "snackbar", spots["SnackBar"]),
            balloon(spots["Balloon"]), traffic(farm_id)]


def write_content():
    make_pictures()
    write_atlases()
    notice_skeleton()
    write_movers()
    write_effects()


if __name__ == "__main__":
    write_content()
