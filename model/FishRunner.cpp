/*
 * Owns the single running model: builds it from a configuration document, restores saved progress,
 * and advances everything from Tick. Creation publishes the instance before Init, because the
 * parts being initialised reach each other through Instance(). Tick polls the wall clock first,
 * then moves the open farms by scaled time and the remaining timers by plain time. Touch handlers
 * change farm state directly between ticks and feed counters that are reported periodically.
 */
#include "model/FishRunner.h"

#include <algorithm>
#include <cmath>

#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/NumberText.h"
#include "model/Tracker.h"

FishRunner* FishRunner::instance = nullptr;

FishRunner::FishRunner()
{
    touchCounterTimer.SetTime(60);
    saveDataTimer.SetTime(15);
}

FishRunner::~FishRunner() = default;

FishRunner& FishRunner::CreateFromJson(const std::string& text)
{
    return CreateFromDocument(*ConfigReader::Parse(text));
}

FishRunner& FishRunner::CreateFromDocument(const ConfigReader::Document& document)
{
    // Read before the old instance is destroyed, so a document rejected with ConfigError leaves
    // the running model in place.
    std::unique_ptr<FishRunner> runner = ConfigReader::Read(document);
    DestroyInstance();
    instance = runner.release();
    try {
        instance->Init();
    } catch (...) {
        // A failed Init leaves no instance at all; the previous one is already gone by then.
        DestroyInstance();
        throw;
    }
    return *instance;
}

void FishRunner::DestroyInstance()
{
    FishRunner* old = instance;
    // Cleared before the delete, so code run by the destructors finds no instance instead of one
    // half torn down.
    instance = nullptr;
    delete old;
}

void FishRunner::Init()
{
    userData->Init();
    curFieldIndex = 0;
    for (LevelItem* item : LevelItem::items) {
        if (item->ID.empty()) continue;
        LevelItem::itemsMap[item->ID] = item;
        // A stored value can only open an item, never close one that the document opens. This loop
        // must precede everything below that asks a list for its current level.
        if (!item->isOpen && !LocalData::Get(item->ID, std::string()).empty()) item->isOpen = true;
    }
    for (auto& field : fields) {
        const CreateSpeedLevel* speed = field->createSpeeds.Current();
        field->createFishTimer.SetTime(speed ? speed->CreateInterval() : 1);
        field->fishNum = field->MaxFishNum();
        for (auto& seat : field->seats) {
            seat->distance = RandomUtil::Value() * 5 + 10;
            // Persons need their farm before InitPersons changes their states.
            for (auto& person : seat->persons) person->field = field.get();
        }
    }
    for (auto& field : fields) InitPersons(*field);
    for (auto& field : fields) field->decoraters->Init();
    buffs->Init();
    // Has to follow the restore loop above, because on a new day it closes award levels which that
    // loop may have opened.
    dollarSystem->Init();
    onlineAwards->Init();
}

void FishRunner::InitPersons(FishField& field)
{
    std::vector<FieldSeat*> shuffled;
    for (auto& seat : field.seats) {
        if (!seat->isOpen) continue;
        // The upper bound is exclusive, so the position runs from 0 to the current size, and
        // inserting at the end is possible.
        int at = RandomUtil::RangeInt(0, static_cast<int>(shuffled.size()) + 1);
        shuffled.insert(shuffled.begin() + at, seat.get());
    }
    std::size_t k = shuffled.size();
    // Half of the open seats, rounded up, start idle: of 5 seats 3 are idle and 2 busy, and a
    // single seat is idle.
    std::size_t h = static_cast<std::size_t>(std::ceil(static_cast<double>(k) * 0.5));
    static const std::string* drawn[3] = {&Person::DOWN, &Person::WAIT, &Person::IN};
    for (std::size_t i = 0; i < k; ++i) {
        FieldSeat& seat = *shuffled[i];
        Person& first = *seat.persons[0];
        if (i < h) {
            first.ChangeState(Person::IDLE);
            seat.ResetNextTimer();
        } else {
            first.ResetCatchCount();
            // The first busy seat is always set to waiting, so a farm with two or more open seats
            // starts with someone waiting; the others get a random state.
            if (i == h)
                first.ChangeState(Person::WAIT);
            else
                first.ChangeState(*drawn[RandomUtil::RangeInt(0, 3)]);
        }
    }
}

void FishRunner::Tick(double dt, double speedUp)
{
    if (!std::isfinite(dt) || dt < 0) {
        GameLog::WriteError("tick with a bad time step (" + NumberText::RoundTrip(dt) + "); treated as 0");
        dt = 0;
    }
    if (!std::isfinite(speedUp) || speedUp < 0) {
        GameLog::WriteError("tick with a bad speed-up (" + NumberText::RoundTrip(speedUp) + "); treated as 1");
        speedUp = 1;
    }
    // Poll overwrites RealTimer::now, so the old reading is kept to notice a clock that moved
    // backwards.
    double before = RealTimer::now;
    RealTimer::Poll();
    if (RealTimer::now < before) OnClockWentBack(before, RealTimer::now);
    onlineAwards->Poll();
    // The speed-up applies to farms only; buffs, the ticket timer, touch reports and saving run on
    // the unscaled step.
    double scaled = dt * speedUp;
    for (auto& field : fields) {
        if (field->isOpen) field->Tick(scaled);
    }
    buffs->Tick(dt);
    dollarSystem->Tick(dt);
    TickTouchCounter(dt);
    TickSave(dt);
}

