// The shipped configuration document: it loads through the model's own
// loader, and its values follow the authoring rules the rest of the game
// relies on (open first items, regular IDs, rising costs, safe timings, the
// names of other content listed in the README).
#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "tests/support/Content.h"
#include "tests/support/Files.h"

namespace {

using pondtest::ReadText;

// Names that no item ID may take, nor an ID with _Ad or -can added.
// IdsAreUniqueRegularAndClearOfStoredKeys checks every item against them, so a new fixed storage
// key belongs here too.
const std::vector<std::string> ReservedKeys = {
    "money",
    "exp",
    "Dollar",
    "Ticket",
    "GUID",
    "DollarMax",
    "lastDay",
    "onlineAwardLastDay",
    "onlineAwardLastTime",
    "CanGetTicket",
    "old_values",
    "current-user-id",
    "current-user-name",
    "user-leave-time",
    "user-praise-data",
    "application-package-version",
    "user-music-setting",
    "user-effect-setting",
    "user-vibration-setting",
    "WelcomeGuide",
    "SlotMachineGuide",
    "FishKingFirstShow",
};

// The tests index the farms up to this number, so LoadsWithEveryPartPresent holds the document to
// exactly this count.
constexpr int FarmCount = 5;
constexpr int FishLevelsPerKind = 4;
constexpr int BossPictures = 5;

// Gives each test the document in two forms: the loaded model through runner, and the plain parse
// in json for what is only visible in the text, such as missing keys, extra keys and number types.
class ShippedDocument : public ::testing::Test {
protected:
    // Reads both files once for the whole suite. The tests share the texts and must not change
    // them.
    static void SetUpTestSuite()
    {
        text = pondtest::ShippedConfig();
        readme = ReadText(pondtest::ContentDir() / "config" / "README.md");
    }

    void SetUp() override
    {
        // A fatal failure here ends SetUp before the loader sees an empty text, and the test body
        // is then skipped.
        ASSERT_FALSE(text.empty()) << "the shipped configuration is empty";
        // Stored values are cleared before the model is created, so nothing saved by an earlier
        // test can mix with the document's values.
        LocalData::Reset();
        runner = &FishRunner::CreateFromJson(text);
        json = nlohmann::json::parse(text);
    }

    void TearDown() override
    {
        // The runner is a single shared instance, so it goes after each test and the next SetUp
        // builds a new one. Pointers taken from it end here.
        FishRunner::DestroyInstance();
        LocalData::Reset();
    }

    template <class T>
    static void ExpectRisingCosts(const LevelList<T>& list, const std::string& what)
    {
        // Starts at 2 because the first item is usually free and has no place on the ladder. The
        // second item only has to cost more than zero, and from the third on each must cost
        // strictly more than the one before. Costs 0, 50, 80 pass; 0, 50, 50 fail at the third.
        for (std::int32_t i = 2; i < list.Count(); ++i)
            EXPECT_GT(list[i].cost, list[i - 1].cost) << what << " item " << list[i].ID;
        if (list.Count() > 1) {
            EXPECT_GT(list[1].cost, 0) << what;
        }
    }

    // Every levelled list of a farm, with a name for messages.
    static void ForEachFarmList(const FishField& field,
                                const std::function<void(const std::string&, std::vector<const LevelItem*>)>& visit)
    {
        // Turns lists of different item types into plain pointers to their common base, so one
        // visitor can handle them all. The pointers don't own the items and are valid only while
        // the runner lives.
        auto raw = [](const auto& list) {
            std::vector<const LevelItem*> items;
            for (auto& item : list) items.push_back(item.get());
            return items;
        };
        visit("seats", raw(field.seats));
        visit("fishTypes", raw(field.fishTypes));
        // Each fish kind is an item of fishTypes and also holds a levelled list of its own, so the
        // kinds and their levels are visited separately.
        for (auto& kind : field.fishTypes) visit(kind->ID + ".levels", raw(kind->levels));
        visit("additions", raw(field.additions));
        visit("createSpeeds", raw(field.createSpeeds));
        visit("catchSpeeds", raw(field.catchSpeeds));
        visit("snackBar", raw(field.decoraters->snackBar));
        visit("iceCreamBar", raw(field.decoraters->iceCreamBar));
        visit("balloon", raw(field.decoraters->balloon));
        visit("gear", raw(field.decoraters->gear));
    }

