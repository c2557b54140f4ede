#pragma once
// The stock board: a fill of how full the farm's water is, "FULL" near the maximum and a red "LOW" (which also
// raises the fish-low event) when the stock runs short.
#include "engine/core/Component.h"
#include "scene/IClickable.h"

namespace engine {
class Material;
class SpriteRenderer;
class WorldText;
}  // namespace engine
class Farm;

enum class StockBand { Middle, Full, Low };

class NoticeBoard : public engine::Component, public IClickable {
public:
    engine::Ref<Farm> ownFarm;
    engine::WorldText* full = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Material* material = nullptr;
    int currentFishCount = -1;

    // FULL from floor(total - total * 0.1), LOW up to ceil(total * 0.2), in float.
    static StockBand BandOf(int cur, int total);
    // The fill: cur / total, 0 for no maximum.
    static float FillOf(int cur, int total);

    void SetNoticeProgress(int cur, int total);
    bool IsClickHere(engine::Vector3 worldPosition) override;
    // The world box a tap lands on.
    engine::Rect TapArea() const;

protected:
    void Awake() override;
    void Update() override;
};
