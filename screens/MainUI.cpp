/*
 * Keeps the main screen in step with the player, the buffs and the current farm, mostly by
 * polling. Awake gathers the widgets and subscribes to buff changes, Start fits the layout to the
 * screen and the user mode, and Update then reads the FishRunner's state and pushes it into texts,
 * buttons and bars. Update does nothing while there is no runner. The shown-value trackers keep
 * the costlier texts from being rewritten when their value has not changed. When the current farm
 * changes, the upgrade buttons fade and their refresh pauses until the fade is half over.
 */
#include "screens/MainUI.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/FarmPort.h"
#include "game/GamePort.h"
#include "game/PlayerPrefs.h"
#include "model/Buff.h"
#include "model/Decor.h"
#include "model/DollarSystem.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "model/NumberFormatter.h"
#include "model/NumberText.h"
#include "model/OnlineAward.h"
#include "model/UserData.h"

namespace {

// Seats may open out of order (an advert opens two): the count of open ones, not the last one's level.
std::int32_t OpenCount(const LevelList<FieldSeat>& seats)
{
    std::int32_t open = 0;
    for (const auto& seat : seats) open += seat->isOpen ? 1 : 0;
    return open;
}

// Null is skipped, so a widget left unset costs nothing. The component overload below switches the
// whole game object, so anything else on that object appears and vanishes with it.
void Show(engine::GameObject* go, bool shown)
{
    if (go) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown)
{
    if (c) c->GetGameObject()->SetActive(shown);
}
void Interactable(engine::Button* b, bool on)
{
    if (b) b->SetInteractable(on);
}
void SetText(engine::Text* t, std::string s)
{
    if (t) t->SetText(std::move(s));
}
// Gives null when the component is missing or its transform is not a RectTransform;
// ShiftByAdapterH accepts that and moves nothing.
engine::RectTransform* RectOf(engine::Component* c)
{
    return c ? dynamic_cast<engine::RectTransform*>(c->GetTransform()) : nullptr;
}
engine::RectTransform* RectOf(engine::GameObject* go)
{
    return go ? dynamic_cast<engine::RectTransform*>(go->GetTransform()) : nullptr;
}
std::int32_t UserLevelOf(const UserData& user)
{
    const ExpLevel* cur = user.expLevels.Current();
    return cur ? cur->Level : 0;
}
constexpr const char* kFadeClip = "MainBtnFadeAnim";

}  // namespace

// ---- creation, start, open ----

void MainUI::Awake()
{
    UI::Awake();
    if (engine::GameObject* boss = engine::GameObject::FindWithTag("farm2GuideGO")) {
        Farm2GuideBossGO = engine::Ref<engine::GameObject>(boss);
        boss->SetActive(false);
    }
    // These lists fill the struct by position: button, rect, image, level, count, max text, max
    // image, lock, mask. Swapping two entries of the same type still compiles and puts the wrong
    // widget in each role.
    Seat = {SeatBtn, RectOf(SeatBtn), SeatImg, SeatLevel, SeatCount, SeatMax, SeatMaxImage, SeatLockImg, SeatMaskImg};
    Price = {PriceBtn, RectOf(PriceBtn), PriceImg,     PriceLevel,  PriceCount,
             PriceMax, PriceMaxImage,    PriceLockImg, PriceMaskImg};
    Speed = {SpeedBtn, RectOf(SpeedBtn), SpeedImg,     SpeedLevel,  SpeedCount,
             SpeedMax, SpeedMaxImage,    SpeedLockImg, SpeedMaskImg};
    BindButtons();
    FishRunner* runner = FishRunner::Instance();
    const double m = runner ? runner->userData->money() : 0;
    money.Reset(m);
    // The result is ignored on purpose: the call tells the tracker which value is about to be
    // written, so the first Update does not format the same amount again.
    coinShown.Changes(m);
    SetText(coinTxt, NumberFormatter::Format(m, 3));
    // The unshifted home position is kept here because RefreshUserModeLayout works from it each
    // time. Starting from the current position instead would add the offset again with each mode
    // change.
    if (OnlineRTF) onlineRTFAncheredPos = OnlineRTF->AnchoredPosition3D();
    if (GoldPackTransform) goldPackY = GoldPackTransform->AnchoredPosition().y;
    if (runner && runner->buffs) {
        BuffSystem& b = *runner->buffs;
        // Stores the buff with its token so OnDestroy can unsubscribe. The callback tests a Ref to
        // this screen before using it, since the buffs belong to the runner and not to the screen.
        auto watch = [this](Buff* buff, engine::RectTransform* rect, engine::Button* btn) {
            if (!buff) return;
            engine::Ref<MainUI> self(this);
            auto token = buff->onBuffStateChange.Add([self, rect, btn](Buff& changed) {
                if (self) self->OnBuffStateChange(changed, rect, btn);
            });
            buffTokens.emplace_back(buff, token);
        };
        watch(b.superMan.get(), FishKingTransform, ItemFishKingBtn);
        watch(b.moneyCase.get(), GoldPackTransform, ItemGoldPackBtn);
        watch(b.rainbow.get(), GoldFishBoomTransform, ItemGoldFishBoomBtn);
        // The price boost has no item button here, so OnBuffStateChange receives null for both the
        // rect and the button.
        watch(b.priceAddition.get(), nullptr, nullptr);
    }
    // Recording the farm already shown keeps CheckFarmChanged from treating the first frame as a
    // change of farm and playing the fade.
    if (auto* mgr = GamePort::Current(); mgr && mgr->currentFarm()) farmID = mgr->currentFarm()->farmId();
}

