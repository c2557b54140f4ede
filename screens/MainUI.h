#pragma once
// The main screen: lies over the farm for the whole game and mirrors the model every frame (counters, level,
// the three upgrade buttons of the farm under the camera, the farm's lock and video rows, decoration, buffs, the
// slot machine, the online award, the arrows to notices off screen). Its buttons buy, level up, take buffs
// through rewarded videos and open the other screens; it stores the leave time and offers the offline reward.
#include <cstring>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Timer.h"
#include "framework/Popup.h"
#include "game/MainScreenPort.h"
#include "screens/MainUIRules.h"
#include "screens/SlotMachineHost.h"

namespace engine {
class Animator;
class Button;
class FrameAnimation;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Slider;
class Text;
class Transform;
}  // namespace engine
class Buff;
class FishField;
class OnlineAwardSystem;
class UserData;
template <class T>
class LevelList;
class DecorItem;

class MainUI : public framework::Popup, public SlotMachineHost, public MainScreenPort {
public:
    // The slot machine tells the main screen when it closes, so the button can open it again.
    void SetSlotMachinIsOpen(bool open) override { slotMachinIsOpen = open; }
    MainUI() : Popup("MainUI", framework::UILayer::UI_Full) {}
    void Open(const framework::UIArgs& args) override;

    // Content.
    engine::Button* SettingBtn = nullptr;
    engine::RectTransform* TileBar = nullptr;
    engine::RectTransform* coinImgRtf = nullptr;
    engine::RectTransform* DollerImgRtf = nullptr;
    engine::GameObject* CoinSpineObj = nullptr;
    engine::GameObject* DollerSpineObj = nullptr;
    engine::Button* ExchangeBtn = nullptr;
    engine::Text* coinTxt = nullptr;
    engine::Text* DollerTxt = nullptr;
    engine::Text* TicketTxt = nullptr;
    engine::GameObject* LevelInfo = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Slider* expSlider = nullptr;
    engine::Button* upBtn = nullptr;
    engine::GameObject* UpBtnEffect = nullptr;

    engine::Button* SeatBtn = nullptr;
    engine::Image* SeatImg = nullptr;
    engine::Text* SeatLevel = nullptr;
    engine::Text* SeatCount = nullptr;
    engine::GameObject* SeatMax = nullptr;
    engine::GameObject* SeatMaxImage = nullptr;
    engine::GameObject* SeatLockImg = nullptr;
    engine::GameObject* SeatMaskImg = nullptr;
    engine::Button* PriceBtn = nullptr;
    engine::Image* PriceImg = nullptr;
    engine::Text* PriceLevel = nullptr;
    engine::Text* PriceCount = nullptr;
    engine::GameObject* PriceMax = nullptr;
    engine::GameObject* PriceMaxImage = nullptr;
    engine::GameObject* PriceLockImg = nullptr;
    engine::GameObject* PriceMaskImg = nullptr;
    engine::Button* SpeedBtn = nullptr;
    engine::Image* SpeedImg = nullptr;
    engine::Text* SpeedLevel = nullptr;
    engine::Text* SpeedCount = nullptr;
    engine::GameObject* SpeedMax = nullptr;
    engine::GameObject* SpeedMaxImage = nullptr;
    engine::GameObject* SpeedLockImg = nullptr;
    engine::GameObject* SpeedMaskImg = nullptr;
    engine::Image* SeatBar = nullptr;

    engine::Button* BecorateBtn = nullptr;
    engine::GameObject* BecorateMask = nullptr;
    engine::GameObject* BecorateRed = nullptr;
    engine::Button* EarningUpBigBtn = nullptr;
    engine::GameObject* EarningUpBig = nullptr;
    engine::RectTransform* EarningUpBigRTF = nullptr;
    engine::Text* addTimeText = nullptr;
    engine::RectTransform* EarningUpLittleRTF = nullptr;
    engine::Text* countdownText = nullptr;
    bool EarnIsShow = false;

    engine::GameObject* ItemFishKingUI = nullptr;
    engine::Button* ItemFishKingBtn = nullptr;
    engine::Image* progressImgFishKing = nullptr;
    engine::RectTransform* FishKingTransform = nullptr;
    engine::Button* ItemGoldPackBtn = nullptr;
    engine::Image* progressImgGoldPack = nullptr;
    engine::RectTransform* GoldPackTransform = nullptr;
    engine::GameObject* ItemGoldFishBoomUI = nullptr;
    engine::Button* ItemGoldFishBoomBtn = nullptr;
    engine::Image* progressImgGoldFishBoom = nullptr;
    engine::RectTransform* GoldFishBoomTransform = nullptr;

