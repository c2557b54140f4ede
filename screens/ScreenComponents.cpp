/*
 * Fills the engine's component registry with the screen classes. Each Register call ties a type
 * name to a class, and each chained Field call ties a key to a member pointer, so that a template
 * can name both. RegisterScreenComponents is the way in: it registers the main, reward and mask
 * screens itself, adds two clip event handlers and then calls the helpers for the other groups.
 * All of them write to one shared registry. The compiler checks the member pointers but not the
 * strings, so a mistyped key still builds.
 */
#include "screens/ScreenComponents.h"

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/CardUI.h"
#include "screens/DecorateUI.h"
#include "screens/ExchangeCardItem.h"
#include "screens/ExchangeCardUI.h"
#include "screens/FarmLevelUpUI.h"
#include "screens/FishGrowSpeedUpUI.h"
#include "screens/FishLevelUpUI.h"
#include "screens/FishUpdateItem.h"
#include "screens/GoldPackUI.h"
#include "screens/GuideMgr.h"
#include "screens/GuideUI.h"
#include "screens/GuideUIButton.h"
#include "screens/HighPraiseUI.h"
#include "screens/MainUI.h"
#include "screens/MaskUI.h"
#include "screens/NewFarmUI.h"
#include "screens/OfflineRewardUI.h"
#include "screens/OnlineRewardUI.h"
#include "screens/SettingUI.h"
#include "screens/SlotMachine.h"
#include "screens/SlotMachineAwardUI.h"
#include "screens/SlotMachineItem.h"
#include "screens/SlotMachineTable.h"
#include "screens/SlotMachineUI.h"
#include "screens/ThankUI.h"
#include "screens/ToggleCheck.h"
#include "screens/UpgradeOfferUI.h"
#include "screens/UserLevelUpUI.h"
#include "screens/WelcomeUI.h"