void MainUI::BindButtons()
{
    auto bind = [this](engine::Button* b, void (MainUI::*handler)()) {
        if (b) b->onClick.AddListener(engine::Callback<void()>(this, handler));
    };
    bind(LuckDrawBtn, &MainUI::OnLuckDrawBtnClick);
    bind(SettingBtn, &MainUI::OnSettingBtnClick);
    bind(ExchangeBtn, &MainUI::OnExchangeBtnClick);
    bind(GiftCardButton, &MainUI::OnGiftCardBtnClick);
    bind(LevelJumpButton, &MainUI::OnLevelJumpClick);
    Show(LevelJumpButton, false);
    Show(Level10Panel, false);
    Show(Farm2Button, false);
    bind(Seat.Btn, &MainUI::OnSeatBtnClick);
    bind(Price.Btn, &MainUI::OnPriceBtnClick);
    bind(Speed.Btn, &MainUI::OnSpeedBtnClick);
    bind(ItemFishKingBtn, &MainUI::OnFishKingClick);
    bind(ItemGoldPackBtn, &MainUI::OnGoldPackClick);
    bind(ItemGoldFishBoomBtn, &MainUI::OnGoldFishBoomClick);
    bind(LevelLockBtn, &MainUI::OnUnlockFarmClick);
    bind(LevelVideoBtn, &MainUI::OnLevelVideoClick);
    bind(OnlineBtn, &MainUI::OnOnlineRewardClick);
    bind(NoticeLeftBtn, &MainUI::OnNoticeLeftClick);
    bind(NoticeRightBtn, &MainUI::OnNoticeRightClick);
    bind(EarningUpBigBtn, &MainUI::OnEarningUpClick);
    bind(SlotMachineBtn, &MainUI::OpenSlotMachineAnim);
    bind(upBtn, &MainUI::OnUserLevelUpClick);
    bind(BecorateBtn, &MainUI::OnDecorateBtnClick);
}

void MainUI::Start()
{
    // Must come before RefreshUserModeLayout, which subtracts the adapterH that is set here. It
    // also must run once only, because the shifts are relative and a second call would move the
    // widgets again.
    AdaptScreen(engine::Screen::width, engine::Screen::height);
    RefreshUserModeLayout();
    FishRunner* runner = FishRunner::Instance();
    userData = runner ? runner->userData.get() : nullptr;
    // Starting from the real balance makes the counter open on it; RefreshDollar then steps on
    // from this value.
    showDollar = userData ? userData->Dollar() : 0;
    dollarShown.Changes(showDollar);
    SetText(DollerTxt, MainUIRules::DollarText(showDollar));
    engine::ScheduleOnce(this, 0.2f, [this] { HideRewardSpines(); });
    if (runner) {
        engine::Ref<MainUI> self(this);
        specialUserToken = runner->onChangeToSpecialUser.Add([self] {
            if (self) self->RefreshUserModeLayout();
        });
    }
    slotMachinIsOpen = false;
    // Has to follow RefreshUserModeLayout, which shows the button for a special user; the stored
    // flag then hides it again while it is 0.
    if (LocalData::Get("CanGetTicket", std::int32_t{0}) == 0) Show(SlotMachineBtn, false);
    Show(NoCollectDollorNotice, false);
    Show(GiftCardGuideGo, false);
    Show(LuckDrawBtn, runner && runner->IsSpecialUser());
}

void MainUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    engine::ScheduleOnce(this, 0.8f, [this] { openGame(); });
}

void MainUI::OnDestroy()
{
    if (FishRunner* runner = FishRunner::Instance()) {
        if (runner->buffs) {
            // Only buffs the runner still owns are unsubscribed.
            BuffSystem& b = *runner->buffs;
            // The saved pointer may belong to a buff that has since been replaced, so it is only
            // compared with the live ones and is dereferenced after a match.
            for (auto& [buff, token] : buffTokens)
                if (buff == b.superMan.get() || buff == b.moneyCase.get() || buff == b.rainbow.get() ||
                    buff == b.priceAddition.get())
                    buff->onBuffStateChange.Remove(token);
        }
        if (specialUserToken) runner->onChangeToSpecialUser.Remove(specialUserToken);
    }
    buffTokens.clear();
}

void MainUI::HideRewardSpines()
{
    Show(CoinSpineObj, false);
    Show(DollerSpineObj, false);
}

// ---- per-frame refresh ----

void MainUI::Update()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    userData = runner->userData.get();
    UserData& user = *userData;
    BuffSystem& buffs = *runner->buffs;
    auto* screens = framework::UIManager::Instance;
    const int screenCount = screens ? screens->Count() : 0;
    const std::int32_t level = UserLevelOf(user);
    const bool special = runner->IsSpecialUser();

    Show(EarningUpBig, level > 1);

    PriceAdditionBuff& boost = *buffs.priceAddition;
    // While the boost runs the text shows its cover time, otherwise the length one activation
    // gives.
    const double boostLength = boost.IsActive() ? boost.coverTime : boost.actTime;
    if (boostShown.Changes(boostLength)) SetText(addTimeText, MainUIRules::BoostLengthText(boostLength));
    const double cd = boost.timer.countDown;
    // Converting a non-finite or out-of-range double to int is undefined, so the value is clamped
    // first and a non-finite one becomes 0. The cast drops the fraction: 300.9 becomes 300, which
    // already passes the limit in CheckEarningUpOffer.
    const int s = std::isfinite(cd) ? static_cast<int>(std::clamp(cd, -2147483648.0, 2147483647.0)) : 0;
    if (countdownShown.Changes(s)) SetText(countdownText, MainUIRules::MinutesSeconds(s));
    CheckEarningUpOffer(s);

    // While one of these guides is on, the fish king's bar is left alone so this refresh does not
    // overwrite it.
    if (!((InFishGuide_black && special) || InFishGuide_white))
        RefreshBuffProgress(*buffs.superMan, progressImgFishKing);
    RefreshBuffProgress(*buffs.moneyCase, progressImgGoldPack);
    RefreshBuffProgress(*buffs.rainbow, progressImgGoldFishBoom);

    // Both guides are tried again each frame while their conditions hold. They wait until at most
    // one screen is counted, so they do not start over an open dialog.
    if (!special && level > 1 && screenCount <= 1) TryStartFishKingGuide();
    if (special && level > 1 && screenCount <= 1 && checkBlackFishKingGuide) TryStartSpecialFishKingGuide();

    RefreshMoney(user.money());
    RefreshDollar(user.Dollar());
    if (ticketShown.Changes(user.Ticket())) SetText(TicketTxt, MainUIRules::TicketText(user.Ticket()));

    const ExpLevel* cur = user.expLevels.Current();
    const ExpLevel* next = user.expLevels.Next();
    if (expSlider)
        expSlider->SetValueWithoutNotify(next ? MainUIRules::ExpFill(user.exp(), cur ? cur->cost : 0, next->cost) : 1);

    if (user.CanUpgrade()) {
        Show(LevelInfo, false);
        Show(upBtn, true);
        Interactable(upBtn, true);
    } else {
        Show(LevelInfo, true);
        SetText(levelTxt, next ? std::to_string(level) : std::string(" Max"));
        Show(upBtn, false);
        Interactable(upBtn, false);
    }

    FishField& field = runner->CurrentField();
    SetText(NeedLevelUnlockText, std::to_string(field.needLevel));
    SetText(NeedLevelLockText, std::to_string(field.needLevel));
    const std::int32_t L = next ? level : 0;
    // The advert panel shows only while a closed farm still needs more adverts and the level is
    // too low. Once enough have been seen, CanOpenByAd turns true and the panel gives way to the
    // unlock button below.
    Show(LevelVideoUI, !field.isOpen && field.CanSeeAd() && !field.CanOpenByAd() && L < field.needLevel);
    SetText(VideoCountText, std::to_string(field.SeenAdTimes()) + "/" + std::to_string(field.needAdTimes));

    // Runs before the upgrade buttons are refreshed: on the frame the farm changes it clears
    // needRefreshState, so the new farm's prices do not appear before the fade has started.
    CheckFarmChanged();

    Interactable(BecorateBtn, field.isOpen);
    Show(BecorateMask, !field.isOpen);
    Show(NextLevelLockUI, !field.isOpen);
    Show(BecorateRed, HasDecorateUpgrade(field));

    // Adverts unlock only a farm that asks for some; a farm asking none opens by level alone.
    const bool canUnlock = field.CanOpen() || (field.needAdTimes > 0 && field.CanOpenByAd());
    Interactable(LevelLockBtn, canUnlock);
    Show(LevelLockUI, !canUnlock);

    // Read anew each frame, so the three upgrade buttons appear as soon as the stored flag is set,
    // with no event needed.
    const bool welcomed = PlayerPrefs::GetInt("WelcomeGuide", 0) != 0;
    Show(Seat.Btn, welcomed);
    Show(Price.Btn, welcomed);
    Show(Speed.Btn, welcomed);

    if (needRefreshState) {
        RefreshFamily(Seat, field.seats, field.isOpen);
        RefreshFamily(Price, field.additions, field.isOpen);
        RefreshFamily(Speed, field.catchSpeeds, field.isOpen);
        SetText(Seat.Level, MainUIRules::SeatLevelText(OpenCount(field.seats), field.seats.Count()));
        const AdditionLevel* add = field.additions.Current();
        SetText(Price.Level, MainUIRules::PriceLevelText(add ? add->addition : 0));
        const CatchSpeedLevel* speed = field.catchSpeeds.Current();
        SetText(Speed.Level, NumberText::RoundTrip(speed ? speed->showLevel : 0));
        // Comes after RefreshFamily, which shows the cost whenever a next level exists; on a
        // closed farm this hides it again, along with the level.
        for (UpgradeFamily* f : {&Seat, &Price, &Speed}) {
            Show(f->Level, field.isOpen);
            Show(f->Count, field.isOpen);
        }
    }

    if (SeatBar) SeatBar->SetFillAmount(static_cast<float>(field.SeatProgress()));

    const bool canSpin = user.Ticket() >= runner->dollarSystem->TicketPrice();
    if (RedImage) RedImage->GetGameObject()->SetActive(canSpin);
    RefreshSlotMachineAnim(canSpin);

    RefreshOnlineReward();

    Show(UpBtnEffect, !(screens && screens->IsUIActive("SlotMachineUI")));

    if (NoticePos.empty()) {
        Show(NoticeLeft, false);
        Show(NoticeRight, false);
    } else {
        RefreshNoticeArrows();
    }
    for (engine::GameObject* arrow : {NoticeLeft, NoticeRight})
        if (arrow && arrow->GetChild(0)) arrow->GetChild(0)->SetActive(screenCount < 2);
}

