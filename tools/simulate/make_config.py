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

ADDITIONS = [1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0]
CREATE_SPEEDS = [12.0, 18.0, 25.0, 35.0, 45.0, 60.0, 75.0, 95.0, 120.0, 150.0, 180.0, 220.0]
# (showLevel, getTime, waitTime, enterSpeed)
CATCH_SPEEDS = [
    (1.0, 2.0, 4.0, 3.0),
    (2.0, 1.9, 3.6, 3.3),
    (3.0, 1.8, 3.3, 3.6),
    (4.0, 1.7, 3.0, 3.9),
    (5.0, 1.6, 2.7, 4.2),
    (6.0, 1.5, 2.4, 4.5),
    (7.0, 1.4, 2.2, 4.8),
    (8.0, 1.3, 2.0, 5.1),
    (9.0, 1.2, 1.8, 5.5),
    (10.0, 1.1, 1.6, 6.0),
]

# Upgrade costs of farm 1; later farms multiply by FARM_SCALE.
SEAT_COST_BASE, SEAT_COST_GROWTH = 60.0, 1.75
ADDITION_COST_BASE, ADDITION_COST_GROWTH = 400.0, 3.2
CREATE_COST_BASE, CREATE_COST_GROWTH = 90.0, 2.1
CATCH_COST_BASE, CATCH_COST_GROWTH = 150.0, 2.4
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
    112.0, 295.0, 567.0, 977.0, 1560.0, 2410.0,
    4030.0, 6500.0, 10600.0, 16900.0, 26800.0, 44400.0,
    72800.0, 116000.0, 177000.0, 261000.0, 398000.0, 639000.0,
    975000.0, 1620000.0, 2680000.0, 4510000.0, 7630000.0, 12400000.0,
    18200000.0, 26100000.0, 36300000.0, 48500000.0, 62800000.0, 82100000.0,
    106000000.0, 137000000.0, 174000000.0, 217000000.0, 263000000.0, 322000000.0,
    397000000.0, 484000000.0, 578000000.0, 693000000.0, 891000000.0, 1230000000.0,
    1690000000.0, 2270000000.0, 3040000000.0, 4000000000.0, 5150000000.0, 6430000000.0,
    7960000000.0, 10000000000.0, 12400000000.0, 15200000000.0, 18600000000.0, 22300000000.0,
    26500000000.0, 30900000000.0, 36400000000.0, 42400000000.0, 52900000000.0, 73900000000.0,
    102000000000.0, 143000000000.0, 193000000000.0, 251000000000.0, 321000000000.0, 406000000000.0,
    507000000000.0, 622000000000.0, 769000000000.0, 955000000000.0, 1190000000000.0, 1450000000000.0,
    1760000000000.0, 2090000000000.0, 2460000000000.0, 2830000000000.0, 3270000000000.0, 3790000000000.0,
    4400000000000.0, 5130000000000.0, 6530000000000.0, 9090000000000.0, 12600000000000.0, 16700000000000.0,
    21400000000000.0, 27100000000000.0, 34000000000000.0, 41800000000000.0, 50600000000000.0, 61400000000000.0,
    74200000000000.0, 88600000000000.0, 106000000000000.0, 125000000000000.0, 146000000000000.0, 168000000000000.0,
    191000000000000.0, 215000000000000.0, 240000000000000.0,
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


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "config", "config.json")
    text = json.dumps(make_document(), indent=1, ensure_ascii=False)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    main()
