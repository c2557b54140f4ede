#pragma once
// Shared pieces of the fuzz targets: the model against an in-memory store with
// a fixed clock and random source, and small helpers over the input bytes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/Timers.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The key-value store of the model held in a map; the clock stands still at a fixed day.
struct ModelSandbox {
    std::map<std::string, std::string> stored;

    ModelSandbox()
    {
        FishRunner::DestroyInstance();
        LocalData::Reset();
        LocalData::LocalGetter = [this](const std::string& key, const std::string& fallback) {
            auto it = stored.find(key);
            return it == stored.end() ? fallback : it->second;
        };
        LocalData::LocalSetter = [this](const std::string& key, const std::string& value) { stored[key] = value; };
        GameLog::Reset();
        GameLog::Error = [](const std::string&) {};
        TimeUtil::SetClock([] { return 19997.0 * 86400.0 + 36000.0; });
        RandomUtil::ResetSource();
        RandomUtil::Seed(7);
    }
    ~ModelSandbox()
    {
        FishRunner::DestroyInstance();
        LocalData::Reset();
        GameLog::Reset();
        TimeUtil::ResetClock();
        RandomUtil::ResetSource();
    }
};

// A stretch of play: ticks at a raised speed, with every purchase tried now and then, the buffs used and the
// slot machine and the online awards claimed.
inline void Play(FishRunner& runner, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        runner.Tick(0.25, 1 + i % 3);
        if (i % 10 != 0) continue;
        runner.userData->AddMoney(1000);
        runner.userData->AddExp(1000);
        runner.userData->UpgradeLevel();
        for (auto& field : runner.fields) {
            field->seats.UpgradeByMoney();
            field->additions.UpgradeByMoney();
            field->createSpeeds.UpgradeByMoney();
            field->catchSpeeds.UpgradeByMoney();
            field->fishTypes.UpgradeByMoney();
            for (auto& type : field->fishTypes) type->levels.UpgradeByMoney();
            field->seats.UpgradeByAd();
            if (field->isOpen) {
                runner.OnTouchWater(*field);
                runner.OnTouchGround(*field);
            }
        }
        runner.fields.UpgradeByMoney();
        runner.ChangeField(1);
        for (Buff* buff : runner.buffs->buffs) buff->Use();
        runner.userData->Ticket(runner.userData->Ticket() < 1000 ? runner.userData->Ticket() + 1 : 0);
        runner.dollarSystem->PayTicket();
        runner.dollarSystem->GetAward();
        if (runner.onlineAwards->CanGetAward()) runner.onlineAwards->GetAward();
        runner.IsSpecialUser(i % 20 == 0);
    }
}

}  // namespace fuzz
