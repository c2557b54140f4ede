import math
from functools import partial
from content_gen import DOLLAR, OUTLINE, TICKET, svg, write
from ui_schema import button, full, img, label, objects_placed, rt, screen, sprite_image, text
# Writes the tutorial, welcome, slot machine, prize, gift card, settings, rating and thank-you screens: their
# templates (content/prefab), their pictures and atlases (content/tex-ui: "UIAtlas" with the ten cards, and
# "dialog-ui"), and the slot machine's skeletons with their sheet (content/spine).
# Run from anywhere: python3 tools/make_dialogs.py; the output (under content/) is committed.
INK = "#3B2A1AFF"


# ---------------------------------------------------------------- layout helpers
def at(x, y, w, h):
    return rt((0.5, 0.5), None, (w, h), (x, y))


# Every object of a dialog has a transform: a 100 x 100 box in the middle of its parent unless told otherwise.
obj = objects_placed(lambda: at(0, 0, 100, 100))


def dialog_label(name, t, x, y, w, h, size=40, color=INK, align="MiddleCenter", shadow=False):
    """A text; on pictures a dark copy 3 px down-right behind it keeps it readable."""
    if not shadow:
        return label(name, t, size, at(x, y, w, h), color, align)
    # Static texts only: the shadow is drawn first, the text over it.
    return obj(name, [], [label("Shadow", t, size, rt((0, 0), (1, 1), (0, 0), (3, -3)), "#3B2A1ACC", align),
                          label("Text", t, size, full(), color, align)], transform=at(x, y, w, h))


def dialog_button(name, x, y, w, h, sprite, text=None, size=44, extra=(), children=(), active=True, tcolor="#FFFFFFFF", shadow=True):
    assert w >= 140 and h >= 140, name
    kids = list(children)
    if text is not None:
        kids.append(dialog_label("Label", text, 0, 6, w - 24, h - 30, size, tcolor, shadow=shadow))
    return obj(name, [img("dialog-ui/" + sprite, raycast=True, sliced=True), button()] + list(extra), kids,
               transform=at(x, y, w, h), active=active)


def panel(name, x, y, w, h, children=(), sprite="panel"):
    return obj(name, [img("dialog-ui/" + sprite, sliced=True)], children, transform=at(x, y, w, h))


def close_button(x, y, name="Close"):
    return dialog_button(name, x, y, 140, 140, "close")


# A dialog dims what is under it unless told otherwise.
dialog_screen = partial(screen, backdrop="#1A2A3AB0")


# ---------------------------------------------------------------- pictures
def rrect(x, y, w, h, r, fill, shade=None, stroke=True, sw=4):
    # Fills stay inside the outline, so no colour shows past its edge.
    if stroke:
        x, y, w, h, r = x + sw / 2, y + sw / 2, w - sw, h - sw, max(r - sw / 2, 0)
    s = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' % (x, y, w, h, r, fill)
    if shade:
        # The lower part in the darker tone: straight top, the outline's rounded bottom corners.
        top = y + min(h * 0.55, h - r)
        s += '<path d="M%g %g H%g V%g A%g %g 0 0 1 %g %g H%g A%g %g 0 0 1 %g %g Z" fill="%s"/>' % (
            x, top, x + w, y + h - r, r, r, x + w - r, y + h, x + r, r, r, x, y + h - r, shade)
    if stroke:
        s += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (
            x, y, w, h, r, OUTLINE, sw)
    return s


UI_SPRITES = []  # (name, w, h, border)


def ui_picture(name, w, h, body, border=None):
    svg('tex-ui/dlg-%s.svg' % name, w, h, body)
    UI_SPRITES.append((name, w, h, border))


# Sliced pieces: drawn once at corner size, their middles stretch.
ui_picture("panel", 96, 96, rrect(0, 0, 96, 96, 32, "#E0A458", stroke=True) + rrect(10, 10, 76, 76, 24, "#FFF6DD", stroke=False), (36, 36, 36, 36))
ui_picture("panel-deep", 96, 96, rrect(0, 0, 96, 96, 32, "#A8612B") + rrect(10, 10, 76, 76, 24, "#E0A458", stroke=False), (36, 36, 36, 36))
for nm, base, shade in [("btn-go", "#5CC93A", "#3E9A25"), ("btn-buy", "#FFA928", "#D9801A"),
                        ("btn-video", "#B66DFF", "#8A45D6"), ("btn-grey", "#959595", "#777777"),
                        ("btn-pink", "#FF6F91", "#D9506F")]:
    ui_picture(nm, 96, 96, rrect(0, 0, 96, 96, 36, base, shade) +
               '<rect x="18" y="12" width="60" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.45"/>', (40, 40, 40, 40))
ui_picture("close", 140, 140, '<circle cx="70" cy="70" r="60" fill="#FF6F6F" stroke="%s" stroke-width="4"/>'
           '<path d="M22 70 a48 48 0 0 0 96 0" fill="#D94B4B"/>'
           '<path d="M48 48 L92 92 M92 48 L48 92" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/>' % OUTLINE,
           (0, 0, 0, 0))