namespace {

// Shared chain for the upgrade offers, which differ here only in class and registered name. The
// member pointers are those of UpgradeOfferUI, so Offer has to derive from it. A field added here
// reaches all three offers registered in RegisterPanelComponents; a field that belongs to one
// offer needs a chain of its own.
template <class Offer>
void RegisterOffer(engine::ComponentRegistry& reg, const char* name)
{
    // The class comes from the template argument and the name from the caller, and nothing checks
    // that the two agree, so each call has to spell the same name twice.
    reg.Register<Offer>(name)
        .Field("closeBtn", &UpgradeOfferUI::closeBtn)
        .Field("closeImage", &UpgradeOfferUI::closeImage)
        .Field("videoButton", &UpgradeOfferUI::videoButton)
        .Field("levelText1", &UpgradeOfferUI::levelText1)
        .Field("levelText2", &UpgradeOfferUI::levelText2);
}

// Sits in the unnamed namespace like the other helpers, so it can be reached only from this source
// file, and its types become known once RegisterScreenComponents has called it. The listed members
// must be accessible to a free function, because the pointers to them are formed here.
void RegisterGuideComponents()
{
    // The reference matters: entries have to land in the shared instance, which the other helpers
    // fetch in the same way, and not in a local copy.
    auto& reg = engine::ComponentRegistry::Instance();
    // With no Field calls the name alone is registered: a template can ask for this component, but
    // this entry gives it no key for setting a member.
    reg.Register<GuideMgr>("GuideMgr");
    // Inherit refers to engine::Button instead of listing that class's keys again, so this entry
    // does not have to follow changes to them. GuideUIButton adds no key of its own.
    reg.Register<GuideUIButton>("GuideUIButton").Inherit<engine::Button>();
    // guideUI1 goes with guideImage1 and guideUI2 with guideImage2. The digits are plain parts of
    // the keys, not an index, so a further pair would need two new members and two new Field
    // calls.
    reg.Register<GuideUI>("GuideUI")
        .Field("guideUI1", &GuideUI::guideUI1)
        .Field("guideImage1", &GuideUI::guideImage1)
        .Field("guideUI2", &GuideUI::guideUI2)
        .Field("guideImage2", &GuideUI::guideImage2)
        .Field("guideUIReach4_1", &GuideUI::guideUIReach4_1)
        .Field("guideUIReach4_2", &GuideUI::guideUIReach4_2);
    // Keys copy the member names including capital letters, so ClickBtn and Dialogs start with a
    // capital here while closeBtn on many other screens does not.
    reg.Register<WelcomeUI>("WelcomeUI").Field("ClickBtn", &WelcomeUI::ClickBtn).Field("Dialogs", &WelcomeUI::Dialogs);
}

// Registers the slot machine from the inside out: item, table, machine, then the two screens. The
// order is for reading only, since no chain here uses the result of another.
void RegisterSlotMachineComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<SlotMachineItem>("SlotMachineItem");
    // Field is given each member's pointer, so it has to support that member's type. A new member
    // of a type not yet bound anywhere may therefore need more than another line in this chain.
    reg.Register<SlotMachineTable>("SlotMachineTable")
        .Field("height", &SlotMachineTable::height)
        .Field("disUp", &SlotMachineTable::disUp)
        .Field("disDown", &SlotMachineTable::disDown);
    // The string "SlotMachine" is also a field key in MainUI's chain. Here it names a type, there
    // a member of one class, so the two uses have to be told apart when either is renamed.
    reg.Register<SlotMachine>("SlotMachine").Field("delay", &SlotMachine::delay);
    // slotMachine in lower case is a member of this screen, SlotMachine the type registered above.
    // needCountText and noTickBtnNeedCountText are separate members, so filling one does not fill
    // the other. SlotMachineGuide is a key of MainUI too; each chain binds the member of its own
    // class.
    reg.Register<SlotMachineUI>("SlotMachineUI")
        .Field("closeBtn", &SlotMachineUI::closeBtn)
        .Field("playBtn", &SlotMachineUI::playBtn)
        .Field("cardBtn", &SlotMachineUI::cardBtn)
        .Field("playBtnSpine", &SlotMachineUI::playBtnSpine)
        .Field("noTicketButton", &SlotMachineUI::noTicketButton)
        .Field("noTicketClickEffect", &SlotMachineUI::noTicketClickEffect)
        .Field("slotMachine", &SlotMachineUI::slotMachine)
        .Field("dollarText", &SlotMachineUI::dollarText)
        .Field("currentCountText", &SlotMachineUI::currentCountText)
        .Field("needCountText", &SlotMachineUI::needCountText)
        .Field("noTickBtnNeedCountText", &SlotMachineUI::noTickBtnNeedCountText)
        .Field("FishTicket", &SlotMachineUI::FishTicket)
        .Field("SpineRocker", &SlotMachineUI::SpineRocker)
        .Field("SpineLight1", &SlotMachineUI::SpineLight1)
        .Field("SpineLight2", &SlotMachineUI::SpineLight2)
        .Field("ColourBar", &SlotMachineUI::ColourBar)
        .Field("SlotMachineGuide", &SlotMachineUI::SlotMachineGuide);
    // closeBtn and closeImage are two members with two keys, as in HighPraiseUI and the upgrade
    // offers, so a template that needs both has to name both.
    reg.Register<SlotMachineAwardUI>("SlotMachineAwardUI")
        .Field("closeBtn", &SlotMachineAwardUI::closeBtn)
        .Field("closeImage", &SlotMachineAwardUI::closeImage)
        .Field("videoButton", &SlotMachineAwardUI::videoButton)
        .Field("Doller", &SlotMachineAwardUI::Doller)
        .Field("Money", &SlotMachineAwardUI::Money)
        .Field("showNumText", &SlotMachineAwardUI::showNumText)
        .Field("addMuchObj", &SlotMachineAwardUI::addMuchObj);
}

// Registers the exchange screen, its item and the single card screen. The item is a component type
// of its own, so its button and icon are bound on the item and not on ExchangeCardUI.
void RegisterCardComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<ExchangeCardUI>("ExchangeCardUI")
        .Field("closeBtn", &ExchangeCardUI::closeBtn)
        .Field("ItemTemplete", &ExchangeCardUI::ItemTemplete)
        .Field("ItemParent", &ExchangeCardUI::ItemParent);
    // The key follows the member letter for letter: redeenBtn belongs to this class, redeemBtn to
    // CardUI. If a string changes, the templates that use it have to change with it, and the
    // compiler gives no hint of that.
    reg.Register<ExchangeCardItem>("ExchangeCardItem")
        .Field("redeenBtn", &ExchangeCardItem::redeenBtn)
        .Field("iconImage", &ExchangeCardItem::iconImage);
    reg.Register<CardUI>("CardUI")
        .Field("closeBtn", &CardUI::closeBtn)
        .Field("redeemBtn", &CardUI::redeemBtn)
        .Field("showImage", &CardUI::showImage)
        .Field("title", &CardUI::title);
}

