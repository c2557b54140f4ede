from functools import partial
import make_decorations
from content_gen import OUTLINE, obj, svg, write
import ui_schema
from ui_schema import BOLD, FONT, button, full, rt, screen
# Writes the main screen's content: the "MainUI", "OfflineRewardUI" and "OnlineRewardUI" templates, the flying
# dollar "fish-doller-effect", the coin burst, the "mainui" atlas of bundle "tex-ui" with its pictures, and the
# small skeletons of the online entry and the notice arrows (bundle "spine-ui").
# Run from anywhere: python3 tools/make_mainui.py; the output (under content/) is committed.

# ---------------------------------------------------------------- template helpers
def turned(transform, degrees):
    # The finger picture points up; a turn of 90 points it left, -90 right.
    transform["rotation"] = degrees
    return transform

# The main screen's pictures are in its own atlas; its words are bold unless told otherwise.
img = partial(ui_schema.img, atlas="tex-ui:mainui/")
txt = partial(ui_schema.text, font=BOLD)
label = partial(ui_schema.label, font=BOLD)

def picture(name, sprite, transform, active=True, color=None):
    return obj(name, [img(sprite, color)], transform=transform, active=active)

def clip(name, length, wrap="Once", scale=None, alpha=None, position=None, rotation=None, path=""):
    track = {"path": path}
    if scale: track["scale"] = scale
    if alpha: track["alpha"] = alpha
    if position: track["position"] = position
    if rotation: track["rotation"] = rotation
    return {"name": name, "wrapMode": wrap, "length": length, "tracks": [track]}

PRESS = clip("Press", 0.2, scale=[[0, 1], [0.08, 0.92], [0.2, 1]])
PULSE = clip("Pulse", 1.0, "Loop", scale=[[0, 1], [0.5, 1.08], [1, 1]])

def press_anim():
    return {"type": "FrameAnimation", "clips": [PRESS], "clip": "Press", "playAutomatically": False}

def pulse_anim(auto=False):
    return {"type": "FrameAnimation", "clips": [PULSE], "clip": "Pulse", "playAutomatically": auto}

TL, TR, TC, BC, C = (0, 1), (1, 1), (0.5, 1), (0.5, 0), (0.5, 0.5)

# ---------------------------------------------------------------- main screen
def counter_pill(name, w, h, pos, anchor, pivot, rows, extra=(), active=True):
    children = [obj("Pill", [img("pill", sliced=True)], transform=full())]
    children += rows
    children += list(extra)
    return obj(name, [], children, transform=rt(anchor, None, (w, h), pos, pivot), active=active)

def icon_row(prefix, icon, text_name, text, y, h, w, icon_size, font):
    return [picture(prefix + "Icon", icon, rt((0, 1), None, (icon_size, icon_size), (14, y - (h - icon_size) / 2), (0, 1))),
            label(text_name, text, font, rt((0, 1), (1, 1), (-(icon_size + 34), h), ((icon_size + 20) / 2 + 4, y), (0.5, 1)),
                  align="MiddleLeft")]

top_bar = obj("TileBar", [img("topbar", raycast=True, sliced=True)], [
    obj("ExpBar", [{"type": "Slider", "fillRect": "TileBar/ExpBar/Fill", "minValue": 0, "maxValue": 1, "interactable": False}], [
        obj("Back", [img("bar_back", sliced=True)], transform=full()),
        obj("Fill", [img("bar_fill", sliced=True)], transform=full()),
    ], transform=rt((0, 0), (1, 0), (-260, 30), (96, 16), (0.5, 0))),
], transform=rt((0, 1), (1, 1), (0, 232), (0, 0), (0.5, 1)))

level_info = obj("LevelInfo", [img("level_star", raycast=True)], [
    label("Level", "1", 56, rt((0, 0), (1, 1), (0, -40), (0, -4)), color=OUTLINE + "FF"),
], transform=rt(TL, None, (160, 160), (36, -30), (0, 1)))

# In the level star's place; its glow ring (210 px) stays inside the screen's corner.
up_btn = obj("UpBtn", [img("btn_go", raycast=True, sliced=True), button()], [
    obj("Glow", [img("glow_ring")], transform=rt(C, None, (210, 210)), active=True),
    picture("Arrow", "up_arrow", rt(TC, None, (72, 72), (0, -12), (0.5, 1))),
    label("Label", "LEVEL UP", 32, rt((0, 0), (1, 0), (-12, 50), (0, 14), (0.5, 0)), font=FONT),
], transform=rt(TL, None, (176, 160), (28, -30), (0, 1)), active=False)

# Wide enough for the longest amount the formatter gives ("999.999aa" at 56 px) on one line.
coin_row = icon_row("Coin", "coin", "Text", "0", 0, 112, 480, 88, 56)
coin_row[1]["components"][0]["wrap"] = False
coin_group = counter_pill("Coins", 480, 112, (20, -26), TC, (0.5, 1), coin_row)
dollar_group = counter_pill("Dollars", 300, 156, (-160, -16), TC, (0.5, 1),
                            icon_row("Dollar", "dollar", "Text", "$0.00", -2, 76, 300, 62, 48) +
                            icon_row("Ticket", "ticket", "Tickets", "0", -78, 76, 300, 62, 48),
                            extra=[obj("LevelUpDollar", [img("glow"), {"type": "Animator", "clips": [
                                clip("LevelUpDollarGet", 0.8, alpha=[[0, 0], [0.15, 1], [0.8, 0]], scale=[[0, 0.6], [0.3, 1.3], [0.8, 1]])],
                                "triggers": {"get": "LevelUpDollarGet"}}, {"type": "CanvasGroup", "alpha": 0}],
                                transform=rt(TL, None, (130, 130), (-20, 24), (0, 1)))],
                            active=False)

def round_btn(name, icon, pos, anchor=TR, pivot=(1, 1), size=150, caption=None, bg="round", active=True, extra=()):
    # A caption stays inside the circle: a short line low in it, the icon above.
    children = [picture("Icon", icon, rt(C, None, (64, 64) if caption else (96, 96), (0, 26 if caption else 0)))]
    if caption: children.append(label("Label", caption, 32, rt(C, None, (size - 40, 40), (0, -size * 0.16)), color=OUTLINE + "FF"))
    children += list(extra)
    return obj(name, [img(bg, raycast=True), button()], children, transform=rt(anchor, None, (size, size), pos, pivot), active=active)

