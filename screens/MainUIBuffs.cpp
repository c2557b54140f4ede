// The main screen's buff items and badges, the fish-king first-show guide, the slot-machine button and its
// guide, the flying dollars, the small notices and the list of notice positions.
#include <algorithm>

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/FarmLink.h"
#include "game/GameAssets.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "game/ObjectPool.h"
#include "game/PlayerPrefs.h"
#include "model/Buff.h"
#include "model/DollarSystem.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "model/NumberText.h"
#include "screens/MainUI.h"

namespace {

void Interactable(engine::Button* b, bool on)
{
    if (b) b->SetInteractable(on);
}
void PlayAnim(engine::RectTransform* rect)
{
    if (!rect) return;
    if (auto* anim = rect->GetGameObject()->GetComponent<engine::FrameAnimation>()) anim->Play();
}
// A one-second slide along x. For the buff items 0 is the shown place and 400 the put-away one;
// the earning badges go to negative x instead. Callers that capture this in OnComplete rely on the
// tween not outliving its target.
engine::Tween SlideX(engine::RectTransform* rect, float x, const engine::Object* owner)
{
    return engine::Tweens::AnchorPosX(rect, x, 1.0f).SetEase(engine::Ease::InSine).SetTarget(owner);
}
// False while there is no runner, so the slot-machine button and its screen stay shut until the
// model exists.
bool IsSpecial()
{
    FishRunner* runner = FishRunner::Instance();
    return runner && runner->IsSpecialUser();
}

}  // namespace

// ---- buff states ----

void MainUI::OnBuffStateChange(Buff& buff, engine::RectTransform* rect, engine::Button* btn)
{
    if (buff.state == Buff::BuffShow) {
        // Nothing slides in for this buff here: its small badge comes in from UseBuff, once the
        // buff runs.
        if (buff.type == Buff::PriceAddition) return;
        if (buff.type == Buff::MoneyCase) {
            Interactable(btn, true);
            // The farm's effect brings the case in when it is set. Otherwise the item starts at x
            // 400 and slides to 0 at the height goldPackY.
            if (auto& play = FarmLink::Current().playMoneyCaseEffect) {
                play(GoldPackTransform);
            } else if (GoldPackTransform) {
                GoldPackTransform->SetAnchoredPosition({400, goldPackY});
                SlideX(GoldPackTransform, 0, this);
            }
            return;
        }
        // Until the guide has run once, the guide itself brings this item in. A slide from here as
        // well would fight with it over the same position.
        if (buff.type == Buff::SuperMan && PlayerPrefs::GetInt("FishKingFirstShow", 0) == 0) return;
        if (!rect) return;
        // The button goes live only on arrival, so an item still on its way cannot be tapped.
        SlideX(rect, 0, this).OnComplete([rect, btn] {
            Interactable(btn, true);
            PlayAnim(rect);
        });
        return;
    }
    // Only showing and hiding move the widgets; any other state leaves them as they are.
    if (buff.state != Buff::BuffHide) return;
    if (buff.type == Buff::PriceAddition) {
        if (EarningUpLittleRTF) SlideX(EarningUpLittleRTF, -300, this);
        return;
    }
    if (buff.type == Buff::MoneyCase) {
        Interactable(btn, false);
        // The flight ends with the offer: left running it would carry the case back over the screen.
        if (auto& stop = FarmLink::Current().stopMoneyCaseEffect) stop(GoldPackTransform);
        if (rect) rect->SetAnchoredPosition({804, 70});
        return;
    }
    bool slide = true;
    if (buff.type == Buff::SuperMan) {
        // The buff taken in the guide is over, so the slot-machine button is due now. The flag is
        // cleared at once, so later buffs of this type do not ask for it again.
        if (ClickedGuideFish) {
            ShowSlotMachineBtn();
            ClickedGuideFish = false;
        }
        // While a guide flag is up the guide owns the item, and EndFishKingGuide slides it out.
        // Hiding it here would take it away from the player in the middle of the guide.
        if (InFishGuide_white || InFishGuide_black) slide = false;
    }
    if (slide) {
        Interactable(btn, false);
        if (rect) SlideX(rect, 400, this);
    }
    // Ends the farm effect that UseBuff started for this buff.
    if (buff.type == Buff::Rainbow)
        if (auto* mgr = GamePort::Current()) mgr->HideGoldFishEffect();
}

