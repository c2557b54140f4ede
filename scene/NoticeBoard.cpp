/*
 * Watches the fish count of its farm and redraws the board when that count changes. Update feeds
 * SetNoticeProgress, which sets the material's fill and lets the stock band decide the text and
 * the low-stock event. Taps are tested separately against a box around the board's position.
 */
#include "scene/NoticeBoard.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "framework/EventCenter.h"
#include "framework/UIManager.h"
#include "game/GameEvents.h"
#include "model/FishField.h"
#include "scene/Farm.h"

void NoticeBoard::Awake()
{
    if (spriteRenderer) material = &spriteRenderer->material();
}

void NoticeBoard::Update()
{
    Farm* farm = ownFarm.Get();
    if (!farm || !farm->field) return;
    // Skipping an unchanged count also keeps the low event from being raised every frame. The
    // initial -1 lets a first count of 0 through.
    if (farm->field->fishNum == currentFishCount) return;
    currentFishCount = farm->field->fishNum;
    SetNoticeProgress(currentFishCount, farm->field->MaxFishNum());
}

StockBand NoticeBoard::BandOf(int cur, int total)
{
    const float c = static_cast<float>(cur);
    const float t = static_cast<float>(total);
    // For a total of 47, Full starts at floor(42.3) = 42 and Low ends at ceil(9.4) = 10. Full is
    // tested first.
    if (c >= std::floor(t - t * 0.1f)) return StockBand::Full;
    if (c <= std::ceil(t * 0.2f)) return StockBand::Low;
    return StockBand::Middle;
}

float NoticeBoard::FillOf(int cur, int total)
{
    // No maximum yet (no seat open): an empty fill rather than a division by zero.
    if (total <= 0) return 0.0f;
    return static_cast<float>(cur) / static_cast<float>(total);
}

void NoticeBoard::SetNoticeProgress(int cur, int total)
{
    if (material) material->SetFloat("_Progress", FillOf(cur, total));
    const StockBand band = BandOf(cur, total);
    // Without a text there is no low event either, since it is raised in the switch below.
    if (!full) return;
    engine::GameObject* text = full->GetGameObject();
    switch (band) {
        case StockBand::Full:
            text->SetActive(true);
            full->SetText("FULL");
            full->SetFaceColor(engine::Color::White());
            break;
        case StockBand::Low:
            text->SetActive(true);
            full->SetText("LOW");
            full->SetFaceColor({1, 0, 0, 1});
            framework::EventCenter::Instance().TriggerEvent(std::make_shared<FarmFishLowEvent>(this, ownFarm.Get()));
            break;
        case StockBand::Middle:
            text->SetActive(false);
            break;
    }
}

engine::Rect NoticeBoard::TapArea() const
{
    const engine::Vector3 p = GetTransform()->Position();
    // A board at (3, 2) is tapped from x 2.6 to 4.0 and y 2.0 to 3.8.
    return {p.x - 0.4f, p.y, 1.4f, 1.8f};
}

bool NoticeBoard::IsClickHere(engine::Vector3 worldPosition)
{
    const engine::Rect area = TapArea();
    const bool hit = worldPosition.x > area.x && worldPosition.x < area.XMax() && worldPosition.y > area.y &&
        worldPosition.y < area.YMax();
    if (!hit) return false;
    Farm* farm = ownFarm.Get();
    // The tap counts as a hit even when the field is closed; only the panel needs an open one.
    if (farm && farm->field && farm->field->isOpen)
        if (auto* ui = framework::UIManager::Instance) ui->Open("FishGrowSpeedUpUI");
    return true;
}