setting_btn = round_btn("SettingBtn", "gear", (-16, -26))
exchange_btn = round_btn("ExchangeBtn", "giftcard", (-16, -236), caption="Cards")
gift_guide = obj("GiftCardGuide", [pulse_anim()], [
    obj("GiftCardButton", [img(color="#00000000", raycast=True), button()], [
        picture("Ring", "glow", rt(C, None, (220, 220))),
    ], transform=rt(TR, None, (150, 150), (-16, -236), (1, 1))),
    picture("Finger", "finger", rt(TR, None, (120, 120), (-150, -330), (1, 1))),
], transform=full(), active=False)

online = obj("Online", [img("online_bg", raycast=True), button()], [
    obj("Streak", [img("glow")], transform=rt(C, None, (200, 200), (0, 20)), active=False),
    picture("IconCoin", "coins_stack", rt(TC, None, (96, 96), (0, -10), (0.5, 1))),
    picture("IconDollar", "dollar", rt(TC, None, (96, 96), (0, -10), (0.5, 1)), active=False),
    obj("Spark", [{"type": "SkeletonGraphic", "skeletonData": "spine-ui:onlinefx_SkeletonData", "animationName": "zaixianmoren", "loop": False}],
        transform=rt(TC, None, (120, 120), (0, -58), (0.5, 0.5))),
    label("CutTime", "00:00", 34, rt((0, 0), (1, 0), (0, 48), (0, 10), (0.5, 0)), color=OUTLINE + "FF"),
    label("Tomorrow", "Done today", 32, rt((0, 0), (1, 0), (-18, 76), (0, 8), (0.5, 0)), color=OUTLINE + "FF", font=FONT, active=False),
    obj("Claim", [img("btn_go", sliced=True)], [label("Label", "CLAIM", 32, full())],
        transform=rt((0, 0), (1, 0), (-6, 52), (0, 8), (0.5, 0)), active=False),
    picture("CoinClaim", "coins_stack", rt(C, None, (150, 150), (0, 120))),
    picture("DollarClaim", "dollar", rt(C, None, (150, 150), (0, 120))),
], transform=rt(TR, None, (140, 180), (0, -250), (1, 1)))

luck_btn = obj("LuckDrawBtn", [img("btn_video", raycast=True, sliced=True), button()], [
    picture("Icon", "clover", rt(TC, None, (84, 84), (0, -14), (0.5, 1))),
    label("Label", "Luck", 32, rt((0, 0), (1, 0), (0, 50), (0, 14), (0.5, 0))),
], transform=rt(TR, None, (130, 180), (-142, -250), (1, 1)), active=False)

earning_big = obj("EarningUpBig", [img("offer_big", raycast=True, sliced=True), button(interactable=False), press_anim()], [
    picture("Video", "video", rt((0, 0.5), None, (84, 84), (22, 18), (0, 0.5))),
    label("Title", "x2 EARNINGS", 36, rt((0, 1), (1, 1), (-112, 70), (50, -18), (0.5, 1))),
    label("Time", "for 5 min", 36, rt((0, 0), (1, 0), (-112, 60), (50, 22), (0.5, 0)), color="#FFF6DDFF", font=FONT),
], transform=rt(TL, None, (420, 190), (-400, -262), (0, 1)))

earning_little = obj("EarningUpLittle", [img("offer_little", raycast=True, sliced=True)], [
    label("X2", "x2", 40, rt((0, 0.5), None, (80, 80), (14, 0), (0, 0.5)), color="#FFD23FFF"),
    label("Countdown", "00:00", 48, rt((0, 0), (1, 1), (-100, 0), (46, 0))),
], transform=rt(TL, None, (280, 110), (-300, -460), (0, 1)))

# Its finger stands right of the machine and points left at it; the clip moves it from the button's top-left pivot.
slot_machine = obj("SlotMachineBtn", [img("round", raycast=True), button()], [
    obj("Machine", [img("slot_machine")], transform=rt(C, None, (130, 130))),
    picture("Red", "red_dot", rt(TR, None, (44, 44), (4, 4), (1, 1)), active=False),
    obj("Guide", [img("finger"), {"type": "FrameAnimation", "clips": [
        clip("SlotGuide", 0.8, "Loop", position=[[0, 235, -85, 0], [0.4, 257, -85, 0], [0.8, 235, -85, 0]])], "clip": "SlotGuide", "playAutomatically": False}],
        transform=turned(rt(C, None, (110, 110), (150, 0)), 90), active=False),
], transform=rt(TL, None, (170, 170), (20, -600), (0, 1)), active=False)

decorate = obj("BecorateBtn", [img("round", raycast=True), button()], [
    picture("Icon", "balloon", rt(C, None, (72, 72), (0, 28))),
    label("Label", "Decor", 32, rt(C, None, (120, 40), (0, -30)), color=OUTLINE + "FF"),
    picture("Mask", "round_mask", rt((0, 0), (1, 1)), active=False),
    picture("Red", "red_dot", rt(TR, None, (44, 44), (4, 4), (1, 1)), active=False),
], transform=rt(TL, None, (160, 160), (20, -800), (0, 1)))

def buff_item(name, icon, y, active=True, extra=(), transform=None):
    return obj(name, [img("round", raycast=True), button(interactable=False), pulse_anim()] + list(extra), [
        picture("Icon", icon, rt(C, None, (104, 104), (0, 4))),
        obj("Progress", [img("ring", fillMethod="Radial360", fillOrigin=2, imageType="Filled")], transform=rt(C, None, (160, 160))),
        picture("Ad", "video_badge", rt((1, 0), None, (60, 60), (6, -6), (1, 0))),
    ], transform=transform or rt(TR, None, (160, 160), (400, y), (1, 1)), active=active)

