from functools import partial
import make_decorations
from content_gen import COIN, DOLLAR, OUTLINE, TICKET, svg, write
from ui_schema import button, color_image, full, label, objects_placed, rt, screen, sprite_image, text
# Writes the spending panels (level-up award, gold pack, upgrade offers, new farm, pond growth, farm level,
# fish panel) and their atlas "PanelsAtlas" in the bundle "tex-ui".
# Run from anywhere: python3 tools/make_panels.py; the output (under content/) is committed.
CREAM, FRAME = "#FFF6DD", "#E0A458"
BUY, VIDEO, DISABLED = "#FFA928", "#B66DFF", "#959595"
INK = "#5A3A1EFF"
ATLAS = "tex-ui:PanelsAtlas/"

def at(size, pos):
    return rt(size=size, pos=pos)

# Every object of a panel has a transform; it fills its parent unless told otherwise.
obj = objects_placed(full)
# The panels' pictures are in their own atlas.
panel_image = partial(sprite_image, atlas=ATLAS)

def panel_button(name, sprite, size, pos, children):
    return obj(name, [panel_image(sprite, True, True), button()], children, at(size, pos))

def panel_screen(name, comp, panel_size, children):
    return screen(name, comp, [obj("Panel", [panel_image("panel", True)], children, at(panel_size, (0, 0)))],
                  backdrop=color_image("#00000099"))

# ---------------------------------------------------------------- pictures
svg("tex-ui/panels-panel.svg", 96, 96, '<rect x="3" y="3" width="90" height="90" rx="28" fill="%s" stroke="%s" stroke-width="6"/>'
    '<rect x="12" y="12" width="72" height="72" rx="20" fill="%s"/>' % (FRAME, OUTLINE, CREAM))
for key, color in (("buy", BUY), ("video", VIDEO), ("disabled", DISABLED), ("plain", "#FFFFFF")):
    svg("tex-ui/panels-btn-%s.svg" % key, 96, 96, '<rect x="3" y="3" width="90" height="90" rx="30" fill="%s" stroke="%s" stroke-width="6"/>'
        '<rect x="14" y="12" width="68" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.35"/>' % (color, OUTLINE))
svg("tex-ui/panels-play.svg", 64, 64, '<circle cx="32" cy="32" r="28" fill="#FFFFFF" stroke="%s" stroke-width="4"/>'
    '<path d="M25 19 L47 32 L25 45 z" fill="%s"/>' % (OUTLINE, VIDEO))
