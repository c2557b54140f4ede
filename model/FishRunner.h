#pragma once
// Root of the game model: the farms, the wallet, the constants, the buffs,
// the dollar system and the online awards; advanced by one Tick per frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "model/Buff.h"
#include "model/Callback.h"
#include "model/ConfigReader.h"
#include "model/ConstValue.h"
#include "model/DollarSystem.h"
#include "model/FishField.h"
#include "model/LevelItem.h"
#include "model/OnlineAward.h"
#include "model/Timers.h"
#include "model/UserData.h"

class FishRunner {
public:
    LevelList<FishField> fields;
    std::int32_t curFieldIndex = 0;
    std::unique_ptr<UserData> userData;
    std::unique_ptr<ConstValue> constValue;
    std::unique_ptr<BuffSystem> buffs;
    CallbackList<> onChangeToSpecialUser;
    std::unique_ptr<DollarSystem> dollarSystem;
    std::unique_ptr<OnlineAwardSystem> onlineAwards;
    bool canGetTicket = false;

    FishRunner();
    FishRunner(const FishRunner&) = delete;
    FishRunner& operator=(const FishRunner&) = delete;
    ~FishRunner();

    // Reads the document, replaces the process-wide instance, initialises it
    // against the stored progress. A rejected document throws ConfigError
    // and leaves the earlier instance in place.
    static FishRunner& CreateFromJson(const std::string& text);
    // The same from a document parsed already (ConfigReader::Parse).
    static FishRunner& CreateFromDocument(const ConfigReader::Document& document);
    // nullptr before the first CreateFromJson.
    static FishRunner* Instance() { return instance; }
    // Drops the process-wide instance (tests, shutdown).
    static void DestroyInstance();

    void Tick(double dt, double speedUp);
    FishField& CurrentField() const;
    void ChangeField(std::int32_t dir);
    void OnTouchGround(FishField& field);
    void OnTouchWater(FishField& field);
    // Unknown IDs, items that are no seat and distances that are not positive
    // and finite are skipped with a line on GameLog::Error.
    void SetSeatDistances(const std::map<std::string, double>& distances);
    bool IsSpecialUser() const { return isSpecialUser; }
    void IsSpecialUser(bool value);
    void InitPersons(FishField& field);

    std::int32_t TouchGroundTimes() const { return touchGroundTimes; }
    std::int32_t TouchWaterTimes() const { return touchWaterTimes; }
    const CountDownTimer& TouchCounterTimer() const { return touchCounterTimer; }
    const CountDownTimer& SaveDataTimer() const { return saveDataTimer; }

private:
    void Init();
    void TickTouchCounter(double dt);
    void ResetTouchCounter();
    void TickSave(double dt);
    void OnClockWentBack(double before, double now);

    bool isSpecialUser = false;
    CountDownTimer touchCounterTimer;
    std::int32_t touchGroundTimes = 0;
    std::int32_t touchWaterTimes = 0;
    CountDownTimer saveDataTimer;
    static FishRunner* instance;
};