fish_king = buff_item("FishKing", "crown", -450)
gold_boom = buff_item("GoldFishBoom", "goldfish", -630)
# The gold pack flies across the screen as the money case while its offer is up.
# Its flight is measured from the screen's centre; it waits parked beyond the right edge.
gold_pack = buff_item("GoldPack", "goldpack", -810, extra=[{"type": "MoneyCaseUIEffect"}],
                      transform=rt(C, None, (160, 160), (804, 403)))
finger_guide = picture("FingerGuide", "finger", turned(rt(TR, None, (120, 120), (-240, -530)), -90), active=False)

def notice_arrow(name, x, turn):
    return obj(name, [img(color="#00000000", raycast=True), button()], [
        obj("Arrow", [{"type": "SkeletonGraphic", "skeletonData": "spine-ui:noticearrow_SkeletonData"}],
            transform={"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [140, 140],
                       "anchoredPosition": [0, 0], "pivot": [0.5, 0.5], "rotation": turn}),
    ], transform=rt(C, None, (150, 150), (x, 0)), active=False)

# The lock row of a farm not open yet.
lock_row = obj("NextLevelLock", [img("panel", raycast=True, sliced=True)], [
    picture("Lock", "lock", rt(TC, None, (100, 100), (-250, -24), (0.5, 1))),
    label("Reach", "Reach level", 40, rt(TC, None, (300, 60), (-30, -44), (0.5, 1)), color=OUTLINE + "FF", font=FONT),
    label("NeedLevel", "10", 64, rt(TC, None, (160, 80), (190, -34), (0.5, 1)), color="#A8612BFF"),
    obj("LevelLockBtn", [img("btn_go", raycast=True, sliced=True), button()], [
        label("Label", "UNLOCK", 48, rt((0, 0), (1, 1), (0, -40), (0, 14))),
        label("Need", "Lv 10", 32, rt((0, 0), (1, 0), (0, 40), (0, 8), (0.5, 0)), color="#FFF6DDFF", font=FONT),
        obj("Disabled", [img("btn_off", sliced=True)], [
            label("Label", "UNLOCK", 48, rt((0, 0), (1, 1), (0, -40), (0, 14)), color="#E0E0E0FF"),
        ], transform=full()),
    ], transform=rt(BC, None, (340, 150), (-185, 36), (0.5, 0))),
    obj("LevelVideo", [], [
        obj("LevelVideoBtn", [img("btn_video", raycast=True, sliced=True), button()], [
            picture("Video", "video", rt((0, 0.5), None, (64, 64), (18, 14), (0, 0.5))),
            label("Label", "Watch", 40, rt((0, 1), (1, 1), (-84, 70), (40, -10), (0.5, 1))),
            label("Count", "0/3", 36, rt((0, 0), (1, 0), (-84, 50), (40, 10), (0.5, 0)), color="#FFF6DDFF"),
        ], transform=full()),
    ], transform=rt(BC, None, (300, 150), (185, 36), (0.5, 0)), active=False),
], transform=rt(C, None, (760, 330), (0, -505)), active=False)

def upgrade(prefix, title, icon, x):
    # Alpha of the fade goes to the canvas group; the press is the default clip.
    fade = clip("MainBtnFadeAnim", 0.6, alpha=[[0, 1], [0.3, 0], [0.6, 1]])
    children = [
        picture("Icon", icon, rt(TL, None, (96, 96), (14, -14), (0, 1))),
        label("Title", title, 36, rt(TL, None, (190, 50), (116, -16), (0, 1)), color=OUTLINE + "FF", align="MiddleLeft"),
        label("Level", "1", 40, rt(TL, None, (190, 50), (116, -62), (0, 1)), color="#A8612BFF", align="MiddleLeft"),
        obj("Cost", [img("cost_pill", sliced=True)], [
            picture("Coin", "coin", rt((0, 0.5), None, (56, 56), (12, 0), (0, 0.5))),
            # One line at any size the costs reach ("999.99aa" fits).
            obj("Count", [dict(txt("0", 38), wrap=False)], transform=rt((0, 0), (1, 1), (-80, 0), (34, 0))),
        ], transform=rt(BC, None, (290, 84), (0, 40), (0.5, 0))),
    ]
    if prefix == "Seat":
        children.append(obj("Bar", [img("bar_fill", imageType="Filled", fillMethod="Horizontal")],
                            transform=rt((0, 0), (1, 0), (-40, 16), (0, 14), (0.5, 0))))
    children += [
        obj("CantBuy", [img("cost_off", sliced=True)], transform=rt(BC, None, (290, 84), (0, 40), (0.5, 0)), active=False),
        picture("MaxImage", "max_ribbon", rt(BC, None, (290, 96), (0, 36), (0.5, 0)), active=False),
        label("Max", "MAX", 56, rt(BC, None, (290, 84), (0, 40), (0.5, 0)), active=False),
        obj("Mask", [img("btn_mask", sliced=True)], transform=full(), active=False),
        picture("Lock", "lock", rt(C, None, (110, 110)), active=False),
    ]
    return obj(prefix + "Btn", [img("btn_buy", raycast=True, sliced=True), button(disabledColor="#B4B4B4FF"), {"type": "CanvasGroup"},
                                {"type": "FrameAnimation", "clips": [PRESS, fade], "clip": "Press", "playAutomatically": False}],
               children, transform=rt(BC, None, (330, 250), (x, 30), (0.5, 0)), active=False)

notice_missed = obj("NoCollectDollorNotice", [img("toast", sliced=True)], [
    label("Text", "", 40, full(24)),
], transform=rt(C, None, (720, 170), (0, 85)), active=False)