# A pointing hand: a fist with the finger up, flat cartoon.
ui_picture("hand", 160, 200,
           '<g stroke="%s" stroke-width="4" stroke-linejoin="round">'
           '<rect x="58" y="8" width="40" height="110" rx="20" fill="#FFD9B0"/>'
           '<path d="M30 96 q0 -22 22 -22 h64 q26 0 26 26 v52 q0 40 -44 40 h-26 q-42 0 -42 -40 z" fill="#FFD9B0"/>'
           '<path d="M34 150 q8 34 46 36 h14 q40 -2 44 -36 z" fill="#F0B98A" stroke="none"/>'
           '<path d="M60 96 v30 M84 96 v30 M108 98 v28" fill="none"/></g>'
           '<rect x="66" y="18" width="10" height="30" rx="5" fill="#FFFFFF" fill-opacity="0.6"/>' % OUTLINE)
ui_picture("ring", 240, 240, '<circle cx="120" cy="120" r="104" fill="#FFFFFF" fill-opacity="0.25" stroke="#FFFFFF" stroke-width="10"/>'
           '<circle cx="120" cy="120" r="60" fill="none" stroke="#FFF6DD" stroke-width="8" stroke-dasharray="20 14"/>')
ui_picture("arrow-down", 120, 140, '<path d="M30 6 h60 v64 h26 l-56 64 l-56 -64 h26 z" fill="#FFD23F" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % OUTLINE)
ui_picture("star-off", 150, 150, '<polygon points="75,8 94,54 142,56 104,86 118,136 75,108 32,136 46,86 8,56 56,54" fill="#D8CBB0" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % OUTLINE)
ui_picture("star-on", 150, 150, '<polygon points="75,8 94,54 142,56 104,86 118,136 75,108 32,136 46,86 8,56 56,54" fill="#FFD23F" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
           '<polygon points="75,30 86,58 60,62" fill="#FFFFFF" fill-opacity="0.6"/><path d="M32 136 L46 86 L75 108 Z" fill="#E0A800"/>' % OUTLINE)
ui_picture("toggle-off", 200, 100, rrect(0, 0, 200, 100, 50, "#959595", "#777777"))
ui_picture("toggle-on", 200, 100, rrect(0, 0, 200, 100, 50, "#5CC93A", "#3E9A25"))
ui_picture("knob", 92, 92, '<circle cx="46" cy="46" r="42" fill="#FFF6DD" stroke="%s" stroke-width="4"/><path d="M10 52 a36 36 0 0 0 72 0" fill="#E8DCC0"/>' % OUTLINE)
ui_picture("video", 72, 56, rrect(2, 2, 68, 52, 12, "#FFFFFF", "#E8E0F8") + '<polygon points="28,16 52,28 28,40" fill="#8A45D6"/>')
ui_picture("info", 100, 100, '<circle cx="50" cy="50" r="44" fill="#5CC0EE" stroke="%s" stroke-width="4"/><rect x="44" y="42" width="12" height="34" rx="5" fill="#FFFFFF"/><circle cx="50" cy="28" r="7" fill="#FFFFFF"/>' % OUTLINE)
ui_picture("heart", 120, 110, '<path d="M60 100 C10 66 4 40 14 24 C26 4 52 8 60 28 C68 8 94 4 106 24 C116 40 110 66 60 100 Z" fill="#FF6F91" stroke="%s" stroke-width="5"/><ellipse cx="36" cy="32" rx="10" ry="6" fill="#FFFFFF" fill-opacity="0.6"/>' % OUTLINE)
ui_picture("pond", 420, 220, '<ellipse cx="210" cy="120" rx="200" ry="92" fill="#8BD16A" stroke="%s" stroke-width="4"/>'
           '<ellipse cx="210" cy="126" rx="150" ry="62" fill="#5CC0EE" stroke="%s" stroke-width="4"/>'
           '<ellipse cx="180" cy="110" rx="50" ry="12" fill="#E8F8FF" fill-opacity="0.7"/>'
           '<path d="M240 140 q20 -16 40 0 q-20 16 -40 0 z M280 140 l14 -10 v20 z" fill="#2C8CCB"/>' % (OUTLINE, OUTLINE))
ui_picture("fish", 200, 120, '<g stroke="%s" stroke-width="4" stroke-linejoin="round"><path d="M20 60 q60 -56 130 0 q-70 56 -130 0 z" fill="#FFA928"/>'
           '<path d="M150 60 l40 -34 v68 z" fill="#D9801A"/></g><circle cx="56" cy="52" r="8" fill="%s"/>' % (OUTLINE, OUTLINE))
ui_picture("shell", 180, 160, '<g stroke="%s" stroke-width="4" stroke-linejoin="round"><path d="M90 150 L20 70 Q90 -20 160 70 Z" fill="#FF9FB6"/>'
           '<path d="M90 150 L60 40 M90 150 L90 26 M90 150 L120 40" fill="none"/><rect x="70" y="138" width="40" height="16" rx="6" fill="#D9506F"/></g>' % OUTLINE)
# The machine's front: gold frame, red body and three windows cut out for the reels.
WIN = [(-260, 100), (0, 100), (260, 100)]
FW, FH = 860, 1000


def holed(x, y, w, h, r, fill, stroke=None):
    """A rounded rectangle with the three reel windows cut out (even-odd fill)."""
    d = "M%g %g h%g a%g %g 0 0 1 %g %g v%g a%g %g 0 0 1 %g %g h%g a%g %g 0 0 1 %g %g v%g a%g %g 0 0 1 %g %g z " % (
        x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, -r, r, -(w - 2 * r), r, r, -r, -r, -(h - 2 * r), r, r, r, -r)
    for wx, wy in WIN:
        d += "M%g %g h220 v200 h-220 z " % (FW / 2 + wx - 110, FH / 2 - wy - 100)
    extra = ' stroke="%s" stroke-width="6"' % stroke if stroke else ''
    return '<path d="%s" fill="%s" fill-rule="evenodd"%s/>' % (d, fill, extra)


face = (holed(3, 3, FW - 6, FH - 6, 60, "#E04848", OUTLINE) +
        '<rect x="6" y="560" width="%d" height="380" fill="#B83434"/>' % (FW - 12) +
        '<path d="M6 940 h%d v0 a54 54 0 0 1 -54 54 h%d a54 54 0 0 1 -54 -54 z" fill="#B83434"/>' % (FW - 12, -(FW - 120)) +
        holed(50, 270, FW - 100, 260, 30, "#FFD23F", OUTLINE) +
        '<rect x="70" y="640" width="%d" height="110" rx="24" fill="#8A1F1F"/>' % (FW - 140) +
        rrect(FW / 2 - 230, 815, 460, 110, 30, "#FFF6DD", "#F3E6C4") +
        ''.join('<rect x="%d" y="%d" width="220" height="200" rx="4" fill="none" stroke="%s" stroke-width="8"/>' % (FW / 2 + x - 110, FH / 2 - y - 100, OUTLINE) for x, y in WIN))
ui_picture("machine", FW, FH, face)
ui_picture("reel-back", 220, 600, '<rect width="220" height="600" fill="#FFF6DD"/><rect x="0" y="0" width="220" height="600" fill="none" stroke="#E0A458" stroke-width="6"/>')
ui_picture("slot", 260, 120, rrect(0, 0, 260, 120, 30, "#A8612B", "#8A4F20") + '<rect x="40" y="50" width="180" height="20" rx="10" fill="%s"/>' % OUTLINE)
ui_picture("bubble", 360, 110, rrect(0, 0, 360, 110, 40, "#FFF6DD", "#F3E6C4"))

# Ten gift cards of our own: one generic face per colour, no maker's mark; the title is text on top.
CARD_COLORS = [("#3A3A3A", "#222222"), ("#C0392B", "#962D22"), ("#F39C12", "#C27C0E"), ("#27AE60", "#1E8449"),
               ("#34495E", "#22313F"), ("#2E86C1", "#21618C"), ("#8E44AD", "#6C3483"), ("#16A085", "#117A65"),
               ("#E74C3C", "#B03A2E"), ("#1F77D0", "#185FA6")]
for i, (base, shade) in enumerate(CARD_COLORS):
    svg('tex-ui/card%d.svg' % i, 440, 260,
        rrect(0, 0, 440, 260, 28, base, shade) +
        '<circle cx="360" cy="84" r="52" fill="#FFFFFF" fill-opacity="0.14"/>'
        '<rect x="32" y="150" width="150" height="16" rx="8" fill="#FFFFFF" fill-opacity="0.35"/>'
        '<rect x="32" y="180" width="100" height="16" rx="8" fill="#FFFFFF" fill-opacity="0.25"/>'
        '<rect x="320" y="170" width="88" height="60" rx="10" fill="#FFD23F" stroke="%s" stroke-width="4"/>'
        '<path d="M320 200 h88 M364 170 v60" stroke="#E0A800" stroke-width="4"/>' % OUTLINE, scale=2)
# The cars of the farms' traffic roads share "UIAtlas" (their pictures come from tools/make_decorations.py, at its scale).
write('tex-ui/UIAtlas.atlas.json', {"pixelsPerUnit": 100, "sprites": ["card%d" % i for i in range(10)] + [
    {"name": "Car%d" % i, "texture": "decor_car%d" % i, "pivot": [0.5, 0.12], "pixelsPerUnit": 90} for i in range(2)]})
write('tex-ui/dialog-ui.atlas.json', {"pixelsPerUnit": 100, "sprites": [
    dict({"name": n, "texture": "dlg-" + n}, **({"border": list(b)} if b else {})) for n, w, h, b in UI_SPRITES]})

# ---------------------------------------------------------------- slot machine skeletons (bundle "tex-ui", with the screens' pictures)
SPINE = []


def spine_picture(name, w, h, body):
    svg('tex-ui/sm-%s.svg' % name, w, h, body)
    SPINE.append(name)


spine_picture("slot-glow", 420, 200, '<rect x="10" y="10" width="400" height="180" rx="70" fill="#FFF3A0" fill-opacity="0.18"/>'
              '<rect x="30" y="30" width="360" height="140" rx="56" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-opacity="0.8"/>')
spine_picture("slot-stick", 40, 260, '<rect x="8" y="0" width="24" height="260" rx="12" fill="#C9C2B5" stroke="%s" stroke-width="4"/>' % OUTLINE)
spine_picture("slot-ball", 110, 110, '<circle cx="55" cy="55" r="48" fill="#E04848" stroke="%s" stroke-width="4"/><ellipse cx="40" cy="38" rx="14" ry="9" fill="#FFFFFF" fill-opacity="0.7"/>' % OUTLINE)
spine_picture("slot-base", 90, 120, rrect(0, 0, 90, 120, 20, "#A8612B", "#8A4F20"))
spine_picture("bulb-on", 60, 60, '<circle cx="30" cy="30" r="24" fill="#FFF3A0" stroke="%s" stroke-width="4"/><circle cx="30" cy="30" r="12" fill="#FFFFFF"/>' % OUTLINE)
spine_picture("bulb-off", 60, 60, '<circle cx="30" cy="30" r="24" fill="#C98B4F" stroke="%s" stroke-width="4"/>' % OUTLINE)
spine_picture("flash", 300, 300, '<polygon points="150,0 175,110 300,150 175,190 150,300 125,190 0,150 125,110" fill="#FFF3A0" fill-opacity="0.85"/><circle cx="150" cy="150" r="50" fill="#FFFFFF"/>')
def star(cx, cy, r, fill="#FFD23F"):
    pts = " ".join("%.1f,%.1f" % (cx + math.sin(math.pi * k / 5) * (r if k % 2 == 0 else r * 0.45),
                                  cy - math.cos(math.pi * k / 5) * (r if k % 2 == 0 else r * 0.45)) for k in range(10))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (pts, fill, OUTLINE)


# A prize ribbon: two notched tails folded behind a band with a row of gold stars.
spine_picture("ribbon", 900, 140,
              '<path d="M160 44 H24 L64 82 L24 120 H200 Z" fill="#D9506F" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M740 44 H876 L836 82 L876 120 H700 Z" fill="#D9506F" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M160 104 L200 120 L200 104 Z M740 104 L700 120 L700 104 Z" fill="#A83A57" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
              % (OUTLINE, OUTLINE, OUTLINE) + rrect(130, 14, 640, 92, 14, "#FF6F91", "#E85A7E") +
              '<rect x="160" y="24" width="580" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.45"/>' +
              "".join(star(450 + dx, 60, r) for dx, r in [(-210, 16), (-120, 22), (0, 30), (120, 22), (210, 16)]))
spine_picture("confetti", 40, 40, '<rect x="6" y="6" width="28" height="28" rx="6" fill="#FFD23F" stroke="%s" stroke-width="3"/>' % OUTLINE)
write('tex-ui/slotmachine.atlas.json', {"pixelsPerUnit": 100, "sprites": [{"name": n, "texture": "sm-" + n} for n in SPINE]})


def sp(name):
    return "tex-ui:slotmachine/" + name


def skeleton(name, bones, slots, attachments, animations):
    write('tex-ui/%s.skeleton.json' % name, {"skeleton": {"name": name}, "bones": bones, "slots": slots,
                                             "skins": {"default": attachments}, "animations": animations})


skeleton("slot_glow", [{"name": "root"}, {"name": "glow", "parent": "root"}],
         [{"name": "glow", "bone": "glow", "attachment": "glow"}], {"glow": {"glow": {"sprite": sp("slot-glow")}}},
         {"chengseanniu": {"bones": {"glow": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "InOutSine"},
                                                        {"time": 0.6, "x": 1.08, "y": 1.12, "curve": "InOutSine"},
                                                        {"time": 1.2, "x": 1, "y": 1}]}}}})