void FishRunner::OnClockWentBack(double before, double now)
{
    // The threshold limits only the log message; start times are corrected for smaller steps back
    // too.
    if (before - now > 1.0) {
        GameLog::WriteError("clock went back by " + NumberText::Fixed(before - now, 2) +
                            " s; wall-clock waits that would now start in the future start now");
    }
    for (auto& field : fields) {
        if (!field->decoraters) continue;
        for (auto* list : {&field->decoraters->snackBar, &field->decoraters->iceCreamBar, &field->decoraters->balloon,
                           &field->decoraters->gear}) {
            for (auto& item : *list) {
                // A wait started at 1000 would last 600 seconds longer after the clock falls to
                // 400, so its start is moved to 400. Closed farms are included.
                if (item->getMoneyTimer.startTime > now) item->getMoneyTimer.startTime = now;
            }
        }
    }
    onlineAwards->OnClockWentBack(now);
}

FishField& FishRunner::CurrentField() const
{
    std::int32_t index = std::clamp(curFieldIndex, 0, std::max(0, fields.Count() - 1));
    return fields[static_cast<std::size_t>(index)];
}

void FishRunner::ChangeField(std::int32_t dir)
{
    // The sum is formed in 64 bits so that an extreme dir cannot overflow. The last max keeps the
    // index at 0 when there are no farms and the upper bound is -1.
    long long index = static_cast<long long>(curFieldIndex) + dir;
    index = std::max<long long>(index, 0);
    index = std::min<long long>(index, fields.Count() - 1);
    curFieldIndex = static_cast<std::int32_t>(std::max<long long>(index, 0));
}

void FishRunner::OnTouchGround(FishField& field)
{
    touchGroundTimes++;
    for (auto& seat : field.seats) {
        // Stops at the first closed seat, so seats are expected to open in list order.
        if (!seat->isOpen) break;
        Person& first = *seat->persons[0];
        if (first.state == Person::WAIT) first.timer.countDown = 0;
    }
}

void FishRunner::OnTouchWater(FishField& field)
{
    touchWaterTimes++;
    std::int32_t max = field.MaxFishNum();
    // Rounded up, so any positive rate adds at least one fish to a pond with capacity: 0.1 of 12
    // adds 2.
    double add = std::ceil(constValue->TouchAddFishRate * max);
    // Clamped before the cast, which would be undefined outside the integer range; a NaN or
    // infinite result adds nothing.
    auto added = std::isfinite(add) ? static_cast<std::int32_t>(std::clamp(add, -2147483648.0, 2147483647.0)) : 0;
    field.fishNum = static_cast<std::int32_t>(std::min<long long>(static_cast<long long>(field.fishNum) + added, max));
}

void FishRunner::SetSeatDistances(const std::map<std::string, double>& distances)
{
    for (const auto& [id, distance] : distances) {
        auto found = LevelItem::itemsMap.find(id);
        // The map holds every kind of level item, so the cast also rejects an ID that belongs to
        // something other than a seat. A bad entry is skipped and the others still apply.
        auto* seat = found == LevelItem::itemsMap.end() ? nullptr : dynamic_cast<FieldSeat*>(found->second);
        if (!seat) {
            GameLog::WriteError("seat distance for \"" + id + "\" skipped: no seat has that ID");
            continue;
        }
        if (!std::isfinite(distance) || distance <= 0) {
            GameLog::WriteError("seat distance for \"" + id + "\" skipped: " + NumberText::RoundTrip(distance) +
                                " is no positive distance");
            continue;
        }
        seat->distance = distance;
    }
}

void FishRunner::IsSpecialUser(bool value)
{
    isSpecialUser = value;
    if (value) {
        // Replaces the endless countdown set by DollarSystem::Init. Passing true again restarts
        // the interval and notifies listeners again.
        dollarSystem->ResetTicketTimer();
        onChangeToSpecialUser.Invoke();
    }
}

void FishRunner::TickTouchCounter(double dt)
{
    touchCounterTimer.Tick(dt);
    if (touchCounterTimer.countDown <= 0) {
        Tracker::Track("touch," + std::to_string(touchGroundTimes) + "," + std::to_string(touchWaterTimes));
        // Reset after the report, so each report covers only the touches since the one before.
        ResetTouchCounter();
    }
}

void FishRunner::ResetTouchCounter()
{
    touchCounterTimer.SetTime(60);
    touchGroundTimes = 0;
    touchWaterTimes = 0;
}

void FishRunner::TickSave(double dt)
{
    saveDataTimer.Tick(dt);
    if (saveDataTimer.countDown <= 0) {
        // Restarted before saving, so a save that throws is not tried again on the very next tick.
        saveDataTimer.SetTime(15);
        LocalData::InvokeSave();
    }
}