level10 = [
    obj("Level10Panel", [img("toast", raycast=True, sliced=True)], [
        label("Text", "A new farm is waiting!", 44, rt((0, 0), (1, 1), (-270, -20), (-115, 0))),
    ], transform=rt(C, None, (700, 170), (0, 275)), active=False),
    obj("LevelJumpButton", [img("btn_go", raycast=True, sliced=True), button(), pulse_anim()], [
        label("Label", "GO", 56, full()),
    ], transform=rt(C, None, (200, 140), (235, 275)), active=False),
    obj("Farm2Button", [img("btn_go", raycast=True, sliced=True), button(), pulse_anim()], [
        label("Label", "See farm 2", 44, full()),
    ], transform=rt(C, None, (420, 150), (0, -170)), active=False),
    obj("Level10Guide", [img(color="#000000A0", raycast=True)], [
        obj("Boss", [img("crown"), {"type": "Animator", "clips": [clip("BossIn", 0.5, scale=[[0, 0], [0.35, 1.15], [0.5, 1]])],
                                     "triggers": {"Start": "BossIn"}}], transform=rt(C, None, (240, 240), (0, 260))),
        obj("Bubble", [img("panel", sliced=True), {"type": "CanvasGroup", "alpha": 0},
                       {"type": "Animator", "clips": [clip("TextIn", 0.4, alpha=[[0, 0], [0.4, 1]], scale=[[0, 0.8], [0.4, 1]])],
                        "triggers": {"Start": "TextIn"}}], [
            label("Text", "Reach level 20 to open this farm!", 44, full(30), color=OUTLINE + "FF"),
        ], transform=rt(C, None, (820, 240), (0, 0))),
        obj("OK", [img("btn_go", raycast=True, sliced=True), button(interactable=False)], [label("Label", "OK", 56, full())],
            transform=rt(C, None, (300, 140), (0, -220))),
    ], transform=full(), active=False),
]

# The screen's own clips, on its root so their events reach the screen. The slot machine's idle wobble runs while
# a spin can be paid; the end of its first turn starts the slot-machine guide (once: the guide ends for good).
slot_idle = clip("SlotMachineAnim", 0.8, "Loop", rotation=[[0, 0], [0.2, 6], [0.4, 0], [0.6, -6], [0.8, 0]],
                 scale=[[0, 1], [0.4, 1.06], [0.8, 1]], path="SlotMachineBtn/Machine")
slot_idle["events"] = [{"time": 0.8, "method": "SlotMachineGuideStart", "argument": ""}]
main_anim = {"type": "FrameAnimation", "clips": [slot_idle], "clip": "SlotMachineAnim", "playAutomatically": False}
# Reaching user level 10 sets "Level10": the second-farm guide starts and its panel pops in.
level10_start = clip("Level10Start", 0.4, scale=[[0, 0.6], [0.3, 1.05], [0.4, 1]], path="Level10Panel")
level10_start["events"] = [{"time": 0.0, "method": "ShowFarmLevel10Guide", "argument": ""}]
main_animator = {"type": "Animator", "clips": [level10_start], "triggers": {"Level10": "Level10Start"}}

P = "MainUI/"
main_fields = {
    "SettingBtn": "SettingBtn", "TileBar": "TileBar", "coinImgRtf": "Coins", "DollerImgRtf": "Dollars",
    "CoinSpineObj": "Online/CoinClaim", "DollerSpineObj": "Online/DollarClaim", "ExchangeBtn": "ExchangeBtn",
    "coinTxt": "Coins/Text", "DollerTxt": "Dollars/Text", "TicketTxt": "Dollars/Tickets", "LevelInfo": "LevelInfo",
    "levelTxt": "LevelInfo/Level", "expSlider": "TileBar/ExpBar", "upBtn": "UpBtn", "UpBtnEffect": "UpBtn/Glow",
    "SeatBar": "SeatBtn/Bar",
    "BecorateBtn": "BecorateBtn", "BecorateMask": "BecorateBtn/Mask", "BecorateRed": "BecorateBtn/Red",
    "EarningUpBigBtn": "EarningUpBig", "EarningUpBig": "EarningUpBig", "EarningUpBigRTF": "EarningUpBig",
    "addTimeText": "EarningUpBig/Time", "EarningUpLittleRTF": "EarningUpLittle", "countdownText": "EarningUpLittle/Countdown",
    "ItemFishKingUI": "FishKing", "ItemFishKingBtn": "FishKing", "progressImgFishKing": "FishKing/Progress",
    "FishKingTransform": "FishKing", "ItemGoldPackBtn": "GoldPack", "progressImgGoldPack": "GoldPack/Progress",
    "GoldPackTransform": "GoldPack", "ItemGoldFishBoomUI": "GoldFishBoom", "ItemGoldFishBoomBtn": "GoldFishBoom",
    "progressImgGoldFishBoom": "GoldFishBoom/Progress", "GoldFishBoomTransform": "GoldFishBoom",
    "SlotMachineBtn": "SlotMachineBtn", "RedImage": "SlotMachineBtn/Red", "SlotMachine": ".",
    "SlotMachineGuide": "SlotMachineBtn/Guide", "FingerGuide": "FingerGuide",
    "NextLevelLockUI": "NextLevelLock", "LevelLockUI": "NextLevelLock/LevelLockBtn/Disabled",
    "LevelLockBtn": "NextLevelLock/LevelLockBtn", "NeedLevelUnlockText": "NextLevelLock/LevelLockBtn/Need",
    "NeedLevelLockText": "NextLevelLock/NeedLevel", "LevelVideoUI": "NextLevelLock/LevelVideo",
    "LevelVideoBtn": "NextLevelLock/LevelVideo/LevelVideoBtn", "VideoCountText": "NextLevelLock/LevelVideo/LevelVideoBtn/Count",
    "OnlineRTF": "Online", "OnlineBtn": "Online", "StreakObj": "Online/Streak", "OnlIconCoin": "Online/IconCoin",
    "OnlIconDollar": "Online/IconDollar", "CutTimeCoinTxt": "Online/CutTime", "TomoTxtObj": "Online/Tomorrow",
    "ClaimTxtoBbj": "Online/Claim", "OnlRewardSpine": "Online/Spark",
    "NoticeLeft": "NoticeLeft", "NoticeLeftBtn": "NoticeLeft", "NoticeRight": "NoticeRight", "NoticeRightBtn": "NoticeRight",
    "Level10GuideGo": "Level10Guide", "Level10BossGo": "Level10Guide/Boss", "Level10TextGo": "Level10Guide/Bubble",
    "Level10ButtonGo": "Level10Guide/OK", "Level10Panel": "Level10Panel", "LevelJumpButton": "LevelJumpButton",
    "LevelJumpButtonGuide": "LevelJumpButton", "Farm2Button": "Farm2Button", "Farm2ButtonGuide": "Farm2Button",
    "LevelUpDollar": "Dollars/LevelUpDollar", "NoCollectDollorNotice": "NoCollectDollorNotice",
    "NoCollectDollorText": "NoCollectDollorNotice/Text", "GiftCardGuideGo": "GiftCardGuide", "GiftCardAnim": "GiftCardGuide",
    "GiftCardButton": "GiftCardGuide/GiftCardButton", "LuckDrawBtn": "LuckDrawBtn",
}
for prefix in ("Seat", "Price", "Speed"):
    b = prefix + "Btn"
    main_fields.update({b: b, prefix + "Img": b + "/CantBuy", prefix + "Level": b + "/Level", prefix + "Count": b + "/Cost/Count",
                        prefix + "Max": b + "/Max", prefix + "MaxImage": b + "/MaxImage", prefix + "LockImg": b + "/Lock",
                        prefix + "MaskImg": b + "/Mask"})