    // Collects the farms themselves, the items of their lists, the player levels, the slot levels
    // and the online award levels. The uniqueness test relies on this, so a new kind of item with
    // an ID has to be added here or in ForEachFarmList to be checked.
    std::vector<const LevelItem*> AllItems() const
    {
        std::vector<const LevelItem*> all;
        for (auto& field : runner->fields) {
            all.push_back(field.get());
            ForEachFarmList(*field, [&](const std::string&, std::vector<const LevelItem*> items) {
                all.insert(all.end(), items.begin(), items.end());
            });
        }
        for (auto& level : runner->userData->expLevels) all.push_back(level.get());
        for (auto& level : runner->dollarSystem->awardLevels) all.push_back(level.get());
        for (auto& level : runner->onlineAwards->awardLevels) all.push_back(level.get());
        return all;
    }

    // Static because gtest builds a new fixture object for each test, while these texts are read
    // once in SetUpTestSuite.
    static inline std::string text;
    static inline std::string readme;
    FishRunner* runner = nullptr;
    nlohmann::json json;
};

TEST_F(ShippedDocument, LoadsWithEveryPartPresent)
{
    // Fatal, so the checks below don't run on a document with the wrong number of farms.
    ASSERT_EQ(runner->fields.Count(), FarmCount);
    EXPECT_TRUE(runner->userData && runner->constValue && runner->buffs && runner->dollarSystem &&
                runner->onlineAwards);
    EXPECT_TRUE(runner->buffs->superMan && runner->buffs->rainbow && runner->buffs->priceAddition &&
                runner->buffs->moneyCase);
    for (auto& field : runner->fields) EXPECT_TRUE(field->decoraters) << field->ID;
}

TEST_F(ShippedDocument, FarmsOpenOneAfterAnotherByPlayerLevel)
{
    // A farm that needs a level beyond the end of the player level list could never open, so this
    // count is the upper bound for needLevel.
    const std::int32_t levelCount = runner->userData->expLevels.Count();
    for (std::int32_t i = 0; i < FarmCount; ++i) {
        const FishField& field = runner->fields[i];
        EXPECT_EQ(field.ID, "f" + std::to_string(i + 1));
        // Only the first farm starts open, and its needLevel may be 0 or 1. The later ones need at
        // least level 2, each strictly more than the farm before.
        EXPECT_EQ(field.isOpen, i == 0) << field.ID;
        if (i == 0) {
            EXPECT_LE(field.needLevel, 1);
        } else {
            EXPECT_GE(field.needLevel, 2) << field.ID;
            EXPECT_LE(field.needLevel, levelCount) << field.ID;
            EXPECT_GT(field.needLevel, runner->fields[i - 1].needLevel) << field.ID;
        }
    }
    // The second farm's guide on the main screen is keyed to level 20.
    EXPECT_EQ(runner->fields[1].needLevel, 20);
}

TEST_F(ShippedDocument, FirstItemOfEveryListIsOpenAndFreeTheRestClosed)
{
    // A fatal check in a lambda only leaves the lambda. An empty list is reported and the
    // remaining lists are still checked.
    auto check = [](const std::string& where, const std::vector<const LevelItem*>& items, bool firstOpen) {
        ASSERT_FALSE(items.empty()) << where;
        EXPECT_EQ(items[0]->isOpen, firstOpen) << where;
        if (firstOpen) {
            EXPECT_EQ(items[0]->cost, 0) << where;
        }
        for (std::size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i]->isOpen) << where << " " << items[i]->ID;
    };
    for (auto& field : runner->fields) {
        ForEachFarmList(*field, [&](const std::string& name, std::vector<const LevelItem*> items) {
            // Decorations start unbought: their first level open would mean owned.
            bool decoration = name == "snackBar" || name == "iceCreamBar" || name == "balloon" || name == "gear";
            check(field->ID + "." + name, items, !decoration);
        });
    }
    std::vector<const LevelItem*> levels;
    for (auto& level : runner->userData->expLevels) levels.push_back(level.get());
    check("expLevels", levels, true);

