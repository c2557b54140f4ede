#!/usr/bin/env python3
"""Writes content/config/config.json from the economy tables below.

The document is content: edit the numbers here, run this script, then check
the result with the simulator (see content/config/README.md). Every real
number is written with a decimal point so that the strict loader reads it as
a real; IDs and picture names follow the regular patterns the content
authors rely on.
"""
import json
import math
import os
import sys

FARMS = 5
FARM_NEED_LEVEL = [1, 20, 40, 60, 80]
FARM_AD_TIMES = [0, 3, 3, 4, 4]
PLAYER_LEVELS = 100

# Seats: four per farm level, sixteen per farm.
SEATS_PER_FARM_LEVEL = 4
FARM_LEVELS = 4
SEAT_COUNT = SEATS_PER_FARM_LEVEL * FARM_LEVELS

# Money scale of each farm: fish prices and upgrade costs of farm n are the
# farm-1 values times this factor.
FARM_SCALE = [1.0, 60.0, 3.0e3, 1.6e5, 8.0e6]
# Later farms take longer to complete: every cost ladder of farm n rises
# with its farm-1 ratios raised to this power.
COST_STRETCH = [1.0, 1.3, 1.45, 1.55, 1.65]

FISH_ICONS = [
    ["Gold-Fish", "Blue-Gill", "Koi-Carp", "Rainbow-Trout", "Silver-Pike"],
    ["Sea-Bream", "Red-Snapper", "Striped-Bass", "Sea-Perch", "Sun-Fish"],
    ["Puffer-Fish", "Clown-Fish", "Blue-Tang", "Angel-Fish", "Lion-Fish"],
    ["Mahi-Mahi", "Yellow-Tuna", "King-Mackerel", "Giant-Grouper", "Blue-Marlin"],
    ["Lantern-Fish", "Ghost-Shark", "Moon-Fish", "Dragon-Eel", "Golden-Koi"],
]
KINDS = 5
FISH_LEVELS = 4
KIND_NEED_OFFSET = [0, 2, 6, 10, 14]
KIND_AD_TIMES = [0, 2, 2, 3, 3]

AVATARS = ["angler1", "angler2", "angler3", "angler4"]

# Price multipliers step by 0.1 and catch speeds by half a shown level, as the
# upgrade offer panels present them (two levels: +0.2 and +1).
ADDITIONS = [round(1.0 + 0.1 * i, 1) for i in range(21)]
CREATE_SPEEDS = [12.0, 18.0, 25.0, 35.0, 45.0, 60.0, 75.0, 95.0, 120.0, 150.0, 180.0, 220.0]
# (showLevel, getTime, waitTime, enterSpeed)
CATCH_SPEED_LEVELS = 19
CATCH_SPEEDS = [
    (1.0 + 0.5 * i,
     round(2.0 - 0.9 * i / (CATCH_SPEED_LEVELS - 1), 2),
     round(4.0 - 2.4 * i / (CATCH_SPEED_LEVELS - 1), 2),
     round(3.0 + 3.0 * i / (CATCH_SPEED_LEVELS - 1), 2))
    for i in range(CATCH_SPEED_LEVELS)
]

# Upgrade costs of farm 1; later farms multiply by FARM_SCALE.
SEAT_COST_BASE, SEAT_COST_GROWTH = 60.0, 1.75
ADDITION_COST_BASE, ADDITION_COST_GROWTH = 300.0, 1.5
CREATE_COST_BASE, CREATE_COST_GROWTH = 90.0, 2.1
CATCH_COST_BASE, CATCH_COST_GROWTH = 120.0, 1.52
FISH_PRICE_BASE, KIND_PRICE_GROWTH, LEVEL_PRICE_GROWTH = 5.0, 2.4, 1.5
# Kind 2 of farm 1 is affordable when the tutorial asks for it at level 3.
KIND_COST = [0.0, 300.0, 6000.0, 45000.0, 300000.0]
KIND_COST_LADDER_BASE = 600.0
FISH_LEVEL_COST_FACTOR = [0.0, 1.2, 3.5, 9.0]  # times the kind's unlock cost (kind 1: of 250)

