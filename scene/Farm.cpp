#include "scene/Farm.h"

#include <memory>

#include "app/GameEvents.h"
#include "app/GameMgr.h"
#include "app/LocalStorageMgr.h"
#include "app/ObjectPool.h"
#include "app/SDKWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/EventCenter.h"
#include "model/FishRunner.h"

void Farm::Awake()
{
    if (auto* mgr = GameMgr::Instance()) mgr->RegisterFarm(this);
}

void Farm::Update()
{
    const bool open = field && field->isOpen;
    if (auto* mask = GetGameObject()->FindChild("FarmMask")) {
        if (mask->ActiveSelf() == open) mask->SetActive(!open);
    }
    if (!open) return;
    if (auto* mgr = GameMgr::Instance()) mgr->GetMaxUnlockFarmID(farmId());
}

bool Farm::OnFingerClick(engine::Vector3 worldPosition)
{
    if (!field || !field->isOpen) return false;
    OnClickGround();
    return false;
}

void Farm::OnClickGround()
{
    if (auto* runner = FishRunner::Instance()) runner->OnTouchGround(*field);
    if (auto* settings = LocalStorageMgr::Instance(); settings && settings->VibrationSetting())
        if (auto* sdk = SDKWrapper::Instance()) sdk->HapticLight();
    framework::EventCenter::Instance().TriggerEvent(std::make_shared<ClickFarmGroundEvent>(this, this));
}

void Farm::ShowGoldFishEffect()
{
    if (goldStarEffect) return;  // already showing
    try {
        engine::GameObject* effect = GameMgr::GetStarEffect();
        effect->SetParent(GetGameObject(), false);
        effect->GetTransform()->SetLocalPosition({0, 0, 0});
        goldStarEffect = effect;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void Farm::HideGoldFishEffect()
{
    if (!goldStarEffect) return;
    if (auto* pool = ObjectPool::Instance()) pool->Set("StarEffect", goldStarEffect.Get());
    goldStarEffect.Reset();
}