svg("tex-ui/panels-star.svg", 128, 128, '<polygon points="64,6 80,46 122,48 89,74 101,116 64,92 27,116 39,74 6,48 48,46" '
    'fill="#FFD54A" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % OUTLINE)
svg("tex-ui/panels-chest.svg", 256, 200, '<rect x="18" y="80" width="220" height="108" rx="16" fill="#C7773A" stroke="%s" stroke-width="8"/>'
    '<path d="M18 92 q110 -110 220 0 z" fill="#E0954F" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'
    '<rect x="108" y="74" width="40" height="50" rx="8" fill="#FFC83D" stroke="%s" stroke-width="6"/>'
    '<circle cx="70" cy="56" r="20" fill="#FFC83D" stroke="%s" stroke-width="5"/><circle cx="122" cy="40" r="22" fill="#FFC83D" stroke="%s" stroke-width="5"/>'
    '<circle cx="178" cy="54" r="20" fill="#FFC83D" stroke="%s" stroke-width="5"/>' % ((OUTLINE,) * 6))
svg("tex-ui/panels-close.svg", 96, 96, '<circle cx="48" cy="48" r="42" fill="#E8665A" stroke="%s" stroke-width="6"/>'
    '<path d="M32 32 L64 64 M64 32 L32 64" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>' % OUTLINE)
svg("tex-ui/panels-arrow.svg", 96, 64, '<path d="M6 22 h50 v-16 l34 26 l-34 26 v-16 h-50 z" fill="#7BC96F" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % OUTLINE)
svg("tex-ui/panels-speed.svg", 128, 128, '<circle cx="64" cy="70" r="52" fill="#9FD6F0" stroke="%s" stroke-width="6"/>'
    '<path d="M64 70 L92 40" stroke="%s" stroke-width="8" stroke-linecap="round"/><circle cx="64" cy="70" r="9" fill="%s"/>'
    '<rect x="52" y="6" width="24" height="14" rx="4" fill="#E8665A" stroke="%s" stroke-width="4"/>' % ((OUTLINE,) * 4))
svg("tex-ui/panels-seat.svg", 128, 128, '<rect x="22" y="22" width="84" height="60" rx="14" fill="#C7773A" stroke="%s" stroke-width="6"/>'
    '<rect x="14" y="74" width="100" height="22" rx="8" fill="#E0954F" stroke="%s" stroke-width="6"/>'
    '<path d="M30 96 v22 M98 96 v22" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % ((OUTLINE,) * 3))
svg("tex-ui/panels-price.svg", 128, 128, '<path d="M16 64 L64 16 h48 v48 L64 112 z" fill="#FFC83D" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
    '<circle cx="90" cy="38" r="9" fill="%s"/><path d="M40 70 l22 -22 M48 84 l22 -22" stroke="#D9961A" stroke-width="6" stroke-linecap="round"/>' % (OUTLINE, OUTLINE))
svg("tex-ui/panels-farm.svg", 256, 160, '<ellipse cx="128" cy="100" rx="118" ry="52" fill="#3A8FC0" stroke="%s" stroke-width="7"/>'
    '<ellipse cx="96" cy="86" rx="38" ry="10" fill="#FFFFFF" fill-opacity="0.35"/>'
    '<path d="M150 104 q18 -16 36 0 q-18 16 -36 0 z M186 104 l14 -10 v20 z" fill="#FFA928" stroke="%s" stroke-width="4"/>'
    '<path d="M40 60 q-6 -40 8 -52 M56 58 q4 -34 22 -44" stroke="#5AA64E" stroke-width="7" fill="none" stroke-linecap="round"/>' % (OUTLINE, OUTLINE))
svg("tex-ui/panels-lock.svg", 96, 96, '<rect x="18" y="42" width="60" height="46" rx="10" fill="#959595" stroke="%s" stroke-width="6"/>'
    '<path d="M30 44 v-12 a18 18 0 0 1 36 0 v12" fill="none" stroke="%s" stroke-width="8"/>' % (OUTLINE, OUTLINE))
svg("tex-ui/panels-row.svg", 96, 96, '<rect x="3" y="3" width="90" height="90" rx="24" fill="#FFFFFF" stroke="%s" stroke-width="5"/>' % OUTLINE)
svg("tex-ui/panels-fish.svg", 128, 96, '<path d="M12 48 q40 -44 84 0 q-44 44 -84 0 z" fill="#FFA928" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
    '<path d="M94 48 l26 -22 v44 z" fill="#FFA928" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
    '<circle cx="36" cy="42" r="6" fill="%s"/>' % ((OUTLINE,) * 3))
svg("tex-ui/panels-badge.svg", 160, 160, '<circle cx="80" cy="80" r="72" fill="#FFD54A" stroke="%s" stroke-width="8"/>'
    '<circle cx="80" cy="80" r="50" fill="#FFE99A" stroke="#D9961A" stroke-width="5"/>'
    '<path d="M80 46 l10 22 24 2 -18 16 6 24 -22 -13 -22 13 6 -24 -18 -16 24 -2 z" fill="#E0954F" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (OUTLINE, OUTLINE))
nine = [30, 30, 30, 30]
write("tex-ui/PanelsAtlas.atlas.json", {"pixelsPerUnit": 100, "sprites": [
    {"name": "panel", "texture": "panels-panel", "border": nine},
    {"name": "btn-buy", "texture": "panels-btn-buy", "border": [32, 32, 32, 32]},
    {"name": "btn-video", "texture": "panels-btn-video", "border": [32, 32, 32, 32]},
    {"name": "btn-disabled", "texture": "panels-btn-disabled", "border": [32, 32, 32, 32]},
    {"name": "btn-plain", "texture": "panels-btn-plain", "border": [32, 32, 32, 32]},
    {"name": "play", "texture": "panels-play"},
    {"name": "star", "texture": "panels-star"}, {"name": "chest", "texture": "panels-chest"},
    {"name": "close", "texture": "panels-close"}, {"name": "arrow", "texture": "panels-arrow"},
    {"name": "speed", "texture": "panels-speed"}, {"name": "seat", "texture": "panels-seat"},
    {"name": "price", "texture": "panels-price"}, {"name": "farm", "texture": "panels-farm"},
    {"name": "fish", "texture": "panels-fish"}, {"name": "lock", "texture": "panels-lock"},
    {"name": "row", "texture": "panels-row", "border": [28, 28, 28, 28]}, {"name": "badge", "texture": "panels-badge"},
    {"name": "snackbar", "texture": "panels-snackbar"}, {"name": "balloon", "texture": "panels-balloon"},
    {"name": "gear", "texture": "panels-gear"}, {"name": "icecream", "texture": "panels-icecream"},
]})

# ---------------------------------------------------------------- level-up award
def row(name, icon, y, label_obj=None):
    return obj(name, [panel_image(icon)], transform=at((96, 96), (-170, y)))

level_up = panel_screen("UserLevelUpUI", {
        "type": "UserLevelUpUI", "closeBtn": "Panel/Collect", "moneyText": "Panel/MoneyRow/Money",
        "dollorTextText": "Panel/DollarText", "videoButton": "Panel/Video", "BonusCoinText": "Panel/Video/Bonus",
        "DollorTxtObj": "Panel/DollarText", "DollorImageObj": "Panel/DollarIcon",
        "TicketTxtObj": "Panel/TicketText", "TicketImageObj": "Panel/TicketIcon"}, (900, 1100), [
    obj("Star", [panel_image("star")], transform=at((220, 220), (0, 520))),
    obj("Title", [text("Level up!", 80, "#B25E1AFF")], transform=at((800, 110), (0, 340))),
    obj("Subtitle", [text("Your reward", 44, INK)], transform=at((800, 70), (0, 250))),
    obj("MoneyRow", [], [
        obj("Icon", [sprite_image(COIN)], transform=at((120, 120), (-250, 0))),
        obj("Money", [text("0", 72, "#8A4B12FF", "MiddleLeft")], transform=at((520, 120), (90, 0))),
    ], at((760, 130), (0, 120))),
    obj("DollarIcon", [sprite_image(DOLLAR)], transform=at((110, 110), (-250, -20)), active=False),
    obj("DollarText", [text("$ 0", 60, "#2E7D32FF", "MiddleLeft")], transform=at((520, 110), (90, -20)), active=False),
    obj("TicketIcon", [sprite_image(TICKET)], transform=at((110, 110), (-250, -20)), active=False),
    obj("TicketText", [], [obj("Count", [text("0", 60, "#C2185BFF", "MiddleLeft")])],
        transform=at((520, 110), (90, -20)), active=False),
    panel_button("Video", "btn-video", (700, 200), (0, -210), [
        obj("Play", [panel_image("play")], transform=at((84, 84), (-250, 0))),
        obj("Label", [text("Watch: x3", 52, "#FFFFFFFF")], transform=at((480, 70), (40, 34))),
        obj("BonusTag", [text("bonus +", 40, "#FFF3C4FF", "MiddleRight")], transform=at((240, 60), (-80, -40))),
        obj("Bonus", [text("0", 40, "#FFF3C4FF", "MiddleLeft")], transform=at((260, 60), (170, -40))),
    ]),
    panel_button("Collect", "btn-buy", (440, 150), (0, -420), [obj("Label", [text("Collect", 56, "#FFFFFFFF")])]),
])
write("prefab/UserLevelUpUI.template.json", level_up)

# ---------------------------------------------------------------- gold pack
gold_pack = panel_screen("GoldPackUI", {"type": "GoldPackUI", "claimBtn": "Panel/Claim", "goldText": "Panel/Gold"},
                   (860, 900), [
    obj("Title", [text("Gold pack", 80, "#B25E1AFF")], transform=at((760, 110), (0, 340))),
    obj("Chest", [panel_image("chest")], transform=at((384, 300), (0, 130))),
    obj("Coin", [sprite_image(COIN)], transform=at((100, 100), (-230, -100))),
    obj("Gold", [text("0", 72, "#8A4B12FF", "MiddleLeft")], transform=at((480, 110), (80, -100))),
    panel_button("Claim", "btn-buy", (440, 160), (0, -300), [obj("Label", [text("Claim", 60, "#FFFFFFFF")])]),
])
write("prefab/GoldPackUI.template.json", gold_pack)

# ---------------------------------------------------------------- upgrade offers
def offer(name, title, icon, unit):
    return panel_screen(name, {"type": name, "closeBtn": "Panel/Close", "closeImage": "Panel/Close",
                         "videoButton": "Panel/Video", "levelText1": "Panel/Now/Value",
                         "levelText2": "Panel/After/Value"}, (900, 1000), [
        obj("Title", [text(title, 72, "#B25E1AFF")], transform=at((760, 100), (0, 380))),
        obj("Icon", [panel_image(icon)], transform=at((200, 200), (0, 210))),
        obj("Now", [], [obj("Caption", [text("now", 36, INK)], transform=at((260, 50), (0, 60))),
                        obj("Value", [text("0", 72, "#8A4B12FF")], transform=at((300, 100), (0, -10))),
                        obj("Unit", [text(unit, 34, INK)], transform=at((300, 50), (0, -75)))],
            at((300, 200), (-250, -20))),
        obj("Arrow", [panel_image("arrow")], transform=at((144, 96), (0, -20))),
        obj("After", [], [obj("Caption", [text("after", 36, INK)], transform=at((260, 50), (0, 60))),
                          obj("Value", [text("0", 72, "#2E7D32FF")], transform=at((300, 100), (0, -10))),
                          obj("Unit", [text(unit, 34, INK)], transform=at((300, 50), (0, -75)))],
            at((300, 200), (250, -20))),
        panel_button("Video", "btn-video", (640, 180), (0, -300), [
            obj("Play", [panel_image("play")], transform=at((84, 84), (-220, 0))),
            obj("Label", [text("Free upgrade", 52, "#FFFFFFFF")], transform=at((460, 80), (50, 0)))]),
        obj("Close", [panel_image("close", raycast=True), button()], transform=at((140, 140), (400, 450))),
    ])

for name, title, icon, unit in (("SpeedUpgradeUI", "Faster catch", "speed", "speed level"),
                                ("SeatsUpgradeUI", "More seats", "seat", "seat level"),
                                ("PriceUpgradeUI", "Better price", "price", "price bonus")):
    write("prefab/%s.template.json" % name, offer(name, title, icon, unit))

new_farm = panel_screen("NewFarmUI", {"type": "NewFarmUI", "closeBtn": "Panel/Ok"}, (860, 800), [
    obj("Title", [text("New farm!", 80, "#B25E1AFF")], transform=at((760, 110), (0, 290))),
    obj("Farm", [panel_image("farm")], transform=at((512, 320), (0, 60))),
    obj("Body", [text("A new pond is open for fishing.", 40, INK)], transform=at((760, 70), (0, -150))),
    panel_button("Ok", "btn-buy", (360, 150), (0, -280), [obj("Label", [text("OK", 60, "#FFFFFFFF")])]),
])
write("prefab/NewFarmUI.template.json", new_farm)

# ---------------------------------------------------------------- pond growth, farm level
def close_button(pos):
    return obj("Close", [panel_image("close", raycast=True), button()], transform=at((140, 140), pos))

def value_column(name, x, value_color, caption):
    return obj(name, [], [obj("Caption", [text(caption, 36, INK)], transform=at((300, 50), (0, 60))),
                          obj("Value", [text("0", 72, value_color)], transform=at((300, 100), (0, -10))),
                          obj("Unit", [text("fish/min", 34, INK)], transform=at((300, 50), (0, -75)))],
               at((300, 200), (x, 0)))

grow = panel_screen("FishGrowSpeedUpUI", {
        "type": "FishGrowSpeedUpUI", "closeBtn": "Panel/Close", "updateButton": "Panel/Upgrade",
        "currentTxt": "Panel/Now/Value", "targetTxt": "Panel/UpTo/After/Value",
        "upgradeCountTxt": "Panel/Upgrade/Price", "UpTo": "Panel/UpTo", "FullGo": "Panel/Full",
        "FullTxt": "Panel/Full/Value"}, (900, 1000), [
    obj("Title", [text("Pond growth", 72, "#B25E1AFF")], transform=at((760, 100), (0, 380))),
    obj("Fish", [panel_image("fish")], transform=at((192, 144), (0, 220))),
    value_column("Now", -250, "#8A4B12FF", "now"),
    obj("UpTo", [], [obj("Arrow", [panel_image("arrow")], transform=at((144, 96), (0, -20))),
                     value_column("After", 250, "#2E7D32FF", "next")], at((900, 200), (0, 0))),
    obj("Full", [], [obj("Label", [text("Max level", 56, "#B25E1AFF")], transform=at((360, 80), (0, 30))),
                     obj("Value", [text("0", 48, "#2E7D32FF")], transform=at((360, 70), (0, -40)))],
        at((400, 200), (230, 0)), active=False),
    # A white button tinted by its state: buy colour, or grey while the money is short.
    obj("Upgrade", [panel_image("btn-plain", True, True), {"type": "Button", "normalColor": BUY + "FF",
                                                      "pressedColor": "#E0901AFF", "disabledColor": DISABLED + "FF"}], [
        obj("Label", [text("Upgrade", 52, "#FFFFFFFF")], transform=at((460, 70), (0, 36))),
        obj("Coin", [sprite_image(COIN)], transform=at((64, 64), (-60, -38))),
        obj("Price", [text("0", 44, "#FFFFFFFF", "MiddleLeft")], transform=at((260, 60), (110, -38)))],
        at((560, 190), (0, -300))),
    close_button((400, 450)),
])
write("prefab/FishGrowSpeedUpUI.template.json", grow)

farm_level = panel_screen("FarmLevelUpUI", {"type": "FarmLevelUpUI", "closeBtn": "Panel/Ok"}, (860, 820), [
    obj("Title", [text("Farm level up!", 76, "#B25E1AFF")], transform=at((760, 110), (0, 300))),
    obj("Badge", [panel_image("badge")], transform=at((240, 240), (0, 90))),
    obj("Body", [text("Your farm looks better than ever.", 40, INK)], transform=at((780, 70), (0, -110))),
    panel_button("Ok", "btn-buy", (360, 150), (0, -270), [obj("Label", [text("OK", 60, "#FFFFFFFF")])]),
])
farm_level["name"] = "FarmLevelUI"
write("prefab/FarmLevelUI.template.json", farm_level)

# ---------------------------------------------------------------- fish panel
ROW_H = 220
def tinted_button(name, size, pos, normal, children, raycast=True):
    return obj(name, [panel_image("btn-plain", True, raycast), {"type": "Button", "normalColor": normal + "FF",
                      "pressedColor": "#E0901AFF", "disabledColor": DISABLED + "FF"}], children, at(size, pos))

def panel_label(t, size, pos, dims, color="#FFFFFFFF", align="MiddleCenter", name="Label"):
    return label(name, t, size, at(dims, pos), color, align)

row_path = "Panel/Template/"
row = obj("Template", [{"type": "FishUpdateItem",
        "fishIcon": row_path + "Icon", "fishName": row_path + "Name", "fishEarn": row_path + "Earn",
        "UpgradeBtn": row_path + "Upgrade", "PriceTxt": row_path + "Upgrade/Price",
        "UnlockBtn": row_path + "Unlock", "UnlockPriceTxt": row_path + "Unlock/Price",
        "FullLevelBtn": row_path + "Full", "LockBtn": row_path + "Lock", "LockTxt": row_path + "Lock/Level",
        "Image": row_path + "Back", "VideoLockBtn": row_path + "VideoLock",
        "VideoLevelTxt": row_path + "VideoLock/Level", "VideoLockCount": row_path + "VideoLock/Count",
        "LevelTxt": row_path + "Level"}], [
    obj("Back", [panel_image("row", True, False, "#F6C664FF")], transform=rt((0, 0), (1, 1), (-20, -16))),
    obj("Icon", [panel_image("fish")], transform=at((160, 120), (-380, 0))),
    panel_label("Fish", 44, (-120, 40), (330, 64), INK, "MiddleLeft", "Name"),
    panel_label("0/piece", 36, (-120, -30), (330, 56), "#8A4B12FF", "MiddleLeft", "Earn"),
    panel_label("1/4", 40, (150, -30), (140, 56), INK, "MiddleCenter", "Level"),
    tinted_button("Upgrade", (240, 150), (335, 0), BUY, [
        panel_label("Level up", 34, (0, 28), (230, 50)), panel_label("0", 34, (0, -28), (230, 50), name="Price")]),
    tinted_button("Unlock", (240, 150), (335, 0), BUY, [
        panel_label("Unlock", 34, (0, 28), (230, 50)), panel_label("0", 34, (0, -28), (230, 50), name="Price")]),
    tinted_button("Full", (240, 150), (335, 0), "#7BC96F", [panel_label("MAX", 44, (0, 0), (230, 60))]),
    tinted_button("Lock", (240, 150), (335, 0), DISABLED, [
        obj("Icon", [panel_image("lock")], transform=at((64, 64), (-72, 0))),
        panel_label(" Lv1", 40, (30, 0), (140, 60), name="Level")]),
    tinted_button("VideoLock", (240, 150), (335, 0), VIDEO, [
        obj("Play", [panel_image("play")], transform=at((56, 56), (-80, 30))),
        panel_label(" Lv1", 34, (30, 30), (150, 50), name="Level"),
        panel_label("0/0", 34, (0, -30), (230, 50), name="Count")]),
], rt((0.5, 1), (0.5, 1), (960, ROW_H), (0, 0), (0.5, 1)), active=False)

fish_panel = obj("FishLevelUpUI", [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "CanvasGroup"},
        {"type": "Image", "color": "#00000099", "raycastTarget": True},
        {"type": "FishLevelUpUI", "fishGrowSpeedTxt": "Panel/Header/Speed", "fishGrowSpeedBtn": "Panel/Header/Grow",
         "fishGrowSpeedMask": "Panel/Header/Grow/Mask", "priceUpgradeTxt": "Panel/Header/Grow/Price",
         "fullLevel": "Panel/Header/Full", "ItemTemplete": "Panel/Template", "ItemParent": "Panel/Window/Content",
         "ScrollViewRtf": "Panel/Window", "contentRtf": "Panel/Window/Content", "closeBtn": "Panel/Close"}], [
    obj("Panel", [panel_image("panel", True)], [
        obj("Title", [text("Fish", 72, "#B25E1AFF")], transform=at((600, 100), (0, 760))),
        obj("Header", [panel_image("row", True, False, "#FFE7B0FF")], [
            obj("Icon", [panel_image("fish")], transform=at((128, 96), (-380, 0))),
            panel_label("Pond growth", 40, (-110, 40), (360, 60), INK, "MiddleLeft", "Caption"),
            panel_label("0 fish/min", 44, (-110, -30), (360, 64), "#2E7D32FF", "MiddleLeft", "Speed"),
            tinted_button("Grow", (260, 150), (335, 0), BUY, [
                panel_label("Grow", 36, (0, 30), (240, 50)), panel_label("0", 34, (0, -28), (240, 50), name="Price"),
                obj("Mask", [{"type": "Image", "sprite": ATLAS + "btn-plain", "imageType": "Sliced",
                              "color": "#00000040", "raycastTarget": False}], active=False)]),
            obj("Full", [text("MAX", 52, "#2E7D32FF")], transform=at((260, 150), (335, 0)), active=False),
        ], at((960, 200), (0, 580))),
        obj("Window", [], [obj("Content", [], transform=rt((0, 1), (1, 1), (0, 5 * ROW_H), (0, 0), (0.5, 1)))],
            rt((0.5, 0.5), (0.5, 0.5), (960, 5 * ROW_H), (0, 460), (0.5, 1))),
        row,
        obj("Close", [panel_image("close", raycast=True), button()], transform=at((140, 140), (450, 800))),
    ], at((1040, 1720), (0, -40))),
], transform=rt((0, 0), (1, 1)))
write("prefab/FishLevelUpUI.template.json", fish_panel)

# ---------------------------------------------------------------- decorations
svg("tex-ui/panels-snackbar.svg", 192, 192,
    '<rect x="26" y="86" width="140" height="80" rx="10" fill="#C98B4F" stroke="%s" stroke-width="6"/>'
    '<rect x="26" y="140" width="140" height="26" rx="6" fill="#9C6533"/>'
    '<path d="M16 86 l20 -44 h120 l20 44 z" fill="#FF6F61" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
    '<path d="M56 42 l-10 44 M96 42 v44 M136 42 l10 44" stroke="#FFFFFF" stroke-width="10"/>'
    '<path d="M16 86 l20 -44 h120 l20 44 z" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
    '<circle cx="66" cy="112" r="14" fill="#FFD23F" stroke="%s" stroke-width="4"/>'
    '<rect x="106" y="100" width="36" height="26" rx="6" fill="#FFF6DD" stroke="%s" stroke-width="4"/>'
    '<circle cx="58" cy="172" r="14" fill="#5A5A5A" stroke="%s" stroke-width="4"/>'
    '<circle cx="134" cy="172" r="14" fill="#5A5A5A" stroke="%s" stroke-width="4"/>' % ((OUTLINE,) * 7))
# The farm's hot-air balloon, from the very parts the farm draws it with.
svg("tex-ui/panels-balloon.svg", 200, 200, make_decorations.balloon_picture(200, 6))
gear_teeth = "".join('<rect x="84" y="14" width="24" height="34" rx="5" fill="#B0B7C3" stroke="%s" stroke-width="5" '
                     'transform="rotate(%d 96 96)"/>' % (OUTLINE, a) for a in range(0, 360, 45))
svg("tex-ui/panels-gear.svg", 192, 192, gear_teeth +
    '<circle cx="96" cy="96" r="58" fill="#B0B7C3" stroke="%s" stroke-width="6"/>'
    '<path d="M96 154 a58 58 0 0 0 58 -58 h-20 a38 38 0 0 1 -38 38 z" fill="#8A93A2"/>'
    '<circle cx="96" cy="96" r="22" fill="#FFF6DD" stroke="%s" stroke-width="6"/>' % (OUTLINE, OUTLINE))
svg("tex-ui/panels-icecream.svg", 192, 192,
    '<path d="M58 92 l38 90 l38 -90 z" fill="#E9B36A" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
    '<path d="M74 110 l40 30 M90 98 l32 24 M120 110 l-40 30" stroke="#C98B4F" stroke-width="5"/>'
    '<circle cx="72" cy="80" r="30" fill="#FFB3C7" stroke="%s" stroke-width="6"/>'
    '<circle cx="120" cy="80" r="30" fill="#B5E88F" stroke="%s" stroke-width="6"/>'
    '<circle cx="96" cy="48" r="32" fill="#FFF6DD" stroke="%s" stroke-width="6"/>'
    '<circle cx="98" cy="14" r="10" fill="#FF0000" stroke="%s" stroke-width="4"/>' % ((OUTLINE,) * 5))

DECOR_ROW_H = 300
def decor_row(key, title, icon, fields, y):
    mask, effect, cost, btn, full, lock, lock_txt = fields
    base = "Panel/%s/" % key
    names = {mask: base + "Icon/Mask", effect: base + "Effect", cost: base + "Buy/Price", btn: base + "Buy",
             full: base + "Full", lock: base + "Lock", lock_txt: base + "Lock/Level"}
    row = obj(key, [panel_image("row", True, False, "#FFE7B0FF")], [
        obj("Icon", [panel_image(icon)], [
            # Not owned yet: the icon shows as a dark silhouette.
            obj("Mask", [panel_image(icon, color="#3B2A1AB4")], active=False)], at((200, 200), (-350, 0))),
        panel_label(title, 48, (-40, 50), (380, 70), INK, "MiddleLeft", "Name"),
        panel_label("", 42, (-40, -40), (380, 64), "#2E7D32FF", "MiddleLeft", "Effect"),
        tinted_button("Buy", (280, 190), (320, 0), BUY, [
            panel_label("Buy", 44, (0, 40), (260, 60)),
            obj("Coin", [sprite_image(COIN)], transform=at((52, 52), (-100, -36))),
            panel_label("0", 38, (40, -36), (180, 56), align="MiddleLeft", name="Price")]),
        # Full and locked rows cover the button so a tap cannot reach it.
        obj("Full", [panel_image("btn-plain", True, True, "#5CC93AFF")], [panel_label("MAX", 56, (0, 0), (260, 80))],
            at((280, 190), (320, 0)), active=False),
        obj("Lock", [panel_image("btn-plain", True, True, DISABLED + "FF")], [
            obj("Icon", [panel_image("lock")], transform=at((72, 72), (-70, 0))),
            panel_label("Lv1", 48, (40, 0), (160, 70), name="Level")], at((280, 190), (320, 0)), active=False),
    ], at((960, DECOR_ROW_H - 24), (0, y)))
    return row, names

decor_rows, decor_fields = [], {}
for i, (key, title, icon, fields) in enumerate((
        ("SnackBar", "Snack bar", "snackbar", ("SnackIconMask", "SnackBarTxt", "SnackBarCostTxt", "SnackBarBtn",
                                                "SnackBarFullObj", "SnackLock", "SnackLockTxt")),
        ("Balloon", "Balloon", "balloon", ("BalloonIconMask", "BalloonTxt", "BalloonCostTxt", "BalloonBtn",
                                           "BalloonFullObj", "BalloonLock", "BalloonLockTxt")),
        ("Gear", "Gear", "gear", ("GearIconMask", "GearTxt", "GearCostTxt", "GearBtn", "GearFullObj", "GearLock",
                                  "GearLockTxt")),
        ("IceCreamBar", "Ice-cream bar", "icecream", ("IceCreamIconMask", "IceCreamBarTxt", "IceCreamBarCostTxt",
                                                      "IceCreamBarBtn", "IceCreamBarFullObj", "IceCreamLock",
                                                      "IceCreamLockTxt")))):
    row_obj, names = decor_row(key, title, icon, fields, 390 - i * DECOR_ROW_H)
    decor_rows.append(row_obj)
    decor_fields.update(names)
decorate = panel_screen("DecorateUI", dict({"type": "DecorateUI", "CloseBtn": "Panel/Close"}, **decor_fields), (1040, 1440), [
    obj("Title", [text("Decorations", 76, "#B25E1AFF")], transform=at((700, 100), (0, 605))),
    *decor_rows,
    close_button((450, 650)),
])
write("prefab/DecorateUI.template.json", decorate)
