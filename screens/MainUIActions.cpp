// The main screen's buttons: upgrades, level-up, farm unlock, buff videos, navigation, the second-farm guide.
#include "engine/anim/FrameAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/EntryPort.h"
#include "game/FarmLink.h"
#include "game/FarmPort.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "game/LocalStorageMgr.h"
#include "game/OpenArgs.h"
#include "game/RewardVideoFlow.h"
#include "game/SDKWrapper.h"
#include "model/Buff.h"
#include "model/DollarSystem.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "screens/MainUI.h"

namespace {

// Without an audio player the sound is dropped, so a tap does its work either way.
void Sound(const char* name)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(name);
}
void OpenScreen(const std::string& name, const framework::UIArgs& args = {})
{
    // A screen whose template is missing is logged by the manager; the game goes on.
    if (auto* ui = framework::UIManager::Instance) ui->Open(name, args);
}
void PressAnim(engine::Button* b)
{
    if (!b) return;
    if (auto* anim = b->GetGameObject()->GetComponent<engine::FrameAnimation>()) anim->Play();
}
// Null both when there is no game manager and when the manager has no farm yet, so a caller has to
// test the result.
FarmPort* CurrentFarm()
{
    auto* mgr = GamePort::Current();
    return mgr ? mgr->currentFarm() : nullptr;
}
// Puts an item back to rest before its offer is taken up. The stop comes first, so that a running
// animation cannot write over the reset scale.
void StopAnimAndReset(engine::RectTransform* rect)
{
    if (!rect) return;
    if (auto* anim = rect->GetGameObject()->GetComponent<engine::FrameAnimation>()) anim->Stop();
    rect->SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- upgrades ----

// The click's sound, animation and farm effect, the interstitial and the rating count happen whether or not the
// purchase goes through; the refresh keeps a button that cannot buy from being interactable.
void MainUI::OnSeatBtnClick()
{
    Sound(GameConst::SoundNames::SeatsUpBtn);
    PressAnim(Seat.Btn);
    if (FishRunner* runner = FishRunner::Instance()) runner->CurrentField().seats.UpgradeByMoney();
    AfterUpgradeClick();
}

// The farm effect runs after the purchase here, while the speed button fires its effects before
// it.
void MainUI::OnPriceBtnClick()
{
    Sound(GameConst::SoundNames::PriceUpBtn);
    PressAnim(Price.Btn);
    if (FishRunner* runner = FishRunner::Instance()) runner->CurrentField().additions.UpgradeByMoney();
    if (auto& fx = FarmLink::Current().playFishGoldBoom) fx();
    AfterUpgradeClick();
}

void MainUI::OnSpeedBtnClick()
{
    Sound(GameConst::SoundNames::SpeedUpBtn);
    PressAnim(Speed.Btn);
    // Both farm hooks run ahead of the purchase, so whatever they read from the field is still the
    // old speed level.
    if (auto& fx = FarmLink::Current().onSpeedUp) fx();
    if (auto* mgr = GamePort::Current()) mgr->OnClickSpeedBtn();
    if (FishRunner* runner = FishRunner::Instance()) runner->CurrentField().catchSpeeds.UpgradeByMoney();
    AfterUpgradeClick();
}

void MainUI::AfterUpgradeClick()
{
    if (auto* sdk = SDKWrapper::Instance()) sdk->ShowInterstitial(1);
    CheckHighPraise();
}

void MainUI::CheckHighPraise()
{
    // Without settings the saved value counts as 0, and without a runner the player counts as not
    // special. The count itself lives in praise, so it is shared by the three upgrade buttons.
    FishRunner* runner = FishRunner::Instance();
    auto* settings = LocalStorageMgr::Instance();
    const std::int32_t saved = settings ? settings->GetPraiseSave() : 0;
    if (praise.Click(runner && runner->IsSpecialUser(), saved)) OpenScreen(GameConst::HighPraiseUI);
}

// ---- level-up ----

void MainUI::OnUserLevelUpClick()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    UserData& user = *runner->userData;
    // A level-up that did not happen (a second tap before the refresh hid the button) pays nothing.
    if (!user.UpgradeLevel()) return;
    // Read after the upgrade, so the ticket count, like the level and award below, belongs to the
    // state just reached. With no current row the ticket count is 0. CalcDollar goes in as a
    // function, which leaves it to the rule whether a dollar amount is worked out at all.
    const ExpLevel* cur = user.expLevels.Current();
    const auto award =
        MainUIRules::LevelUpAwardFor(runner->IsSpecialUser(), user.UserLevel(), user.LevelAward(),
                                     cur ? cur->ticket : 0, [runner] { return runner->dollarSystem->CalcDollar(); });
    // Nothing is credited here: the three amounts travel to the level-up screen as its arguments.
    OpenScreen(GameConst::UserLevelUpUI, UserLevelUpArgs(award.money, award.dollar, award.ticket));
}

