// Writes a stored progress for looking at farms and screens: farms 1..N open, farm N (or every open farm) with S
// seats, so that its farm level is the one those seats reach; the welcome dialog and the four guide steps count
// as seen. The store is written the way the game writes it, into DIR/preferences.sqlite3.
//   farmstore --config content/config/config.json --out DIR --farms N --seats S [--all] [--fish F]
//             [--level L] [--exp-ready] [--tickets T] [--dollars D] [--away SECONDS]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/Timers.h"

namespace {

int Usage(const std::string& why)
{
    std::cerr << "farmstore: " << why
              << "\nusage: farmstore --config FILE --out DIR --farms N --seats S [--all] [--fish F]\n"
                 "                 [--level L] [--exp-ready] [--tickets T] [--dollars D] [--away SECONDS]\n"
                 "  --level L      the player has reached level L at least\n"
                 "  --exp-ready    enough experience for the next level (its button shows)\n"
                 "  --tickets T, --dollars D   the slot tickets and dollars held\n"
                 "  --away S       the game was left S seconds ago (the offline reward is due)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string config, out;
    int farms = 1, seats = 1, fish = -1, level = 1, tickets = -1;
    double dollars = -1, away = -1;
    bool all = false, expReady = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        try {
            if (a == "--config")
                config = next();
            else if (a == "--out")
                out = next();
            else if (a == "--farms")
                farms = std::stoi(next());
            else if (a == "--seats")
                seats = std::stoi(next());
            else if (a == "--fish")
                fish = std::stoi(next());
            else if (a == "--all")
                all = true;
            else if (a == "--level")
                level = std::stoi(next());
            else if (a == "--exp-ready")
                expReady = true;
            else if (a == "--tickets")
                tickets = std::stoi(next());
            else if (a == "--dollars")
                dollars = std::stod(next());
            else if (a == "--away")
                away = std::stod(next());
            else
                return Usage("unknown option " + a);
        } catch (const std::exception&) {
            return Usage("option " + a + " needs a number");
        }
    }
    if (!std::isfinite(away) || !std::isfinite(dollars)) return Usage("--away and --dollars need finite numbers");
    if (config.empty() || out.empty()) return Usage("--config and --out are needed");
    std::ifstream in(config, std::ios::binary);
    if (!in) return Usage("cannot read " + config);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::create_directories(out);
    engine::PreferenceStore store(std::filesystem::path(out) / engine::PreferenceStore::kFileName);
    LocalData::Reset();
    LocalData::LocalGetter = [&store](const std::string& k, const std::string& d) { return store.GetString(k, d); };
    LocalData::LocalSetter = [&store](const std::string& k, const std::string& v) { store.SetString(k, v); };
    LocalData::Save = [&store] { store.Save(); };
    GameLog::Log = GameLog::NoLog;
    RandomUtil::Seed(7);
    FishRunner& runner = FishRunner::CreateFromJson(text.str());
    UserData& user = *runner.userData;
    user.AddMoney(1e40);
    auto raiseTo = [&user](int wanted) {
        while (user.UserLevel() < wanted && user.expLevels.Next()) {
            user.exp(std::max(user.exp(), user.expLevels.Next()->cost));
            if (!user.UpgradeLevel()) break;
        }
    };
    raiseTo(level);
    // Enough player levels for the farms asked for (each farm needs its own level).
    for (int f = 0; f < farms && f < runner.fields.Count(); ++f) {
        FishField* field = runner.fields.At(f);
        raiseTo(field->needLevel);
        if (!field->isOpen && !field->BuyWithMoney()) {
            std::cerr << "farmstore: farm " << f + 1 << " does not open\n";
            return 1;
        }
    }
    for (int f = 0; f < farms && f < runner.fields.Count(); ++f) {
        if (!all && f != farms - 1) continue;
        FishField* field = runner.fields.At(f);
        while ((field->seats.Current() ? field->seats.Current()->Level : 0) < seats && field->seats.UpgradeByMoney()) {}
        if (fish >= 0) field->fishNum = std::min(fish, field->MaxFishNum());
    }
    user.money(1e6);
    if (expReady && user.expLevels.Next()) user.exp(std::max(user.exp(), user.expLevels.Next()->cost));
    if (tickets >= 0) user.Ticket(tickets);
    if (dollars >= 0) user.Dollar(dollars);
    runner.Tick(0.02, 1.0);
    LocalData::Save();
    // A player this far along has the welcome and the four guide steps behind them.
    store.SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) store.SetInt("has_show_guide_" + std::to_string(step), 1);
    if (away >= 0) {
        // The leave time as the game keeps it: local seconds since the year 1, cut to 32 bits.
        const auto since1 = static_cast<std::int64_t>(std::floor(TimeUtil::Now() - away + 62135596800.0));
        store.SetInt("user-leave-time", static_cast<std::int32_t>(static_cast<std::uint32_t>(since1 & 0xFFFFFFFF)));
    }
    store.Save();
    const int reached = user.UserLevel();
    FishRunner::DestroyInstance();
    LocalData::Reset();
    std::cout << "farmstore: " << out << ": " << farms << " farm(s), " << seats << " seat(s), level " << reached << "\n";
    return 0;
}