skeleton("slot_rocker", [{"name": "root"}, {"name": "stick", "parent": "root", "y": 0.1}, {"name": "ball", "parent": "stick", "y": 2.4}],
         [{"name": "base", "bone": "root", "attachment": "base"}, {"name": "stick", "bone": "stick", "attachment": "stick"},
          {"name": "ball", "bone": "ball", "attachment": "ball"}],
         {"base": {"base": {"sprite": sp("slot-base")}}, "stick": {"stick": {"sprite": sp("slot-stick"), "y": 1.3}},
          "ball": {"ball": {"sprite": sp("slot-ball")}}},
         {"bashou": {"bones": {"stick": {"rotate": [{"time": 0, "angle": 0, "curve": "InCubic"}, {"time": 0.25, "angle": 150, "curve": "OutBack"},
                                                    {"time": 0.7, "angle": 0}],
                                         "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 1, "y": 0.7}, {"time": 0.7, "x": 1, "y": 1}]}}}})
BULBS = [(-3.72 + i * 0.62, 0) for i in range(13)]
skeleton("slot_lights", [{"name": "root"}] + [{"name": "b%d" % i, "parent": "root", "x": x, "y": y} for i, (x, y) in enumerate(BULBS)],
         [{"name": "b%d" % i, "bone": "b%d" % i, "attachment": "bulb-off"} for i in range(len(BULBS))],
         {"b%d" % i: {"bulb-off": {"sprite": sp("bulb-off")}, "bulb-on": {"sprite": sp("bulb-on")}} for i in range(len(BULBS))},
         {"deng2": {"slots": {"b%d" % i: {"attachment": [{"time": 0, "name": "bulb-on" if i % 2 == 0 else "bulb-off"},
                                                         {"time": 0.25, "name": "bulb-off" if i % 2 == 0 else "bulb-on"},
                                                         {"time": 0.5, "name": "bulb-on" if i % 2 == 0 else "bulb-off"}]}
                              for i in range(len(BULBS))}}})
skeleton("slot_endlight", [{"name": "root"}, {"name": "flash", "parent": "root"}],
         [{"name": "flash", "bone": "flash", "attachment": "flash"}], {"flash": {"flash": {"sprite": sp("flash")}}},
         {"deng1": {"bones": {"flash": {"scale": [{"time": 0, "x": 0.2, "y": 0.2, "curve": "OutBack"}, {"time": 0.3, "x": 1.1, "y": 1.1},
                                                  {"time": 0.6, "x": 0.01, "y": 0.01}],
                                        "rotate": [{"time": 0, "angle": 0}, {"time": 0.6, "angle": 90}]}}}})
CONF = [(-3.5, 0.3), (-2.2, -0.4), (-1.0, 0.5), (0.4, -0.3), (1.6, 0.4), (2.8, -0.5), (3.7, 0.2)]
skeleton("slot_ribbon", [{"name": "root"}, {"name": "ribbon", "parent": "root"}] +
         [{"name": "c%d" % i, "parent": "root", "x": x, "y": y} for i, (x, y) in enumerate(CONF)],
         [{"name": "ribbon", "bone": "ribbon", "attachment": "ribbon"}] +
         [{"name": "c%d" % i, "bone": "c%d" % i} for i in range(len(CONF))],
         dict({"ribbon": {"ribbon": {"sprite": sp("ribbon")}}}, **{"c%d" % i: {"confetti": {"sprite": sp("confetti")}} for i in range(len(CONF))}),
         {"caidai": {"slots": {"c%d" % i: {"attachment": [{"time": 0, "name": "confetti"}, {"time": 1.4, "name": None}]}
                               for i in range(len(CONF))},
                     "bones": dict({"ribbon": {"scale": [{"time": 0, "x": 0.05, "y": 1, "curve": "OutBack"}, {"time": 0.6, "x": 1, "y": 1}],
                                               "translate": [{"time": 0, "x": 0, "y": 1.5, "curve": "OutCubic"}, {"time": 0.6, "x": 0, "y": 0}]}},
                                   **{"c%d" % i: {"translate": [{"time": 0, "x": 0, "y": 3}, {"time": 1.0 + 0.05 * i, "x": 0.2 * (i % 3 - 1), "y": -2.5}],
                                                  "rotate": [{"time": 0, "angle": 0}, {"time": 1.0 + 0.05 * i, "angle": 360 + 40 * i}]}
                                      for i in range(len(CONF))})},
          "caidaimoren": {"bones": {"ribbon": {"rotate": [{"time": 0, "angle": -2, "curve": "InOutSine"}, {"time": 0.75, "angle": 2, "curve": "InOutSine"},
                                                          {"time": 1.5, "angle": -2}]}}}})


def spine(name, skeleton_name, x, y, w, h, animation=None, loop=True, active=True):
    c = {"type": "SkeletonGraphic", "skeletonData": "tex-ui:" + skeleton_name, "pixelsPerUnit": 100}
    if animation:
        c["animationName"] = animation
        c["loop"] = loop
    return obj(name, [c], transform=at(x, y, w, h), active=active)


# ---------------------------------------------------------------- "GuideUI"
def overlay(name, title, body, panel_y, hand_pos, hand_rot=0, backdrop="#0B1C2C88", raycast=True, extra_children=()):
    hand = obj("hand", [img("dialog-ui/hand")], transform=dict(at(hand_pos[0], hand_pos[1], 160, 200), pivot=[0.5, 1.0]))
    if hand_rot:
        hand["transform"]["rotation"] = hand_rot
    return obj(name, [img(color=backdrop, raycast=raycast), {"type": "GuideUIButton"}], list(extra_children) + [
        panel("Image", 0, panel_y, 860, 300, [
            dialog_label("Title", title, 0, 70, 780, 90, 56, "#A8612BFF"),
            dialog_label("Body", body, 0, -50, 780, 130, 40),
        ]),
        hand,
    ], transform=full(), active=False)


guide = dialog_screen("GuideUI", {"type": "GuideUI", "guideUI1": "Step1", "guideImage1": "Step1/Spot", "guideUI2": "Step2",
                           "guideImage2": "Step2/Spot", "guideUIReach4_1": "Step3", "guideUIReach4_2": "Step4"}, [
    overlay("Step1", "Hurry your anglers!", "Tap the ground to make them walk faster.", 520, (0, -640),
            extra_children=[obj("Spot", [img("dialog-ui/ring")], transform=at(0, -560, 240, 240))]),
    overlay("Step2", "The fish are running low", "Tap the water to bring more fish.", 620, (0, -40),
            extra_children=[obj("Spot", [img("dialog-ui/ring")], transform=at(0, 40, 240, 240))]),
    overlay("Step3", "Better fish, more money", "Tap the boss board by the pond to open the fish panel.", 560, (-300, -300)),
    overlay("Step4", "Unlock a new fish", "Tap Unlock on the first fish you can buy.", -560, (250, 300),
            backdrop="#00000000", raycast=False),
], backdrop=None)
write('prefab/GuideUI.template.json', guide)

# ---------------------------------------------------------------- "WelcomeUI"
def page(name, title, body, picture, active):
    return obj(name, [], [panel("Panel", 0, 60, 900, 1060, [
        dialog_label("Title", title, 0, 400, 800, 110, 64, "#A8612BFF"),
        obj("Picture", [{"type": "Image", "sprite": picture[0], "raycastTarget": False} if ":" in picture[0] else img("dialog-ui/" + picture[0])],
            transform=at(0, 110, picture[1], picture[2])),
        dialog_label("Body", body, 0, -250, 780, 300, 44),
    ])], transform=full(), active=active)


welcome = dialog_screen("WelcomeUI", {"type": "WelcomeUI", "ClickBtn": "Continue", "Dialogs": ["Page1", "Page2", "Page3"]}, [
    page("Page1", "Welcome to your pond!", "Anglers come to fish here. Every fish they catch pays you.", ("pond", 420, 220), True),
    page("Page2", "Fish bring coins", "Buy seats, faster anglers and new kinds of fish to earn more.",
         ("tex-ui:mainui/coins_stack", 200, 200), False),
    page("Page3", "Grow your farms", "Open new farms side by side and watch the money come in, even while you are away.", ("fish", 200, 120), False),
    obj("Continue", [img(color="#00000000", raycast=True), button()], [
        obj("Look", [img("dialog-ui/btn-go", sliced=True)], [dialog_label("Label", "Tap to continue", 0, 6, 480, 110, 48, "#FFFFFFFF", shadow=True)],
            transform=at(0, -640, 520, 150)),
    ], transform=full()),
])
write('prefab/WelcomeUI.template.json', welcome)

# ---------------------------------------------------------------- "SlotMachineUI"
def clip(name, length, tracks, wrap="Once"):
    return {"name": name, "wrapMode": wrap, "length": length, "tracks": tracks}


def reel(i):
    x, y = WIN[i]
    # Child 0 fish, 1 dollar, 2 shell: the symbol whose index is the stop number modulo 3 comes to rest in view.
    symbols = [("fish", "tex-ui:dialog-ui/fish", 200, 120), ("dollar-symbol", DOLLAR, 160, 160),
               ("shell", "tex-ui:dialog-ui/shell", 180, 160)]
    return obj("Mask%d" % i, [img("dialog-ui/reel-back")], [
        obj("Table%d" % i, [{"type": "SlotMachineTable"}], [
            obj(n, [sprite_image(ref), {"type": "SlotMachineItem"}], transform=at(0, 200 * (1 - k), w, h))
            for k, (n, ref, w, h) in enumerate(symbols)], transform=at(0, 0, 220, 600))
    ], transform=at(x, y, 220, 600))


# The hand nudges into the spin button from its right.
hint_clip = clip("hint", 1.0, [{"path": "Hand", "position": [[0, 0, 0, 0], [0.5, -30, 0, 0], [1.0, 0, 0, 0]]}], "Loop")
effect_clip = clip("rise", 0.5, [{"path": "", "position": [[0, 0, -620, 0], [0.5, 0, -480, 0]], "alpha": [[0, 1], [0.5, 0]]}])
slot = dialog_screen("SlotMachineUI", {"type": "SlotMachineUI", "closeBtn": "Body/Close", "playBtn": "Body/Play", "cardBtn": "Body/Cards",
                                "playBtnSpine": "Body/Play/Glow", "noTicketButton": "Body/NoTicket",
                                "noTicketClickEffect": "NoTicketEffect", "slotMachine": "Body/Machine",
                                "dollarText": "Body/Top/Dollars/Value", "currentCountText": "Body/Top/Tickets/Value",
                                "needCountText": "Body/Face/Cost/Price", "noTickBtnNeedCountText": "Body/NoTicket/Price",
                                "FishTicket": "Body/FishTicket", "SpineRocker": "Body/Rocker", "SpineLight1": "Body/EndLight",
                                "SpineLight2": "Body/Lights", "ColourBar": "Body/Ribbon", "SlotMachineGuide": "Body/Hint"}, [
    obj("Body", [], [
        obj("Top", [], [
            panel("Tickets", -300, 0, 380, 120, [obj("Icon", [sprite_image(TICKET)], transform=at(-120, 0, 110, 110)),
                                                 dialog_label("Value", "0", 50, 0, 230, 90, 56, "#D9506FFF")]),
            panel("Dollars", 110, 0, 380, 120, [obj("Icon", [sprite_image(DOLLAR)], transform=at(-120, 0, 96, 96)),
                                                dialog_label("Value", "$0.00", 50, 0, 240, 90, 52, "#2A9A5AFF")]),
        ], transform=at(0, 840, 1080, 140)),
        close_button(440, 840),
        obj("FishTicket", [], transform=at(-420, 740, 96, 64)),
        spine("Ribbon", "slot_ribbon", 0, 640, 900, 140),
        obj("Machine", [{"type": "SlotMachine", "delay": 0.6}], [reel(0), reel(1), reel(2)], transform=at(0, 50, FW, FH)),
        obj("Face", [img("dialog-ui/machine")], [
            dialog_label("Title", "LUCKY POND", 0, 370, 700, 100, 72, "#FFFFFFFF", shadow=True),
            # The display under the reels and the price plate below it.
            dialog_label("Hint", "Three alike win big!", 0, -195, 680, 90, 44, "#FFD23FFF"),
            obj("Cost", [], [
                obj("Icon", [sprite_image(TICKET)], transform=at(-150, 0, 110, 110)),
                dialog_label("Price", "1", -50, 0, 90, 80, 56, "#D9506FFF"),
                dialog_label("Per", "per spin", 100, 0, 220, 80, 44, "#3B2A1AFF"),
            ], transform=at(0, -370, 460, 110)),
        ], transform=at(0, 50, FW, FH)),
        spine("Lights", "slot_lights", 0, 290, FW, 80, active=False),
        spine("EndLight", "slot_endlight", 0, 150, 300, 300, active=False),
        spine("Rocker", "slot_rocker", 476, 40, 120, 400),
        obj("Slot", [img("dialog-ui/slot")], transform=at(92, -538, 260, 120)),
        dialog_button("Cards", -360, -790, 300, 150, "btn-buy", "Gift cards", 40),
        dialog_button("Play", 160, -790, 420, 170, "btn-go", "SPIN", 64, children=[spine("Glow", "slot_glow", 0, 0, 420, 200, "chengseanniu")]),
        obj("NoTicket", [img("dialog-ui/btn-grey", raycast=True, sliced=True), button()], [
            dialog_label("Label", "Need tickets", 0, 30, 380, 70, 40, "#FFFFFFFF", shadow=True),
            obj("Icon", [sprite_image(TICKET)], transform=at(-40, -40, 96, 96)),
            dialog_label("Price", "1", 50, -40, 120, 64, 44, "#FFFFFFFF"),
        ], transform=at(160, -790, 420, 170), active=False),
        obj("Hint", [{"type": "FrameAnimation", "clips": [hint_clip], "playAutomatically": True}], [
            obj("Hand", [img("dialog-ui/hand")], transform=dict(at(0, 0, 160, 200), rotation=90)),
        ], transform=at(437, -790, 200, 160), active=False),
    ], transform=full()),
    obj("NoTicketEffect", [{"type": "CanvasGroup"}, {"type": "FrameAnimation", "clips": [effect_clip]}], [
        panel("Bubble", 0, 0, 520, 110, [dialog_label("Label", "Not enough tickets!", 0, 0, 480, 80, 40, "#D9506FFF")]),
    ], transform=at(160, -620, 520, 110), active=False),
], backdrop="#1A2A3AFF", extra=[{"type": "Animator", "clips": [
    clip("SlotOpen", 0.8, [{"path": "", "alpha": [[0, 0], [0.3, 1]]}, {"path": "Body", "scale": [[0, 0.85], [0.5, 1.03], [0.8, 1]]}]),
    clip("SlotClose", 0.8, [{"path": "", "alpha": [[0, 1], [0.7, 0]]}, {"path": "Body", "scale": [[0, 1], [0.7, 0.85]]}]),
], "triggers": {"Start": "SlotOpen", "Close": "SlotClose"}}])
write('prefab/SlotMachineUI.template.json', slot)
write('prefab/SlotTicket.template.json', obj("SlotTicket", [sprite_image(TICKET)], transform=at(0, 0, 110, 110)))

# ---------------------------------------------------------------- "SlotMachineAwardUI"
award = dialog_screen("SlotMachineAwardUI", {"type": "SlotMachineAwardUI", "closeBtn": "Panel/Close", "closeImage": "Panel/Close",
                                      "videoButton": "Panel/Video", "Doller": "Panel/Dollar", "Money": "Panel/Money",
                                      "showNumText": "Panel/Amount", "addMuchObj": "Panel/Video/Times3"}, [
    panel("Panel", 0, 0, 860, 1000, [
        dialog_label("Title", "You won!", 0, 380, 780, 110, 72, "#A8612BFF"),
        # The prize fills the space between the title and the amount, each picture at its own size.
        obj("Dollar", [sprite_image(DOLLAR)], transform=at(0, 170, 200, 200), active=False),
        obj("Money", [sprite_image("tex-ui:mainui/coins_stack")], transform=at(0, 170, 200, 200), active=False),
        dialog_label("Amount", "0", 0, -40, 760, 110, 72, "#3B2A1AFF"),
        dialog_button("Video", 0, -230, 560, 160, "btn-video", "Claim", 52, children=[
            obj("Icon", [img("dialog-ui/video")], transform=at(-210, 0, 72, 56)),
            dialog_label("Times3", "x3", 200, 0, 120, 90, 56, "#FFD23FFF", shadow=True)]),
        dialog_button("Close", 0, -410, 320, 140, "btn-grey", "Close", 44),
    ]),
])
write('prefab/SlotMachineAwardUI.template.json', award)

# ---------------------------------------------------------------- "ExchangeCardUI", "CardUI"
cards = dialog_screen("ExchangeCardUI", {"type": "ExchangeCardUI", "closeBtn": "Close", "ItemTemplete": "Item", "ItemParent": "Grid"}, [
    dialog_label("Title", "Gift Cards", 0, 850, 800, 120, 80, "#FFFFFFFF", shadow=True),
    dialog_label("Note", "Collect dollars in the slot machine", 0, 760, 900, 70, 40, "#FFF6DDFF"),
    close_button(440, 850),
    obj("Grid", [], transform=at(0, -90, 1000, 1460)),
    obj("Item", [{"type": "ExchangeCardItem", "redeenBtn": "Item", "iconImage": "Item/Face"}, img(color="#00000000", raycast=True), button()], [
        obj("Face", [img()], transform=at(0, 0, 440, 260)),
        dialog_label("Value", "$50", -130, 60, 160, 80, 52, "#FFFFFFFF", shadow=True),
    ], transform=at(0, 0, 440, 260), active=False),
], backdrop="#2C8CCBFF")
write('prefab/ExchangeCardUI.template.json', cards)

card = dialog_screen("CardUI", {"type": "CardUI", "closeBtn": "Close", "redeemBtn": "Redeem", "showImage": "Card", "title": "Title"}, [
    close_button(440, 850),
    obj("Card", [img()], transform=at(0, 300, 880, 520)),
    # Every card is worth the same; its face says so, as the list's cards do.
    dialog_label("Value", "$50", -260, 420, 320, 160, 80, "#FFFFFFFF", shadow=True),
    dialog_label("Title", "", 0, -120, 960, 120, 56, "#FFFFFFFF"),
    # Narrow enough that the note breaks into two even lines.
    dialog_label("Note", "Keep collecting dollars to get closer to a card.", 0, -240, 560, 120, 40, "#FFF6DDFF"),
    dialog_button("Redeem", 0, -520, 480, 170, "btn-go", "Redeem", 56),
], backdrop="#2C8CCBFF")
write('prefab/CardUI.template.json', card)

# ---------------------------------------------------------------- "SettingUI", "HighPraiseUI", "ThankUI"
def toggle_row(name, text, y):
    return [
        dialog_label(name + "Txt", text, -140, y, 520, 100, 48, "#3B2A1AFF", "MiddleLeft"),
        obj(name + "Toggle", [img(color="#00000000", raycast=True), button(),
                              {"type": "ToggleCheck", "IsOnImg": "Panel/" + name + "Toggle/On", "Handle": "Panel/" + name + "Toggle/Knob"}], [
            obj("Track", [img("dialog-ui/toggle-off")], transform=at(0, 0, 200, 100)),
            obj("On", [img("dialog-ui/toggle-on")], transform=at(0, 0, 200, 100)),
            obj("Knob", [img("dialog-ui/knob")], transform=at(30, 0, 92, 92)),
        ], transform=at(260, y, 200, 140)),
    ]


settings = dialog_screen("SettingUI", {"type": "SettingUI", "MusicToggle": "Panel/MusicToggle", "SoundsToggle": "Panel/SoundsToggle",
                                "VibrationToggle": "Panel/VibrationToggle", "musicTxt": "Panel/MusicTxt",
                                "SoundsTxt": "Panel/SoundsTxt", "VibrationTxt": "Panel/VibrationTxt",
                                "LoveBtn": "Panel/LoveGame/LoveBtn", "LoveGame": "Panel/LoveGame", "closeBtn": "Panel/Close",
                                "versionInfo": "Panel/VersionInfo", "versionInfoBtn": "Panel/VersionBtn"}, [
    panel("Panel", 0, 0, 900, 1240, [
        dialog_label("Title", "Settings", 0, 520, 700, 110, 72, "#A8612BFF"),
        dialog_button("Close", 370, 540, 140, 140, "close"),
    ] + toggle_row("Music", "Music: On", 320) + toggle_row("Sounds", "Sounds: On", 150) + toggle_row("Vibration", "Vibration: On", -20) + [
        obj("LoveGame", [], [
            obj("Heart", [img("dialog-ui/heart")], transform=at(-300, 0, 120, 110)),
            dialog_label("Text", "Love the game?", -60, 0, 360, 90, 44, "#3B2A1AFF", "MiddleLeft"),
            dialog_button("LoveBtn", 260, 0, 260, 140, "btn-pink", "Rate us", 44),
        ], transform=at(0, -230, 800, 160)),
        dialog_button("VersionBtn", -340, -480, 140, 140, "btn-grey", children=[obj("Icon", [img("dialog-ui/info")], transform=at(0, 4, 100, 100))]),
        obj("VersionInfo", [text("1.0.0", 32, "#6D4C41FF", "MiddleLeft")], transform=at(80, -480, 640, 120), active=False),
    ]),
])
write('prefab/SettingUI.template.json', settings)

praise = dialog_screen("HighPraiseUI", {"type": "HighPraiseUI", "closeBtn": "Panel/Close", "closeImage": "Panel/Close",
                                 "rateBtn": "Panel/Rate", "starBtn": ["Panel/Stars/Star%d" % i for i in range(1, 6)],
                                 "stars": ["Panel/Stars/Star%d/Lit" % i for i in range(1, 6)]}, [
    panel("Panel", 0, 0, 900, 900, [
        dialog_label("Title", "Enjoying Pondkeeper?", 0, 330, 820, 110, 60, "#A8612BFF"),
        dialog_label("Body", "Tap a star to rate your pond.", 0, 220, 820, 80, 40),
        obj("Stars", [], [
            obj("Star%d" % i, [img("dialog-ui/star-off", raycast=True), button()],
                [obj("Lit", [img("dialog-ui/star-on")], transform=at(0, 0, 150, 150), active=False)],
                transform=at(-320 + 160 * (i - 1), 0, 150, 150)) for i in range(1, 6)
        ], transform=at(0, 40, 820, 170)),
        dialog_button("Rate", 0, -180, 420, 160, "btn-go", "Rate", 56),
        # Dark letters: they read on the panel while the button's picture fades in, and on the grey after.
        dialog_button("Close", 0, -350, 300, 140, "btn-grey", "Not now", 40, tcolor="#3B2A1AFF", shadow=False),
    ]),
])
write('prefab/HighPraiseUI.template.json', praise)

thanks = dialog_screen("ThankUI", {"type": "ThankUI", "thankBtn": "Panel/Ok"}, [
    panel("Panel", 0, 0, 860, 700, [
        obj("Heart", [img("dialog-ui/heart")], transform=at(0, 210, 120, 110)),
        dialog_label("Title", "Thank you!", 0, 60, 780, 110, 72, "#A8612BFF"),
        dialog_label("Body", "We read every rating and keep making the pond better.", 0, -70, 760, 130, 40),
        dialog_button("Ok", 0, -240, 360, 150, "btn-go", "OK", 56),
    ]),
])
write('prefab/ThankUI.template.json', thanks)