// Draws one upgrade button from its level list. RefreshUpgradeButton goes first and sets the
// general state; when the list has no next level, the branch below overrides it by hiding the
// overlay image, showing the max marks and disabling the button.
template <class T>
void MainUI::RefreshFamily(UpgradeFamily& f, const LevelList<T>& list, bool isOpen)
{
    RefreshUpgradeButton(f.Btn, f.Img, list.CanOpenNext(), f.LockImg, f.MaskImg, isOpen);
    if (const T* next = list.Next()) {
        SetText(f.Count, NumberFormatter::Format(next->cost, 2));
        Show(f.Max, false);
        Show(f.MaxImage, false);
        Show(f.Count, true);
    } else {
        SetText(f.Count, "");
        Show(f.Max, true);
        Show(f.MaxImage, true);
        Show(f.Img, false);
        Show(f.Count, false);
        Interactable(f.Btn, false);
    }
}

void MainUI::RefreshMoney(double currentMoney)
{
    const double shown = money.Refresh(currentMoney);
    if (coinShown.Changes(shown)) SetText(coinTxt, NumberFormatter::Format(shown, 3));
}

void MainUI::RefreshDollar(double curDollar)
{
    // The last shown amount is fed back in, so the display moves on from where it stood in the
    // previous frame.
    showDollar = MainUIRules::DollarStep(showDollar, curDollar);
    if (dollarShown.Changes(showDollar)) SetText(DollerTxt, MainUIRules::DollarText(showDollar));
}

