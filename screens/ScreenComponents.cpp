#include "screens/ScreenComponents.h"

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/CardUI.h"
#include "screens/ExchangeCardItem.h"
#include "screens/ExchangeCardUI.h"
#include "screens/GuideMgr.h"
#include "screens/GuideUI.h"
#include "screens/GuideUIButton.h"
#include "screens/HighPraiseUI.h"
#include "screens/MainUI.h"
#include "screens/MaskUI.h"
#include "screens/SettingUI.h"
#include "screens/SlotMachine.h"
#include "screens/SlotMachineAwardUI.h"
#include "screens/SlotMachineItem.h"
#include "screens/SlotMachineTable.h"
#include "screens/SlotMachineUI.h"
#include "screens/ThankUI.h"
#include "screens/ToggleCheck.h"
#include "screens/WelcomeUI.h"

namespace {

void RegisterGuideComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<GuideMgr>("GuideMgr");
    reg.Register<GuideUIButton>("GuideUIButton").Inherit<engine::Button>();
    reg.Register<GuideUI>("GuideUI")
        .Field("guideUI1", &GuideUI::guideUI1)
        .Field("guideImage1", &GuideUI::guideImage1)
        .Field("guideUI2", &GuideUI::guideUI2)
        .Field("guideImage2", &GuideUI::guideImage2)
        .Field("guideUIReach4_1", &GuideUI::guideUIReach4_1)
        .Field("guideUIReach4_2", &GuideUI::guideUIReach4_2);
    reg.Register<WelcomeUI>("WelcomeUI").Field("ClickBtn", &WelcomeUI::ClickBtn).Field("Dialogs", &WelcomeUI::Dialogs);
}

void RegisterSlotMachineComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<SlotMachineItem>("SlotMachineItem");
    reg.Register<SlotMachineTable>("SlotMachineTable")
        .Field("height", &SlotMachineTable::height)
        .Field("disUp", &SlotMachineTable::disUp)
        .Field("disDown", &SlotMachineTable::disDown);
    reg.Register<SlotMachine>("SlotMachine").Field("delay", &SlotMachine::delay);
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
    reg.Register<SlotMachineAwardUI>("SlotMachineAwardUI")
        .Field("closeBtn", &SlotMachineAwardUI::closeBtn)
        .Field("closeImage", &SlotMachineAwardUI::closeImage)
        .Field("videoButton", &SlotMachineAwardUI::videoButton)
        .Field("Doller", &SlotMachineAwardUI::Doller)
        .Field("Money", &SlotMachineAwardUI::Money)
        .Field("showNumText", &SlotMachineAwardUI::showNumText)
        .Field("addMuchObj", &SlotMachineAwardUI::addMuchObj);
}

void RegisterCardComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<ExchangeCardUI>("ExchangeCardUI")
        .Field("closeBtn", &ExchangeCardUI::closeBtn)
        .Field("ItemTemplete", &ExchangeCardUI::ItemTemplete)
        .Field("ItemParent", &ExchangeCardUI::ItemParent);
    reg.Register<ExchangeCardItem>("ExchangeCardItem")
        .Field("redeenBtn", &ExchangeCardItem::redeenBtn)
        .Field("iconImage", &ExchangeCardItem::iconImage);
    reg.Register<CardUI>("CardUI")
        .Field("closeBtn", &CardUI::closeBtn)
        .Field("redeemBtn", &CardUI::redeemBtn)
        .Field("showImage", &CardUI::showImage)
        .Field("title", &CardUI::title);
}

void RegisterSettingComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<ToggleCheck>("ToggleCheck")
        .Field("IsOnImg", &ToggleCheck::IsOnImg)
        .Field("Handle", &ToggleCheck::Handle);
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
    reg.Register<MaskUI>("MaskUI");
    RegisterGuideComponents();
    RegisterSlotMachineComponents();
    RegisterCardComponents();
    RegisterSettingComponents();
}