main = screen("MainUI", dict({"type": "MainUI"}, **main_fields), [
    top_bar, level_info, up_btn, coin_group, dollar_group, setting_btn, exchange_btn, luck_btn, online,
    earning_big, earning_little, slot_machine, decorate, fish_king, gold_boom, gold_pack, finger_guide,
    notice_arrow("NoticeLeft", -455, 0), notice_arrow("NoticeRight", 455, 180), lock_row,
    upgrade("Seat", "Seats", "seat", -350), upgrade("Price", "Price", "price", 0), upgrade("Speed", "Speed", "speed", 350),
    gift_guide, notice_missed,
] + level10)
main["components"] += [main_anim, main_animator]
write('prefab/MainUI.template.json', main)

# ---------------------------------------------------------------- offline reward
# Drawn like the other dialogs: their panel and buttons (atlas "dialog-ui"), their regular font, white button words
# over a dark copy of themselves (the amounts change, so they go without one).
def dialog_img(sprite, raycast=False):
    return {"type": "Image", "raycastTarget": raycast, "sprite": "tex-ui:dialog-ui/" + sprite, "imageType": "Sliced"}

def dialog_word(name, t, size, transform, color="#FFFFFFFF"):
    return obj(name, [], [label("Shadow", t, size, rt((0, 0), (1, 1), (0, 0), (3, -3)), color=OUTLINE + "CC", font=FONT),
                          label("Text", t, size, full(), color=color, font=FONT)], transform=transform)

offline = screen("OfflineRewardUI", {"type": "OfflineRewardUI", "closeBtn": "Bg/Close", "moneyText": "Bg/Coins/Text",
                                     "videoButton": "Bg/Video", "BgRTF": "Bg", "CloseRTF": "Bg/Close", "TitleRTF": "Bg/Title",
                                     "CoinsRTF": "Bg/Coins", "TicketTextObj": "Bg/Tickets", "TicketText": "Bg/Tickets/Text",
                                     "VideoBtnRTF": "Bg/Video"}, [
    obj("Bg", [dialog_img("panel", raycast=True)], [
        picture("Chest", "coins_stack", rt(TC, None, (190, 190), (0, 70), (0.5, 1))),
        label("Title", "Welcome back!", 64, rt(TC, None, (760, 100), (0, -170), (0.5, 1)), color="#A8612BFF", font=FONT),
        obj("Coins", [img("counter_row", sliced=True)], [
            picture("Coin", "coin", rt((0, 0.5), None, (88, 88), (20, 0), (0, 0.5))),
            label("Text", "0", 64, rt((0, 0), (1, 1), (-130, 0), (50, 0)), font=FONT),
        ], transform=rt(C, None, (560, 120), (0, 40))),
        obj("Tickets", [img("counter_row", sliced=True)], [
            picture("Ticket", "ticket", rt((0, 0.5), None, (80, 80), (24, 0), (0, 0.5))),
            label("Text", "0", 56, rt((0, 0), (1, 1), (-130, 0), (50, 0)), font=FONT),
        ], transform=rt(C, None, (560, 110), (0, -90)), active=False),
        obj("Video", [dialog_img("btn-video", raycast=True), button(), press_anim()], [
            obj("Icon", [{"type": "Image", "raycastTarget": False, "sprite": "tex-ui:dialog-ui/video"}],
                transform=rt((0, 0.5), None, (72, 56), (34, 0), (0, 0.5))),
            dialog_word("Label", "Collect x3", 52, rt((0, 0), (1, 1), (-110, -30), (46, 6))),
        ], transform=rt(C, None, (500, 160), (0, -140))),
        obj("Close", [dialog_img("btn-grey", raycast=True), button(), press_anim()], [
            dialog_word("Label", "Collect", 44, rt((0, 0), (1, 1), (-24, -30), (0, 6))),
        ], transform=rt(BC, None, (360, 140), (0, 110))),
    ], transform=rt(C, None, (860, 860), (0, 150))),
], backdrop="#000000A8")
write('prefab/OfflineRewardUI.template.json', offline)

online_ui = screen("OnlineRewardUI", {"type": "OnlineRewardUI", "DollarIcon": "Panel/Dollar", "CoinIcon": "Panel/Coins",
                                      "TitleTxt": "Panel/Title", "CutTimeTxt": "Panel/Time", "OKBtn": "Panel/OK"}, [
    obj("Panel", [dialog_img("panel", raycast=True)], [
        label("Title", "Lots of coins", 64, rt(TC, None, (700, 100), (0, -50), (0.5, 1)), color="#A8612BFF", font=FONT),
        picture("Coins", "coins_stack", rt(C, None, (200, 200), (0, 110))),
        picture("Dollar", "dollar", rt(C, None, (200, 200), (0, 110)), active=False),
        label("Next", "Next award in", 40, rt(C, None, (600, 60), (0, -30)), color=OUTLINE + "FF", font=FONT),
        label("Time", "00:00", 72, rt(C, None, (400, 100), (0, -110)), color=OUTLINE + "FF", font=FONT),
        obj("OK", [dialog_img("btn-go", raycast=True), button(), press_anim()],
            [dialog_word("Label", "OK", 56, rt((0, 0), (1, 1), (-24, -30), (0, 6)))],
            transform=rt(BC, None, (300, 140), (0, 36), (0.5, 0))),
    ], transform=rt(C, None, (760, 700), (0, 60))),
], backdrop="#000000A8")
write('prefab/OnlineRewardUI.template.json', online_ui)