DECOR_LEVELS = 3
# Per decoration: (need-level offset per level, cost per level, addition per level)
DECORS = {
    "snackBar":    ([2, 8, 14], [500.0, 12000.0, 250000.0], [0.5, 1.5, 4.0]),
    "iceCreamBar": ([4, 10, 16], [1500.0, 30000.0, 600000.0], [0.5, 1.5, 4.0]),
    "balloon":     ([6, 12, 17], [4000.0, 80000.0, 1500000.0], [1.0, 3.0, 8.0]),
    "gear":        ([3, 9, 15], [1000.0, 20000.0, 400000.0], [1.0, 2.5, 6.0]),
}
# Bars pay automatically and by a tap; balloon and gear raise prices only.
BAR_AUTO_MONEY = [10.0, 120.0, 1500.0]
BAR_TAP_MONEY = [150.0, 2500.0, 40000.0]

# Player levels: the cumulative experience of levels 2, 3, ... (fitted with
# the simulator so that the levels come at the pace we want).
LEVEL_COSTS = [
    106.0, 339.0, 629.0, 989.0, 2200.0, 4040.0,
    6470.0, 10600.0, 17800.0, 30300.0, 46600.0, 69000.0,
    101000.0, 141000.0, 194000.0, 263000.0, 339000.0, 484000.0,
    695000.0, 1050000.0, 1630000.0, 2610000.0, 4010000.0, 6220000.0,
    9400000.0, 13300000.0, 18500000.0, 24300000.0, 31400000.0, 39500000.0,
    49200000.0, 60300000.0, 73000000.0, 90300000.0, 111000000.0, 133000000.0,
    160000000.0, 194000000.0, 231000000.0, 299000000.0, 426000000.0, 654000000.0,
    943000000.0, 1280000000.0, 1680000000.0, 2190000000.0, 2760000000.0, 3420000000.0,
    4160000000.0, 4990000000.0, 5950000000.0, 7010000000.0, 8200000000.0, 9550000000.0,
    11300000000.0, 13300000000.0, 15400000000.0, 18100000000.0, 21400000000.0, 29900000000.0,
    44300000000.0, 68400000000.0, 97400000000.0, 132000000000.0, 172000000000.0, 219000000000.0,
    271000000000.0, 328000000000.0, 393000000000.0, 466000000000.0, 553000000000.0, 646000000000.0,
    750000000000.0, 862000000000.0, 1000000000000.0, 1160000000000.0, 1340000000000.0, 1530000000000.0,
    1780000000000.0, 2390000000000.0, 3490000000000.0, 5400000000000.0, 7710000000000.0, 10300000000000.0,
    13300000000000.0, 16900000000000.0, 20600000000000.0, 24700000000000.0, 29100000000000.0, 34100000000000.0,
    39700000000000.0, 46100000000000.0, 52800000000000.0, 60200000000000.0, 68900000000000.0, 79600000000000.0,
    91100000000000.0, 103000000000000.0, 117000000000000.0,
]


def level_cost(n):
    if n - 2 < len(LEVEL_COSTS):
        return LEVEL_COSTS[n - 2]
    x = n - 1
    return 400.0 * x ** 2.2 * 1.095 ** x

SLOT_LEVELS = [
    # (ticket price, [(type, weight, ratio)])
    (1.0, [("dollar", 2, 0.0), ("more_coin", 1, 10.0), ("coin", 4, 3.0)]),
    (1.0, [("dollar", 2, 0.0), ("more_coin", 1, 12.0), ("coin", 4, 4.0)]),
    (2.0, [("dollar", 3, 0.0), ("more_coin", 1, 15.0), ("coin", 4, 5.0)]),
    (2.0, [("dollar", 3, 0.0), ("more_coin", 2, 18.0), ("coin", 4, 6.0)]),
    (3.0, [("dollar", 4, 0.0), ("more_coin", 2, 25.0), ("coin", 4, 8.0)]),
]
ONLINE_TIMES = [120.0, 300.0, 600.0, 900.0, 1800.0, 3600.0]

