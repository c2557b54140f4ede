import json, math, os, random, sys
from content_gen import OUTLINE, obj, svg, write
# Writes the five farm templates "FishFarm1".."FishFarm5" (bundle prefab), their pictures (tex-fishfarm1..4), the
# seat template and SeatAtlas (tex-seat), the boards' art, the fish shadow templates and skeleton, and the
# gold-star meshes (bundle mesh). Each farm has its own setting; each of its four farm levels has a larger pond
# with more seats and more on its shore. The farm's decorations come from tools/make_decorations.py, which gets each
# farm's layout (also written to tools/farm_layouts.json).
# Run from anywhere: python3 tools/make_farms.py; the output (under content/) is committed.
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(os.path.dirname(HERE), "content")
sys.path.insert(0, HERE)

PPU = 90  # logical pixels per world unit at 1080 wide (orthographic size 10.69)
HALF_W = 11.7  # half the farm spacing: the ground meets the neighbour's
HALF_H = 11.0
SEATS_PER_LEVEL = 4  # seat items open 4 per farm level (config: mapLevel 1..4)

def at(x, y, z=None, scale=None, rotation=None):
    t = {"position": [r3(x), r3(y)] + ([r3(z)] if z is not None else [])}
    if scale is not None: t["scale"] = scale
    if rotation is not None: t["rotation"] = rotation
    return t

def r3(v):
    return round(float(v), 3)

def depth(y):
    return y / -12.0 * -2.0

# ------------------------------------------------------------------ settings
WATER = ["#7FD3F5", "#5CC0EE", "#3FA6E0", "#2C8CCB", "#1F74AE"]
SETTINGS = {
    1: dict(name="meadow pond", sheet=1, ground="#8BD16A", shade="#6DB552", light="#B5E88F", shore="#F1D59A",
            shore_shade="#D9B573", water=WATER, tint="#FFFFFF"),
    2: dict(name="sandy beach", sheet=2, ground="#F1D59A", shade="#D9B573", light="#FBE9C0", shore="#E6C383",
            shore_shade="#C9A060", water=["#8EE3F2", "#63D0EC", "#3FB6E3", "#2C97CF", "#1F7CB4"], tint="#FFFFFF"),
    3: dict(name="autumn woods", sheet=3, ground="#D9A54A", shade="#B8862F", light="#EFC46E", shore="#B98A5A",
            shore_shade="#94693F", water=["#74C2D9", "#5AAECB", "#4696BA", "#347EA4", "#27668C"], tint="#FFFFFF"),
    4: dict(name="snowy lake", sheet=4, ground="#EEF6FB", shade="#CFE0EA", light="#FFFFFF", shore="#D5E3EC",
            shore_shade="#B3C7D4", water=["#9ADBF0", "#79C9E8", "#5AB3DC", "#4299CA", "#2F7FB3"], tint="#FFFFFF"),
    5: dict(name="tropical lagoon", sheet=1, ground="#5FC96B", shade="#43A852", light="#93E39A", shore="#F6E2A8",
            shore_shade="#DCC283", water=["#6FE6DC", "#48D4D2", "#28BCC8", "#169EB5", "#10849D"], tint="#FFE9A8"),
}

# ------------------------------------------------------------------ geometry
# Pond radii per farm level: visibly larger each level, the whole farm level 4 within one farm's width.
POND = {1: (4.4, 2.9), 2: (5.7, 3.7), 3: (7.0, 4.5), 4: (8.2, 5.2)}
CY = 0.0
RING = (1.8, 1.5)  # the shore road around the pond, beyond the radii
SPOT = 0.75  # fishing spots stand on the ground this far beyond the water's edge

def wobble(n, L):
    rnd = random.Random(n * 31 + L)
    return [(rnd.uniform(0, 6.28), rnd.uniform(0.03, 0.06)) for _ in range(2)]

def radius_factor(theta, wob):
    (p1, a1), (p2, a2) = wob
    return 1 + a1 * math.sin(3 * theta + p1) + a2 * math.sin(5 * theta + p2)

def ellipse_point(rx, ry, theta, wob, extra=0.0, cx=0.0, cy=CY):
    f = radius_factor(theta, wob)
    return (cx + (rx * f + extra) * math.cos(theta), cy + (ry * f + extra) * math.sin(theta))

def outline(rx, ry, wob, extra=0.0, count=48, shrink=1.0):
    # Half a step off the axes: no corner lies level with the pond's centre.
    return [ellipse_point(rx * shrink, ry * shrink, 2 * math.pi * (i + 0.5) / count, wob, extra) for i in range(count)]

def fan(points, cx=0.0, cy=CY):
    verts = [[r3(cx), r3(cy)]] + [[r3(x), r3(y)] for x, y in points]
    tris = []
    n = len(points)
    for i in range(n):
        tris += [0, 1 + i, 1 + (i + 1) % n]
    return verts, tris

def mesh(name, points, color, order, cx=0.0, cy=CY, z=None):
    verts, tris = fan(points, cx, cy)
    return obj(name, [{"type": "MeshRenderer", "vertices": verts, "triangles": tris, "color": color,
                       "sortingOrder": order}], transform=at(0, 0, z) if z is not None else None)

def frame_points(count):
    # The farm's rectangle, sampled at the same angles as the pond outlines.
    pts = []
    for i in range(count):
        a = 2 * math.pi * (i + 0.5) / count
        c, d = math.cos(a), math.sin(a)
        t = min(HALF_W / abs(c) if c else 1e9, (HALF_H - CY * (1 if d > 0 else -1)) / abs(d) if d else 1e9)
        pts.append((c * t, CY + d * t))
    return pts

def ring_mesh(name, outer, inner, color, order):
    # Only the band between two outlines of the same corner count: no pixel is filled twice.
    n = len(outer)
    verts = [[r3(x), r3(y)] for x, y in outer] + [[r3(x), r3(y)] for x, y in inner]
    tris = []
    for i in range(n):
        j = (i + 1) % n
        tris += [i, j, n + j, i, n + j, n + i]
    return obj(name, [{"type": "MeshRenderer", "vertices": verts, "triangles": tris, "color": color,
                       "sortingOrder": order}])

