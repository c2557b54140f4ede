#pragma once
// A realistic stored progress set for the benchmarks: the real configuration played by the model to a high
// player level with all five farms open and every list bought up, stored through LocalData into a real
// PreferenceStore exactly as the game stores it (text values, one key per opened item plus the wallet).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/Timers.h"

namespace benchprogress {

inline constexpr double kFrame = 1.0 / 60.0;

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plugs LocalData into the store the way the game does; `keys` (optional) collects every key written.
inline void HookLocalData(engine::PreferenceStore& store, std::set<std::string>* keys = nullptr)
{
    LocalData::Reset();
    LocalData::LocalGetter = [&store](const std::string& key, const std::string& def) {
        return store.GetString(key, def);
    };
    LocalData::LocalSetter = [&store, keys](const std::string& key, const std::string& value) {
        store.SetString(key, value);
        if (keys) keys->insert(key);
    };
    LocalData::Save = [&store] { store.Save(); };
}

template <class List>
int BuyAll(List& list)
{
    int n = 0;
    while (list.UpgradeByMoney()) ++n;
    return n;
}

// A fresh model from the document, played up to `level` with everything bought on every farm.
// LocalData must be hooked first. Returns the model (also FishRunner::Instance()).
inline FishRunner& PlayToHighLevel(const std::string& config, int level)
{
    FishRunner::DestroyInstance();
    GameLog::Log = GameLog::NoLog;
    RandomUtil::Seed(7);
    FishRunner& runner = FishRunner::CreateFromJson(config);
    UserData& user = *runner.userData;
    while (user.UserLevel() < level && user.expLevels.Next()) {
        user.exp(std::max(user.exp(), user.expLevels.Next()->cost));
        if (!user.UpgradeLevel()) break;
    }
    user.AddMoney(1e40);
    while (FishField* next = runner.fields.Next()) {
        if (!next->CanOpen() || !next->BuyWithMoney()) break;
    }
    for (auto& field : runner.fields) {
        if (!field->isOpen) continue;
        BuyAll(field->seats);
        BuyAll(field->fishTypes);
        for (auto& kind : field->fishTypes)
            if (kind->isOpen) BuyAll(kind->levels);
        BuyAll(field->additions);
        BuyAll(field->createSpeeds);
        BuyAll(field->catchSpeeds);
        for (auto* decorations : field->decoraters->Items()) BuyAll(*decorations);
    }
    // A wallet of a size the player could really have at this level.
    user.money(1e15);
    return runner;
}

// Normal play, one frame at a time; the model's own save period commits as it goes.
inline void TickMinutes(FishRunner& runner, double minutes)
{
    const long frames = std::lround(minutes * 60.0 / kFrame);
    for (long i = 0; i < frames; ++i) runner.Tick(kFrame, 1.0);
}

inline int OpenFarms(const FishRunner& runner)
{
    int n = 0;
    for (auto& field : runner.fields)
        if (field->isOpen) ++n;
    return n;
}

}  // namespace benchprogress