CONSTANTS = {
    "PersonGetFishMin": 3,
    "PersonGetFishMax": 5,
    "InWaitMin": 1.5,
    "InWaitMax": 3.5,
    "DownRate": 0.5,
    "WaitFloat": 0.25,
    "UpRate": 0.75,
    "RestRate": 1.0,
    "TouchQuickUpTime": 0.5,
    "TouchQuickKeepTime": 1.0,
    "TouchQuickDownTime": 1.0,
    "MaxSeatDis": 12.0,
    "OriginMoney": 100.0,
    "TouchAddFishRate": 0.1,
    "RandomAdRate": 0.0,
    "RandomAdJump": 0,
    "RandomAdMinLevel": 0,
    "getTicketMinInterval": 60.0,
    "getTicketMaxInterval": 120.0,
    "getTicketIntervalAddition": 30.0,
    "onlineAwardAddition": 5.0,
}

BUFFS = {
    "superMan": {"type": "superMan", "showTime": 15.0, "actTime": 30.0, "addition": 1.0,
                 "downSpeed": 0.3, "upSpeed": 0.3},
    "rainbow": {"type": "rainbow", "showTime": 15.0, "actTime": 20.0, "addition": 2.0},
    "priceAddition": {"type": "priceAddition", "showTime": 15.0, "actTime": 300.0, "addition": 2.0,
                      "coverTime": 300.0, "isFirstUse": True},
    "moneyCase": {"type": "moneyCase", "showTime": 15.0, "actTime": 1.0, "addition": 5.0},
}


def nice(x):
    """Rounds an amount to three significant digits (whole below 1000) so that tables read well."""
    if x <= 0:
        return 0.0
    if x < 1000:
        return float(max(1, round(float(f"{x:.3g}"))))
    return float(f"{x:.3g}")


def ladder(f, first, cost):
    """The cost of a farm-1 ladder step `cost` (first step `first`) in farm f."""
    if cost <= 0:
        return 0.0
    return nice(FARM_SCALE[f] * first * (cost / first) ** COST_STRETCH[f])


def item(id_, level, is_open, need_level, cost, ad_times=0):
    return {"ID": id_, "Level": level, "isOpen": is_open, "needLevel": need_level,
            "cost": float(cost), "needAdTimes": ad_times}