# The flying dollar of a caught ticket or a ticket burst.
write('prefab/fish-doller-effect.template.json', obj("fish-doller-effect", [img("dollar")], transform=rt(C, None, (110, 110))))

# The coin burst of a collect: its own canvas above every screen, so a closing popup never dims it.
# coinBoomEffect_new (its world burst and its burst for the tips layer) comes from tools/make_decorations.py.

write('font/DejaVuSans-Bold.font.json', {"system": "DejaVuSans-Bold"})

# ---------------------------------------------------------------- pictures (drawn at their on-screen size)
O = 'stroke="%s" stroke-width="4"' % OUTLINE
pics = {}
def pic(name, w, h, body, border=None):
    pics[name] = (w, h, border)
    svg('tex-ui/mainui/%s.svg' % ("mainui-" + name), w, h, body)

def rrect(w, h, r, fill, shade, inset=2):
    return ('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s" %s/>'
            '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
            '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="#FFFFFF" fill-opacity="0.25"/>') % (
        inset, inset, w - 2 * inset, h - 2 * inset, r, shade, O,
        inset + 4, inset + 4, w - 2 * inset - 8, h - 2 * inset - 18, r - 4, fill,
        inset + 14, inset + 8, w - 2 * inset - 28, 10, 5)

pic("btn_go", 96, 96, rrect(96, 96, 28, "#5CC93A", "#3E9A25"), (34, 34, 34, 34))
pic("btn_buy", 96, 96, rrect(96, 96, 28, "#FFF6DD", "#E0A458"), (34, 34, 34, 34))
pic("btn_video", 96, 96, rrect(96, 96, 28, "#B66DFF", "#8A45D6"), (34, 34, 34, 34))
pic("btn_off", 96, 96, rrect(96, 96, 28, "#B0B0B0", "#959595"), (34, 34, 34, 34))
pic("btn_mask", 96, 96, '<rect x="2" y="2" width="92" height="92" rx="28" fill="#3B2A1A" fill-opacity="0.55"/>', (34, 34, 34, 34))
pic("offer_big", 96, 96, rrect(96, 96, 28, "#B66DFF", "#8A45D6"), (34, 34, 34, 34))
pic("offer_little", 96, 96, rrect(96, 96, 28, "#38C172", "#23874D"), (34, 34, 34, 34))
pic("panel", 120, 120, '<rect x="3" y="3" width="114" height="114" rx="36" fill="#A8612B" %s/><rect x="11" y="11" width="98" height="98" rx="28" fill="#E0A458"/><rect x="17" y="17" width="86" height="86" rx="24" fill="#FFF6DD"/>' % O, (44, 44, 44, 44))
pic("topbar", 96, 96, '<rect x="-4" y="-40" width="104" height="134" rx="36" fill="#3B2A1A" fill-opacity="0.55"/>', (40, 40, 40, 40))
pic("pill", 96, 80, '<rect x="2" y="2" width="92" height="76" rx="36" fill="#3B2A1A" fill-opacity="0.78" stroke="#E0A458" stroke-width="4"/>', (40, 38, 40, 38))
pic("counter_row", 96, 80, '<rect x="2" y="2" width="92" height="76" rx="30" fill="#A8612B"/><rect x="6" y="6" width="84" height="64" rx="26" fill="#C98B4F"/>', (36, 36, 36, 36))
pic("cost_pill", 96, 84, '<rect x="2" y="2" width="92" height="80" rx="30" fill="#D9801A" %s/><rect x="6" y="6" width="84" height="62" rx="26" fill="#FFA928"/>' % O, (36, 38, 36, 38))
pic("cost_off", 96, 84, '<rect x="2" y="2" width="92" height="80" rx="30" fill="#959595" fill-opacity="0.85" %s/>' % O, (36, 38, 36, 38))
pic("toast", 96, 96, '<rect x="2" y="2" width="92" height="92" rx="30" fill="#3B2A1A" fill-opacity="0.88" stroke="#FFD23F" stroke-width="4"/>', (36, 36, 36, 36))
pic("bar_back", 64, 30, '<rect x="2" y="2" width="60" height="26" rx="13" fill="#3B2A1A" stroke="#E0A458" stroke-width="3"/>', (15, 14, 15, 14))
pic("bar_fill", 64, 30, '<rect x="5" y="5" width="54" height="20" rx="10" fill="#FFD23F"/><rect x="10" y="7" width="44" height="5" rx="2" fill="#FFFFFF" fill-opacity="0.5"/>', (15, 14, 15, 14))
pic("round", 160, 160, '<circle cx="80" cy="80" r="74" fill="#E0A458" %s/><circle cx="80" cy="76" r="64" fill="#FFF6DD"/><ellipse cx="62" cy="40" rx="26" ry="10" fill="#FFFFFF" fill-opacity="0.7"/>' % O)
pic("round_mask", 160, 160, '<circle cx="80" cy="80" r="76" fill="#3B2A1A" fill-opacity="0.55"/>')
pic("ring", 160, 160, '<circle cx="80" cy="80" r="72" fill="none" stroke="#38C172" stroke-width="10"/>')
pic("glow", 210, 210, '<circle cx="105" cy="105" r="100" fill="#FFF3A0" fill-opacity="0.35"/><circle cx="105" cy="105" r="76" fill="#FFF3A0" fill-opacity="0.45"/>')
pic("glow_ring", 210, 210, '<circle cx="105" cy="105" r="98" fill="none" stroke="#FFF3A0" stroke-width="10" stroke-opacity="0.85"/>')
pic("online_bg", 140, 180, '<rect x="3" y="3" width="134" height="174" rx="30" fill="#E0A458" %s/><rect x="11" y="11" width="118" height="150" rx="24" fill="#FFF6DD"/>' % O)
pic("coin", 128, 128, '<circle cx="64" cy="66" r="57" fill="#E0A800" stroke="%s" stroke-width="5"/><circle cx="64" cy="61" r="46" fill="#FFD23F"/><circle cx="64" cy="61" r="27" fill="none" stroke="#E0A800" stroke-width="8"/><ellipse cx="48" cy="37" rx="16" ry="8" fill="#FFFFFF" fill-opacity="0.7"/>' % OUTLINE)
# The one dollar and the one ticket every screen shows, drawn at the size of their largest use.
pic("dollar", 200, 200, '<circle cx="100" cy="104" r="89" fill="#23874D" stroke="%s" stroke-width="7"/><circle cx="100" cy="96" r="73" fill="#38C172"/><ellipse cx="70" cy="56" rx="20" ry="10" fill="#FFFFFF" fill-opacity="0.5"/><path d="M127 69 Q100 51 76 65 Q58 84 91 96 Q131 109 113 131 Q91 145 69 127" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/><path d="M100 40 V156" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>' % OUTLINE)
pic("ticket", 128, 128, '<path d="M13 35 h102 v19 a13 13 0 0 0 0 22 v19 h-102 v-19 a13 13 0 0 0 0 -22 z" fill="#FF6F91" stroke="%s" stroke-width="6"/><path d="M20 78 h88 v10 h-88 z" fill="#D9506F"/><rect x="48" y="39" width="6" height="52" fill="#FFFFFF" fill-opacity="0.7"/><circle cx="83" cy="62" r="13" fill="#FFD23F" stroke="%s" stroke-width="4"/>' % (OUTLINE, OUTLINE))
pic("coins_stack", 200, 200, '<ellipse cx="100" cy="170" rx="80" ry="18" fill="#3B2A1A" fill-opacity="0.25"/>' + ''.join(
    '<ellipse cx="%d" cy="%d" rx="46" ry="18" fill="#E0A800" %s/><ellipse cx="%d" cy="%d" rx="38" ry="12" fill="#FFD23F"/>' % (x, y, O, x, y - 3)
    for x, y in [(70, 150), (130, 150), (70, 126), (130, 126), (100, 104), (100, 80), (100, 56)]))