// ---- farm lock row ----

void MainUI::OnUnlockFarmClick()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    FishField& field = runner->CurrentField();
    // Checked again here: the button's state may still be the previous farm's.
    const bool byAd = field.needAdTimes > 0 && field.CanOpenByAd();
    // The advert way wins when both are open. With needAdTimes 3 and CanOpenByAd true the farm
    // opens by UnlockByAd; with needAdTimes 0 only CanOpen counts and the unlock is "Normal". A
    // farm with adverts left to watch can still take the normal way if CanOpen allows it.
    if (!byAd && !field.CanOpen()) return;
    if (field.needLevel == 20 && Farm2GuideBossGO) Farm2GuideBossGO->SetActive(false);
    if (byAd)
        field.UnlockByAd();
    else
        field.Unlock("Normal");
}

void MainUI::OnLevelVideoClick()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    // The advert counts for the farm it was asked for, even when the camera moved meanwhile.
    FishField* field = &runner->CurrentField();
    // The field is only an address while the video runs; OnLevelVideoDone checks it before use.
    RequestVideo(2, [this, field] { OnLevelVideoDone(field); });
}

void MainUI::OnLevelVideoDone(FishField* field)
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    // The pointer is compared with the live fields and used only on a match, so a field that went
    // away during the video is never touched; its advert then counts for nothing.
    for (auto& f : runner->fields)
        if (f.get() == field) field->AddSeenAd();
}

// ---- buffs ----

void MainUI::RequestVideo(std::int32_t point, std::function<void()> onSuccess)
{
    EntryPort* entry = EntryPort::Current();
    if (!entry) {
        engine::Log::Error("no rewarded video without the game entry");
        return;
    }
    // One request at a time from this screen: taps while a video loads ask for nothing more.
    if (videoPending) return;
    // Set before the entry is asked, so that even an answer given at once finds the flag up and
    // clears it. The release function holds a Ref, since the screen may be destroyed before the
    // answer comes.
    videoPending = true;
    engine::Ref<MainUI> self(this);
    auto release = [self] {
        if (self) self->videoPending = false;
    };
    // The flow takes the mask down after its limit whatever the host does; the guard goes with it.
    engine::ScheduleOnce(this, RewardVideoFlow::kAskDelay + RewardVideoFlow::kMaskLimit, release);
    entry->ShowRewardBasedVideo(
        [self, release, onSuccess = std::move(onSuccess)] {
            // Released before the reward runs, so the reward code could itself ask for another
            // video. The check of self also covers the callers' callbacks, which capture a plain
            // this.
            release();
            if (self && onSuccess) onSuccess();
        },
        point, release);
}

void MainUI::OnFishKingClick()
{
    StopAnimAndReset(FishKingTransform);
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    // In the first-show guide the buff is free and no video is asked for. ClickedGuideFish is
    // raised first: it keeps the guide's timeout from showing the slot-machine button, which then
    // comes when the buff hides.
    if (InFishGuide_white || InFishGuide_black) {
        ClickedGuideFish = true;
        EndFishKingGuide();
        UseBuff(*runner->buffs->superMan, ItemFishKingBtn, FishKingTransform);
        return;
    }
    RequestVideo(3, [this] {
        if (FishRunner* r = FishRunner::Instance()) UseBuff(*r->buffs->superMan, ItemFishKingBtn, FishKingTransform);
    });
}

void MainUI::OnGoldPackClick()
{
    // Only the scale is reset, as OnBuffStateChange starts no frame animation on this item.
    if (GoldPackTransform) GoldPackTransform->SetLocalScale({1, 1, 1});
    RequestVideo(4, [this] {
        if (FishRunner* r = FishRunner::Instance()) UseBuff(*r->buffs->moneyCase, ItemGoldPackBtn, GoldPackTransform);
    });
}

void MainUI::OnGoldFishBoomClick()
{
    StopAnimAndReset(GoldFishBoomTransform);
    RequestVideo(5, [this] {
        if (FishRunner* r = FishRunner::Instance())
            UseBuff(*r->buffs->rainbow, ItemGoldFishBoomBtn, GoldFishBoomTransform);
    });
}

void MainUI::OnEarningUpClick()
{
    if (EarningUpBigRTF)
        if (auto* anim = EarningUpBigRTF->GetGameObject()->GetComponent<engine::FrameAnimation>()) anim->Play();
    RequestVideo(6, [this] {
        // Null for both widgets is fine here: the PriceAddition branch of UseBuff returns before
        // it reaches them and moves its own two badges.
        if (FishRunner* r = FishRunner::Instance()) UseBuff(*r->buffs->priceAddition, nullptr, nullptr);
    });
}

// ---- navigation ----

void MainUI::OnLuckDrawBtnClick()
{
    FishRunner* runner = FishRunner::Instance();
    if (auto* sdk = SDKWrapper::Instance(); sdk && runner) sdk->ShowLuckDraw(runner->userData->UserLevel());
}