    engine::Button* SlotMachineBtn = nullptr;
    engine::Transform* RedImage = nullptr;
    engine::FrameAnimation* SlotMachine = nullptr;
    engine::FrameAnimation* SlotMachineGuide = nullptr;
    // The slot-machine screen is open; that screen clears it when it closes.
    bool slotMachinIsOpen = false;
    engine::GameObject* FingerGuide = nullptr;
    bool InFishGuide_white = false;
    bool InFishGuide_black = false;

    engine::GameObject* NextLevelLockUI = nullptr;
    engine::GameObject* LevelLockUI = nullptr;
    engine::Button* LevelLockBtn = nullptr;
    engine::Text* NeedLevelUnlockText = nullptr;
    engine::Text* NeedLevelLockText = nullptr;
    engine::GameObject* LevelVideoUI = nullptr;
    engine::Button* LevelVideoBtn = nullptr;
    engine::Text* VideoCountText = nullptr;

    engine::RectTransform* OnlineRTF = nullptr;
    engine::Button* OnlineBtn = nullptr;
    engine::GameObject* StreakObj = nullptr;
    engine::GameObject* OnlIconCoin = nullptr;
    engine::GameObject* OnlIconDollar = nullptr;
    engine::Text* CutTimeCoinTxt = nullptr;
    engine::GameObject* TomoTxtObj = nullptr;
    engine::GameObject* ClaimTxtoBbj = nullptr;
    engine::SkeletonGraphic* OnlRewardSpine = nullptr;

    engine::GameObject* NoticeLeft = nullptr;
    engine::Button* NoticeLeftBtn = nullptr;
    engine::GameObject* NoticeRight = nullptr;
    engine::Button* NoticeRightBtn = nullptr;
    bool ShowL = false, ShowR = false;
    engine::Vector2 MinNotPos, MaxNotPos;
    std::vector<engine::Vector2> NoticePos;
    float MaxDistance = 0;

    engine::GameObject* Level10GuideGo = nullptr;
    engine::Animator* Level10BossGo = nullptr;
    engine::Animator* Level10TextGo = nullptr;
    engine::Button* Level10ButtonGo = nullptr;
    engine::GameObject* Level10Panel = nullptr;
    engine::Button* LevelJumpButton = nullptr;
    engine::FrameAnimation* LevelJumpButtonGuide = nullptr;
    engine::Button* Farm2Button = nullptr;
    engine::FrameAnimation* Farm2ButtonGuide = nullptr;
    engine::Ref<engine::GameObject> Farm2GuideBossGO;

    engine::GameObject* LevelUpDollarEffect = nullptr;
    engine::Animator* LevelUpDollar = nullptr;
    engine::GameObject* NoCollectDollorNotice = nullptr;
    engine::Text* NoCollectDollorText = nullptr;
    engine::GameObject* GiftCardGuideGo = nullptr;
    engine::FrameAnimation* GiftCardAnim = nullptr;
    engine::Button* GiftCardButton = nullptr;
    engine::Button* LuckDrawBtn = nullptr;

    // Called by the farm's bars when their notice shows and hides (world positions).
    void AddNoticePos(float x, float y) override;
    void RemoveNoticePos(float x, float y) override;
    // One flying dollar towards the slot-machine button: from a caught ticket (free) or a ticket burst.
    void ShowFishDoller(engine::Vector3 worldFrom, bool free) override;
    // Called by the level-up screen.
    void ShowNotCollectDollarNotice(double dollar);
    void ShowLevelUpDollorEffect();
    void StartOpenGiftCardUI();
    void OpenSlotMachineAnim();
    void ShowSlotMachineBtn();
    void SlotMachineGuideStart();
    void SlotMachineGuideEnd();
    // Started from content (the level-10 panel).
    void ShowFarmLevel10Guide();
    // The screen's layout for a screen of that size in pixels (the start hook passes the logical screen).
    void AdaptScreen(int screenWidth, int screenHeight);
    void RefreshUserModeLayout();
    float AdapterH() const { return adapterH; }

    // Click handlers (bound at creation).
    void OnLuckDrawBtnClick();
    void OnSettingBtnClick();
    void OnExchangeBtnClick();
    void OnGiftCardBtnClick();
    void OnLevelJumpClick();
    void OnSeatBtnClick();
    void OnPriceBtnClick();
    void OnSpeedBtnClick();
    void OnFishKingClick();
    void OnGoldPackClick();
    void OnGoldFishBoomClick();
    void OnUnlockFarmClick();
    void OnLevelVideoClick();
    void OnNoticeLeftClick();
    void OnNoticeRightClick();
    void OnEarningUpClick();
    void OnUserLevelUpClick();
    void OnDecorateBtnClick();
    void OnFarm2ButtonClick();
    void OnLevel10ButtonClick();
    void OnOnlineRewardClick();

    // The leave-time logic: stores the time the player leaves and offers the offline earnings on return.
    void exitGame();
    void openGame();