pic("level_star", 160, 160, '<polygon points="80,6 100,56 154,58 112,92 128,148 80,116 32,148 48,92 6,58 60,56" fill="#FFD23F" stroke="%s" stroke-width="5" stroke-linejoin="round"/><polygon points="80,22 94,60 60,60" fill="#FFFFFF" fill-opacity="0.45"/>' % OUTLINE)
pic("up_arrow", 72, 72, '<path d="M36 4 L68 38 H48 V68 H24 V38 H4 Z" fill="#FFF6DD" %s stroke-linejoin="round"/>' % O)
pic("gear", 96, 96, '<g transform="translate(48 48)">' + ''.join('<rect x="-9" y="-44" width="18" height="20" rx="4" fill="#959595" %s transform="rotate(%d)"/>' % (O, a) for a in range(0, 360, 45)) + '<circle r="30" fill="#B0B0B0" %s/><circle r="12" fill="#FFF6DD" %s/></g>' % (O, O))
pic("giftcard", 96, 96, '<rect x="6" y="20" width="84" height="58" rx="10" fill="#38C172" %s/><rect x="6" y="34" width="84" height="10" fill="#23874D"/><circle cx="66" cy="62" r="9" fill="#FFD23F"/>' % O)
pic("clover", 84, 84, ''.join('<circle cx="%d" cy="%d" r="17" fill="#5CC93A" %s/>' % (x, y, O) for x, y in [(42, 22), (62, 42), (42, 62), (22, 42)]) + '<circle cx="42" cy="42" r="8" fill="#FFD23F"/>')
pic("video", 84, 84, '<rect x="6" y="18" width="56" height="48" rx="10" fill="#FFF6DD" %s/><path d="M62 32 L80 22 V62 L62 52 Z" fill="#FFF6DD" %s stroke-linejoin="round"/><path d="M26 30 L46 42 L26 54 Z" fill="#B66DFF"/>' % (O, O))
pic("video_badge", 60, 60, '<circle cx="30" cy="30" r="26" fill="#B66DFF" %s/><path d="M23 18 L43 30 L23 42 Z" fill="#FFFFFF"/>' % O)
pic("crown", 240, 240, '<path d="M30 180 L20 70 L75 120 L120 40 L165 120 L220 70 L210 180 Z" fill="#FFD23F" stroke="%s" stroke-width="6" stroke-linejoin="round"/><rect x="30" y="176" width="180" height="30" rx="8" fill="#E0A800" stroke="%s" stroke-width="6"/><circle cx="120" cy="140" r="16" fill="#FF6F91"/>' % (OUTLINE, OUTLINE))
pic("goldfish", 104, 104, '<path d="M14 52 Q44 16 78 52 Q44 88 14 52 Z" fill="#FFB300" %s/><path d="M76 52 L100 32 V72 Z" fill="#FFD23F" %s stroke-linejoin="round"/><circle cx="34" cy="46" r="5" fill="%s"/>' % (O, O, OUTLINE))
pic("goldpack", 104, 104, '<rect x="10" y="34" width="84" height="56" rx="10" fill="#C98B4F" %s/><rect x="36" y="20" width="32" height="18" rx="6" fill="none" %s/><rect x="10" y="50" width="84" height="10" fill="#9C6533"/><circle cx="52" cy="56" r="10" fill="#FFD23F" %s/>' % (O, O, O))
pic("slot_machine", 130, 130, '<rect x="14" y="20" width="92" height="98" rx="16" fill="#FF6F91" %s/><rect x="24" y="40" width="72" height="40" rx="8" fill="#FFF6DD" %s/>' % (O, O) + ''.join('<circle cx="%d" cy="60" r="8" fill="%s"/>' % (x, c) for x, c in [(40, "#FFD23F"), (60, "#38C172"), (80, "#FF6F91")]) + '<rect x="108" y="30" width="8" height="50" rx="4" fill="#959595" %s/><circle cx="112" cy="26" r="10" fill="#FF0000" %s/><rect x="30" y="92" width="60" height="12" rx="6" fill="#3B2A1A"/>' % (O, O))
pic("balloon", 96, 96, make_decorations.balloon_picture(96, 2, 18))  # the farm's hot-air balloon, clear of the word
pic("red_dot", 44, 44, '<circle cx="22" cy="22" r="18" fill="#FF0000" stroke="#FFFFFF" stroke-width="4"/>')
pic("lock", 110, 110, '<path d="M32 50 V36 a23 23 0 0 1 46 0 V50" fill="none" stroke="%s" stroke-width="12"/><path d="M32 50 V36 a23 23 0 0 1 46 0 V50" fill="none" stroke="#959595" stroke-width="6"/><rect x="18" y="48" width="74" height="56" rx="12" fill="#FFD23F" %s/><circle cx="55" cy="72" r="8" fill="%s"/><rect x="52" y="74" width="6" height="16" fill="%s"/>' % (OUTLINE, O, OUTLINE, OUTLINE))
pic("finger", 120, 120, '<path d="M40 10 a10 10 0 0 1 20 0 V56 l26 6 a14 14 0 0 1 12 16 l-6 30 H42 L18 74 a10 10 0 0 1 16 -12 l6 8 Z" fill="#FFE0B2" %s stroke-linejoin="round"/>' % O)
pic("max_ribbon", 290, 96, '<path d="M10 20 H280 L262 48 L280 76 H10 L28 48 Z" fill="#FF6F91" %s stroke-linejoin="round"/>' % O)
pic("seat", 96, 96, '<rect x="14" y="44" width="68" height="20" rx="6" fill="#C98B4F" %s/><rect x="20" y="62" width="10" height="26" fill="#9C6533" %s/><rect x="66" y="62" width="10" height="26" fill="#9C6533" %s/><rect x="18" y="14" width="60" height="32" rx="8" fill="#C98B4F" %s/>' % (O, O, O, O))
pic("price", 96, 96, '<path d="M10 48 Q40 14 72 48 Q40 82 10 48 Z" fill="#5CC0EE" %s/><path d="M70 48 L90 30 V66 Z" fill="#3FA6E0" %s stroke-linejoin="round"/><circle cx="66" cy="22" r="16" fill="#FFD23F" %s/><circle cx="66" cy="22" r="7" fill="none" stroke="#E0A800" stroke-width="4"/>' % (O, O, O))
pic("speed", 96, 96, '<circle cx="48" cy="52" r="38" fill="#FFF6DD" %s/><path d="M48 52 L70 30" stroke="#FF0000" stroke-width="7" stroke-linecap="round"/><circle cx="48" cy="52" r="7" fill="%s"/><path d="M22 56 A26 26 0 0 1 40 28" fill="none" stroke="#5CC93A" stroke-width="7"/>' % (O, OUTLINE))