def make_field(f):
    n = f + 1
    scale = FARM_SCALE[f]
    need = FARM_NEED_LEVEL[f]
    field = item(f"f{n}", n, f == 0, need, 0.0, FARM_AD_TIMES[f])

    seats = []
    for k in range(1, SEAT_COUNT + 1):
        cost = 0.0 if k == 1 else ladder(f, SEAT_COST_BASE, SEAT_COST_BASE * SEAT_COST_GROWTH ** (k - 2))
        s = item(f"f{n}-s{k}", k, k == 1, 0, cost)
        s["maxFishNum"] = 8 + 4 * k
        s["mapLevel"] = (k - 1) // SEATS_PER_FARM_LEVEL + 1
        seats.append(s)
    field["seats"] = seats

    kinds = []
    for j in range(KINDS):
        kind_cost = ladder(f, KIND_COST_LADDER_BASE, KIND_COST[j])
        kind = item(f"f{n}-k{j + 1}", j + 1, j == 0, need + KIND_NEED_OFFSET[j], kind_cost,
                    KIND_AD_TIMES[j])
        levels = []
        base_cost = KIND_COST[j] if j > 0 else 250.0
        for m in range(FISH_LEVELS):
            price = nice(FISH_PRICE_BASE * scale * KIND_PRICE_GROWTH ** j * LEVEL_PRICE_GROWTH ** m)
            lv = item(f"f{n}-k{j + 1}-{m + 1}", m + 1, m == 0, 0,
                      0.0 if m == 0 else ladder(f, 250.0 * FISH_LEVEL_COST_FACTOR[1],
                                                base_cost * FISH_LEVEL_COST_FACTOR[m]))
            lv["type"] = f"k{j + 1}"
            lv["price"] = price
            lv["icon"] = FISH_ICONS[f][j]
            levels.append(lv)
        kind["levels"] = levels
        kinds.append(kind)
    field["fishTypes"] = kinds

    field["additions"] = []
    for i, a in enumerate(ADDITIONS):
        cost = 0.0 if i == 0 else ladder(f, ADDITION_COST_BASE, ADDITION_COST_BASE * ADDITION_COST_GROWTH ** (i - 1))
        it = item(f"f{n}-a{i + 1}", i + 1, i == 0, 0, cost)
        it["addition"] = a
        field["additions"].append(it)

    field["createSpeeds"] = []
    for i, c in enumerate(CREATE_SPEEDS):
        cost = 0.0 if i == 0 else ladder(f, CREATE_COST_BASE, CREATE_COST_BASE * CREATE_COST_GROWTH ** (i - 1))
        it = item(f"f{n}-g{i + 1}", i + 1, i == 0, 0, cost)
        it["createSpeed"] = c
        field["createSpeeds"].append(it)

    field["catchSpeeds"] = []
    for i, (show, get, wait, enter) in enumerate(CATCH_SPEEDS):
        cost = 0.0 if i == 0 else ladder(f, CATCH_COST_BASE, CATCH_COST_BASE * CATCH_COST_GROWTH ** (i - 1))
        it = item(f"f{n}-c{i + 1}", i + 1, i == 0, 0, cost)
        it.update({"showLevel": show, "getTime": get, "waitTime": wait, "enterSpeed": enter})
        field["catchSpeeds"].append(it)

    decor = {}
    for name, (need_offsets, costs, additions) in DECORS.items():
        levels = []
        bar = name in ("snackBar", "iceCreamBar")
        for i in range(DECOR_LEVELS):
            it = item(f"f{n}-{name}-{i + 1}", i + 1, False, need + need_offsets[i], ladder(f, costs[0], costs[i]))
            it["type"] = name
            it["addition"] = float(nice(additions[i] * scale)) if scale > 1 else additions[i]
            it["createMoneyTimeMin"] = 20.0
            it["createMoneyTimeMax"] = 40.0
            it["createMoneyQuantity"] = nice(BAR_AUTO_MONEY[i] * scale) if bar else 0.0
            it["getMoneyTimeMin"] = 300.0
            it["getMoneyTimeMax"] = 600.0
            it["getMoneyQuantity"] = nice(BAR_TAP_MONEY[i] * scale) if bar else 0.0
            levels.append(it)
        decor[name] = levels
    field["decoraters"] = decor
    field["avatars"] = list(AVATARS)
    return field


def boss_for_level(n):
    """Boss picture of a player level: the number of the newest farm it reaches."""
    boss = 1
    for f, need in enumerate(FARM_NEED_LEVEL):
        if n >= need:
            boss = f + 1
    return boss


def make_document():
    levels = []
    for n in range(1, PLAYER_LEVELS + 1):
        lv = item(f"l{n}", n, n == 1, 0, 0.0 if n == 1 else nice(level_cost(n)))
        lv["bossAvatar"] = boss_for_level(n)
        lv["awardAddition"] = round(1.0 + 0.02 * (n - 1), 2)
        lv["ticket"] = 0 if n == 1 else (2 if n % 5 == 0 else 1)
        levels.append(lv)

    slots = []
    for i, (price, rows) in enumerate(SLOT_LEVELS):
        s = item(f"slot-{i + 1}", i + 1, i == 0, 0, price)
        s["weights"] = [{"type": t, "weight": w, "ratio": r} for (t, w, r) in rows]
        slots.append(s)

    online = []
    for i, t in enumerate(ONLINE_TIMES):
        o = item(f"online-{i + 1}", i + 1, False, 0, 0.0)
        o["time"] = t
        online.append(o)

    return {
        "fields": [make_field(f) for f in range(FARMS)],
        "userData": {"expLevels": levels},
        "constValue": CONSTANTS,
        "buffs": BUFFS,
        "dollarSystem": {"awardLevels": slots},
        "onlineAwards": {"awardLevels": online},
        "canGetTicket": False,
    }


def default_path():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    return os.path.join(root, "content", "config", "config.json")


def write(out):
    text = json.dumps(make_document(), indent=1, ensure_ascii=False)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def main():
    write(sys.argv[1] if len(sys.argv) > 1 else default_path())


if __name__ == "__main__":
    main()
