#include "screens/ScreenComponents.h"

#include "engine/anim/FrameAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/FarmLevelUpUI.h"
#include "screens/FishGrowSpeedUpUI.h"
#include "screens/FishLevelUpUI.h"
#include "screens/FishUpdateItem.h"
#include "screens/GoldPackUI.h"
#include "screens/MainUI.h"
#include "screens/MaskUI.h"
#include "screens/NewFarmUI.h"
#include "screens/UpgradeOfferUI.h"
#include "screens/UserLevelUpUI.h"
#include "screens/WelcomeUI.h"

namespace {

template <class Offer>
void RegisterOffer(engine::ComponentRegistry& reg, const char* name)
{
    reg.Register<Offer>(name)
        .Field("closeBtn", &UpgradeOfferUI::closeBtn)
        .Field("closeImage", &UpgradeOfferUI::closeImage)
        .Field("videoButton", &UpgradeOfferUI::videoButton)
        .Field("levelText1", &UpgradeOfferUI::levelText1)
        .Field("levelText2", &UpgradeOfferUI::levelText2);
}

}  // namespace

void RegisterScreenComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<MainUI>("MainUI")
        .Field("moneyText", &MainUI::moneyText)
        .Field("levelText", &MainUI::levelText)
        .Field("ticketText", &MainUI::ticketText)
        .Field("dollarText", &MainUI::dollarText)
        .Field("speedButton", &MainUI::speedButton);
    reg.Register<WelcomeUI>("WelcomeUI").Field("okButton", &WelcomeUI::okButton);
    reg.Register<MaskUI>("MaskUI");
    reg.Register<UserLevelUpUI>("UserLevelUpUI")
        .Field("closeBtn", &UserLevelUpUI::closeBtn)
        .Field("moneyText", &UserLevelUpUI::moneyText)
        .Field("dollorTextText", &UserLevelUpUI::dollorTextText)
        .Field("videoButton", &UserLevelUpUI::videoButton)
        .Field("BonusCoinText", &UserLevelUpUI::BonusCoinText)
        .Field("DollorTxtObj", &UserLevelUpUI::DollorTxtObj)
        .Field("DollorImageObj", &UserLevelUpUI::DollorImageObj)
        .Field("TicketTxtObj", &UserLevelUpUI::TicketTxtObj)
        .Field("TicketImageObj", &UserLevelUpUI::TicketImageObj);
    RegisterOffer<SpeedUpgradeUI>(reg, "SpeedUpgradeUI");
    RegisterOffer<SeatsUpgradeUI>(reg, "SeatsUpgradeUI");
    RegisterOffer<PriceUpgradeUI>(reg, "PriceUpgradeUI");
    reg.Register<NewFarmUI>("NewFarmUI").Field("closeBtn", &NewFarmUI::closeBtn);
    reg.Register<FishGrowSpeedUpUI>("FishGrowSpeedUpUI")
        .Field("closeBtn", &FishGrowSpeedUpUI::closeBtn)
        .Field("updateButton", &FishGrowSpeedUpUI::updateButton)
        .Field("currentTxt", &FishGrowSpeedUpUI::currentTxt)
        .Field("targetTxt", &FishGrowSpeedUpUI::targetTxt)
        .Field("upgradeCountTxt", &FishGrowSpeedUpUI::upgradeCountTxt)
        .Field("UpTo", &FishGrowSpeedUpUI::UpTo)
        .Field("FullGo", &FishGrowSpeedUpUI::FullGo)
        .Field("FullTxt", &FishGrowSpeedUpUI::FullTxt);
    reg.Register<FishLevelUpUI>("FishLevelUpUI")
        .Field("fishGrowSpeedTxt", &FishLevelUpUI::fishGrowSpeedTxt)
        .Field("fishGrowSpeedBtn", &FishLevelUpUI::fishGrowSpeedBtn)
        .Field("fishGrowSpeedMask", &FishLevelUpUI::fishGrowSpeedMask)
        .Field("priceUpgradeTxt", &FishLevelUpUI::priceUpgradeTxt)
        .Field("fullLevel", &FishLevelUpUI::fullLevel)
        .Field("ItemTemplete", &FishLevelUpUI::ItemTemplete)
        .Field("ItemParent", &FishLevelUpUI::ItemParent)
        .Field("ScrollViewRtf", &FishLevelUpUI::ScrollViewRtf)
        .Field("contentRtf", &FishLevelUpUI::contentRtf)
        .Field("closeBtn", &FishLevelUpUI::closeBtn);
    reg.Register<FishUpdateItem>("FishUpdateItem")
        .Field("fishIcon", &FishUpdateItem::fishIcon)
        .Field("fishName", &FishUpdateItem::fishName)
        .Field("fishEarn", &FishUpdateItem::fishEarn)
        .Field("FishUpItemAnim", &FishUpdateItem::FishUpItemAnim)
        .Field("UpgradeBtn", &FishUpdateItem::UpgradeBtn)
        .Field("PriceTxt", &FishUpdateItem::PriceTxt)
        .Field("UnlockBtn", &FishUpdateItem::UnlockBtn)
        .Field("UnlockPriceTxt", &FishUpdateItem::UnlockPriceTxt)
        .Field("FullLevelBtn", &FishUpdateItem::FullLevelBtn)
        .Field("LockBtn", &FishUpdateItem::LockBtn)
        .Field("LockTxt", &FishUpdateItem::LockTxt)
        .Field("Image", &FishUpdateItem::Image)
        .Field("VideoLockBtn", &FishUpdateItem::VideoLockBtn)
        .Field("VideoLevelTxt", &FishUpdateItem::VideoLevelTxt)
        .Field("VideoLockCount", &FishUpdateItem::VideoLockCount)
        .Field("LevelTxt", &FishUpdateItem::LevelTxt);
    reg.Register<FarmLevelUpUI>("FarmLevelUpUI").Field("closeBtn", &FarmLevelUpUI::closeBtn);
    reg.Register<GoldPackUI>("GoldPackUI")
        .Field("claimBtn", &GoldPackUI::claimBtn)
        .Field("goldText", &GoldPackUI::goldText);
}
