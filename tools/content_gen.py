"""What the content generators share: where content/ is, how a document is written there, and an object node."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content")
OUTLINE = "#3B2A1A"
# The one coin picture every screen, popup and burst shows (drawn by tools/make_mainui.py).
COIN = "tex-ui:mainui/coin"
# Likewise the one dollar and the one ticket.
DOLLAR = "tex-ui:mainui/dollar"
TICKET = "tex-ui:mainui/ticket"


def write(path, data):
    """Writes `data` as JSON to content/`path` (one-space indent, UTF-8 as it stands, a final newline)."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def obj(name, components=(), children=(), transform=None, active=True, tag=None):
    """An object of a template or scene: only the fields that differ from an object's defaults."""
    o = {"name": name}
    if tag: o["tag"] = tag
    if not active: o["active"] = False
    if transform is not None: o["transform"] = transform
    if components: o["components"] = list(components)
    if children: o["children"] = list(children)
    return o


def placed(position=None, scale=None):
    """A world object's transform: its position (to the millimetre) and scale; None when it has neither."""
    if position is None and scale is None:
        return None
    t = {}
    if position is not None: t["position"] = [round(v, 3) for v in position]
    if scale is not None: t["scale"] = scale
    return t


def svg(path, w, h, body, scale=1, outlined=False):
    """Writes a picture drawn in a w x h box to content/`path`, rasterised at `scale` times that size; `outlined`
    strokes every shape of `body` with the one outline."""
    if outlined:
        body = ('<g stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>'
                % (OUTLINE, body))
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
                % (w * scale, h * scale, w, h, body))