    void UseBuff(Buff& buff, engine::Button* btn, engine::RectTransform* rect);
    void EndFishKingGuide();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // One upgrade button's widgets, gathered at creation from the content fields above.
    struct UpgradeFamily {
        engine::Button* Btn = nullptr;
        engine::RectTransform* Rect = nullptr;
        engine::Image* Img = nullptr;
        engine::Text* Level = nullptr;
        engine::Text* Count = nullptr;
        engine::GameObject* Max = nullptr;
        engine::GameObject* MaxImage = nullptr;
        engine::GameObject* LockImg = nullptr;
        engine::GameObject* MaskImg = nullptr;
    };
    UpgradeFamily Seat, Price, Speed;

    // Refresh.
    void RefreshMoney(double currentMoney);
    void RefreshDollar(double curDollar);
    void RefreshBuffProgress(const Buff& buff, engine::Image* img);
    void CheckEarningUpOffer(int cutTime);
    static void RefreshUpgradeButton(engine::Button* btn, engine::Image* img, bool active, engine::GameObject* lockImg,
                                     engine::GameObject* maskImg, bool isOpen);
    template <class T>
    static void RefreshFamily(UpgradeFamily& f, const LevelList<T>& list, bool isOpen);
    void CheckFarmChanged();
    bool HasDecorateUpgrade(const FishField& field) const;
    static bool CanUpgradeDecorator(const LevelList<DecorItem>& list);
    void RefreshSlotMachineAnim(bool show);
    void RefreshOnlineReward();
    void RefreshNoticeArrows();
    void CheckShow(engine::GameObject* arrow, bool show, float x, float y, bool& shown);
    static void PlaceNoticeArrow(engine::GameObject* arrow, float x, float y);
    static void PlayNoticeArrowAnim(engine::SkeletonGraphic* skeleton, bool& shown);
    void ShiftByAdapterH(engine::RectTransform* rect);
    void HideRewardSpines();
    void EnableStateRefresh() { needRefreshState = true; }
    void EnableEarningUpBtn();
    void BindButtons();

    // Actions.
    void AfterUpgradeClick();
    void CheckHighPraise();
    void RequestVideo(std::int32_t point, std::function<void()> onSuccess);
    void OnLevelVideoDone(FishField* field);
    void ShowFarm2Button();
    void StartFarmGuideLevel10() { ShowFarmGuideLevel10(); }
    void ShowFarmGuideLevel10();
    void ShowLevel10Text();
    void EnableLevel10Button();
    void CameraTo(float worldX);

    // Buffs and effects.
    void OnBuffStateChange(Buff& buff, engine::RectTransform* rect, engine::Button* btn);
    void TryStartFishKingGuide();
    void TryStartSpecialFishKingGuide();
    void ShowFishKingGuideItem();
    void StartFishKingGuide();
    void OnFishKingGuideTick(float elapsed);
    void OnFishKingGuideTimeout();
    void ClearFishGuideFlags();
    void OnSlotMachineBtnShown();
    void OpenSlotMachineUI();
    engine::GameObject* GetFishDoller();
    void OnFlyingDollarArrived(engine::GameObject* dollar);
    void HideNotCollectDollarNotice();

    // Online award.
    void ClaimOnlineReward(engine::GameObject* obj);

    UserData* userData = nullptr;
    OnlineAwardSystem* OnlineAwards = nullptr;
    MainUIRules::MoneyCounter money;
    double showDollar = 0;
    // What the per-frame texts were last made from: an unchanged value is not formatted again.
    template <class V>
    struct Shown {
        bool set = false;
        V value{};
        // True (and remembered) when `v` is not what the text shows; doubles compare bit for bit.
        bool Changes(V v)
        {
            if (set && std::memcmp(&value, &v, sizeof v) == 0) return false;
            set = true;
            value = v;
            return true;
        }
    };
    Shown<double> coinShown, dollarShown, boostShown;
    Shown<int> countdownShown;
    Shown<std::int32_t> ticketShown;
    std::int32_t farmID = 0;
    bool needRefreshState = true;
    engine::TimerHandle waitRefreshState;
    float adapterH = 0;
    // Where the gold-pack item shows when the farm has no money-case effect to bring it in.
    float goldPackY = 0;
    engine::Vector3 onlineRTFAncheredPos;
    bool InSlotMachineGuide = false;
    bool checkBlackFishKingGuide = true;
    bool ClickedGuideFish = false;
    MainUIRules::PraiseRule praise;
    bool needWaitLevelUpUI = false;
    // A video asked for from this screen and not answered yet: a second tap meanwhile asks nothing.
    bool videoPending = false;
    std::vector<std::pair<Buff*, std::uint64_t>> buffTokens;
    std::uint64_t specialUserToken = 0;
};