void MainUI::RefreshBuffProgress(const Buff& buff, engine::Image* img)
{
    if (img) img->SetFillAmount(MainUIRules::BuffFill(buff.timer.totalTime, buff.timer.countDown));
}

void MainUI::CheckEarningUpOffer(int cutTime)
{
    // EarnIsShow makes this a one-time slide, although it is called each frame with the countdown
    // in seconds. At 301 nothing happens; at 300 the panel slides to x 0, and its button is
    // enabled only when the slide ends.
    if (cutTime > 300 || EarnIsShow) return;
    EarnIsShow = true;
    if (!EarningUpBigRTF) return;
    engine::Tweens::AnchorPosX(EarningUpBigRTF, 0, 1.0f)
        .SetEase(engine::Ease::InSine)
        .SetTarget(this)
        .OnComplete([this] { EnableEarningUpBtn(); });
}

void MainUI::EnableEarningUpBtn() { Interactable(EarningUpBigBtn, true); }

// On an open farm the overlay image is the opposite of the button: shown while the upgrade cannot
// be bought. On a closed farm the lock and mask take its place and the button is off.
void MainUI::RefreshUpgradeButton(engine::Button* btn, engine::Image* img, bool active, engine::GameObject* lockImg,
                                  engine::GameObject* maskImg, bool isOpen)
{
    Interactable(btn, isOpen ? active : false);
    Show(img, isOpen ? !active : false);
    Show(lockImg, !isOpen);
    Show(maskImg, !isOpen);
}

void MainUI::CheckFarmChanged()
{
    auto* mgr = GamePort::Current();
    FarmPort* farm = mgr ? mgr->currentFarm() : nullptr;
    if (!farm || farmID == farm->farmId()) return;
    needRefreshState = false;
    // A second farm change during the fade drops the earlier timer, which would otherwise resume
    // the refresh too early for the new fade.
    waitRefreshState.Cancel();
    float length = 0;
    for (engine::Button* b : {Seat.Btn, Price.Btn, Speed.Btn}) {
        if (!b) continue;
        if (auto* anim = b->GetGameObject()->GetComponent<engine::FrameAnimation>()) {
            anim->Play(kFadeClip);
            // The last button that has the clip sets the length. If none has it, length stays 0
            // and the refresh resumes without a fade to wait for.
            if (const engine::FrameClip* clip = anim->GetClip(kFadeClip)) length = clip->length;
        }
    }
    waitRefreshState = engine::ScheduleOnce(this, length * 0.5f, [this] { EnableStateRefresh(); });
    farmID = farm->farmId();
}

