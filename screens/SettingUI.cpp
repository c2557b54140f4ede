/*
 * Connects the settings popup to stored preferences and to audio. Awake attaches the handlers,
 * Open copies the stored values into the toggles, and each change handler writes its value back,
 * updates its label and, for music and sounds, acts on the audio at once. OnDestroy detaches the
 * toggle handlers again. Singletons and bound elements are tested before use, so a missing one
 * skips only its own part.
 */
#include "screens/SettingUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/AudioMgr.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/EntryPort.h"
#include "game/LocalStorageMgr.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "screens/ToggleCheck.h"

namespace {

void SetText(engine::Text* text, const char* value)
{
    if (text) text->SetText(value);
}

}  // namespace

std::string SettingUI::VersionLine(const std::string& resource, const std::string& script, const std::string& native)
{
    return "res: " + resource + ", script: " + script + ", native: " + native;
}

void SettingUI::Awake()
{
    UI::Awake();
    if (LoveBtn) LoveBtn->onClick.AddListener({this, &SettingUI::OnLoveBtnClick});
    if (closeBtn) closeBtn->onClick.AddListener({this, &SettingUI::OnSettingCloseClick});
    if (MusicToggle) MusicToggle->OnValueChanged.Add({this, &SettingUI::OnMusicChanged});
    if (SoundsToggle) SoundsToggle->OnValueChanged.Add({this, &SettingUI::OnSoundsChanged});
    if (VibrationToggle) VibrationToggle->OnValueChanged.Add({this, &SettingUI::OnVibrationChanged});
    if (versionInfo) {
        // Stays hidden until versionInfoBtn calls ShowVersionInfo.
        versionInfo->GetGameObject()->SetActive(false);
        SDKWrapper* sdk = SDKWrapper::Instance();
        // The text set in the template is the resource version, so it is read before being
        // overwritten. With "5" there, the line starts "res: 5, script: ". A second run would nest
        // the finished line inside itself.
        versionInfo->SetText(VersionLine(versionInfo->text(), kScriptVersion, sdk ? sdk->GetVersionTag() : ""));
    }
    if (versionInfoBtn) versionInfoBtn->onClick.AddListener({this, &SettingUI::ShowVersionInfo});
}

void SettingUI::OnDestroy()
{
    // Each Remove names the same object and method as its Add in Awake, so the toggle no longer
    // calls into a destroyed screen.
    if (MusicToggle) MusicToggle->OnValueChanged.Remove({this, &SettingUI::OnMusicChanged});
    if (SoundsToggle) SoundsToggle->OnValueChanged.Remove({this, &SettingUI::OnSoundsChanged});
    if (VibrationToggle) VibrationToggle->OnValueChanged.Remove({this, &SettingUI::OnVibrationChanged});
}

void SettingUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    if (auto* settings = LocalStorageMgr::Instance()) {
        // All three values are read before a toggle is set, because the change handlers write to
        // the same storage.
        const bool music = settings->MusicSetting();
        const bool effects = settings->EffectSetting();
        const bool vibration = settings->VibrationSetting();
        if (MusicToggle) MusicToggle->isOn(music);
        if (SoundsToggle) SoundsToggle->isOn(effects);
        if (VibrationToggle) VibrationToggle->isOn(vibration);
    }
    FishRunner* runner = FishRunner::Instance();
    // Without a runner the user counts as not special, and LoveGame is hidden.
    if (LoveGame && !(runner && runner->IsSpecialUser())) LoveGame->SetActive(false);
}

// Without an AudioPlayer the choice is still stored and shown.
void SettingUI::OnMusicChanged(bool on)
{
    if (auto* settings = LocalStorageMgr::Instance()) settings->MusicSetting(on);
    SetText(musicTxt, on ? "Music: On" : "Music: Off");
    if (auto* audio = AudioPlayer::Instance()) {
        if (on)
            audio->PlayMusic();
        else
            audio->StopMusic();
    }
}

// Switching on starts nothing; switching off stops the effect sources, and music is left to its
// own toggle.
void SettingUI::OnSoundsChanged(bool on)
{
    if (auto* settings = LocalStorageMgr::Instance()) settings->EffectSetting(on);
    SetText(SoundsTxt, on ? "Sounds: On" : "Sounds: Off");
    // Off means silent now, not only from the next effect on.
    if (!on)
        if (auto* mgr = framework::AudioMgr::Instance())
            for (engine::AudioSource* source : mgr->EffectSources()) source->Stop();
}

void SettingUI::OnVibrationChanged(bool on)
{
    if (auto* settings = LocalStorageMgr::Instance()) settings->VibrationSetting(on);
    SetText(VibrationTxt, on ? "Vibration: On" : "Vibration: Off");
}

// Does nothing when there is no current EntryPort.
void SettingUI::OnLoveBtnClick()
{
    if (EntryPort* entry = EntryPort::Current()) entry->HighPraise();
}

void SettingUI::OnSettingCloseClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}

void SettingUI::ShowVersionInfo()
{
    if (versionInfo) versionInfo->GetGameObject()->SetActive(true);
}