def strip_mesh(name, polylines, width, color, order):
    verts, tris = [], []
    def add_quad(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        l = math.hypot(dx, dy) or 1
        nx, ny = -dy / l * width / 2, dx / l * width / 2
        base = len(verts)
        verts.extend([[r3(a[0] + nx), r3(a[1] + ny)], [r3(b[0] + nx), r3(b[1] + ny)],
                      [r3(b[0] - nx), r3(b[1] - ny)], [r3(a[0] - nx), r3(a[1] - ny)]])
        tris.extend([base, base + 1, base + 2, base, base + 2, base + 3])
    def add_disc(c):
        base = len(verts)
        verts.append([r3(c[0]), r3(c[1])])
        for k in range(10):
            a = 2 * math.pi * k / 10
            verts.append([r3(c[0] + math.cos(a) * width / 2), r3(c[1] + math.sin(a) * width / 2)])
        for k in range(10):
            tris.extend([base, base + 1 + k, base + 1 + (k + 1) % 10])
    for line in polylines:
        for a, b in zip(line, line[1:]):
            add_quad(a, b)
        for p in line[1:]:
            add_disc(p)
    return obj(name, [{"type": "MeshRenderer", "vertices": verts, "triangles": tris, "color": color,
                       "sortingOrder": order}])

# ------------------------------------------------------------------ room for the main screen
# Where the main screen's widgets stand (logical pixels, origin bottom-left, 10 px of margin; from
# tools/make_mainui.py): the top bar, the cards and online entries, the offered buffs on both sides, the
# decoration and slot buttons, the notice arrows, the online and luck entries of a special user, the upgrade
# buttons. Nothing the player taps on a farm stands under them while the camera rests on that farm.
SCREEN_W, SCREEN_H, CAMERA_PPU = 1080, 1920, 1920 / (2 * 10.69)
UI_ZONES_PX = [
    (0, 1680, 1080, 240), (905, 1480, 175, 440), (0, 1340, 450, 580), (855, 1120, 225, 360),
    (0, 875, 235, 455), (910, 875, 170, 170), (805, 612, 275, 300), (0, 0, 1080, 290),
]
UI_ZONES = [((x - SCREEN_W / 2) / CAMERA_PPU, (y - SCREEN_H / 2) / CAMERA_PPU, w / CAMERA_PPU, h / CAMERA_PPU)
            for x, y, w, h in UI_ZONES_PX]
VIEW_HALF_W = SCREEN_W / 2 / CAMERA_PPU

def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]

def clear_of_ui(box):
    """True when a farm box (x, y, w, h around the farm's centre) is off the screen or under no widget."""
    if box[0] >= VIEW_HALF_W or box[0] + box[2] <= -VIEW_HALF_W:
        return True
    return not any(overlaps(box, z) for z in UI_ZONES)

# The two boards stand in the one stretch the widgets leave free at the top, between the offered earnings
# and the online entry; their boxes are what a tap on them hits (NoticeBoard and ControllerBoard).
NOTICE_BOARD = (-0.55, 6.0)
CONTROLLER = (2.2, 6.85)
BOARD_BOXES = [(NOTICE_BOARD[0] - 0.4, NOTICE_BOARD[1], 1.4, 1.8), (CONTROLLER[0] - 1.5, CONTROLLER[1] - 1.0, 3.0, 2.0)]

def seat_box(x, y):
    # the stool, the bucket and the angler standing at it
    return (x - 0.7, y - 0.35, 1.4, 1.35)

def seat_allowed(x, y):
    box = seat_box(x, y)
    return clear_of_ui(box) and not any(overlaps(box, b) for b in BOARD_BOXES)

def seat_angles_clear(count, rx, ry, wob):
    """The seat angles: each the nearest free place on the shore to where it would stand evenly spread, clear of
    the widgets, the boards and the seats before it."""
    steps = 720
    free = []
    for i in range(steps):
        t = -math.pi / 2 + 2 * math.pi * i / steps
        x, y = ellipse_point(rx, ry, t, wob, SPOT)
        if seat_allowed(x, y):
            free.append((t, x, y))
    chosen = []
    for want in seat_angles(count):
        def gap(c):
            d = (c[0] - want) % (2 * math.pi)
            return min(d, 2 * math.pi - d)
        pick = None
        for spacing in (1.6, 1.3, 1.05):
            ok = [c for c in free if all(math.hypot(c[1] - x, c[2] - y) >= spacing for _, x, y in chosen)]
            if ok:
                pick = min(ok, key=gap)
                break
        if pick is None:
            raise SystemExit("no free place on the shore for seat %d of %d" % (len(chosen) + 1, count))
        chosen.append(pick)
    return [c[0] for c in chosen]

def seat_angles(count):
    # Seat 1 at the front (bottom) shore, then around the pond; later levels fill in between.
    return [math.radians(-90 + 360.0 * k / count + (180.0 / count if count > 4 else 45)) for k in range(count)]

def direction_of(theta):
    # Where the water lies, seen from a spot at this angle of the pond.
    x, y = math.cos(theta), math.sin(theta)
    horizontal = "Left" if x >= 0 else "Right"
    vertical = "Up" if y < 0 else "Down"
    return horizontal + vertical

def road_for(theta, rx, ry, wob):
    """Points from the farm's edge along the shore road to the fishing spot at angle theta."""
    right = math.cos(theta) >= 0
    edge_x = (HALF_W - 0.6) * (1 if right else -1)
    start_angle = math.radians(-40 if right else 220)
    gx, gy = RING
    ring = lambda a: ellipse_point(rx + gx, ry + gy, a, wob)
    # shorter way round on this side
    t = theta
    if right:
        t = (t + math.pi) % (2 * math.pi) - math.pi  # (-pi, pi]
    else:
        t = t % (2 * math.pi)
    steps = max(1, int(abs(t - start_angle) / math.radians(22)))
    pts = []
    sx, sy = ring(start_angle)
    pts.append((edge_x, sy - 0.6))
    for i in range(steps + 1):
        pts.append(ring(start_angle + (t - start_angle) * i / steps))
    pts.append(ellipse_point(rx, ry, theta, wob, SPOT))
    return [(r3(x), r3(y)) for x, y in pts]