// Registers the toggle component together with the settings screen whose three switches work
// through it, then the praise and thank screens.
void RegisterSettingComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<ToggleCheck>("ToggleCheck")
        .Field("IsOnImg", &ToggleCheck::IsOnImg)
        .Field("Handle", &ToggleCheck::Handle);
    // SettingUI tests each of these members for null before use, so a key left out costs only that
    // part. Without versionInfoBtn, for example, the version line is still written but stays
    // hidden. The text a template gives versionInfo matters, because Awake reads it as the
    // resource part of that line.
    reg.Register<SettingUI>("SettingUI")
        .Field("MusicToggle", &SettingUI::MusicToggle)
        .Field("SoundsToggle", &SettingUI::SoundsToggle)
        .Field("VibrationToggle", &SettingUI::VibrationToggle)
        .Field("musicTxt", &SettingUI::musicTxt)
        .Field("SoundsTxt", &SettingUI::SoundsTxt)
        .Field("VibrationTxt", &SettingUI::VibrationTxt)
        .Field("LoveBtn", &SettingUI::LoveBtn)
        .Field("LoveGame", &SettingUI::LoveGame)
        .Field("closeBtn", &SettingUI::closeBtn)
        .Field("versionInfo", &SettingUI::versionInfo)
        .Field("versionInfoBtn", &SettingUI::versionInfoBtn);
    reg.Register<HighPraiseUI>("HighPraiseUI")
        .Field("closeBtn", &HighPraiseUI::closeBtn)
        .Field("closeImage", &HighPraiseUI::closeImage)
        .Field("rateBtn", &HighPraiseUI::rateBtn)
        .Field("starBtn", &HighPraiseUI::starBtn)
        .Field("stars", &HighPraiseUI::stars);
    reg.Register<ThankUI>("ThankUI").Field("thankBtn", &ThankUI::thankBtn);
}

