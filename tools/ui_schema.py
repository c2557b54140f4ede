"""The components of a screen template, written once for every generator: rect transforms, images, texts,
labels, buttons and the screen root."""
from content_gen import obj

FONT = "font:DejaVuSans"
BOLD = "font:DejaVuSans-Bold"


def rt(amin=(0.5, 0.5), amax=None, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    """A rect transform; without `amax` the anchors meet at `amin`."""
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


def full(inset=0):
    """Fills the parent, `inset` pixels in from each edge."""
    return rt((0, 0), (1, 1), (-2 * inset, -2 * inset))


def objects_placed(default_transform):
    """An `obj` for trees whose every object carries a transform: `default_transform()` where none is given."""
    def make(name, components=(), children=(), transform=None, active=True):
        return obj(name, components, children, transform if transform is not None else default_transform(), active)
    return make


def img(sprite=None, color=None, raycast=False, sliced=False, atlas="tex-ui:", **extra):
    """An image of `atlas` + `sprite`, or a plain colour."""
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite: c["sprite"] = atlas + sprite
    if color: c["color"] = color
    if sliced: c["imageType"] = "Sliced"
    c.update(extra)
    return c


def sprite_image(sprite, sliced=False, raycast=False, color=None, atlas=""):
    """An image of a picture named in full (the one coin, dollar and ticket) or of `atlas` + `sprite`."""
    c = {"type": "Image", "sprite": atlas + sprite, "raycastTarget": raycast}
    if sliced: c["imageType"] = "Sliced"
    if color: c["color"] = color
    return c


def color_image(color, raycast=True):
    """A plain coloured image; by default it takes the touches on it."""
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(t, size, color="#FFFFFFFF", align="MiddleCenter", font=FONT):
    """A text that takes no touches; `font` None leaves the default font."""
    assert size >= 32, t
    c = {"type": "Text", "text": t}
    if font: c["font"] = font
    c.update({"fontSize": size, "color": color, "alignment": align, "raycastTarget": False})
    return c


def label(name, t, size, transform, color="#FFFFFFFF", align="MiddleCenter", font=FONT, active=True):
    """An object showing one text."""
    return obj(name, [text(t, size, color, align, font)], transform=transform, active=active)


def button(**extra):
    """The button component, with the fields that differ from its defaults."""
    b = {"type": "Button"}
    b.update(extra)
    return b


def screen(name, comp, children, backdrop=None, sorting=None, extra=()):
    """A screen's root: canvas and canvas group, a backdrop under everything, `extra` components, then `comp`.
    `backdrop` is a colour (a dim layer that takes every touch, so nothing under a popup is tapped through it)
    or a component; `sorting` gives the canvas its own order above the screen stack."""
    canvas = {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}
    if sorting is not None: canvas.update({"overrideSorting": True, "sortingOrder": sorting})
    comps = [canvas, {"type": "CanvasGroup"}]
    if isinstance(backdrop, str): comps.append(img(color=backdrop, raycast=True))
    elif backdrop: comps.append(backdrop)
    comps += list(extra)
    comps.append(comp)
    return obj(name, comps, children, transform=full())