    // Slot levels don't go through check because their first level is open but not free;
    // SlotAndOnlineLevelsCanAlwaysPay requires a cost of at least 1 from each of them.
    auto& slots = runner->dollarSystem->awardLevels;
    ASSERT_GE(slots.Count(), 2);
    EXPECT_TRUE(slots[0].isOpen);
    for (std::int32_t i = 1; i < slots.Count(); ++i) EXPECT_FALSE(slots[i].isOpen) << slots[i].ID;
    for (auto& online : runner->onlineAwards->awardLevels)
        EXPECT_FALSE(json["onlineAwards"]["awardLevels"][online->Level - 1]["isOpen"].get<bool>()) << online->ID;
}

TEST_F(ShippedDocument, SeatsSpanTheFourFarmLevels)
{
    // The seats of a farm form a ladder: IDs and levels follow the position, as in f1-s1 with
    // Level 1, and neither mapLevel nor maxFishNum ever drops from one seat to the next. Equal
    // neighbours are allowed.
    for (auto& field : runner->fields) {
        const auto& seats = field->seats;
        ASSERT_GE(seats.Count(), 4) << field->ID;
        std::set<std::int32_t> farmLevels;
        for (std::int32_t k = 0; k < seats.Count(); ++k) {
            const FieldSeat& seat = seats[k];
            EXPECT_EQ(seat.ID, field->ID + "-s" + std::to_string(k + 1));
            EXPECT_EQ(seat.Level, k + 1) << seat.ID;
            EXPECT_GE(seat.mapLevel, 1) << seat.ID;
            EXPECT_LE(seat.mapLevel, 4) << seat.ID;
            EXPECT_GE(seat.maxFishNum, 1) << seat.ID;
            if (k > 0) {
                EXPECT_GE(seat.mapLevel, seats[k - 1].mapLevel) << seat.ID;
                EXPECT_GE(seat.maxFishNum, seats[k - 1].maxFishNum) << seat.ID;
            }
            farmLevels.insert(seat.mapLevel);
        }
        // Each mapLevel was held to 1 to 4 above, so four different values mean that no farm level
        // is skipped.
        EXPECT_EQ(farmLevels.size(), 4u) << field->ID;
        // As mapLevel never drops, the last seat holds the highest one, and at least two seats
        // have to share it.
        const std::int32_t last = seats[seats.Count() - 1].mapLevel;
        std::int32_t onLast = 0;
        for (auto& seat : seats) onLast += seat->mapLevel == last ? 1 : 0;
        EXPECT_GE(onLast, 2) << field->ID;
        // A fully seated farm shows a full progress bar, not NaN.
        EXPECT_GT(seats[seats.Count() - 1].cost, 0) << field->ID;
    }
}

