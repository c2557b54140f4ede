/*
 * Surrounds a FishRunner with replaceable parts so that model tests run the same way each time.
 * The hooks are static, so SetUp installs them before a test and TearDown puts the defaults back.
 * Load builds the runner from the fixture document, and must come before Field or User, which go
 * through the running instance. Restart builds a second model over the texts the first one stored.
 */
#pragma once
// Shared set-up of the model tests: a fake store, a recording host, a fixed
// clock, a seeded random source and the fixture document.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/ModelHost.h"
#include "model/Timers.h"
#include "model/Tracker.h"
#include "tests/support/Files.h"

using OJson = nlohmann::ordered_json;

// Keeps calls in order, so back() is the latest one. It is installed by address and must outlive
// its use by the model.
class RecordingHost : public ModelHost {
public:
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::pair<float, int>> balances;
    int versionCode = 7;

    void TrackEvent(const std::string& name, const std::string& content) override
    {
        events.emplace_back(name, content);
    }
    std::int32_t GetVersionCode() override { return versionCode; }
    void TrackLuckBalance(float dollar, std::int32_t maxDollar) override { balances.emplace_back(dollar, maxDollar); }

    // Action infos (the content before ";") of the events with this name.
    std::vector<std::string> Actions(const std::string& name) const
    {
        std::vector<std::string> out;
        for (auto& [n, content] : events) {
            // Without a semicolon find returns npos, and substr then takes the whole content.
            if (n == name) out.push_back(content.substr(0, content.find(';')));
        }
        return out;
    }
    // Searches by action info in events of any name and compares it whole: "seenAd-f1-k2" does not
    // match "seenAd-f1-k2,1".
    bool Has(const std::string& action) const
    {
        for (auto& [n, content] : events) {
            if (content.substr(0, content.find(';')) == action) return true;
        }
        return false;
    }
};

// An in-memory preference store that counts writes and saves.
struct FakeStore {
    std::map<std::string, std::string> texts;
    // Filled by the setter only, so texts a test puts in place directly do not count as writes.
    std::vector<std::pair<std::string, std::string>> writes;
    int saves = 0;

    // The callbacks capture this object by address, so it must stay where it is until
    // LocalData::Reset drops them.
    void Plug()
    {
        LocalData::LocalGetter = [this](const std::string& key, const std::string& def) {
            auto it = texts.find(key);
            return it == texts.end() ? def : it->second;
        };
        LocalData::LocalSetter = [this](const std::string& key, const std::string& value) {
            texts[key] = value;
            writes.emplace_back(key, value);
        };
        LocalData::Save = [this] { saves++; };
    }
};

inline std::string ReadFixtureText() { return pondtest::ReadText(std::string(MODEL_FIXTURE_DIR) + "/fixture.json"); }

// Parsed anew on each call, so edits to one document do not reach the next.
inline OJson FixtureJson() { return OJson::parse(ReadFixtureText()); }

// 2024-10-01 10:00 local time in the model's clock (seconds since 1970).
constexpr double kStartClock = 19997.0 * 86400.0 + 36000.0;

class ModelTest : public ::testing::Test {
protected:
    FakeStore store;
    RecordingHost host;
    std::vector<std::string> errors;
    std::vector<std::string> debugLines;
    // The model reads this member through a callback, so changing it moves the model's time at
    // once.
    double clock = kStartClock;

    void SetUp() override
    {
        FishRunner::DestroyInstance();
        // Reset restores the default callbacks, so it must precede Plug. The same holds for
        // GameLog::Reset and the error handler.
        LocalData::Reset();
        store.Plug();
        GameLog::Reset();
        GameLog::Error = [this](const std::string& text) { errors.push_back(text); };
        ModelHost::Install(&host);
        TimeUtil::SetClock([this] { return clock; });
        RandomUtil::ResetSource();
        RandomUtil::Seed(12345);
        RealTimer::now = 0;
        Tracker::versionCode = 0;
    }

    void TearDown() override
    {
        // The runner goes first, while the store, host and clock it uses are still connected.
        FishRunner::DestroyInstance();
        LocalData::Reset();
        GameLog::Reset();
        ModelHost::Install(nullptr);
        TimeUtil::ResetClock();
        RandomUtil::ResetSource();
        RealTimer::now = 0;
    }

    void CaptureDebugLog()
    {
        GameLog::Log = [this](const std::string& text) { debugLines.push_back(text); };
    }

    FishRunner& Load(const std::function<void(OJson&)>& edit = {})
    {
        OJson doc = FixtureJson();
        // An empty function tests as false and leaves the document as it is. Edits take effect
        // before the model is built.
        if (edit) edit(doc);
        return FishRunner::CreateFromJson(doc.dump());
    }

    // A new model over the same stored texts: a restart of the game.
    FishRunner& Restart(const std::function<void(OJson&)>& edit = {})
    {
        FishRunner::DestroyInstance();
        // Drops the cache, so the new model reads the stored texts, but also the callbacks, hence
        // the Plug that follows. Clock, random source and recorded events carry on.
        LocalData::Reset();
        store.Plug();
        RealTimer::now = 0;
        return Load(edit);
    }

    // Ticks in steps of `step` for `seconds` of plain time.
    void Run(FishRunner& runner, double seconds, double step = 0.1, double speedUp = 1)
    {
        // The small margin absorbs rounding: ten additions of 0.1 end just below 1, and without it
        // an eleventh tick would run.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            // Moved before the tick, so the model already sees the new time. The speed-up does not
            // affect the clock.
            clock += step;
            runner.Tick(step, speedUp);
        }
    }

    // Scripts the next values of RandomUtil::Value, then falls back to 0.5.
    void ScriptRandom(std::vector<double> values)
    {
        // The source outlives this call and may be copied as a std::function. Shared pointers keep
        // the values alive and let copies advance one common position.
        auto queue = std::make_shared<std::vector<double>>(std::move(values));
        auto index = std::make_shared<std::size_t>(0);
        RandomUtil::SetSource([queue, index] { return *index < queue->size() ? (*queue)[(*index)++] : 0.5; });
    }

    FishField& Field(int i) { return FishRunner::Instance()->fields[static_cast<std::size_t>(i)]; }
    UserData& User() { return *FishRunner::Instance()->userData; }
};