void MainUI::OnSettingBtnClick() { OpenScreen(GameConst::SettingUI); }

void MainUI::OnExchangeBtnClick()
{
    // Takes down the hint that StartOpenGiftCardUI put up, whichever of the two buttons was
    // tapped.
    if (GiftCardGuideGo) GiftCardGuideGo->SetActive(false);
    OpenScreen(GameConst::ExchangeCardUI);
}

void MainUI::OnGiftCardBtnClick() { OnExchangeBtnClick(); }

void MainUI::OnDecorateBtnClick()
{
    FarmPort* farm = CurrentFarm();
    // Farm 1 stands in when no farm is current.
    OpenScreen(GameConst::DecorateUI, DecorateArgs(farm ? farm->farmId() : 1));
}

void MainUI::CameraTo(float worldX)
{
    // The farm's glide is used when it is set; otherwise the camera jumps. The jump changes x
    // only, so height and depth stay as they are.
    if (auto& glide = FarmLink::Current().cameraTo) {
        glide(worldX);
        return;
    }
    if (engine::Camera* cam = GamePort::mainCamera()) {
        engine::Transform* t = cam->GetTransform();
        engine::Vector3 p = t->Position();
        p.x = worldX;
        t->SetPosition(p);
    }
}

void MainUI::OnNoticeLeftClick() { CameraTo(MinNotPos.x); }
void MainUI::OnNoticeRightClick() { CameraTo(MaxNotPos.x); }

// ---- the second-farm guide at user level 10 ----

void MainUI::ShowFarmLevel10Guide()
{
    // First step of a chain in which each step starts the next: the jump button moves the camera,
    // 0.5 s later the farm button appears, and its tap leads through the boss and the text to the
    // last button. From that tap to the live last button it takes 1.5 + 0.58 + 0.8 = 2.88 s.
    if (Level10Panel) Level10Panel->SetActive(true);
    if (LevelJumpButton) LevelJumpButton->GetGameObject()->SetActive(true);
    if (LevelJumpButtonGuide) LevelJumpButtonGuide->Play();
}

void MainUI::OnLevelJumpClick()
{
    if (LevelJumpButton) LevelJumpButton->GetGameObject()->SetActive(false);
    CameraTo(GamePort::Farm_Distance);
    // The timers of this chain have no owner and so may fire after the screen is gone; the Ref is
    // what stops them then.
    engine::ScheduleOnce(nullptr, 0.5f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->ShowFarm2Button();
    });
}

void MainUI::ShowFarm2Button()
{
    if (!Farm2Button) return;
    Farm2Button->GetGameObject()->SetActive(true);
    if (Farm2ButtonGuide) Farm2ButtonGuide->Play();
    // The same listener each time: a second guide run does not add a second one.
    engine::Callback<void()> listener(this, &MainUI::OnFarm2ButtonClick);
    Farm2Button->onClick.RemoveListener(listener);
    Farm2Button->onClick.AddListener(listener);
}

void MainUI::OnFarm2ButtonClick()
{
    // The panel and the button go at once, which leaves no second tap to start the delayed part
    // twice.
    if (Level10Panel) Level10Panel->SetActive(false);
    if (Farm2Button) Farm2Button->GetGameObject()->SetActive(false);
    if (Farm2GuideBossGO) Farm2GuideBossGO->SetActive(true);
    engine::ScheduleOnce(nullptr, 1.5f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->StartFarmGuideLevel10();
    });
}

void MainUI::ShowFarmGuideLevel10()
{
    if (Level10GuideGo) Level10GuideGo->SetActive(true);
    if (Level10BossGo) Level10BossGo->SetTrigger("Start");
    engine::ScheduleOnce(nullptr, 0.58f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->ShowLevel10Text();
    });
}

void MainUI::ShowLevel10Text()
{
    if (Level10TextGo) Level10TextGo->SetTrigger("Start");
    engine::ScheduleOnce(nullptr, 0.8f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->EnableLevel10Button();
    });
}

void MainUI::EnableLevel10Button()
{
    // The listener is added only now, so a tap during the boss and text animations does not end
    // the guide. OnLevel10ButtonClick takes it off again, which lets another run add it afresh.
    if (!Level10ButtonGo) return;
    Level10ButtonGo->SetInteractable(true);
    Level10ButtonGo->onClick.AddListener(engine::Callback<void()>(this, &MainUI::OnLevel10ButtonClick));
}

void MainUI::OnLevel10ButtonClick()
{
    // Back to x 0, undoing the move to Farm_Distance made by the jump button.
    CameraTo(0);
    if (Level10GuideGo) Level10GuideGo->SetActive(false);
    if (Level10ButtonGo) Level10ButtonGo->onClick.RemoveAllListeners();
}