TEST_F(ShippedDocument, CostsRiseAlongEveryLadderAndFromFarmToFarm)
{
    for (auto& field : runner->fields) {
        ExpectRisingCosts(field->seats, field->ID + ".seats");
        ExpectRisingCosts(field->fishTypes, field->ID + ".fishTypes");
        for (auto& kind : field->fishTypes) {
            ASSERT_EQ(kind->levels.Count(), FishLevelsPerKind) << kind->ID;
            ExpectRisingCosts(kind->levels, kind->ID + ".levels");
        }
        ExpectRisingCosts(field->additions, field->ID + ".additions");
        ExpectRisingCosts(field->createSpeeds, field->ID + ".createSpeeds");
        ExpectRisingCosts(field->catchSpeeds, field->ID + ".catchSpeeds");
        // Decorations have no free first level, so the first cost is checked here on its own, in
        // addition to the ladder rule.
        for (LevelList<DecorItem>* list : field->decoraters->Items()) {
            ExpectRisingCosts(*list, field->ID + " decoration");
            EXPECT_GT((*list)[0].cost, 0) << field->ID;
        }
    }
    for (std::int32_t i = 1; i < FarmCount; ++i) {
        const FishField& before = runner->fields[i - 1];
        const FishField& field = runner->fields[i];
        // The second seat is compared because the first is free on every farm and would always be
        // equal.
        EXPECT_GT(field.seats[1].cost, before.seats[1].cost) << field.ID;
        EXPECT_GT(field.fishTypes[0].levels[0].price, before.fishTypes[0].levels[0].price) << field.ID;
    }
    // The first purchase is within reach of a new player's money.
    EXPECT_LE(runner->fields[0].seats[1].cost, runner->constValue->OriginMoney * 2);
}

TEST_F(ShippedDocument, IdsAreUniqueRegularAndClearOfStoredKeys)
{
    std::set<std::string> ids;
    for (const LevelItem* item : AllItems()) {
        ASSERT_FALSE(item->ID.empty());
        // insert reports false in second when the ID is already in the set, so a duplicate is
        // named at its second appearance, whichever lists the two items come from.
        EXPECT_TRUE(ids.insert(item->ID).second) << "duplicate ID " << item->ID;
        for (const std::string& key : ReservedKeys) EXPECT_NE(item->ID, key);
        // rfind with start 0 can only match at the beginning, so this rejects IDs that start with
        // the prefix and allows it further on.
        EXPECT_NE(item->ID.rfind("has_show_guide_", 0), 0u) << item->ID;
    }
    for (const std::string& id : ids) {
        // The suffixed forms must stay free as well. If one item were called f1-s2 and another
        // f1-s2_Ad, the second ID would be the same text as the first one's suffixed form. This
        // needs the complete set, hence the second loop.
        EXPECT_EQ(ids.count(id + "_Ad"), 0u) << id;
        EXPECT_EQ(ids.count(id + "-can"), 0u) << id;
        for (const std::string& key : ReservedKeys) {
            EXPECT_NE(id + "_Ad", key);
            EXPECT_NE(id + "-can", key);
        }
    }
    // The tracker prints the piece after the first "-" of these IDs.
    const std::regex suffixed("[^-]+-[^-]+.*");
    for (auto& field : runner->fields) {
        for (auto& item : field->seats) EXPECT_TRUE(std::regex_match(item->ID, suffixed)) << item->ID;
        for (auto& item : field->fishTypes) EXPECT_TRUE(std::regex_match(item->ID, suffixed)) << item->ID;
        for (auto& item : field->additions) EXPECT_TRUE(std::regex_match(item->ID, suffixed)) << item->ID;
        for (auto& item : field->createSpeeds) EXPECT_TRUE(std::regex_match(item->ID, suffixed)) << item->ID;
        for (auto& item : field->catchSpeeds) EXPECT_TRUE(std::regex_match(item->ID, suffixed)) << item->ID;
    }
}