// Takes up an offer, either after its video or free in the guide. Three types call Use here;
// MoneyCase only opens its own screen. The widgets may be null, as they are for PriceAddition.
void MainUI::UseBuff(Buff& buff, engine::Button* btn, engine::RectTransform* rect)
{
    if (buff.type == Buff::PriceAddition) {
        buff.Use();
        // Checked after Use, so the time just added counts. The cast drops the fraction: 300.9
        // becomes 300 and keeps the big badge, 301 sends it out and clears EarnIsShow.
        if (static_cast<long long>(buff.timer.countDown) > 300) {
            EarnIsShow = false;
            Interactable(EarningUpBigBtn, false);
            if (EarningUpBigRTF) SlideX(EarningUpBigRTF, -400, this);
        }
        if (EarningUpLittleRTF) SlideX(EarningUpLittleRTF, 0, this);
        return;
    }
    if (buff.type == Buff::MoneyCase) {
        if (auto& stop = FarmLink::Current().stopMoneyCaseEffect) stop(GoldPackTransform);
        Interactable(btn, false);
        if (auto* ui = framework::UIManager::Instance) ui->Open(GameConst::GoldPackUI);
        return;
    }
    if (buff.type == Buff::SuperMan) {
        buff.Use();
        if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::PondaraKing);
    } else if (buff.type == Buff::Rainbow) {
        buff.Use();
        if (auto* mgr = GamePort::Current()) mgr->ShowGoldFishEffect();
    }
    Interactable(btn, false);
    // Put away at once, keeping its height: later slide-ins move x only.
    if (rect) rect->SetAnchoredPosition({400, rect->AnchoredPosition().y});
}

// ---- fish-king first-show guide ----

void MainUI::TryStartFishKingGuide()
{
    // The saved mark is written only when the guide ends, so InFishGuide_white is what stops a
    // second start during the two-second wait and the guide itself.
    if (InFishGuide_white || PlayerPrefs::GetInt("FishKingFirstShow", 0) == 1) return;
    InFishGuide_white = true;
    if (progressImgFishKing) progressImgFishKing->SetFillAmount(1);
    engine::ScheduleOnce(nullptr, 2.0f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->ShowFishKingGuideItem();
    });
}

void MainUI::TryStartSpecialFishKingGuide()
{
    // Cleared before the saved mark is read, so the check is used up even if the guide has already
    // run. SlotMachineGuideEnd raises it again.
    checkBlackFishKingGuide = false;
    if (PlayerPrefs::GetInt("FishKingFirstShow", 0) == 1) return;
    InFishGuide_black = true;
    if (progressImgFishKing) progressImgFishKing->SetFillAmount(1);
    ShowFishKingGuideItem();
}

// Both guides meet here. The finger and the live button wait for the slide to end.
void MainUI::ShowFishKingGuideItem()
{
    if (!FishKingTransform) return;
    SlideX(FishKingTransform, 0, this).OnComplete([this] { StartFishKingGuide(); });
}

void MainUI::StartFishKingGuide()
{
    if (FingerGuide) FingerGuide->SetActive(true);
    Interactable(ItemFishKingBtn, true);
    PlayAnim(FishKingTransform);
    // Two timers of 15 s: this one decides about the slot-machine button, the next one drains the
    // progress ring and closes the guide.
    engine::ScheduleOnce(nullptr, 15.0f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->OnFishKingGuideTimeout();
    });
    engine::ScheduleOnce(
        this, 15.0f, [this] { EndFishKingGuide(); }, [this](float e) { OnFishKingGuideTick(e); });
}

