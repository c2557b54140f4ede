// Cost of one model tick with five open, fully upgraded farms, and of the
// money formatter the main screen calls every frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/NumberFormatter.h"
#include "model/Timers.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds a JSON document of five farms whose entries are all open, feeds it to a FishRunner and
// times single ticks; two further benchmarks time NumberFormatter alone. Item supplies the fields
// that seats, fish kinds, upgrades and levels have in common, and its callers add what is
// particular to each. The document travels as text from FullyUpgradedDocument to the runner. The
// tick benchmark works on one shared runner instance, so it resets stored data and seeds the
// random numbers before creating it, and destroys it at the end.
Json Item(const std::string& id, int level, bool open, double cost)
{
    // A braced list of pairs that each begin with a string becomes a JSON object, and ordered_json
    // keeps the keys in this order.
    return Json{{"ID", id}, {"Level", level}, {"isOpen", open}, {"needLevel", 0}, {"cost", cost}, {"needAdTimes", 0}};
}

Json Decorations(const std::string& farm)
{
    Json set = Json::object();
    for (const char* type : {"snackBar", "iceCreamBar", "balloon", "gear"}) {
        Json list = Json::array();
        for (int i = 1; i <= 5; ++i) {
            Json item = Item(farm + "-" + type + "-" + std::to_string(i), i, true, 100.0 * i);
            item["type"] = type;
            item["addition"] = 0.05;
            item["createMoneyTimeMin"] = 20.0;
            item["createMoneyTimeMax"] = 40.0;
            item["createMoneyQuantity"] = 10.0 * i;
            item["getMoneyTimeMin"] = 60.0;
            item["getMoneyTimeMax"] = 120.0;
            item["getMoneyQuantity"] = 50.0 * i;
            list.push_back(item);
        }
        // Lists are keyed by type, and the farm prefix keeps IDs of different farms apart: the
        // third balloon of f2 is f2-balloon-3, with cost 300 and getMoneyQuantity 150.
        set[type] = list;
    }
    return set;
}