def layout_of(n):
    lv = {}
    for L in range(1, 5):
        rx, ry = POND[L]
        wob = wobble(n, L)
        count = SEATS_PER_LEVEL * L
        seats, directions, roads = [], [], []
        for k, theta in enumerate(seat_angles_clear(count, rx, ry, wob)):
            road = road_for(theta, rx, ry, wob)
            roads.append(road)
            seats.append(list(road[-1]))
            directions.append(direction_of(theta))
        lv[str(L)] = {
            "radii": [rx, ry],
            "pond": [[r3(x), r3(y)] for x, y in outline(rx, ry, wob, count=32)],
            "shore": [[r3(x), r3(y)] for x, y in outline(rx, ry, wob, 0.55, count=32)],
            "seats": seats,
            "seat_directions": directions,
            "roads": [[list(p) for p in r] for r in roads],
            "boards": {"NoticeBoard": list(NOTICE_BOARD), "Controller": list(CONTROLLER)},
            "free": [[-HALF_W + 0.4, -HALF_H + 1, HALF_W - rx - 2.6, 2 * HALF_H - 2],
                     [rx + 2.2, -HALF_H + 1, HALF_W - rx - 2.6, 2 * HALF_H - 2],
                     [-rx, -HALF_H + 1, 2 * rx, HALF_H - ry - RING[1] - 2]],
        }
    return {"farm": n, "setting": SETTINGS[n]["name"], "bounds": [-HALF_W, -HALF_H, 2 * HALF_W, 2 * HALF_H],
            "levels": lv,
            # the shape make_decorations reads
            "ponds": [lv[str(L)]["pond"] for L in range(1, 5)],
            "seats": [lv[str(L)]["seats"] for L in range(1, 5)],
            "boards": {k: [lv[str(L)]["boards"][k] for L in range(1, 5)] for k in ("NoticeBoard", "Controller")}}

