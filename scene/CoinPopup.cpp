/*
 * Writes an amount into the popup's texts and starts its coin animation; each PlayAnimation call
 * replaces the former text, so one popup object can be used again and again.
 */
#include "scene/CoinPopup.h"

#include "engine/anim/FrameAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

void CoinPopup::Awake()
{
    // In front of everything on the farm.
    if (engine::GameObject* coin = GetGameObject()->Find("count_text/coin"))
        if (auto* renderer = coin->GetComponent<engine::Renderer>()) renderer->sortingOrder = 100;
}

void CoinPopup::PlayAnimation(const std::string& text)
{
    if (amountText) {
        amountText->SetText(text);
        // The text's shadow copies sit under it.
        for (auto* copy : amountText->GetGameObject()->GetComponentsInChildren<engine::WorldText>(true))
            copy->SetText(text);
    }
    // Tried after the text is set, so a missing state costs the rise but not the amount.
    if (coinAnimator && !coinAnimator->Play("coin_up"))
        engine::Log::Error("coin popup " + GetGameObject()->Path() + " has no state coin_up");
}