// Until the first item is open there is no level to go on from, so that item's own condition
// decides; afterwards the list's next level does. An empty list offers nothing.
bool MainUI::CanUpgradeDecorator(const LevelList<DecorItem>& list)
{
    if (list.Empty()) return false;
    if (list[0].isOpen) return list.CanOpenNext();
    return list[0].CanOpen();
}

bool MainUI::HasDecorateUpgrade(const FishField& field) const
{
    if (!field.decoraters) return false;
    const DecorSet& d = *field.decoraters;
    return CanUpgradeDecorator(d.snackBar) || CanUpgradeDecorator(d.balloon) || CanUpgradeDecorator(d.gear) ||
        CanUpgradeDecorator(d.iceCreamBar);
}

void MainUI::RefreshSlotMachineAnim(bool show)
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner || !runner->IsSpecialUser() || !SlotMachine) return;
    const bool playing = SlotMachine->IsPlaying("SlotMachineAnim");
    if (show && !playing) {
        if (auto* state = SlotMachine->GetState("SlotMachineAnim")) state->wrapMode = engine::WrapMode::Loop;
        SlotMachine->Play("SlotMachineAnim");
    } else if (!show && playing) {
        // The running cycle ends, then the animation stops.
        if (auto* state = SlotMachine->GetState("SlotMachineAnim")) {
            // Normalized time counts whole loops too. At 3.4 the fold gives 0.4, so the switch to
            // Once plays the remaining 0.6 of the cycle; left at 3.4 the clip would already be
            // past its end. Repeating this on later frames changes nothing, as the time is then
            // below 1.
            const float t = state->NormalizedTime();
            state->SetNormalizedTime(t - std::floor(t));
            state->wrapMode = engine::WrapMode::Once;
        }
    }
}

void MainUI::RefreshOnlineReward()
{
    FishRunner* runner = FishRunner::Instance();
    OnlineAwards = runner ? runner->onlineAwards.get() : nullptr;
    if (!OnlineAwards) return;
    // One of three states shows: an award to claim, a countdown to the next one, or the text for
    // when no award is left.
    const bool a = OnlineAwards->CanGetAward();
    const bool hasNext = OnlineAwards->awardLevels.Next() != nullptr;
    Show(ClaimTxtoBbj, a);
    Show(StreakObj, a);
    Show(TomoTxtObj, !hasNext && !a);
    Show(CutTimeCoinTxt, hasNext && !a);
    SetText(CutTimeCoinTxt, MainUIRules::MinutesSeconds(OnlineAwards->RestTime()));
}

void MainUI::RefreshNoticeArrows()
{
    MinNotPos = NoticePos[0];
    MaxNotPos = NoticePos[0];
    for (std::size_t i = 1; i < NoticePos.size(); ++i) {
        if (NoticePos[i].x < MinNotPos.x) MinNotPos = NoticePos[i];
        if (NoticePos[i].x > MaxNotPos.x) MaxNotPos = NoticePos[i];
    }
    engine::Camera* cam = GamePort::mainCamera();
    const float cx = cam ? cam->GetTransform()->Position().x : 0;
    // An arrow shows when the outermost notice on its side is further from the camera than
    // MaxDistance. With a camera at x 10 and a limit of 5.4, a notice at 4 is 6 away and shows the
    // left arrow; one at 5 does not.
    CheckShow(NoticeLeft, MaxDistance < cx - MinNotPos.x, MinNotPos.x, MinNotPos.y, ShowL);
    CheckShow(NoticeRight, MaxDistance < MaxNotPos.x - cx, MaxNotPos.x, MaxNotPos.y, ShowR);
}

void MainUI::CheckShow(engine::GameObject* arrow, bool show, float x, float y, bool& shown)
{
    if (!arrow) return;
    arrow->SetActive(show);
    if (!show) {
        // Clearing the flag lets the entry animation play again the next time the arrow comes up.
        shown = false;
        return;
    }
    PlaceNoticeArrow(arrow, x, y);
    engine::GameObject* child = arrow->GetChild(0);
    PlayNoticeArrowAnim(child ? child->GetComponent<engine::SkeletonGraphic>() : nullptr, shown);
}