// Level number n is item n - 1 and has the ID l followed by n. The last check uses this: the
// second farm needs level 20, so it reads item 19, l20, whose bossAvatar must equal that farm's
// Level. The max there keeps a first farm with needLevel 0 from reading item -1.
TEST_F(ShippedDocument, PlayerLevelsClimbASteepeningCurve)
{
    const auto& levels = runner->userData->expLevels;
    // At least ten levels must remain after the last farm opens. Being fatal, it also keeps the
    // item reads below inside the list.
    ASSERT_GE(levels.Count(), runner->fields[FarmCount - 1].needLevel + 10);
    EXPECT_EQ(levels[1].ID, "l2");
    for (std::int32_t i = 0; i < levels.Count(); ++i) {
        const ExpLevel& level = levels[i];
        EXPECT_EQ(level.ID, "l" + std::to_string(i + 1));
        EXPECT_EQ(level.Level, i + 1) << level.ID;
        EXPECT_GE(level.bossAvatar, 1) << level.ID;
        EXPECT_LE(level.bossAvatar, BossPictures) << level.ID;
        EXPECT_GE(level.awardAddition, 1.0) << level.ID;
        EXPECT_GE(level.ticket, 0) << level.ID;
        if (i > 0) {
            EXPECT_GT(level.cost, levels[i - 1].cost) << level.ID;
        }
        // The first step is from item 0 to item 1, so two steps can be compared only from item 2
        // on. Costs 0, 10, 30, 60 have steps 10, 20, 30 and pass; 0, 10, 30, 45 fail because 15
        // follows 20.
        if (i > 1) {  // each step at least as large as the one before
            EXPECT_GE(level.cost - levels[i - 1].cost, levels[i - 1].cost - levels[i - 2].cost) << level.ID;
        }
    }
    // The boss board of a farm shows that farm's boss once the farm is open.
    for (auto& field : runner->fields)
        EXPECT_EQ(levels[std::max(field->needLevel, 1) - 1].bossAvatar, field->Level) << field->ID;
}

// A bought level must never be worse than the one it replaces. Some values have to rise strictly
// and others may stay equal, so the choice between GT and GE below is part of the rule.
TEST_F(ShippedDocument, SpeedsArePositiveAndImproveWithEachLevel)
{
    for (auto& field : runner->fields) {
        for (std::int32_t i = 0; i < field->createSpeeds.Count(); ++i) {
            const CreateSpeedLevel& level = field->createSpeeds[i];
            EXPECT_GT(level.createSpeed, 0) << level.ID;
            if (i > 0) {
                EXPECT_GT(level.createSpeed, field->createSpeeds[i - 1].createSpeed) << level.ID;
            }
        }
        for (std::int32_t i = 0; i < field->catchSpeeds.Count(); ++i) {
            const CatchSpeedLevel& level = field->catchSpeeds[i];
            EXPECT_GT(level.enterSpeed, 0) << level.ID;
            EXPECT_GT(level.getTime, 0) << level.ID;
            // Waiting may take no time at all, but getTime may not, so the sum of both stays above
            // zero.
            EXPECT_GE(level.waitTime, 0) << level.ID;
            if (i == 0) {
                EXPECT_EQ(level.showLevel, 1) << level.ID;
            }
            if (i > 0) {
                const CatchSpeedLevel& before = field->catchSpeeds[i - 1];
                EXPECT_GT(level.showLevel, before.showLevel) << level.ID;
                // Only the sum is compared, so time may move between the two parts. From 3 + 2 to
                // 4 + 1 is accepted, from 3 + 2 to 4 + 2 is not.
                EXPECT_LE(level.getTime + level.waitTime, before.getTime + before.waitTime) << level.ID;
                EXPECT_GE(level.enterSpeed, before.enterSpeed) << level.ID;
            }
        }
        for (std::int32_t i = 0; i < field->additions.Count(); ++i) {
            EXPECT_GE(field->additions[i].addition, 1.0) << field->additions[i].ID;
            if (i > 0) {
                EXPECT_GT(field->additions[i].addition, field->additions[i - 1].addition) << field->additions[i].ID;
            }
        }
        // Price of the best level of the kind before. The next kind may start below it, but must
        // start above half of it: after a top price of 40, a first price of 21 passes and 20
        // fails. The 0 lets the first kind through with any positive price. It starts again for
        // each farm.
        double lastKindTop = 0;
        for (auto& kind : field->fishTypes) {
            for (std::int32_t m = 0; m < kind->levels.Count(); ++m) {
                EXPECT_GT(kind->levels[m].price, 0) << kind->levels[m].ID;
                EXPECT_EQ(kind->levels[m].Level, m + 1) << kind->levels[m].ID;
                if (m > 0) {
                    EXPECT_GT(kind->levels[m].price, kind->levels[m - 1].price) << kind->levels[m].ID;
                }
            }
            EXPECT_GT(kind->levels[0].price, lastKindTop * 0.5) << kind->ID;
            lastKindTop = kind->levels[kind->levels.Count() - 1].price;
        }
    }
}