sprites = {}
for name, (w, h, border) in pics.items():
    s = {"texture": "mainui-" + name}
    if border: s["border"] = list(border)
    sprites[name] = s
write('tex-ui/mainui/mainui.atlas.json', {"pixelsPerUnit": 100, "sprites": sprites})

# ---------------------------------------------------------------- skeletons of the online entry and the arrows
svg('spine-ui/mainui_fx/mainui-fx-sparkle.svg', 120, 120, '<polygon points="60,4 70,48 116,60 70,72 60,116 50,72 4,60 50,48" fill="#FFF3A0" stroke="#E0A800" stroke-width="3" stroke-linejoin="round"/>')
svg('spine-ui/mainui_fx/mainui-fx-arrow.svg', 140, 140, '<path d="M100 14 L30 70 L100 126 V96 H128 V44 H100 Z" fill="#FFD23F" stroke="%s" stroke-width="5" stroke-linejoin="round"/><path d="M92 36 L46 70 L60 70 Z" fill="#FFFFFF" fill-opacity="0.6"/>' % OUTLINE)
write('spine-ui/mainui_fx/mainui_fx.atlas.json', {"pixelsPerUnit": 100, "sprites": [
    {"name": "sparkle", "texture": "mainui-fx-sparkle"}, {"name": "arrow", "texture": "mainui-fx-arrow"}]})

def skeleton(name, slot, sprite, animations):
    return {"skeleton": {"name": name}, "bones": [{"name": "root"}, {"name": "fx", "parent": "root"}],
            "slots": [{"name": slot, "bone": "fx", "attachment": slot}],
            "skins": {"default": {slot: {slot: {"sprite": "spine-ui:mainui_fx/" + sprite}}}},
            "animations": animations}

def bone_anim(rotate=None, scale=None, translate=None):
    t = {}
    if rotate: t["rotate"] = [{"time": k, "angle": v} for k, v in rotate]
    if scale: t["scale"] = [{"time": k, "x": v, "y": v} for k, v in scale]
    if translate: t["translate"] = [{"time": k, "x": v, "y": 0} for k, v in translate]
    return {"bones": {"fx": t}}

write('spine-ui/onlinefx_SkeletonData.skeleton.json', skeleton("onlinefx", "spark", "sparkle", {
    "zaixianmoren": bone_anim(rotate=[(0, 0), (1.2, -90)], scale=[(0, 0.6), (0.6, 0.8), (1.2, 0.6)]),
    "jinbibai": bone_anim(rotate=[(0, 0), (0.8, -180)], scale=[(0, 0.6), (0.3, 1.5), (0.8, 0.6)]),
    "meijin": bone_anim(rotate=[(0, 0), (0.8, 180)], scale=[(0, 0.6), (0.3, 1.5), (0.8, 0.6)]),
}))
write('spine-ui/noticearrow_SkeletonData.skeleton.json', skeleton("noticearrow", "arrow", "arrow", {
    "liangcejinbitanchu": bone_anim(scale=[(0, 0), (0.25, 1.2), (0.4, 1)]),
    "liangcejinbitanchudaiji": bone_anim(translate=[(0, 0), (0.4, -14), (0.8, 0)]),
}))