// Registers the level-up, upgrade, farm, decoration and gold pack panels. FishUpdateItem has its
// own entry, so the details of a fish are bound on each item, while FishLevelUpUI binds what
// belongs to the panel as a whole.
void RegisterPanelComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    // Text and image objects are bound separately: DollorTxtObj beside DollorImageObj, and
    // TicketTxtObj beside TicketImageObj. A template has to fill both keys to bind a pair.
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
    // These three share one set of five keys. Templates have to use the concrete names, because
    // UpgradeOfferUI itself is not registered here.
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
    // ItemTemplete and ItemParent are keys of ExchangeCardUI as well, but each chain adds to the
    // type it began with. closeBtn stands last here and first in many other chains; the order does
    // not matter, since each call carries both its key and its member.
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
    // UpgradeBtn, UnlockBtn, FullLevelBtn, LockBtn and VideoLockBtn are separate members, each
    // with its own key, so one that is not bound is not covered by another. "Image" is a field key
    // here, though it reads like a type name.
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
    // Apart from CloseBtn, the keys form four groups of seven: icon mask, text, cost text, button,
    // full object, lock and lock text. The names are not regular, so they cannot be built from a
    // prefix: the snack and ice cream groups have "Bar" in four of their keys (SnackBarBtn, but
    // SnackLock), the balloon and gear groups in none (BalloonBtn).
    reg.Register<DecorateUI>("DecorateUI")
        .Field("CloseBtn", &DecorateUI::CloseBtn)
        .Field("SnackIconMask", &DecorateUI::SnackIconMask)
        .Field("SnackBarTxt", &DecorateUI::SnackBarTxt)
        .Field("SnackBarCostTxt", &DecorateUI::SnackBarCostTxt)
        .Field("SnackBarBtn", &DecorateUI::SnackBarBtn)
        .Field("SnackBarFullObj", &DecorateUI::SnackBarFullObj)
        .Field("SnackLock", &DecorateUI::SnackLock)
        .Field("SnackLockTxt", &DecorateUI::SnackLockTxt)
        .Field("BalloonIconMask", &DecorateUI::BalloonIconMask)
        .Field("BalloonTxt", &DecorateUI::BalloonTxt)
        .Field("BalloonCostTxt", &DecorateUI::BalloonCostTxt)
        .Field("BalloonBtn", &DecorateUI::BalloonBtn)
        .Field("BalloonFullObj", &DecorateUI::BalloonFullObj)
        .Field("BalloonLock", &DecorateUI::BalloonLock)
        .Field("BalloonLockTxt", &DecorateUI::BalloonLockTxt)
        .Field("GearIconMask", &DecorateUI::GearIconMask)
        .Field("GearTxt", &DecorateUI::GearTxt)
        .Field("GearCostTxt", &DecorateUI::GearCostTxt)
        .Field("GearBtn", &DecorateUI::GearBtn)
        .Field("GearFullObj", &DecorateUI::GearFullObj)
        .Field("GearLock", &DecorateUI::GearLock)
        .Field("GearLockTxt", &DecorateUI::GearLockTxt)
        .Field("IceCreamIconMask", &DecorateUI::IceCreamIconMask)
        .Field("IceCreamBarTxt", &DecorateUI::IceCreamBarTxt)
        .Field("IceCreamBarCostTxt", &DecorateUI::IceCreamBarCostTxt)
        .Field("IceCreamBarBtn", &DecorateUI::IceCreamBarBtn)
        .Field("IceCreamBarFullObj", &DecorateUI::IceCreamBarFullObj)
        .Field("IceCreamLock", &DecorateUI::IceCreamLock)
        .Field("IceCreamLockTxt", &DecorateUI::IceCreamLockTxt);
    // Unlike the other panels in this helper that carry a close key, this one offers claimBtn and
    // no closeBtn, so a template has no key here for a separate close button.
    reg.Register<GoldPackUI>("GoldPackUI")
        .Field("claimBtn", &GoldPackUI::claimBtn)
        .Field("goldText", &GoldPackUI::goldText);
}

}  // namespace