void MainUI::OnFishKingGuideTick(float elapsed)
{
    // The ring runs from full to empty: at 0 s it is 1, at 3 s it is 12 / 15 = 0.8, at 15 s it is
    // 0.
    if (progressImgFishKing) progressImgFishKing->SetFillAmount((15 - elapsed) / 15);
}

void MainUI::OnFishKingGuideTimeout()
{
    // After a tap the button comes with the end of the buff instead. If that buff is already over,
    // the flag is down again and this asks a second time, which ShowSlotMachineBtn ignores for a
    // visible button.
    if (!ClickedGuideFish) ShowSlotMachineBtn();
}

void MainUI::EndFishKingGuide()
{
    // Marked as seen at the end and not at the start, so a guide cut short by leaving the game is
    // not counted as shown.
    PlayerPrefs::SetInt("FishKingFirstShow", 1);
    if (FingerGuide) FingerGuide->SetActive(false);
    Interactable(ItemFishKingBtn, false);
    if (progressImgFishKing) progressImgFishKing->SetFillAmount(0);
    // The flags stay up until the item is out, so a buff that hides during this second does not
    // start a slide of its own. Without the item they are cleared at once, or the guide would
    // never count as over.
    if (FishKingTransform)
        SlideX(FishKingTransform, 400, this).OnComplete([this] { ClearFishGuideFlags(); });
    else
        ClearFishGuideFlags();
}

void MainUI::ClearFishGuideFlags()
{
    InFishGuide_white = false;
    InFishGuide_black = false;
}

// ---- slot machine ----

void MainUI::ShowSlotMachineBtn()
{
    if (!IsSpecial() || !SlotMachineBtn) return;
    engine::GameObject* go = SlotMachineBtn->GetGameObject();
    // Several paths ask for this button; once it is visible the slide must not start again.
    if (go->ActiveInHierarchy()) return;
    go->SetActive(true);
    auto* rect = dynamic_cast<engine::RectTransform*>(go->GetTransform());
    if (!rect) return;
    // The resting place is read before the button is moved. With a resting x of 100 it starts at
    // -150 and slides back to 100 in one second.
    const engine::Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x - 250, p.y});
    engine::Tweens::AnchorPos(rect, p, 1.0f).SetTarget(this).OnComplete([this] { OnSlotMachineBtnShown(); });
}

void MainUI::OnSlotMachineBtnShown()
{
    // Tickets are allowed only once the button has arrived, as it is the target the dollars fly
    // to. The timer is reset so that the wait for a ticket counts from now.
    LocalData::Set("CanGetTicket", std::int32_t{1});
    if (FishRunner* runner = FishRunner::Instance()) runner->dollarSystem->ResetTicketTimer();
}

void MainUI::OpenSlotMachineAnim()
{
    if (!IsSpecial() || slotMachinIsOpen) return;
    auto* ui = framework::UIManager::Instance;
    // The level-up screen goes first. This call only notes the wait and opens nothing; a later
    // call finds the note and opens the machine after 2 s.
    if (ui && ui->IsUIActive(GameConst::UserLevelUpUI)) {
        needWaitLevelUpUI = true;
        return;
    }
    // Set before the delay, so that calls during those 2 s return at the top and the screen opens
    // once.
    slotMachinIsOpen = true;
    if (!needWaitLevelUpUI) {
        OpenSlotMachineUI();
        return;
    }
    needWaitLevelUpUI = false;
    engine::ScheduleOnce(nullptr, 2.0f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->OpenSlotMachineUI();
    });
}

void MainUI::OpenSlotMachineUI()
{
    if (auto* ui = framework::UIManager::Instance) ui->Open(GameConst::SlotMachineUI);
}

void MainUI::SlotMachineGuideStart()
{
    // InSlotMachineGuide and the saved mark together make the end run once: if the guide is ended
    // early, the 10 s timer finds the flag down and does nothing.
    if (PlayerPrefs::GetInt("SlotMachineGuide", 0) == 1) return;
    InSlotMachineGuide = true;
    if (SlotMachineGuide) {
        SlotMachineGuide->GetGameObject()->SetActive(true);
        SlotMachineGuide->Play();
    }
    engine::ScheduleOnce(nullptr, 10.0f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->SlotMachineGuideEnd();
    });
}