// These bounds keep the pairs in order and the rates and intervals usable. A range may have equal
// ends, so a fixed value is written as the same minimum and maximum.
TEST_F(ShippedDocument, ConstantsAreSafe)
{
    const ConstValue& c = *runner->constValue;
    EXPECT_LE(c.PersonGetFishMin, c.PersonGetFishMax);
    EXPECT_GE(c.PersonGetFishMin, 1);
    EXPECT_LE(c.InWaitMin, c.InWaitMax);
    EXPECT_GE(c.InWaitMin, 0);
    EXPECT_GT(c.DownRate, 0);
    EXPECT_GT(c.UpRate, 0);
    EXPECT_GT(c.RestRate, 0);
    EXPECT_GE(c.WaitFloat, 0);
    EXPECT_LT(c.WaitFloat, 1);
    EXPECT_GE(c.TouchQuickUpTime, 0);
    EXPECT_GT(c.TouchQuickKeepTime, 0);
    EXPECT_GT(c.TouchQuickDownTime, 0);
    EXPECT_LT(c.TouchQuickDownTime, 10);
    EXPECT_GT(c.getTicketMinInterval, 0);
    // With the minimum above zero, this makes the maximum positive too.
    EXPECT_LE(c.getTicketMinInterval, c.getTicketMaxInterval);
    EXPECT_GE(c.getTicketIntervalAddition, 0);
    EXPECT_GT(c.MaxSeatDis, 0);
    EXPECT_GE(c.TouchAddFishRate, 0);
    EXPECT_LE(c.TouchAddFishRate, 1);
    EXPECT_GT(c.OriginMoney, 0);
    EXPECT_GE(c.onlineAwardAddition, 0);
    // All 21 keys are written out, none left to a default.
    EXPECT_EQ(json["constValue"].size(), 21u);
}

TEST_F(ShippedDocument, DecorationsHaveTheirTypeAndSafeTimers)
{
    for (auto& field : runner->fields) {
        const DecorSet& set = *field->decoraters;
        // Pairs each list with the name its items must carry, both as their type and inside their
        // ID, such as f1-gear-2 for the second gear level of the first farm.
        const std::vector<std::pair<std::string, const LevelList<DecorItem>*>> lists = {
            {"snackBar", &set.snackBar},
            {"iceCreamBar", &set.iceCreamBar},
            {"balloon", &set.balloon},
            {"gear", &set.gear}};
        for (auto& [name, list] : lists) {
            // Fatal on purpose: an empty list would otherwise pass, as the loop below would have
            // nothing to check.
            ASSERT_FALSE(list->Empty()) << field->ID << "." << name;
            for (std::int32_t i = 0; i < list->Count(); ++i) {
                const DecorItem& item = (*list)[i];
                EXPECT_EQ(item.type, name) << item.ID;
                EXPECT_EQ(item.ID, field->ID + "-" + name + "-" + std::to_string(i + 1));
                EXPECT_EQ(item.Level, i + 1) << item.ID;
                // The time to create money must be above zero, while the time to collect it may be
                // zero. Both ranges may be a single value.
                EXPECT_GT(item.createMoneyTimeMin, 0) << item.ID;
                EXPECT_LE(item.createMoneyTimeMin, item.createMoneyTimeMax) << item.ID;
                EXPECT_GE(item.getMoneyTimeMin, 0) << item.ID;
                EXPECT_LE(item.getMoneyTimeMin, item.getMoneyTimeMax) << item.ID;
                EXPECT_GT(item.addition, 0) << item.ID;
                // No decoration may ask for a lower player level than the farm it stands on.
                EXPECT_GE(item.needLevel, field->needLevel) << item.ID;
                bool bar = name == "snackBar" || name == "iceCreamBar";
                // Both quantities must be positive for the two bars, and neither may be positive
                // for balloon and gear. Comparing with bar checks both directions at once.
                EXPECT_EQ(item.createMoneyQuantity > 0, bar) << item.ID;
                EXPECT_EQ(item.getMoneyQuantity > 0, bar) << item.ID;
            }
        }
    }
}