void MainUI::PlaceNoticeArrow(engine::GameObject* arrow, float, float y)
{
    engine::Transform* t = arrow->GetTransform();
    const engine::Vector3 p = t->LocalPosition();
    // Only the height follows the notice, turned from world to canvas units: a y of 1.5 becomes
    // 250. The arrow keeps its own x at the screen edge.
    t->SetLocalPosition({p.x, (y + 1) * 100, p.z});
}

void MainUI::PlayNoticeArrowAnim(engine::SkeletonGraphic* skeleton, bool& shown)
{
    // CheckShow calls this each frame, so the flag keeps the entry animation from restarting. It
    // plays once, then its Complete callback starts the looping idle one, if the skeleton still
    // exists.
    if (shown) return;
    shown = true;
    if (!skeleton) return;
    if (auto entry = skeleton->SetAnimation(0, "liangcejinbitanchu", false)) {
        engine::Ref<engine::SkeletonGraphic> s(skeleton);
        entry->Complete.Add([s](engine::TrackEntry&) {
            if (s) s->SetAnimation(0, "liangcejinbitanchudaiji", true);
        });
    }
}

// ---- layout ----

void MainUI::ShiftByAdapterH(engine::RectTransform* rect)
{
    if (!rect) return;
    const engine::Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x, p.y - adapterH});
}

void MainUI::AdaptScreen(int screenWidth, int screenHeight)
{
    if (MainUIRules::IsTallScreen(screenWidth, screenHeight)) {
        // The shift subtracts adapterH, so -120 raises the upgrade buttons by 120 and the later
        // 120 lowers the other widgets by as much. The value left at the end must be 120, because
        // RefreshUserModeLayout goes on using it.
        adapterH = -120;
        ShiftByAdapterH(Seat.Rect);
        ShiftByAdapterH(Price.Rect);
        ShiftByAdapterH(Speed.Rect);
        adapterH = 120;
        for (engine::RectTransform* r :
             {RectOf(SettingBtn), coinImgRtf, DollerImgRtf, RectOf(ExchangeBtn), RectOf(upBtn), RectOf(LevelInfo)})
            ShiftByAdapterH(r);
        if (TileBar)
            TileBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, TileBar->GetRect().height + 120);
        for (engine::RectTransform* r :
             {EarningUpBigRTF, EarningUpLittleRTF, RectOf(SlotMachineBtn), RectOf(ItemFishKingUI),
              RectOf(ItemGoldFishBoomUI), RectOf(BecorateBtn), RectOf(FingerGuide)})
            ShiftByAdapterH(r);
    }
    if (GiftCardButton && ExchangeBtn)
        GiftCardButton->GetTransform()->SetPosition(ExchangeBtn->GetTransform()->Position());
    // The arrow limit grows with the screen width: 1080 pixels give 5.4 world units.
    MaxDistance = static_cast<float>(screenWidth) * 0.005f;
}

void MainUI::RefreshUserModeLayout()
{
    FishRunner* runner = FishRunner::Instance();
    const bool s = runner && runner->IsSpecialUser();
    // Becoming special shows the slot-machine button at once; at start it waits for its first slide-in.
    Show(SlotMachineBtn, s);
    Show(ExchangeBtn, s);
    Show(LuckDrawBtn, s);
    if (coinImgRtf) {
        coinImgRtf->SetLocalScale(s ? engine::Vector3{0.75f, 0.75f, 0.75f} : engine::Vector3{1, 1, 1});
        coinImgRtf->SetAnchoredPosition({s ? 185.0f : 20.0f, coinImgRtf->AnchoredPosition().y});
    }
    Show(DollerImgRtf, s);
    // Computed from the home position, so switching modes can be repeated. With a home y of 0 on a
    // tall screen, a normal user gets -120 and a special one -987.4.
    const float y = onlineRTFAncheredPos.y - (s ? 867.4f : 0.0f);
    if (OnlineRTF) OnlineRTF->SetAnchoredPosition({0, y - adapterH});
    if (auto* r = RectOf(LuckDrawBtn)) r->SetAnchoredPosition({-142, y - adapterH});
    Show(OnlIconCoin, !s);
    Show(OnlIconDollar, s);
    if (OnlRewardSpine) OnlRewardSpine->SetAnimation(0, "zaixianmoren", false);
}