# ------------------------------------------------------------------ pictures per farm bundle
def sheet_svg(k):
    s = SETTINGS[k]
    o = OUTLINE
    rnd = random.Random(k)
    tile = []
    # a 128 x 128 tile of small marks on the ground (its own colours, transparent elsewhere)
    for _ in range(7):
        x, y = rnd.uniform(10, 118), rnd.uniform(10, 118)
        if k == 1:
            tile.append('<path d="M%.0f %.0f q-3 -10 -6 -12 M%.0f %.0f q0 -12 1 -14 M%.0f %.0f q3 -9 7 -11" stroke="%s" stroke-width="3" fill="none" stroke-linecap="round"/>' % (x, y, x, y, x, y, s["shade"]))
        elif k == 2:
            tile.append('<ellipse cx="%.0f" cy="%.0f" rx="4" ry="2.5" fill="%s"/>' % (x, y, s["shade"]))
        elif k == 3:
            tile.append('<path d="M%.0f %.0f q6 -8 12 0 q-6 8 -12 0z" fill="%s" transform="rotate(%d %.0f %.0f)"/>' % (x, y, rnd.choice(["#E07B39", "#C8502E", "#B8862F"]), rnd.randint(0, 180), x, y))
        else:
            tile.append('<circle cx="%.0f" cy="%.0f" r="2.5" fill="%s"/>' % (x, y, s["shade"]))
    for _ in range(3):
        x, y = rnd.uniform(10, 118), rnd.uniform(10, 118)
        tile.append('<circle cx="%.0f" cy="%.0f" r="2" fill="%s"/>' % (x, y, s["light"]))
    parts = ['<g>%s</g>' % "".join(tile)]
    # props at x >= 128: four per sheet, 96 x 96 each
    def cell(i, body):
        return '<g transform="translate(%d,0)">%s</g>' % (128 + 96 * i, body)
    if k == 1:
        props = [
            # lily pad with a flower
            '<ellipse cx="48" cy="56" rx="36" ry="22" fill="#4FAE4A" stroke="%s" stroke-width="4"/><path d="M48 56 L84 50 L80 62 Z" fill="%s"/><ellipse cx="40" cy="50" rx="14" ry="6" fill="#7CCB62"/><circle cx="56" cy="42" r="10" fill="#FF8FB1" stroke="%s" stroke-width="3"/><circle cx="56" cy="42" r="4" fill="#FFD23F"/>' % (o, "#3E9A25", o),
            # reeds
            '<g stroke="%s" stroke-width="4" fill="#6DB552"><path d="M30 92 Q26 50 32 20 L38 20 Q34 50 40 92Z"/><path d="M48 92 Q50 40 56 10 L62 12 Q56 44 58 92Z"/><path d="M64 92 Q70 56 78 34 L84 36 Q76 58 74 92Z"/></g><rect x="52" y="4" width="10" height="22" rx="5" fill="#8B5A2B" stroke="%s" stroke-width="3"/>' % (o, o),
            # rock
            '<path d="M12 80 Q14 40 46 30 Q80 30 86 80 Z" fill="#A9A9A9" stroke="%s" stroke-width="4"/><path d="M20 78 Q22 50 44 42 Q40 60 50 78 Z" fill="#C9C9C9"/>' % o,
            # flowers
            '<g stroke="%s" stroke-width="3"><circle cx="30" cy="50" r="12" fill="#FFFFFF"/><circle cx="30" cy="50" r="5" fill="#FFD23F"/><circle cx="64" cy="40" r="12" fill="#FF6F91"/><circle cx="64" cy="40" r="5" fill="#FFD23F"/><circle cx="52" cy="72" r="11" fill="#B66DFF"/><circle cx="52" cy="72" r="4" fill="#FFD23F"/></g>' % o,
        ]
    elif k == 2:
        props = [
            # starfish
            '<polygon points="48,10 58,38 88,40 64,58 72,88 48,70 24,88 32,58 8,40 38,38" fill="#FF8A65" stroke="%s" stroke-width="4" stroke-linejoin="round"/><circle cx="48" cy="50" r="6" fill="#FFB199"/>' % o,
            # shell
            '<path d="M16 74 Q48 4 80 74 Z" fill="#FFE0E6" stroke="%s" stroke-width="4"/><path d="M48 20 L48 72 M32 34 L38 72 M64 34 L58 72" stroke="#E8A0B0" stroke-width="4"/>' % o,
            # rock
            '<path d="M10 82 Q12 44 44 34 Q82 34 88 82 Z" fill="#B8A27C" stroke="%s" stroke-width="4"/><path d="M20 80 Q22 54 44 46 Q40 62 50 80 Z" fill="#D6C29C"/>' % o,
            # beach grass
            '<g stroke="%s" stroke-width="3" fill="#9CC65A"><path d="M30 92 Q20 50 8 30 Q34 50 42 92Z"/><path d="M46 92 Q46 44 52 12 Q58 48 56 92Z"/><path d="M60 92 Q72 56 88 36 Q76 62 70 92Z"/></g>' % o,
        ]
    elif k == 3:
        props = [
            # leaf pile
            '<g stroke="%s" stroke-width="3"><path d="M14 70 q16 -22 32 0 q-16 22 -32 0z" fill="#E07B39"/><path d="M40 60 q16 -22 32 0 q-16 22 -32 0z" fill="#C8502E"/><path d="M30 80 q16 -22 32 0 q-16 22 -32 0z" fill="#F2B441"/></g>' % o,
            # log
            '<rect x="8" y="46" width="80" height="34" rx="14" fill="#8D5A35" stroke="%s" stroke-width="4"/><ellipse cx="78" cy="63" rx="10" ry="15" fill="#D7A86E" stroke="%s" stroke-width="3"/><path d="M16 58 L60 58 M20 70 L56 70" stroke="#6B4226" stroke-width="3"/>' % (o, o),
            # rock
            '<path d="M10 82 Q12 44 44 34 Q82 34 88 82 Z" fill="#9E9E9E" stroke="%s" stroke-width="4"/><path d="M20 80 Q22 54 44 46 Q40 62 50 80 Z" fill="#BDBDBD"/><path d="M56 40 q8 -10 16 0 q-8 10 -16 0z" fill="#E07B39"/>' % o,
            # mushroom
            '<rect x="40" y="50" width="16" height="36" rx="6" fill="#FFF3E0" stroke="%s" stroke-width="4"/><path d="M12 56 Q48 0 84 56 Z" fill="#D84315" stroke="%s" stroke-width="4"/><circle cx="36" cy="38" r="6" fill="#FFF3E0"/><circle cx="60" cy="32" r="5" fill="#FFF3E0"/>' % (o, o),
        ]
    else:
        props = [
            # ice floe
            '<path d="M8 60 L24 36 L62 30 L88 48 L80 70 L34 76 Z" fill="#F4FBFF" stroke="%s" stroke-width="4" stroke-linejoin="round"/><path d="M24 50 L58 44 L74 54" stroke="#CFE8F5" stroke-width="4" fill="none"/>' % o,
            # small pine with snow
            '<rect x="42" y="70" width="12" height="20" fill="#8D5A35" stroke="%s" stroke-width="3"/><polygon points="48,6 80,72 16,72" fill="#2E7D5B" stroke="%s" stroke-width="4" stroke-linejoin="round"/><polygon points="48,6 64,38 32,38" fill="#FFFFFF"/>' % (o, o),
            # snowy rock
            '<path d="M10 82 Q12 44 44 34 Q82 34 88 82 Z" fill="#90A4AE" stroke="%s" stroke-width="4"/><path d="M18 52 Q44 28 80 50 Q60 44 44 48 Q30 50 18 52Z" fill="#FFFFFF"/>' % o,
            # snowman
            '<circle cx="48" cy="66" r="22" fill="#FFFFFF" stroke="%s" stroke-width="4"/><circle cx="48" cy="30" r="15" fill="#FFFFFF" stroke="%s" stroke-width="4"/><polygon points="48,30 66,34 48,36" fill="#FF8A3D"/><circle cx="43" cy="26" r="2.5" fill="%s"/><circle cx="53" cy="26" r="2.5" fill="%s"/>' % (o, o, o, o),
        ]
    for i, body in enumerate(props):
        parts.append(cell(i, body))
    # water sparkle (tiled over deeper water)
    parts.append('<g transform="translate(512,0)"><path d="M10 30 q10 -8 20 0 M50 70 q10 -8 20 0 M70 20 q8 -6 16 0" stroke="#E8F8FF" stroke-width="4" fill="none" stroke-linecap="round" stroke-opacity="0.8"/></g>')
    return "\n".join(parts)

SHEET_W, SHEET_H = 608, 128

def write_sheets():
    for k in range(1, 5):
        svg("tex-fishfarm%d/farm%d_sheet.svg" % (k, k), SHEET_W, SHEET_H, sheet_svg(k))
        sprites = {"tile": {"rect": [0, 0, 128, 128]}, "sparkle": {"rect": [512, 0, 96, 96]}}
        for i in range(4):
            sprites["prop%d" % (i + 1)] = {"rect": [128 + 96 * i, 0, 96, 96], "pivot": [0.5, 0.1]}
        write("tex-fishfarm%d/farm.atlas.json" % k, {"texture": "farm%d_sheet" % k, "pixelsPerUnit": PPU,
                                                     "sprites": sprites})
        for old in ("farm%d-ground.svg" % k, "farm%d-water.svg" % k, "ground.atlas.json"):
            p = os.path.join(ROOT, "tex-fishfarm%d" % k, old)
            if os.path.exists(p): os.remove(p)

# ------------------------------------------------------------------ seats and boards (tex-seat)
SEAT_COLORS = {1: ("#C98B4F", "#9C6533"), 2: ("#5CC93A", "#3E9A25"), 3: ("#CFD8DC", "#90A4AE"), 4: ("#FFD23F", "#E0A800")}
BUCKET_COLORS = {1: ("#9EA7AD", "#7B858B"), 2: ("#4FA3E0", "#2F7CB8"), 3: ("#E85A5A", "#B83A3A"), 4: ("#FFD23F", "#E0A800")}
SEAT_LEVELS = 4  # 1 + the three gear levels of every farm