void MainUI::SlotMachineGuideEnd()
{
    if (!InSlotMachineGuide || PlayerPrefs::GetInt("SlotMachineGuide", 0) == 1) return;
    PlayerPrefs::SetInt("SlotMachineGuide", 1);
    InSlotMachineGuide = false;
    if (SlotMachineGuide) {
        SlotMachineGuide->Stop();
        SlotMachineGuide->GetGameObject()->SetActive(false);
    }
    // Lets the special player's fish-king guide be tried again now that this one is out of the
    // way.
    checkBlackFishKingGuide = true;
}

// ---- flying dollars ----

engine::GameObject* MainUI::GetFishDoller()
{
    // A pooled dollar is used again if there is one. Creating one can throw, which ShowFishDoller
    // catches. The object's name matches the pool key under which it is later put back.
    if (auto* pool = ObjectPool::Instance())
        if (engine::GameObject* go = pool->Get("Fish-Doller")) return go;
    engine::GameObject* go = GameAssets::Instantiate("prefab", "fish-doller-effect");
    go->SetParent(GetGameObject(), false);
    go->SetName("Fish-Doller");
    return go;
}

void MainUI::ShowFishDoller(engine::Vector3 worldFrom, bool free)
{
    // Start scale, scale during the first leg, and length of that leg in seconds. These are the
    // values for a free dollar, which starts at worldFrom and passes through (0, 200).
    float s0 = 0.3f, e = 0.7f, d = 0.8f;
    engine::Vector2 t1{0, 200};
    engine::Vector3 start = worldFrom;
    engine::Camera* cam = GamePort::mainCamera();
    // A burst dollar ignores worldFrom: it starts 3 units above the camera, smaller and faster,
    // and heads for a random point so that the dollars of one burst spread out.
    if (!free) {
        s0 = 0.05f;
        e = 0.3f;
        d = 0.5f;
        start = (cam ? cam->GetTransform()->Position() : engine::Vector3{0, 0, 0}) + engine::Vector3{0, 3, 0};
        const engine::Vector3 r = Tools::RandomCricle(start, 450) + engine::Vector3{0, 200, 0};
        t1 = {r.x, r.y};
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!rect || !SlotMachineBtn) return;
    const engine::Vector3 screenStart = cam ? cam->WorldToScreenPoint(start) : start;
    engine::GameObject* dollar = nullptr;
    try {
        dollar = GetFishDoller();
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("no flying dollar: ") + ex.what());
        return;
    }
    // A dollar from the pool still has the scale of 0.3 and the half turn of its last flight, so
    // parent, activity, scale and angle are all set anew.
    dollar->SetParent(GetGameObject(), false);
    dollar->SetActive(true);
    engine::Transform* t = dollar->GetTransform();
    t->SetLocalScale({s0, s0, s0});
    t->SetLocalEulerAngles({0, 0, 0});
    // The start is seen by the game camera and the button by the UI camera, so both go through
    // screen points into this screen's local space, where the tween works. The target is taken
    // once, at take-off.
    const engine::Vector3 endWorld = SlotMachineBtn->GetTransform()->Position();
    engine::Camera* uiCam = framework::UIManager::uiCamera();
    const engine::Vector3 endScreen = uiCam ? uiCam->WorldToScreenPoint(endWorld) : endWorld;
    engine::Vector2 localEnd, localStart;
    const bool endOk = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rect, {endScreen.x, endScreen.y}, uiCam, localEnd);
    const bool startOk = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rect, {screenStart.x, screenStart.y}, uiCam, localStart);
    if (!endOk || !startOk) {
        // Never left stuck on the screen.
        if (auto* pool = ObjectPool::Instance()) pool->Set("Fish-Doller", dollar);
        return;
    }
    auto* drect = dynamic_cast<engine::RectTransform*>(t);
    if (!drect) {
        if (auto* pool = ObjectPool::Instance()) pool->Set("Fish-Doller", dollar);
        return;
    }
    drect->SetAnchoredPosition(localStart);
    // The flight outlasts this call, and the dollar may be destroyed on the way; the Ref lets the
    // last callback notice that.
    engine::Ref<engine::GameObject> handle(dollar);
    engine::Tweens::NewSequence()
        .SetEase(engine::Ease::Linear)
        .Append(engine::Tweens::AnchorPos(drect, t1, d).SetEase(engine::Ease::OutSine))
        .Insert(0, engine::Tweens::Scale(t, e, 0.8f))
        .Insert(0.1f, engine::Tweens::LocalRotate(t, {0, 0, 180}, 0.8f))
        .Append(engine::Tweens::AnchorPos(drect, localEnd, 0.3f).SetEase(engine::Ease::InSine))
        .Insert(0.8f, engine::Tweens::Scale(t, 0.3f, 0.3f))
        .AppendCallback([self = engine::Ref<MainUI>(this), handle] {
            if (self && handle) self->OnFlyingDollarArrived(handle.Get());
        });
}

