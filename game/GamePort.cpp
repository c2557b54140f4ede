/*
 * Connects callers to the installed game manager and runs the pooled effects. An effect is taken
 * from the pool or instantiated, placed, and handed back after one second under the key it was
 * fetched by. That key must match on both sides, or later requests would not find the returned
 * object.
 */
#include "game/GamePort.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"

namespace {

// A plain function pointer, null from program start, so Current() may be asked before a provider
// is set.
GamePort::Provider provider = nullptr;

}  // namespace

GamePort* GamePort::Current() { return provider ? provider() : nullptr; }

void GamePort::SetProvider(Provider p) { provider = p; }

// ---- pooled effects ----

engine::GameObject* GamePort::PooledEffect(const char* key, const char* asset)
{
    if (auto* pool = ObjectPool::Instance())
        if (auto* go = pool->Get(key)) return go;
    engine::GameObject* go = GameAssets::Instantiate("effect", asset);
    // The instance arrives named after its asset; renaming it to the key lets ShowUiStarEffect
    // return it by its own name. "star01" thus becomes "UIStarEffect".
    go->SetName(key);
    return go;
}

engine::GameObject* GamePort::GetFingerClickEffect()
{
    return PooledEffect("FingerClickEffect", "finger_click_effect");
}
engine::GameObject* GamePort::GetUIStarEffect() { return PooledEffect("UIStarEffect", "star01"); }
engine::GameObject* GamePort::getCionBoomEffect() { return PooledEffect("coinBoomEffect_new", "coinBoomEffect_new"); }
engine::GameObject* GamePort::GetSmokeEffect() { return PooledEffect("SmokeEffect", "smoke_effect"); }
engine::GameObject* GamePort::GetStarEffect() { return PooledEffect("StarEffect", "star_effect"); }

void GamePort::ShowUiStarEffect(engine::Transform* parent)
{
    engine::GameObject* effect = GetUIStarEffect();
    effect->SetParent(parent ? parent->GetGameObject() : nullptr, false);
    // A pooled object may still have the placement of its last use, so position and scale are set
    // each time.
    effect->GetTransform()->SetLocalPosition({0, 0, 0});
    effect->GetTransform()->SetLocalScale({1, 1, 1});
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    // The effect can be destroyed within the second, for example with its parent; the handle then
    // tests false and nothing is pooled.
    engine::Ref<engine::GameObject> handle(effect);
    engine::ScheduleOnce(nullptr, 1.0f, [handle] {
        if (auto* pool = ObjectPool::Instance(); pool && handle) pool->Set(handle->Name(), handle.Get());
    });
}

void GamePort::playCionBoomEffect(float scale)
{
    engine::GameObject* burst = getCionBoomEffect();
    // Zero stands for the default size of one half.
    if (scale == 0.0f) scale = 0.5f;
    if (auto* ui = framework::UIManager::Instance; ui && ui->tipsLayer())
        burst->SetParent(ui->tipsLayer()->GetGameObject(), false);
    burst->GetTransform()->SetLocalPosition({0, 600, 2});
    burst->GetTransform()->SetLocalScale({scale, scale, scale});
    // Local scales multiply down the hierarchy, so at 0.5 the first child ends at 0.25 of its full
    // size.
    if (engine::GameObject* child = burst->GetChild(0)) child->GetTransform()->SetLocalScale({scale, scale, scale});
    engine::Ref<engine::GameObject> handle(burst);
    engine::ScheduleOnce(nullptr, 1.0f, [handle] {
        if (auto* pool = ObjectPool::Instance(); pool && handle) pool->Set("coinBoomEffect_new", handle.Get());
    });
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::GetCoin);
}