TEST_F(ShippedDocument, BuffsAreComplete)
{
    const BuffSystem& b = *runner->buffs;
    // The raw pointers are read without a null check here; LoadsWithEveryPartPresent is the test
    // that reports an absent buff.
    const std::vector<std::pair<std::string, const Buff*>> buffs = {{"superMan", b.superMan.get()},
                                                                    {"rainbow", b.rainbow.get()},
                                                                    {"priceAddition", b.priceAddition.get()},
                                                                    {"moneyCase", b.moneyCase.get()}};
    for (auto& [name, buff] : buffs) {
        EXPECT_EQ(buff->type, name);
        EXPECT_GT(buff->showTime, 0) << name;
        EXPECT_GT(buff->actTime, 0) << name;
    }
    EXPECT_GT(b.superMan->downSpeed, 0);
    EXPECT_GT(b.superMan->upSpeed, 0);
    EXPECT_GE(b.rainbow->addition, 1);
    EXPECT_GE(b.priceAddition->addition, 1);
    EXPECT_GT(b.moneyCase->addition, 0);
    // Subclass keys belong to their own buff only.
    for (const char* key : {"downSpeed", "upSpeed", "coverTime", "isFirstUse"}) {
        // Of the 16 pairs of key and buff, four belong together: downSpeed and upSpeed with
        // superMan, coverTime and isFirstUse with priceAddition. The other 12 must be absent. The
        // plain JSON is asked because it shows a key whether or not the model has a field for it.
        for (const char* name : {"superMan", "rainbow", "priceAddition", "moneyCase"}) {
            bool own = (std::string(name) == "superMan" &&
                        (std::string(key) == "downSpeed" || std::string(key) == "upSpeed")) ||
                (std::string(name) == "priceAddition" &&
                 (std::string(key) == "coverTime" || std::string(key) == "isFirstUse"));
            if (!own) {
                EXPECT_FALSE(json["buffs"][name].contains(key)) << name << "." << key;
            }
        }
    }
}

TEST_F(ShippedDocument, SlotAndOnlineLevelsCanAlwaysPay)
{
    for (auto& level : runner->dollarSystem->awardLevels) {
        EXPECT_GE(level->cost, 1) << level->ID;
        // Equal to its own floor means a whole number: 3.0 passes, 2.5 fails.
        EXPECT_EQ(level->cost, std::floor(level->cost)) << level->ID;
        bool payable = false;
        for (const AwardWeight& row : level->weights) {
            EXPECT_GE(row.weight, 0) << level->ID;
            EXPECT_GE(row.ratio, 0) << level->ID;
            // One row is enough, but it must be able to come up and to pay something. Dollar rows
            // don't count, nor do rows with weight 0 or ratio 0, so a level with only such rows
            // fails.
            payable = payable || (row.type != "dollar" && row.weight >= 1 && row.ratio > 0);
        }
        EXPECT_TRUE(payable) << level->ID << " has no money row for ordinary players";
    }
    const auto& online = runner->onlineAwards->awardLevels;
    ASSERT_FALSE(online.Empty());
    for (std::int32_t i = 0; i < online.Count(); ++i) {
        EXPECT_GT(online[i].time, 0) << online[i].ID;
        // Model and plain document are read at the same index, which relies on the loader keeping
        // the order of the list.
        const auto& raw = json["onlineAwards"]["awardLevels"][i];
        // The key may be left out or be an empty text; any other value fails.
        EXPECT_TRUE(!raw.contains("traceId") || raw["traceId"] == "") << online[i].ID;
    }
}

