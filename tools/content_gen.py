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