def write_seat_sheet():
    o = OUTLINE
    parts, sprites = [], {}
    for L in range(1, SEAT_LEVELS + 1):
        y0 = (L - 1) * 56
        wood, wshade = SEAT_COLORS[L]
        metal, mshade = BUCKET_COLORS[L]
        # bucket-L (48 x 52)
        parts.append('<g transform="translate(0,%d)"><path d="M6 12 L42 12 L37 48 L11 48 Z" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/><path d="M26 12 L42 12 L37 48 L28 48 Z" fill="%s"/><ellipse cx="24" cy="12" rx="18" ry="5" fill="#3FA6E0" stroke="%s" stroke-width="3"/><path d="M8 10 Q24 -6 40 10" stroke="%s" stroke-width="3" fill="none"/></g>' % (y0, metal, o, mshade, o, o))
        sprites["bucket-%d" % L] = {"rect": [0, y0, 48, 52], "pivot": [0.5, 0.08]}
        # seat-L-1 (front stool, 60 x 52)
        parts.append('<g transform="translate(52,%d)"><rect x="10" y="26" width="7" height="24" fill="%s" stroke="%s" stroke-width="3"/><rect x="43" y="26" width="7" height="24" fill="%s" stroke="%s" stroke-width="3"/><rect x="4" y="14" width="52" height="14" rx="5" fill="%s" stroke="%s" stroke-width="3.5"/><rect x="4" y="22" width="52" height="6" rx="3" fill="%s"/></g>' % (y0, wshade, o, wshade, o, wood, o, wshade))
        sprites["seat-%d-1" % L] = {"rect": [52, y0, 60, 52], "pivot": [0.5, 0.06]}
        # seat-L-2 (stool with a back, 60 x 52)
        parts.append('<g transform="translate(116,%d)"><rect x="10" y="26" width="7" height="24" fill="%s" stroke="%s" stroke-width="3"/><rect x="43" y="26" width="7" height="24" fill="%s" stroke="%s" stroke-width="3"/><rect x="6" y="2" width="48" height="12" rx="5" fill="%s" stroke="%s" stroke-width="3"/><rect x="12" y="12" width="6" height="12" fill="%s"/><rect x="42" y="12" width="6" height="12" fill="%s"/><rect x="4" y="20" width="52" height="10" rx="4" fill="%s" stroke="%s" stroke-width="3.5"/></g>' % (y0, wshade, o, wshade, o, wood, o, wshade, wshade, wood, o))
        sprites["seat-%d-2" % L] = {"rect": [116, y0, 60, 52], "pivot": [0.5, 0.06]}
    svg("tex-seat/seat_sheet.svg", 180, 56 * SEAT_LEVELS, "\n".join(parts))
    write("tex-seat/SeatAtlas.atlas.json", {"texture": "seat_sheet", "pixelsPerUnit": PPU, "sprites": sprites})

def write_props_sheet():
    o = OUTLINE
    parts = []
    # board (126 x 162): x -0.4..1.0, y 0..1.8 around its origin at the left post's foot
    parts.append('<g><rect x="26" y="96" width="12" height="64" fill="#9C6533" stroke="%s" stroke-width="4"/><rect x="94" y="96" width="12" height="64" fill="#9C6533" stroke="%s" stroke-width="4"/><rect x="4" y="4" width="118" height="100" rx="14" fill="#C98B4F" stroke="%s" stroke-width="4"/><rect x="12" y="12" width="102" height="84" rx="9" fill="#8A4F22"/><rect x="18" y="58" width="90" height="26" rx="8" fill="#4A2A12" stroke="%s" stroke-width="3"/></g>' % (o, o, o, o))
    # fill bar (84 x 18)
    parts.append('<g transform="translate(130,0)"><rect x="1" y="1" width="82" height="16" rx="7" fill="#5CC0EE"/><rect x="1" y="1" width="82" height="6" rx="3" fill="#9FE0FA"/></g>')
    # podium of the boss stand (232 x 84)
    parts.append('<g transform="translate(0,166)"><path d="M10 30 L222 30 L206 80 L26 80 Z" fill="#9C6533" stroke="%s" stroke-width="4" stroke-linejoin="round"/><rect x="4" y="6" width="224" height="28" rx="12" fill="#C98B4F" stroke="%s" stroke-width="4"/></g>' % (o, o))
    # notice mark (48 x 48)
    parts.append('<g transform="translate(240,166)"><circle cx="24" cy="24" r="20" fill="#FF0000" stroke="%s" stroke-width="4"/><rect x="20" y="10" width="8" height="18" rx="4" fill="#FFFFFF"/><circle cx="24" cy="35" r="4.5" fill="#FFFFFF"/></g>' % o)
    # arrow (40 x 48)
    parts.append('<g transform="translate(292,166)"><path d="M20 2 L38 22 L27 22 L27 46 L13 46 L13 22 L2 22 Z" fill="#FFD23F" stroke="%s" stroke-width="3" stroke-linejoin="round"/></g>' % o)
    # padlock (80 x 96)
    parts.append('<g transform="translate(340,166)"><path d="M20 44 L20 28 Q20 6 40 6 Q60 6 60 28 L60 44" stroke="#CFD8DC" stroke-width="10" fill="none"/><path d="M20 44 L20 28 Q20 6 40 6 Q60 6 60 28 L60 44" stroke="%s" stroke-width="3" fill="none"/><rect x="8" y="42" width="64" height="50" rx="10" fill="#FFA928" stroke="%s" stroke-width="4"/><circle cx="40" cy="62" r="7" fill="%s"/><rect x="37" y="64" width="6" height="14" fill="%s"/></g>' % (o, o, o, o))
    svg("tex-seat/farm_props.svg", 430, 264, "\n".join(parts))
    write("tex-seat/FarmProps.atlas.json", {"texture": "farm_props", "pixelsPerUnit": PPU, "sprites": {
        "board": {"rect": [0, 0, 126, 162], "pivot": [0.2857, 0.0]},
        "fill": {"rect": [130, 0, 84, 18], "pivot": [0.0, 0.5]},
        "podium": {"rect": [0, 166, 232, 84], "pivot": [0.5, 0.5]},
        "notice": {"rect": [240, 166, 48, 48]},
        "arrow": {"rect": [292, 166, 40, 48]},
        "lock": {"rect": [340, 166, 80, 96]},
    }})
    for old in ("seat.svg", "angler.svg", "seats.atlas.json"):
        p = os.path.join(ROOT, "tex-seat", old)
        if os.path.exists(p): os.remove(p)

