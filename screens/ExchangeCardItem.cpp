/*
 * Draws one gift card and opens its detail screen. Start loads the picture for ID, so the list
 * must set ID before Start runs; a click hands the same ID to CardUI, which uses CardSprite for
 * its own picture.
 */
#include "screens/ExchangeCardItem.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"
#include "game/GameConst.h"
#include "game/OpenArgs.h"

void ExchangeCardItem::Awake()
{
    if (redeenBtn) redeenBtn->onClick.AddListener({this, &ExchangeCardItem::OnRedeemItemBtn});
}

std::shared_ptr<engine::Sprite> ExchangeCardItem::CardSprite(int index)
{
    auto* rm = framework::ResourceManager::Instance;
    // No resource manager gives null without a log line, unlike a missing sprite or a load that
    // throws.
    if (!rm) return nullptr;
    try {
        auto atlas = rm->GetAsset<engine::SpriteAtlas>("tex-ui", "UIAtlas");
        auto sprite = atlas ? atlas->GetSprite("card" + std::to_string(index)) : nullptr;
        if (!sprite) engine::Log::Error("no sprite card" + std::to_string(index) + " in tex-ui UIAtlas");
        return sprite;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

// Changes the picture only; a click still opens the card in ID.
void ExchangeCardItem::changeSprite(int index)
{
    if (iconImage) iconImage->sprite = CardSprite(index);
}

void ExchangeCardItem::OnRedeemItemBtn()
{
    if (auto* ui = framework::UIManager::Instance) ui->Open(GameConst::CardUI, CardArgs(ID));
}
