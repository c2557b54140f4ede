/*
 * Feeds whole JSON documents to the config reader and checks the model they produce, the rules for
 * numbers, the refusal of bad input with its key path, and the registry of level items. Documents
 * mostly start as the fixture, which an edit callback changes before it is loaded. Bad documents
 * stand in a table that one loop works through, expecting a ConfigError for each and, at the end,
 * no instance and no leftover items. Registry checks compare against its size before loading,
 * because an item that belongs to no document may already be there.
 */
#include <algorithm>
#include <cmath>

#include "ModelTestSupport.h"

class ConfigTest : public ModelTest {};

TEST_F(ConfigTest, FixtureMapsOntoTheRecordTree)
{
    FishRunner& runner = Load();
    ASSERT_EQ(runner.fields.Count(), 3);
    EXPECT_EQ(runner.fields[0].ID, "f1");
    EXPECT_EQ(runner.fields[2].ID, "f3");
    // The checks below take values from seats, fish levels, speeds, decorations, user data,
    // constants, buffs and both award systems, so a section read into the wrong member shows up
    // here.
    FishField& f1 = runner.fields[0];
    EXPECT_EQ(f1.seats.Count(), 6);
    EXPECT_EQ(f1.seats[1].maxFishNum, 12);
    EXPECT_EQ(f1.seats[3].mapLevel, 2);
    EXPECT_EQ(f1.fishTypes[0].levels[1].price, 8);
    EXPECT_EQ(f1.fishTypes[0].levels[0].icon, "Fish-1");
    EXPECT_EQ(f1.catchSpeeds[1].enterSpeed, 2.5);
    EXPECT_EQ(f1.decoraters->snackBar.Count(), 2);
    EXPECT_EQ(f1.avatars.size(), 2u);
    EXPECT_EQ(runner.userData->expLevels[2].awardAddition, 1.2);
    EXPECT_EQ(runner.constValue->TouchAddFishRate, 0.25);
    EXPECT_EQ(runner.buffs->superMan->downSpeed, 0.3);
    EXPECT_EQ(runner.buffs->priceAddition->coverTime, 60);
    EXPECT_EQ(runner.dollarSystem->awardLevels[0].weights[2].type, "coin");
    EXPECT_EQ(runner.onlineAwards->awardLevels[1].time, 600);
    EXPECT_EQ(runner.onlineAwards->awardLevels[1].traceId, "online-2-can") << "set at initialisation";
    EXPECT_EQ(FishRunner::Instance(), &runner);
}

TEST_F(ConfigTest, ConstantsDefaultWhenMissing)
{
    // Replaces the whole section, so every constant except OriginMoney is absent. Absent keys take
    // a default per constant, such as 3 and 5 for the catch counts and 0 for InWaitMax; the
    // section itself is required, as the table of bad documents shows.
    FishRunner& runner = Load([](OJson& doc) { doc["constValue"] = OJson{{"OriginMoney", 50.0}}; });
    const ConstValue& k = *runner.constValue;
    EXPECT_EQ(k.PersonGetFishMin, 3);
    EXPECT_EQ(k.PersonGetFishMax, 5);
    EXPECT_EQ(k.OriginMoney, 50);
    EXPECT_EQ(k.InWaitMax, 0);
    EXPECT_EQ(k.onlineAwardAddition, 0);
    // OriginMoney also becomes the player's opening balance.
    EXPECT_EQ(runner.userData->money(), 50);
}

TEST_F(ConfigTest, NumbersFollowTheIntegerAndRealRules)
{
    FishRunner& runner = Load([](OJson& doc) {
        // A small whole number is accepted where a real is expected, so 3 reads as 3.0. The
        // opposite does not hold: 3.0 is refused for an integer in the table of bad documents.
        doc["fields"][0]["fishTypes"][0]["levels"][0]["price"] = 3;
        // Beyond 32 bits, yet accepted because it is written as a real. The same amount written as
        // the integer 5000000000 is refused.
        doc["fields"][0]["seats"][1]["cost"] = 5e9;
        doc["fields"][0]["seats"][2]["cost"] = OJson::parse("5000000000.0");
        // The sign is no obstacle: a negative whole number reads as a real too.
        doc["fields"][0]["seats"][3]["cost"] = -7;
    });
    EXPECT_EQ(runner.fields[0].fishTypes[0].levels[0].price, 3.0);
    EXPECT_EQ(runner.fields[0].seats[1].cost, 5e9);
    EXPECT_EQ(runner.fields[0].seats[2].cost, 5e9);
    EXPECT_EQ(runner.fields[0].seats[3].cost, -7);
}