def seat_template():
    def picture(name, left, front_stool, active=False):
        sx = -1 if left else 1
        return obj(name, [], [
            obj("bucket", [{"type": "SpriteRenderer", "sprite": "tex-seat:SeatAtlas/bucket-1", "sortingOrder": 1}],
                transform=at(-0.36 * sx, -0.12, 0.01)),
            obj("stool", [{"type": "SpriteRenderer", "sprite": "tex-seat:SeatAtlas/seat-1-%d" % front_stool,
                           "sortingOrder": 1, "flipX": left}], transform=at(0.3 * sx, 0.06, 0.02)),
        ], active=active)
    effect = obj("CreateEffect", [
        {"type": "ParticleSystem", "loop": False, "duration": 0.8, "playOnAwake": False, "startLifetime": [0.4, 0.7],
         "startSpeed": [1.0, 2.2], "startSize": [0.18, 0.32], "startColor": "#FFD23FFF", "endColor": "#FFFFFF00",
         "gravity": [0, -2], "sprite": "tex-ui:ui/star", "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]}},
        {"type": "ParticleSystemRenderer", "sortingOrder": 30}])
    write("prefab/Seat.template.json", obj("Seat", [
        {"type": "Seat", "right_up": "right_up", "right_down": "right_down", "left_up": "left_up",
         "left_down": "left_down", "bucketCreateParticle": "CreateEffect"}], [
        picture("right_up", False, 1), picture("right_down", False, 2),
        picture("left_up", True, 2), picture("left_down", True, 1), effect]))

# ------------------------------------------------------------------ fish shadows (bundle spine + prefab)
def write_fish_shadows():
    svg("spine/fishshadow_sheet.svg", 160, 64,
        '<path d="M8 32 Q40 2 96 14 Q116 22 118 32 Q116 42 96 50 Q40 62 8 32 Z" fill="#FFFFFF"/>'
        '<g transform="translate(120,0)"><path d="M2 32 L36 10 Q30 32 36 54 Z" fill="#FFFFFF"/></g>')
    write("spine/fishshadow.atlas.json", {"texture": "fishshadow_sheet", "pixelsPerUnit": 100, "sprites": {
        "body": {"rect": [0, 0, 120, 64], "pivot": [0.35, 0.5]},
        "tail": {"rect": [120, 0, 40, 64], "pivot": [0.05, 0.5]}}})
    anims = {}
    for n in range(1, 5):
        period = 0.5 + 0.15 * n
        swing = 24 - 3 * n
        anims["yingzi%d" % n] = {"bones": {
            "tail": {"rotate": [{"time": 0, "angle": swing, "curve": "InOutSine"}, {"time": period / 2, "angle": -swing, "curve": "InOutSine"}, {"time": period, "angle": swing}]},
            "body": {"rotate": [{"time": 0, "angle": -3, "curve": "InOutSine"}, {"time": period / 2, "angle": 3, "curve": "InOutSine"}, {"time": period, "angle": -3}],
                     "scale": [{"time": 0, "x": 1, "y": 1}, {"time": period / 2, "x": 1.0 + 0.02 * n, "y": 0.97}, {"time": period, "x": 1, "y": 1}]}}}
    # The shadow swims toward +x (the school flips it for the other way).
    write("spine/yingzi_SkeletonData.skeleton.json", {
        "skeleton": {"name": "yingzi"},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "tail", "parent": "body", "x": -0.41}],
        "slots": [{"name": "tail", "bone": "tail", "attachment": "tail"}, {"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {"default": {"tail": {"tail": {"sprite": "spine:fishshadow/tail", "rotation": 180}},
                              "body": {"body": {"sprite": "spine:fishshadow/body", "x": 0.1}}}},
        "animations": anims})
    def shadow(name, color, boom_color):
        return obj(name, [{"type": "Fish", "body": "body"}, {"type": "CircleCollider2D", "radius": 0.22}], [
            obj("body", [{"type": "SkeletonAnimation", "skeletonData": "spine:yingzi_SkeletonData",
                          "animationName": "yingzi1", "loop": True, "color": color, "sortingOrder": -10}]),
            obj("GoldBoomEffect", [
                {"type": "ParticleSystem", "loop": False, "duration": 0.6, "playOnAwake": False,
                 "startLifetime": [0.3, 0.6], "startSpeed": [0.8, 1.6], "startSize": [0.12, 0.24],
                 "startColor": boom_color, "endColor": "#FFFFFF00", "sprite": "tex-ui:ui/star",
                 "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 8}]}},
                {"type": "ParticleSystemRenderer", "sortingOrder": -9}])])
    write("prefab/FishShadow.template.json", shadow("FishShadow", "#13304A80", "#FFD23FFF"))
    write("prefab/GoldFishShadow.template.json", shadow("GoldFishShadow", "#FFC629C0", "#FFF3A0FF"))

# ------------------------------------------------------------------ the farm template
def level_water(n, L, lay):
    s = SETTINGS[n]
    rx, ry = POND[L]
    wob = wobble(n, L)
    water = s["water"]
    pond = outline(rx, ry, wob)
    rnd = random.Random(n * 100 + L)
    children = [
        strip_mesh("RoadKerbs", lay["roads"], 0.78, "#A79F92", -18),
        strip_mesh("Roads", lay["roads"], 0.6, "#C9C2B5" if n != 2 else "#E8D2A0", -17),
        ring_mesh("Outline", outline(rx, ry, wob, 0.64), outline(rx, ry, wob, 0.55), OUTLINE, -16),
        ring_mesh("Shore", outline(rx, ry, wob, 0.55), outline(rx, ry, wob, 0.28), s["shore"], -15),
        ring_mesh("ShoreShade", outline(rx, ry, wob, 0.28), outline(rx, ry, wob, 0.1), s["shore_shade"], -15),
        ring_mesh("Foam", outline(rx, ry, wob, 0.1), pond, "#E8F8FF", -14),
        ring_mesh("Surface", pond, outline(rx, ry, wob, 0, shrink=0.62), water[L - 1], -13),
        mesh("Deep", outline(rx, ry, wob, 0, shrink=0.62), water[L], -12),
        # the ground round this level's pond (the ground under the pond is never drawn)
        ring_mesh("Ground", frame_points(len(pond)), outline(rx, ry, wob, 0.64), s["ground"], -20),
    ]
    # glints on the water
    for i in range(2 + L):
        a = rnd.uniform(0, 2 * math.pi)
        x, y = ellipse_point(rx * 0.7, ry * 0.6, a, wob)
        children.append(obj("Glint%d" % i, [{"type": "SpriteRenderer", "sprite": "tex-fishfarm%d:farm/sparkle" % s["sheet"],
                                              "sortingOrder": -11, "color": "#FFFFFFB0"}], transform=at(x, y)))
    # richer shores each level: props in the water (pads, floes) and on the shore
    spots = [math.atan2(p[1], p[0]) for p in lay["seats"]]
    def free_angle(a):
        return all(abs((a - b + math.pi) % (2 * math.pi) - math.pi) > 0.22 for b in spots)
    placed = 0
    tries = 0
    while placed < 2 * L + 1 and tries < 200:
        tries += 1
        a = rnd.uniform(0, 2 * math.pi)
        if not free_angle(a): continue
        inside = placed % 2 == 0
        if inside:
            x, y = ellipse_point(rx * 0.82, ry * 0.78, a, wob)
            sprite = "prop1"
            order = -9
        else:
            x, y = ellipse_point(rx, ry, a, wob, 1.0 + RING[0] * 0.9 + rnd.uniform(0.2, 0.6))
            if abs(x) > HALF_W - 0.8 or abs(y) > HALF_H - 0.5: continue
            sprite = "prop%d" % rnd.choice([2, 3, 4])
            order = -8
        children.append(obj("Prop%d" % placed, [{"type": "SpriteRenderer", "sprite": "tex-fishfarm%d:farm/%s" % (s["sheet"], sprite),
                                                  "sortingOrder": order, "color": s["tint"]}],
                            transform=at(x, y, depth(y))))
        placed += 1
    wall = [[r3(x), r3(y)] for x, y in outline(rx, ry, wob, -0.3, count=32)]
    # An open line round the shore (a closed one would be a solid block with the fish inside it).
    children.append(obj("Wall", [{"type": "EdgeCollider2D", "points": wall + wall[:1], "closed": False}], tag="Wall"))
    return obj("Level%d" % (L - 1), [], children, active=(L == 1))

def farm_template(n, lay):
    import make_decorations
    make_decorations.ui_clear = clear_of_ui
    s = SETTINGS[n]
    levels = {L: lay["levels"][str(L)] for L in range(1, 5)}
    ground = obj("Ground", [], [obj("Tiles", [{"type": "SpriteRenderer", "sprite": "tex-fishfarm%d:farm/tile" % s["sheet"],
                                         "drawMode": "Tiled", "size": [2 * HALF_W, 2 * HALF_H], "sortingOrder": -19,
                                         "color": s["tint"]}])])
    water_levels = [level_water(n, L, levels[L]) for L in range(1, 5)]
    area = obj("Area", [{"type": "FarmWater"}], [
        obj("Level%d" % (L - 1), [], [obj("c%d" % i, transform=at(x, y)) for i, (x, y) in enumerate(levels[L]["pond"])])
        for L in range(1, 5)])
    spawns, spawn_map = [], {}
    for L in range(1, 5):
        rx, ry = POND[L]
        pts = [(0, 0)] + [(rx * 0.5 * math.cos(a), ry * 0.45 * math.sin(a)) for a in
                          [math.radians(d) for d in range(0, 360, 360 // (1 + L))]]
        names = []
        for i, (x, y) in enumerate(pts):
            name = "L%d_S%d" % (L, i)
            spawns.append(obj(name, [{"type": "CircleCollider2D", "enabled": False, "radius": r3(min(rx, ry) * 0.35)}],
                              transform=at(x, y + CY)))
            names.append("Water/Fishs/" + name)
        spawn_map[str(L)] = names
    fishs = obj("Fishs", [{"type": "FishManager", "fishPrefab": "prefab:FishShadow", "goldFishPrefab": "prefab:GoldFishShadow",
                           "spawnPoints": spawn_map}], spawns)
    lines = []
    for L in range(1, 5):
        line_objs = []
        for k, (road, direction) in enumerate(zip(levels[L]["roads"], levels[L]["seat_directions"])):
            pts = []
            for i, (x, y) in enumerate(road):
                comp = {"type": "RoadPoint", "pointType": "Start" if i == 0 else ("FishingPoint" if i == len(road) - 1 else "Normal")}
                if i == len(road) - 1: comp["direction"] = direction
                pts.append(obj("P%d" % i, [comp], transform=at(x, y)))
            base = "FishingLines/Level%d/Line%d/" % (L - 1, k + 1)
            line_objs.append(obj("Line%d" % (k + 1), [{"type": "FishingLine", "roadPoints": [base + "P%d" % i for i in range(len(road))]}], pts))
        lines.append(obj("Level%d" % (L - 1), [], line_objs))
    nb = [levels[L]["boards"]["NoticeBoard"] for L in range(1, 5)]
    cb = [levels[L]["boards"]["Controller"] for L in range(1, 5)]
    notice = obj("NoticeBoard", [{"type": "NoticeBoard", "spriteRenderer": "NoticeBoard/Fill", "full": "NoticeBoard/Full"},
                                 {"type": "FarmShowPositionMark", "positions": nb}], [
        obj("Board", [{"type": "SpriteRenderer", "sprite": "tex-seat:FarmProps/board", "sortingOrder": 1}]),
        obj("Fill", [{"type": "SpriteRenderer", "sprite": "tex-seat:FarmProps/fill", "sortingOrder": 1}], transform=at(-0.18, 1.01, -0.01)),
        obj("Full", [{"type": "WorldText", "text": "FULL", "font": "font:DejaVuSans", "fontSize": 36, "color": "#FFFFFF",
                      "pixelsPerUnit": 100, "sortingOrder": 1}], transform=at(0.3, 1.42, -0.02), active=False),
    ], transform=at(nb[0][0], nb[0][1], depth(nb[0][1])))
    boss_colors = ["#FFFFFF", "#CDEBFF", "#D7FFC9", "#FFE1F0", "#FFE9A0"]
    bosses = [obj("Level%d" % (i + 1), [], [
        obj("Figure", [{"type": "SkeletonAnimation", "skeletonData": "spine:king_SkeletonData", "animationName": "happy",
                        "loop": True, "color": boss_colors[i], "sortingOrder": 1}], transform=at(0, 0.0, -0.01, scale=[0.75 + 0.05 * i, 0.75 + 0.05 * i])),
        obj("Label", [{"type": "WorldText", "text": "Boss %d" % (i + 1), "font": "font:DejaVuSans", "fontSize": 40,
                       "color": "#FFF6DD", "pixelsPerUnit": 100, "sortingOrder": 1}], transform=at(0, -0.42, -0.03)),
    ], active=(i == 0)) for i in range(5)]
    controller = obj("Controller", [{"type": "ControllerBoard", "noticeGo": "Controller/Notice",
                                     "bossLevels": ["Controller/Boss/Level%d" % (i + 1) for i in range(5)]},
                                    {"type": "FarmShowPositionMark", "positions": cb}], [
        obj("Podium", [{"type": "SpriteRenderer", "sprite": "tex-seat:FarmProps/podium", "sortingOrder": 1}], transform=at(0, -0.45, 0.02)),
        obj("Boss", [], bosses, transform=at(0, -0.2), active=False),
        obj("Notice", [{"type": "SpriteRenderer", "sprite": "tex-seat:FarmProps/notice", "sortingOrder": 1}], transform=at(0.7, 0.75, -0.05), active=False),
        obj("ArrowEffect", [
            {"type": "ParticleSystem", "loop": False, "duration": 1.0, "playOnAwake": False, "startLifetime": [0.6, 0.9],
             "startSpeed": [1.2, 2.0], "startSize": [0.3, 0.45], "startColor": "#FFD23FFF", "endColor": "#FFD23F00",
             "direction": 90, "spread": 30, "sprite": "tex-seat:FarmProps/arrow",
             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 6}, {"time": 0.3, "count": 6}]}},
            {"type": "ParticleSystemRenderer", "sortingOrder": 30}], transform=at(0, 0.6)),
    ], transform=at(cb[0][0], cb[0][1], 0))
    mask = mesh("Mask", [(-HALF_W, -HALF_H), (HALF_W, -HALF_H), (HALF_W, HALF_H), (-HALF_W, HALF_H)], "#1B2633C8", 60, cx=0, cy=0)
    mask["children"] = [
        obj("Lock", [{"type": "SpriteRenderer", "sprite": "tex-seat:FarmProps/lock", "sortingOrder": 61, "size": [1, 1]}], transform=at(0, 1.0, 0, scale=[2, 2])),
        obj("Text", [{"type": "WorldText", "text": "Locked", "font": "font:DejaVuSans", "fontSize": 64, "color": "#FFF6DD",
                      "pixelsPerUnit": 100, "sortingOrder": 61}], transform=at(0, -0.6)),
    ]
    children = [ground, obj("Reelhand"), notice, controller,
                obj("Water", [], water_levels + [area, fishs]),
                obj("FishingLines", [], lines)]
    children += list(make_decorations.decorate(n, lay) or [])
    children.append(mask)
    if n == 2:
        # The boss who waits on the second farm's cover during the level-10 guide; the main screen finds it by
        # its tag at creation (so it starts active) and hides it until the guide calls for it.
        children.append(obj("GuideBoss", [{"type": "SkeletonAnimation", "skeletonData": "spine:king_SkeletonData",
                                           "animationName": "happy", "loop": True, "sortingOrder": 62}],
                            transform=at(0, -2.6, -0.2, scale=[1.3, 1.3]), tag="farm2GuideGO"))
    # The ground, roads, pond bands and glints (orders -20..-11) never move on their own: drawn once into a picture.
    return obj("FishFarm%d" % n, [{"type": "FishFarm%d" % n}, {"type": "StaticLayerCache", "maxSortingOrder": -11}],
               children)

def write_meshes(layouts):
    for n, lay in layouts.items():
        for L in range(1, 5):
            verts, tris = fan([tuple(p) for p in lay["levels"][str(L)]["pond"]])
            write("mesh/FishFarm%d_Level%d.mesh.json" % (n, L), {"vertices": verts, "triangles": tris})

def main():
    if not os.path.exists(os.path.join(HERE, "make_decorations.py")):
        with open(os.path.join(HERE, "make_decorations.py"), "w") as f:
            f.write("# The decorations of each farm (bars, balloon, environment, visitor lines, traffic).\n"
                    "def decorate(farm_id, layout):\n    return []\n")
    layouts = {n: layout_of(n) for n in range(1, 6)}
    write_sheets()
    write_seat_sheet()
    write_props_sheet()
    seat_template()
    write_fish_shadows()
    write_meshes(layouts)
    for n, lay in layouts.items():
        write("prefab/FishFarm%d.template.json" % n, farm_template(n, lay))
    with open(os.path.join(HERE, "farm_layouts.json"), "w") as f:
        json.dump({str(n): lay for n, lay in layouts.items()}, f, indent=1)
        f.write("\n")

if __name__ == "__main__":
    main()
