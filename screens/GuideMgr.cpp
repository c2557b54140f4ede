#include "screens/GuideMgr.h"

#include "engine/core/Log.h"
#include "framework/UIManager.h"
#include "game/CameraTarget.h"
#include "game/FarmPort.h"
#include "game/GameConst.h"
#include "game/GameEvents.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "screens/GuideUI.h"

namespace {

framework::EventCenter& Events() { return framework::EventCenter::Instance(); }

}  // namespace

bool GuideMgr::RewardScreenOpen()
{
    auto* ui = framework::UIManager::Instance;
    if (!ui) return false;
    for (const char* name : kRewardScreens)
        if (ui->GetUI(name)) return true;
    return false;
}

std::string GuideMgr::GuideKey(int step) { return HAS_SHOW_GUIDE_ + std::to_string(step); }

void GuideMgr::Awake()
{
    if (!HasGuideComplete(2))
        Events().RegisterEventHandler(GameConst::OnFarmFishLowEventId, {this, &GuideMgr::OnFarmFishLow});
    Events().RegisterEventHandler(GameConst::OnGameStartEventId, {this, &GuideMgr::OnGameStart});
    if (!HasGuideComplete(3))
        Events().RegisterEventHandler(GameConst::OnReach4UpUICloseEventId, {this, &GuideMgr::OnReach4UpUIClose});
}

void GuideMgr::OnDestroy()
{
    MonoSingleton::OnDestroy();
    Events().UnRegisterEventHandler(GameConst::OnFarmFishLowEventId, {this, &GuideMgr::OnFarmFishLow});
    Events().UnRegisterEventHandler(GameConst::OnGameStartEventId, {this, &GuideMgr::OnGameStart});
    Events().UnRegisterEventHandler(GameConst::OnReach4UpUICloseEventId, {this, &GuideMgr::OnReach4UpUIClose});
    Events().UnRegisterEventHandler(GameConst::OnEndDragEventId, {this, &GuideMgr::OnCameraDragEnd});
}

void GuideMgr::ShowGuide(int step)
{
    if (HasGuideComplete(step)) return;
    auto* ui = framework::UIManager::Instance;
    if (!ui) return;
    GuideArgs args;
    args.Step = step;
    // The manager ignores an open of the screen on top, and would make a second guide for one lower down: a guide
    // on the stack already takes the new step itself.
    if (auto* shown = dynamic_cast<GuideUI*>(ui->GetUI(GameConst::GuideUI))) {
        shown->Open(args);
        return;
    }
    ui->Open(GameConst::GuideUI, args);
}

void GuideMgr::SetGuideComplete(int step, int value)
{
    PlayerPrefs::SetInt(GuideKey(step), value);
    // A finished step must not come back after a crash.
    PlayerPrefs::Save();
}

bool GuideMgr::HasGuideComplete(int step) const { return PlayerPrefs::GetInt(GuideKey(step), 0) != 0; }

void GuideMgr::OnGameStart(framework::IEvent*) { ShowGuide(1); }

void GuideMgr::OnReach4UpUIClose(framework::IEvent*)
{
    ShowGuide(3);
    CameraTarget::JumpTo(0);
    Events().UnRegisterEventHandler(GameConst::OnReach4UpUICloseEventId, {this, &GuideMgr::OnReach4UpUIClose});
}

void GuideMgr::OnFarmFishLow(framework::IEvent* evt)
{
    auto* low = dynamic_cast<FarmFishLowEvent*>(evt);
    farmFishLowEvent = low ? std::make_shared<FarmFishLowEvent>(low->Sender(), low->farm()) : nullptr;
    if (!CameraTarget::IsDragging())
        OpenFishLowGuide();
    else
        Events().RegisterEventHandler(GameConst::OnEndDragEventId, {this, &GuideMgr::OnCameraDragEnd});
}

void GuideMgr::OnCameraDragEnd(framework::IEvent*)
{
    if (farmFishLowEvent) OpenFishLowGuide();
    Events().UnRegisterEventHandler(GameConst::OnEndDragEventId, {this, &GuideMgr::OnCameraDragEnd});
}

void GuideMgr::OpenFishLowGuide()
{
    FarmPort* farm = farmFishLowEvent ? farmFishLowEvent->farm() : nullptr;
    if (!farm) {
        farmFishLowEvent.reset();
        return;
    }
    auto* ui = framework::UIManager::Instance;
    if (!ui) return;
    // A reward screen above the main one would be thrown away unpaid: the guide waits until it is gone.
    if (RewardScreenOpen()) {
        waitForScreens = true;
        return;
    }
    waitForScreens = false;
    // A screen whose hide is still running stays; the guide opens above it rather than wait for ever.
    for (int before = ui->Count(); before > 1; before = ui->Count()) {
        ui->HideTop();
        if (ui->Count() >= before) break;
    }
    ShowGuide(2);
    CameraTarget::JumpTo(farm->GetTransform()->Position().x);
    Events().UnRegisterEventHandler(GameConst::OnFarmFishLowEventId, {this, &GuideMgr::OnFarmFishLow});
    farmFishLowEvent.reset();
}

void GuideMgr::Update()
{
    if (waitForScreens && farmFishLowEvent && !CameraTarget::IsDragging()) {
        auto* ui = framework::UIManager::Instance;
        if (ui && !RewardScreenOpen()) OpenFishLowGuide();
    }
}