namespace {
// One refused document. The name labels a failure, path has to equal the error's path exactly, and
// messagePart need only occur somewhere in its text. An empty path marks errors that belong to no
// single key, such as malformed JSON.
struct BadDocument {
    const char* name;
    // A function rather than finished text, so each document is built when the loop reaches its
    // case.
    std::function<std::string()> make;
    const char* path;
    const char* messagePart;
};

// Starts from a fresh fixture on every call, so an edit in one case cannot leak into the next.
std::string Patched(const std::function<void(OJson&)>& edit)
{
    OJson doc = FixtureJson();
    edit(doc);
    return doc.dump();
}

// Edits the text instead of the tree, for input that a parsed document cannot hold, such as a
// repeated key, 1e999 or a 30-digit integer.
std::string RawReplaced(const std::string& from, const std::string& to)
{
    std::string text = FixtureJson().dump();
    // Finds the first match only and relies on the compact dump, which has no space after the
    // colon. If the fixture's value changes and nothing matches, the text stays valid and the case
    // fails as "accepted".
    auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
}  // namespace

TEST_F(ConfigTest, BadDocumentsAreRejectedWithTheKeyPath)
{
    // Integer members are judged by how the number is written and by the 32-bit range, whose top
    // is 2147483647. Keys are matched with their case, so NeedLevel is unknown. Values that belong
    // to a running game, such as fishNum, money or a buff's state, are refused as unknown keys, so
    // a document cannot preset them.
    const BadDocument cases[] = {
        {"real for an integer",
         [] { return Patched([](OJson& d) { d["fields"][2]["seats"][0]["maxFishNum"] = 2.5; }); },
         "fields[2].seats[0].maxFishNum", "expected an integer"},
        {"3.0 for an integer", [] { return Patched([](OJson& d) { d["fields"][0]["needLevel"] = 3.0; }); },
         "fields[0].needLevel", "expected an integer"},
        {"integer out of range", [] { return Patched([](OJson& d) { d["fields"][1]["needAdTimes"] = 3000000000LL; }); },
         "fields[1].needAdTimes", "32-bit"},
        {"negative out of range",
         [] { return Patched([](OJson& d) { d["constValue"]["RandomAdJump"] = -3000000000LL; }); },
         "constValue.RandomAdJump", "32-bit"},
        {"big whole number for a real",
         [] { return Patched([](OJson& d) { d["fields"][0]["seats"][1]["cost"] = 5000000000LL; }); },
         "fields[0].seats[1].cost", "write it as a real"},
        {"whole number beyond 64 bits",
         [] { return RawReplaced("\"cost\":100.0", "\"cost\":123456789012345678901234567890"); },
         "fields[0].seats[1].cost", "out of range"},
        {"real beyond double", [] { return RawReplaced("\"cost\":100.0", "\"cost\":1e999"); }, "",
         "near fields[0].seats[1].cost: number overflow"},
        {"key spelled with a capital",
         [] { return Patched([](OJson& d) { d["fields"][0]["seats"][1]["NeedLevel"] = 1; }); },
         "fields[0].seats[1].NeedLevel", "unknown key"},
        {"run-time member", [] { return Patched([](OJson& d) { d["fields"][0]["fishNum"] = 99; }); },
         "fields[0].fishNum", "unknown key"},
        {"stored money", [] { return Patched([](OJson& d) { d["userData"]["money"] = 1e12; }); }, "userData.money",
         "unknown key"},
        {"stored dollars", [] { return Patched([](OJson& d) { d["userData"]["Dollar"] = 40.0; }); }, "userData.Dollar",
         "unknown key"},
        {"stored dollar cap", [] { return Patched([](OJson& d) { d["dollarSystem"]["dollarMax"] = 1.0; }); },
         "dollarSystem.dollarMax", "unknown key"},
        {"buff state", [] { return Patched([](OJson& d) { d["buffs"]["rainbow"]["state"] = "BuffActive"; }); },
         "buffs.rainbow.state", "unknown key"},
        {"subclass key in another buff",
         [] { return Patched([](OJson& d) { d["buffs"]["rainbow"]["downSpeed"] = 1.0; }); }, "buffs.rainbow.downSpeed",
         "unknown key"},
        {"special-user flag", [] { return Patched([](OJson& d) { d["IsSpecialUser"] = true; }); }, "IsSpecialUser",
         "unknown key"},
        {"text for a number", [] { return Patched([](OJson& d) { d["constValue"]["OriginMoney"] = "100"; }); },
         "constValue.OriginMoney", "expected a number"},
        {"null for a number", [] { return Patched([](OJson& d) { d["constValue"]["UpRate"] = nullptr; }); },
         "constValue.UpRate", "got null"},
        {"number for a truth value", [] { return Patched([](OJson& d) { d["fields"][0]["isOpen"] = 1; }); },
         "fields[0].isOpen", "expected a truth value"},
        {"object for a list", [] { return Patched([](OJson& d) { d["fields"][0]["seats"] = OJson::object(); }); },
         "fields[0].seats", "expected an array"},
        {"number as avatar", [] { return Patched([](OJson& d) { d["fields"][1]["avatars"][1] = 3; }); },
         "fields[1].avatars[1]", "expected a text"},
        {"missing decorations", [] { return Patched([](OJson& d) { d["fields"][1].erase("decoraters"); }); },
         "fields[1].decoraters", "required"},
        {"missing user data", [] { return Patched([](OJson& d) { d.erase("userData"); }); }, "userData", "required"},
        {"missing constants", [] { return Patched([](OJson& d) { d.erase("constValue"); }); }, "constValue",
         "required"},
        {"missing buff", [] { return Patched([](OJson& d) { d["buffs"].erase("moneyCase"); }); }, "buffs.moneyCase",
         "required"},
        {"missing dollar system", [] { return Patched([](OJson& d) { d.erase("dollarSystem"); }); }, "dollarSystem",
         "required"},
        {"missing online awards", [] { return Patched([](OJson& d) { d.erase("onlineAwards"); }); }, "onlineAwards",
         "required"},
        {"no field", [] { return Patched([](OJson& d) { d["fields"] = OJson::array(); }); }, "fields", "at least one"},
        {"buff type in the wrong place",
         [] { return Patched([](OJson& d) { d["buffs"]["rainbow"]["type"] = "superMan"; }); }, "buffs.rainbow.type",
         "must be \"rainbow\""},
        {"decoration type in the wrong list",
         [] { return Patched([](OJson& d) { d["fields"][0]["decoraters"]["gear"][1]["type"] = "balloon"; }); },
         "fields[0].decoraters.gear[1].type", "must be \"gear\""},
        {"bar without a collection time",
         [] {
             // Both bounds are set to 0, which keeps the minimum from exceeding the maximum and
             // leaves the zero time as the one thing wrong.
             return Patched([](OJson& d) {
                 auto& bar = d["fields"][0]["decoraters"]["iceCreamBar"][0];
                 bar["getMoneyTimeMin"] = 0;
                 bar["getMoneyTimeMax"] = 0;
             });
         },
         "fields[0].decoraters.iceCreamBar[0].getMoneyTimeMax", "above 0"},
        {"first seat closed", [] { return Patched([](OJson& d) { d["fields"][2]["seats"][0]["isOpen"] = false; }); },
         "fields[2].seats[0].isOpen", "must be open"},
        {"first fish level closed",
         [] { return Patched([](OJson& d) { d["fields"][0]["fishTypes"][1]["levels"][0]["isOpen"] = false; }); },
         "fields[0].fishTypes[1].levels[0].isOpen", "must be open"},
        {"first player level closed",
         [] { return Patched([](OJson& d) { d["userData"]["expLevels"][0]["isOpen"] = false; }); },
         "userData.expLevels[0].isOpen", "must be open"},
        {"unknown weight key",
         [] { return Patched([](OJson& d) { d["dollarSystem"]["awardLevels"][1]["weights"][0]["chance"] = 1; }); },
         "dollarSystem.awardLevels[1].weights[0].chance", "unknown key"},
        {"duplicate key", [] { return RawReplaced("\"maxFishNum\":12", "\"maxFishNum\":12,\"maxFishNum\":99"); },
         "fields[0].seats[1].maxFishNum", "duplicate key"},
        {"root not an object", [] { return std::string("[1, 2]"); }, "", "expected an object"},
        {"truncated",
         [] {
             std::string t = ReadFixtureText();
             // Half of the text leaves the root object unclosed, so parsing fails before any key
             // is checked.
             return t.substr(0, t.size() / 2);
         },
         "", "malformed JSON"},
        {"empty text", [] { return std::string(); }, "", "malformed JSON"},
        {"nested thousands of levels deep",
         [] { return "{\"fields\":" + std::string(5000, '[') + std::string(5000, ']') + "}"; }, "",
         "nested deeper than 128 levels"},
        {"catch count at the 32-bit limit",
         [] { return Patched([](OJson& d) { d["constValue"]["PersonGetFishMax"] = 2147483647; }); },
         "constValue.PersonGetFishMax", "must be below 2147483647"},
        {"cover time past any clock",
         [] { return Patched([](OJson& d) { d["buffs"]["priceAddition"]["coverTime"] = 1e19; }); },
         "buffs.priceAddition.coverTime", "must lie within"},
        {"trailing garbage", [] { return ReadFixtureText() + "}"; }, "", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.make();
        // Only ConfigError is caught. An exception of another type would leave the loop and fail
        // the test, so parser errors have to arrive converted.
        try {
            FishRunner::CreateFromJson(text);
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            // The full message is printed on a mismatch, since the path alone rarely tells which
            // rule was hit.
            EXPECT_EQ(e.path(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
    // No model is loaded earlier in this test, so a null instance shows that none of the refused
    // documents installed itself.
    EXPECT_EQ(FishRunner::Instance(), nullptr);
    // FishLevel::Ticket() is the one entry allowed to remain, and it may or may not be registered
    // by this point.
    EXPECT_TRUE(LevelItem::items.empty() ||
                (LevelItem::items.size() == 1 && LevelItem::items[0] == &FishLevel::Ticket()))
        << "a rejected document leaves no item behind";
}

TEST_F(ConfigTest, RejectedDocumentKeepsTheRunningModel)
{
    FishRunner& runner = Load();
    // The text breaks off inside the fields array. The running model may be replaced only after a
    // document has been read successfully, so the old instance has to survive this.
    EXPECT_THROW(FishRunner::CreateFromJson("{\"fields\": ["), ConfigError);
    EXPECT_EQ(FishRunner::Instance(), &runner);
    // One more step checks that the surviving model can still run, beyond its pointer being
    // unchanged.
    runner.Tick(0.1, 1);
}

TEST_F(ConfigTest, RegistryFollowsDocumentOrderAndTheLaterDuplicateWins)
{
    // The second field is built after the first, so its seat registers later and takes over the
    // map entry for this ID.
    FishRunner& runner = Load([](OJson& doc) { doc["fields"][1]["seats"][2]["ID"] = "f1-s2"; });
    EXPECT_EQ(LevelItem::itemsMap["f1-s2"], &runner.fields[1].seats[2]);
    std::vector<LevelItem*> fieldItems;
    for (LevelItem* item : LevelItem::items) {
        // The registry mixes fields with seats and other items; the cast keeps the fields and
        // preserves their order.
        if (dynamic_cast<FishField*>(item)) fieldItems.push_back(item);
    }
    ASSERT_EQ(fieldItems.size(), 3u);
    EXPECT_EQ(fieldItems[0], &runner.fields[0]);
    EXPECT_EQ(fieldItems[2], &runner.fields[2]);
    auto posField = std::find(LevelItem::items.begin(), LevelItem::items.end(), &runner.fields[0]);
    auto posSeat = std::find(LevelItem::items.begin(), LevelItem::items.end(), &runner.fields[0].seats[0]);
    // Both iterators point into the same container, so the smaller one was registered first.
    EXPECT_LT(posField, posSeat) << "a field is created before its seats";
}

TEST_F(ConfigTest, CurFieldIndexIsToleratedAndReset)
{
    // The key is accepted, unlike other run-time members, but its value is dropped: the model
    // starts at field 0 and not at 2.
    FishRunner& runner = Load([](OJson& doc) { doc["curFieldIndex"] = 2; });
    EXPECT_EQ(runner.curFieldIndex, 0);
}

TEST_F(ConfigTest, TensOfThousandsOfItemsComeAndGoInRegistryOrder)
{
    // At this size, removal that scanned the registry from the front for every item could cost up
    // to about 80000 * 80000 / 2 = 3.2 billion steps, so a change to such a scheme would show in
    // the running time.
    constexpr int kSeats = 80000;
    auto withSeats = [](OJson& doc) {
        // Taken as a copy, because pushing into the same array may move its elements. Each added
        // seat then gets its own ID, so no two of them compete for a map entry.
        OJson seat = doc["fields"][0]["seats"][1];
        for (int i = 0; i < kSeats; ++i) {
            seat["ID"] = "many-" + std::to_string(i);
            doc["fields"][0]["seats"].push_back(seat);
        }
    };
    // Measured before loading, since the registry need not be empty at this point.
    const std::size_t before = LevelItem::items.size();
    FishRunner& runner = Load(withSeats);
    const auto& seats = runner.fields[0].seats;
    auto first = std::find(LevelItem::items.begin(), LevelItem::items.end(), &seats[2]);
    ASSERT_NE(first, LevelItem::items.end());
    // first stands at seats[2], so 79999 places further on must be seats[80001]. That holds only
    // if the seats are registered in one unbroken run.
    EXPECT_EQ(*(first + kSeats - 1), &seats[kSeats + 1]) << "the seats stand in document order";
    // runner, seats and first are dead from here on; the check below reads nothing but the
    // registry's size.
    FishRunner::DestroyInstance();
    EXPECT_EQ(LevelItem::items.size(), before) << "every item left the registry";

    // A document rejected after its items were made takes them all away again.
    EXPECT_THROW(FishRunner::CreateFromJson([&] {
                     OJson doc = FixtureJson();
                     withSeats(doc);
                     doc.erase("onlineAwards");
                     return doc.dump();
                 }()),
                 ConfigError);
    // The same starting size as above, although this time no model was ever completed to own the
    // items.
    EXPECT_EQ(LevelItem::items.size(), before);
}