void MainUI::OnFlyingDollarArrived(engine::GameObject* dollar)
{
    // Given back before the button is checked, so a missing button costs only the bounce and not
    // the dollar. The bounce uses fixed scales, 1.2 and then 1.0, so bounces that follow each
    // other do not add up.
    if (auto* pool = ObjectPool::Instance()) pool->Set("Fish-Doller", dollar);
    if (!SlotMachineBtn) return;
    engine::Transform* t = SlotMachineBtn->GetTransform();
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, 1.2f, 0.1f).SetEase(engine::Ease::OutSine))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.15f).SetEase(engine::Ease::OutSine));
}

// ---- notices ----

void MainUI::ShowNotCollectDollarNotice(double dollar)
{
    if (!IsSpecial() || !NoCollectDollorNotice) return;
    NoCollectDollorNotice->SetActive(true);
    if (NoCollectDollorText)
        NoCollectDollorText->SetText("You missed $" + NumberText::RoundTrip(dollar) +
                                     " this time. Try CLAIM ALL next time.");
    engine::ScheduleOnce(nullptr, 2.5f, [self = engine::Ref<MainUI>(this)] {
        if (self) self->HideNotCollectDollarNotice();
    });
}

void MainUI::HideNotCollectDollarNotice()
{
    if (NoCollectDollorNotice) NoCollectDollorNotice->SetActive(false);
}

void MainUI::ShowLevelUpDollorEffect()
{
    if (LevelUpDollar) LevelUpDollar->SetTrigger("get");
    auto* ui = framework::UIManager::Instance;
    if (!ui || !ui->tipsLayer()) return;
    // Looked up by name each time, as the effect sits under the tips layer and not under this
    // screen. If it is not there, only the trigger above has played.
    LevelUpDollarEffect = ui->tipsLayer()->GetGameObject()->Find("dollerEffectLevelUp");
    if (!LevelUpDollarEffect) return;
    LevelUpDollarEffect->SetActive(true);
    if (auto* particles = LevelUpDollarEffect->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
}

void MainUI::StartOpenGiftCardUI()
{
    if (GiftCardGuideGo) GiftCardGuideGo->SetActive(true);
    if (GiftCardAnim) GiftCardAnim->Play();
}

// Equal positions are kept as separate entries, one for each notice.
void MainUI::AddNoticePos(float x, float y) { NoticePos.push_back({x, y}); }

void MainUI::RemoveNoticePos(float x, float y)
{
    // Compared exactly, so the caller must pass the same two floats it added. Only the first match
    // goes: after two adds of (3, 1), one removal leaves one entry. An unknown position changes
    // nothing.
    auto it = std::find_if(NoticePos.begin(), NoticePos.end(),
                           [x, y](const engine::Vector2& p) { return p.x == x && p.y == y; });
    if (it != NoticePos.end()) NoticePos.erase(it);
}