// Has to run before a template that names one of these types is built, since a lookup can find
// only what has been registered. The chains do not depend on each other, so a new screen can go
// wherever it reads best, with its header included above.
void RegisterScreenComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    // The Seat, Price and Speed groups have the same eight endings: Btn, Img, Level, Count, Max,
    // MaxImage, LockImg and MaskImg. An ending added to one usually belongs in all three; SeatBar
    // stands outside this pattern. The item groups are less even: FishKing and GoldFishBoom have a
    // UI key, a button, a progress image and a transform, while GoldPack has no UI key.
    reg.Register<MainUI>("MainUI")
        .Field("SettingBtn", &MainUI::SettingBtn)
        .Field("TileBar", &MainUI::TileBar)
        .Field("coinImgRtf", &MainUI::coinImgRtf)
        .Field("DollerImgRtf", &MainUI::DollerImgRtf)
        .Field("CoinSpineObj", &MainUI::CoinSpineObj)
        .Field("DollerSpineObj", &MainUI::DollerSpineObj)
        .Field("ExchangeBtn", &MainUI::ExchangeBtn)
        .Field("coinTxt", &MainUI::coinTxt)
        .Field("DollerTxt", &MainUI::DollerTxt)
        .Field("TicketTxt", &MainUI::TicketTxt)
        .Field("LevelInfo", &MainUI::LevelInfo)
        .Field("levelTxt", &MainUI::levelTxt)
        .Field("expSlider", &MainUI::expSlider)
        .Field("upBtn", &MainUI::upBtn)
        .Field("UpBtnEffect", &MainUI::UpBtnEffect)
        .Field("SeatBtn", &MainUI::SeatBtn)
        .Field("SeatImg", &MainUI::SeatImg)
        .Field("SeatLevel", &MainUI::SeatLevel)
        .Field("SeatCount", &MainUI::SeatCount)
        .Field("SeatMax", &MainUI::SeatMax)
        .Field("SeatMaxImage", &MainUI::SeatMaxImage)
        .Field("SeatLockImg", &MainUI::SeatLockImg)
        .Field("SeatMaskImg", &MainUI::SeatMaskImg)
        .Field("PriceBtn", &MainUI::PriceBtn)
        .Field("PriceImg", &MainUI::PriceImg)
        .Field("PriceLevel", &MainUI::PriceLevel)
        .Field("PriceCount", &MainUI::PriceCount)
        .Field("PriceMax", &MainUI::PriceMax)
        .Field("PriceMaxImage", &MainUI::PriceMaxImage)
        .Field("PriceLockImg", &MainUI::PriceLockImg)
        .Field("PriceMaskImg", &MainUI::PriceMaskImg)
        .Field("SpeedBtn", &MainUI::SpeedBtn)
        .Field("SpeedImg", &MainUI::SpeedImg)
        .Field("SpeedLevel", &MainUI::SpeedLevel)
        .Field("SpeedCount", &MainUI::SpeedCount)
        .Field("SpeedMax", &MainUI::SpeedMax)
        .Field("SpeedMaxImage", &MainUI::SpeedMaxImage)
        .Field("SpeedLockImg", &MainUI::SpeedLockImg)
        .Field("SpeedMaskImg", &MainUI::SpeedMaskImg)
        .Field("SeatBar", &MainUI::SeatBar)
        .Field("BecorateBtn", &MainUI::BecorateBtn)
        .Field("BecorateMask", &MainUI::BecorateMask)
        .Field("BecorateRed", &MainUI::BecorateRed)
        .Field("EarningUpBigBtn", &MainUI::EarningUpBigBtn)
        .Field("EarningUpBig", &MainUI::EarningUpBig)
        .Field("EarningUpBigRTF", &MainUI::EarningUpBigRTF)
        .Field("addTimeText", &MainUI::addTimeText)
        .Field("EarningUpLittleRTF", &MainUI::EarningUpLittleRTF)
        .Field("countdownText", &MainUI::countdownText)
        .Field("ItemFishKingUI", &MainUI::ItemFishKingUI)
        .Field("ItemFishKingBtn", &MainUI::ItemFishKingBtn)
        .Field("progressImgFishKing", &MainUI::progressImgFishKing)
        .Field("FishKingTransform", &MainUI::FishKingTransform)
        .Field("ItemGoldPackBtn", &MainUI::ItemGoldPackBtn)
        .Field("progressImgGoldPack", &MainUI::progressImgGoldPack)
        .Field("GoldPackTransform", &MainUI::GoldPackTransform)
        .Field("ItemGoldFishBoomUI", &MainUI::ItemGoldFishBoomUI)
        .Field("ItemGoldFishBoomBtn", &MainUI::ItemGoldFishBoomBtn)
        .Field("progressImgGoldFishBoom", &MainUI::progressImgGoldFishBoom)
        .Field("GoldFishBoomTransform", &MainUI::GoldFishBoomTransform)
        .Field("SlotMachineBtn", &MainUI::SlotMachineBtn)
        .Field("RedImage", &MainUI::RedImage)
        .Field("SlotMachine", &MainUI::SlotMachine)
        .Field("SlotMachineGuide", &MainUI::SlotMachineGuide)
        .Field("FingerGuide", &MainUI::FingerGuide)
        .Field("NextLevelLockUI", &MainUI::NextLevelLockUI)
        .Field("LevelLockUI", &MainUI::LevelLockUI)
        .Field("LevelLockBtn", &MainUI::LevelLockBtn)
        .Field("NeedLevelUnlockText", &MainUI::NeedLevelUnlockText)
        .Field("NeedLevelLockText", &MainUI::NeedLevelLockText)
        .Field("LevelVideoUI", &MainUI::LevelVideoUI)
        .Field("LevelVideoBtn", &MainUI::LevelVideoBtn)
        .Field("VideoCountText", &MainUI::VideoCountText)
        .Field("OnlineRTF", &MainUI::OnlineRTF)
        .Field("OnlineBtn", &MainUI::OnlineBtn)
        .Field("StreakObj", &MainUI::StreakObj)
        .Field("OnlIconCoin", &MainUI::OnlIconCoin)
        .Field("OnlIconDollar", &MainUI::OnlIconDollar)
        .Field("CutTimeCoinTxt", &MainUI::CutTimeCoinTxt)
        .Field("TomoTxtObj", &MainUI::TomoTxtObj)
        .Field("ClaimTxtoBbj", &MainUI::ClaimTxtoBbj)
        .Field("OnlRewardSpine", &MainUI::OnlRewardSpine)
        .Field("NoticeLeft", &MainUI::NoticeLeft)
        .Field("NoticeLeftBtn", &MainUI::NoticeLeftBtn)
        .Field("NoticeRight", &MainUI::NoticeRight)
        .Field("NoticeRightBtn", &MainUI::NoticeRightBtn)
        .Field("Level10GuideGo", &MainUI::Level10GuideGo)
        .Field("Level10BossGo", &MainUI::Level10BossGo)
        .Field("Level10TextGo", &MainUI::Level10TextGo)
        .Field("Level10ButtonGo", &MainUI::Level10ButtonGo)
        .Field("Level10Panel", &MainUI::Level10Panel)
        .Field("LevelJumpButton", &MainUI::LevelJumpButton)
        .Field("LevelJumpButtonGuide", &MainUI::LevelJumpButtonGuide)
        .Field("Farm2Button", &MainUI::Farm2Button)
        .Field("Farm2ButtonGuide", &MainUI::Farm2ButtonGuide)
        .Field("LevelUpDollar", &MainUI::LevelUpDollar)
        .Field("NoCollectDollorNotice", &MainUI::NoCollectDollorNotice)
        .Field("NoCollectDollorText", &MainUI::NoCollectDollorText)
        .Field("GiftCardGuideGo", &MainUI::GiftCardGuideGo)
        .Field("GiftCardAnim", &MainUI::GiftCardAnim)
        .Field("GiftCardButton", &MainUI::GiftCardButton)
        .Field("LuckDrawBtn", &MainUI::LuckDrawBtn);
    // closeBtn and CloseRTF are separate members, and so are videoButton and VideoBtnRTF. A
    // template fills both keys of a pair even where they point at the same object. TicketTextObj
    // and TicketText are bound separately in the same way.
    reg.Register<OfflineRewardUI>("OfflineRewardUI")
        .Field("closeBtn", &OfflineRewardUI::closeBtn)
        .Field("moneyText", &OfflineRewardUI::moneyText)
        .Field("videoButton", &OfflineRewardUI::videoButton)
        .Field("BgRTF", &OfflineRewardUI::BgRTF)
        .Field("CloseRTF", &OfflineRewardUI::CloseRTF)
        .Field("TitleRTF", &OfflineRewardUI::TitleRTF)
        .Field("CoinsRTF", &OfflineRewardUI::CoinsRTF)
        .Field("TicketTextObj", &OfflineRewardUI::TicketTextObj)
        .Field("TicketText", &OfflineRewardUI::TicketText)
        .Field("VideoBtnRTF", &OfflineRewardUI::VideoBtnRTF);
    // OnlineRewardUI tests these members for null, so a key left out drops that element and
    // nothing else: without CutTimeTxt no countdown is written, and without OKBtn no click handler
    // is attached.
    reg.Register<OnlineRewardUI>("OnlineRewardUI")
        .Field("DollarIcon", &OnlineRewardUI::DollarIcon)
        .Field("CoinIcon", &OnlineRewardUI::CoinIcon)
        .Field("TitleTxt", &OnlineRewardUI::TitleTxt)
        .Field("CutTimeTxt", &OnlineRewardUI::CutTimeTxt)
        .Field("OKBtn", &OnlineRewardUI::OKBtn);
    reg.Register<MaskUI>("MaskUI");
    // Content may start these from clip events.
    engine::AnimationEvents::Register("ShowFarmLevel10Guide", &MainUI::ShowFarmLevel10Guide);
    // Both handlers are MainUI member functions, so they need a MainUI to run on. The string is
    // the name a clip event uses and the pointer is what runs: a method can be renamed without
    // touching the clips as long as its string stays the same.
    engine::AnimationEvents::Register("SlotMachineGuideStart", &MainUI::SlotMachineGuideStart);
    // These calls are what makes the helpers' types known. A new helper has to be added here too;
    // otherwise it still compiles, but its names never reach the registry.
    RegisterGuideComponents();
    RegisterSlotMachineComponents();
    RegisterCardComponents();
    RegisterSettingComponents();
    RegisterPanelComponents();
}