// The document names skins, fish pictures and boss pictures that other
// content has to provide; the README is the list the content authors follow.
TEST_F(ShippedDocument, NamesOfOtherContentAreFewRegularAndListed)
{
    // Sets, because farms may share avatars and each name needs only one look in the README. For
    // icons the set also finds repeats.
    std::set<std::string> avatars;
    std::set<std::string> icons;
    // The whole name must match: angler3 passes, angler12 does not. Icons are two capitalised
    // words joined by a dash.
    const std::regex avatarName("angler[0-9]");
    const std::regex iconName("[A-Z][a-z]+-[A-Z][a-z]+");
    for (auto& field : runner->fields) {
        ASSERT_FALSE(field->avatars.empty()) << field->ID;
        for (const std::string& avatar : field->avatars) {
            EXPECT_TRUE(std::regex_match(avatar, avatarName)) << avatar;
            avatars.insert(avatar);
        }
        for (auto& kind : field->fishTypes) {
            // The first level's icon stands for the whole kind. It must be new among all kinds of
            // all farms, and the other levels of the kind must repeat it.
            const std::string& icon = kind->levels[0].icon;
            EXPECT_TRUE(std::regex_match(icon, iconName)) << icon;
            EXPECT_TRUE(icons.insert(icon).second) << "icon used by two kinds: " << icon;
            for (auto& level : kind->levels) EXPECT_EQ(level->icon, icon) << level->ID;
        }
        EXPECT_EQ(field->decoraters->gear.Count(), 3) << field->ID << ": seat pictures exist for gear levels 1 to 3";
    }
    // Counted over all farms together, not for each farm.
    EXPECT_LE(avatars.size(), 4u);
    // The backticks are part of the search, so a longer name that merely contains this one doesn't
    // count as listed.
    for (const std::string& avatar : avatars) EXPECT_THAT(readme, ::testing::HasSubstr("`" + avatar + "`"));
    for (const std::string& icon : icons) EXPECT_THAT(readme, ::testing::HasSubstr("`" + icon + "`"));
    for (int boss = 1; boss <= BossPictures; ++boss)
        EXPECT_THAT(readme, ::testing::HasSubstr("`Boss" + std::to_string(boss) + "`"));
}

TEST_F(ShippedDocument, RawTextHasNoNullsAndWritesRealsAsReals)
{
    // A std::function rather than auto, because the lambda calls itself through the captured name.
    // The path grows on the way down, so a null is reported as, for example,
    // .fields[0].seats[1].cost.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                              const std::string& path) {
        EXPECT_FALSE(node.is_null()) << path;
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) walk(it.value(), path + "." + it.key());
        } else if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i) walk(node[i], path + "[" + std::to_string(i) + "]");
        }
    };
    walk(json, "");
    // The document must leave this key out altogether; a null or a zero would not do.
    EXPECT_FALSE(json.contains("curFieldIndex"));
    // Prices and costs are reals in the text, so large amounts never fall
    // foul of the integer range.
    for (const auto& field : json["fields"]) {
        for (const auto& seat : field["seats"]) {
            // The parser keeps the written form: 100.0 is a float, 100 an integer. A cost written
            // without a decimal point therefore fails even though its value is the same, and
            // maxFishNum has to be written the other way round.
            EXPECT_TRUE(seat["cost"].is_number_float()) << seat["ID"];
            EXPECT_TRUE(seat["maxFishNum"].is_number_integer()) << seat["ID"];
        }
    }
}

}  // namespace
