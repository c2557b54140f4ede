// Writes a stored progress for looking at farms: farms 1..N open, farm N (or every open farm) with S seats, so
// that its farm level is the one those seats reach; the welcome dialog counts as seen. The store is written the
// way the game writes it, into DIR/preferences.sqlite3.
//   farmstore --config content/config/config.json --out DIR --farms N --seats S [--all] [--fish F]
#include <algorithm>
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
              << "\nusage: farmstore --config FILE --out DIR --farms N --seats S [--all] [--fish F]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string config, out;
    int farms = 1, seats = 1, fish = -1;
    bool all = false;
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
            else
                return Usage("unknown option " + a);
        } catch (const std::exception&) {
            return Usage("option " + a + " needs a whole number");
        }
    }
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
    // Enough player levels for the farms asked for (each farm needs its own level).
    for (int f = 0; f < farms && f < runner.fields.Count(); ++f) {
        FishField* field = runner.fields.At(f);
        while (user.UserLevel() < field->needLevel && user.expLevels.Next()) {
            user.exp(std::max(user.exp(), user.expLevels.Next()->cost));
            if (!user.UpgradeLevel()) break;
        }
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
    runner.Tick(0.02, 1.0);
    LocalData::Save();
    // A player this far along has the welcome and the four guide steps behind them.
    store.SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) store.SetInt("has_show_guide_" + std::to_string(step), 1);
    store.Save();
    FishRunner::DestroyInstance();
    LocalData::Reset();
    std::cout << "farmstore: " << out << ": " << farms << " farm(s), " << seats << " seat(s)\n";
    return 0;
}
