// The main screen's leave time, the offline check on return, and the online-award entry.
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/EntryPort.h"
#include "game/GameConst.h"
#include "game/LocalStorageMgr.h"
#include "game/OpenArgs.h"
#include "model/FishRunner.h"
#include "model/OnlineAward.h"
#include "model/Timers.h"
#include "model/UserData.h"
#include "screens/MainUI.h"
#include "screens/OfflineRewardUI.h"

// Losing focus stores the leave time and gaining it measures the absence against that value, so
// the two calls work as a pair.
void MainUI::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        openGame();
    else
        exitGame();
}

void MainUI::OnApplicationQuit()
{
    engine::Log::Info("quit: the leave time is stored");
    exitGame();
}

// Stores the time first, so the leave is recorded even when the UI manager is missing or the
// reward screen stays open for its video.
void MainUI::exitGame()
{
    // Focus changes in the first 0.8 seconds are ignored; otherwise an early loss would overwrite
    // the leave time of the previous run before the return check could use it.
    if (engine::Time::CurrentTimeAsDouble() <= 0.8) return;
    if (auto* settings = LocalStorageMgr::Instance()) settings->SetTime(MainUIRules::LeaveTimeValue(TimeUtil::Now()));
    auto* ui = framework::UIManager::Instance;
    if (!ui) return;
    // The focus its own video takes away keeps the reward open: a failed video leaves both choices.
    auto* offline = dynamic_cast<OfflineRewardUI*>(ui->GetUI(GameConst::OfflineRewardUI));
    if (offline && offline->WaitsForVideo()) return;
    ui->Hide(GameConst::OfflineRewardUI);
}

// Turns the absence into money and opens the reward screen with it. With 1000 stored and a present
// value of 1600, 600 seconds go to OfflineMoney and OfflineTickets.
void MainUI::openGame()
{
    auto* settings = LocalStorageMgr::Instance();
    FishRunner* runner = FishRunner::Instance();
    if (!settings || !runner) return;
    const std::int32_t saved = settings->GetTime();
    // Zero means that no leave time is stored, so there is no absence to measure.
    if (saved == 0) return;
    const std::int32_t s = MainUIRules::ElapsedSeconds(MainUIRules::LeaveTimeValue(TimeUtil::Now()), saved);
    engine::Log::Info("离开时长" + std::to_string(s));
    const double money = runner->userData->OfflineMoney(s);
    auto* ui = framework::UIManager::Instance;
    EntryPort* entry = EntryPort::Current();
    switch (MainUIRules::DecideOffline(money, ui ? ui->Count() : 0, entry && entry->inRewardVideo)) {
        case MainUIRules::OfflineDecision::BackFromVideo:
            // The entry cannot be null here, because this decision needs its flag to be set.
            // Clearing the flag lets the next return be checked for a reward again.
            entry->inRewardVideo = false;
            return;
        case MainUIRules::OfflineDecision::Nothing:
            return;
        case MainUIRules::OfflineDecision::Open:
            break;
    }
    if (ui) ui->Open(GameConst::OfflineRewardUI, OfflineRewardArgs(money, runner->userData->OfflineTickets(s)));
}

// Leads to one of two outcomes: an award that is not ready opens the online reward screen, while a
// ready one plays its animation and is claimed a second later.
void MainUI::OnOnlineRewardClick()
{
    FishRunner* runner = FishRunner::Instance();
    OnlineAwardSystem* awards = runner ? runner->onlineAwards.get() : nullptr;
    if (!awards || !awards->awardLevels.Next()) return;
    if (!awards->CanGetAward()) {
        if (auto* ui = framework::UIManager::Instance) ui->Open(GameConst::OnlineRewardUI);
        return;
    }
    // The button stays off until ClaimOnlineReward turns it on, so a second click cannot schedule
    // another claim.
    if (OnlineBtn) OnlineBtn->SetInteractable(false);
    const bool special = runner->IsSpecialUser();
    engine::GameObject* obj = special ? DollerSpineObj : CoinSpineObj;
    // Scheduled before the spine check, so the award is paid even when there is no animation to
    // play.
    engine::ScheduleOnce(this, 1.0f, [this, obj] { ClaimOnlineReward(obj); });
    if (!OnlRewardSpine) return;
    if (auto entry = OnlRewardSpine->SetAnimation(0, special ? "meijin" : "jinbibai", false)) {
        // The handle is tested when the delayed hide runs, since the object may be gone by then.
        engine::Ref<engine::GameObject> handle(obj);
        entry->Complete.Add([handle](engine::TrackEntry&) {
            engine::ScheduleOnce(nullptr, 0.5f, [handle] {
                if (handle) handle->SetActive(false);
            });
        });
    }
}

void MainUI::ClaimOnlineReward(engine::GameObject* obj)
{
    if (obj) obj->SetActive(true);
    if (OnlineBtn) OnlineBtn->SetInteractable(true);
    if (FishRunner* runner = FishRunner::Instance()) runner->onlineAwards->GetAward();
}