// Five farms with every level open: 24 seats over four farm levels, eight
// fish kinds of five levels, and all upgrade lists at their top.
std::string FullyUpgradedDocument()
{
    Json fields = Json::array();
    for (int n = 1; n <= 5; ++n) {
        std::string f = "f" + std::to_string(n);
        Json field = Item(f, n, true, 1000.0 * n);
        Json seats = Json::array();
        for (int k = 1; k <= 24; ++k) {
            Json seat = Item(f + "-s" + std::to_string(k), k, true, 10.0 * k);
            seat["maxFishNum"] = 20 + k;
            // Integer division puts six seats on each farm level: seats 1 to 6 give 1, seat 7
            // gives 2 and seat 24 gives 4.
            seat["mapLevel"] = (k - 1) / 6 + 1;
            seats.push_back(seat);
        }
        field["seats"] = seats;
        Json kinds = Json::array();
        for (int j = 1; j <= 8; ++j) {
            Json kind = Item(f + "-k" + std::to_string(j), j, true, 100.0 * j);
            Json levels = Json::array();
            for (int m = 1; m <= 5; ++m) {
                Json level = Item(f + "-k" + std::to_string(j) + "-" + std::to_string(m), m, true, 10.0 * m);
                level["price"] = 5.0 * j * m;
                level["icon"] = "fish";
                levels.push_back(level);
            }
            kind["levels"] = levels;
            kinds.push_back(kind);
        }
        field["fishTypes"] = kinds;
        Json additions = Json::array(), creates = Json::array(), catches = Json::array();
        for (int i = 1; i <= 10; ++i) {
            Json a = Item(f + "-a" + std::to_string(i), i, true, 10.0 * i);
            a["addition"] = 1.0 + 0.2 * i;
            additions.push_back(a);
            Json g = Item(f + "-g" + std::to_string(i), i, true, 10.0 * i);
            g["createSpeed"] = 30.0 + 10 * i;
            creates.push_back(g);
            Json c = Item(f + "-c" + std::to_string(i), i, true, 10.0 * i);
            c["showLevel"] = static_cast<double>(i);
            c["getTime"] = 2.0 - 0.1 * i;
            // Falls from 4.7 at i = 1 to 2.0 at i = 10. A list longer than 16 entries would make
            // it negative.
            c["waitTime"] = 5.0 - 0.3 * i;
            c["enterSpeed"] = 2.0 + 0.1 * i;
            catches.push_back(c);
        }
        field["additions"] = additions;
        field["createSpeeds"] = creates;
        field["catchSpeeds"] = catches;
        field["decoraters"] = Decorations(f);
        field["avatars"] = Json::array({"fisher01"});
        fields.push_back(field);
    }
    Json levels = Json::array();
    for (int l = 1; l <= 60; ++l) {
        Json level = Item("l" + std::to_string(l), l, l <= 60, 1000.0 * l * l);
        level["bossAvatar"] = 1;
        level["awardAddition"] = 1.0;
        level["ticket"] = 1;
        levels.push_back(level);
    }
    Json doc = {
        {"fields", fields},
        {"userData", {{"expLevels", levels}}},
        {"constValue",
         {{"PersonGetFishMin", 3},
          {"PersonGetFishMax", 5},
          {"InWaitMin", 1.0},
          {"InWaitMax", 3.0},
          {"DownRate", 0.5},
          {"WaitFloat", 0.2},
          {"UpRate", 0.5},
          {"RestRate", 1.0},
          {"MaxSeatDis", 10.0},
          {"OriginMoney", 100.0},
          {"TouchAddFishRate", 0.25},
          {"getTicketMinInterval", 60.0},
          {"getTicketMaxInterval", 120.0},
          {"getTicketIntervalAddition", 30.0},
          {"onlineAwardAddition", 5.0}}},
        {"buffs",
         {{"superMan",
           {{"type", "superMan"}, {"showTime", 15.0}, {"actTime", 30.0}, {"downSpeed", 0.3}, {"upSpeed", 0.3}}},
          {"rainbow", {{"type", "rainbow"}, {"showTime", 15.0}, {"actTime", 30.0}, {"addition", 2.0}}},
          {"priceAddition",
           {{"type", "priceAddition"}, {"showTime", 15.0}, {"actTime", 60.0}, {"addition", 2.0}, {"coverTime", 60.0}}},
          {"moneyCase", {{"type", "moneyCase"}, {"showTime", 15.0}, {"actTime", 1.0}, {"addition", 10.0}}}}},
        {"dollarSystem", {{"awardLevels", Json::array({Item("slot-1", 1, true, 1.0)})}}},
        {"onlineAwards", {{"awardLevels", Json::array()}}},
    };
    return doc.dump();
}

void BM_FishRunnerTick(benchmark::State& state)
{
    // Both calls come before the runner is created, so that its construction already runs with the
    // reset data and the fixed seed.
    LocalData::Reset();
    RandomUtil::Seed(1);
    FishRunner& runner = FishRunner::CreateFromJson(FullyUpgradedDocument());
    // At this step the 7,200 warm-up ticks below cover 120 simulated seconds. They run outside the
    // timed loop, and again on each call the library makes to this function.
    const double dt = 1.0 / 60.0;
    // Reach the steady state: every seat busy, the buff manager offering.
    for (int i = 0; i < 60 * 120; ++i) runner.Tick(dt, 1);
    for (auto _ : state) runner.Tick(dt, 1);
    // Must be read before DestroyInstance, since runner is a reference to that instance. The
    // amount depends on how many iterations ran.
    state.counters["money"] = runner.userData->money();
    FishRunner::DestroyInstance();
}
BENCHMARK(BM_FishRunnerTick);

void BM_NumberFormatterFormat(benchmark::State& state)
{
    // The amounts span many magnitudes, so the reported time is an average over short and very
    // long numbers.
    const double amounts[] = {7.9, 12345, 987654321, 1.5e15, 1e21, 2.5e44};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormatter::Format(amounts[i], 3));
        // The 6 must match the length of amounts: index 5 wraps to 0.
        i = (i + 1) % 6;
    }
}
BENCHMARK(BM_NumberFormatterFormat);

void BM_NumberFormatterFormatSmall(benchmark::State& state)
{
    // Adding 1 gives each call a new value. The amount keeps seven digits for the first 8,765,432
    // additions, then reaches 10,000,000.
    double amount = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormatter::Format(amount, 3));
        amount += 1;
    }
}
BENCHMARK(BM_NumberFormatterFormatSmall);

}  // namespace

BENCHMARK_MAIN();
