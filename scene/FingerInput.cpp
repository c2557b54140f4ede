#include "scene/FingerInput.h"

#include <algorithm>
#include <memory>

#include "app/GameEvents.h"
#include "app/GameMgr.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/EventCenter.h"

void FingerInput::OnPointerClick(engine::PointerEventData& eventData)
{
    if (auto* mgr = GameMgr::Instance()) mgr->OnFingeerClick(eventData);
}

void FingerInput::OnDrag(engine::PointerEventData& eventData)
{
    auto* mgr = GameMgr::Instance();
    engine::Camera* camera = GameMgr::mainCamera();
    if (!mgr || !camera || mgr->FarmCount() == 0) return;
    engine::Transform* t = camera->GetTransform();
    engine::Vector3 p = t->Position();
    const float ppu = camera->PixelsPerUnit();
    if (!(ppu > 0)) return;
    const float maxX = static_cast<float>(mgr->FarmCount() - 1) * GameMgr::Farm_Distance;
    p.x = std::clamp(p.x - eventData.delta.x / ppu, 0.0f, maxX);
    t->SetPosition(p);
}

void FingerInput::OnEndDrag(engine::PointerEventData&)
{
    framework::EventCenter::Instance().TriggerEvent(std::make_shared<EndDragEvent>(this));
}
