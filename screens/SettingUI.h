#pragma once
// The settings: music, sound effects and vibration switches that take effect at once and are kept in the
// settings store, the rating entry (special users), and the version line on request.
#include <string>

#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ToggleCheck;

class SettingUI : public framework::Popup {
public:
    static constexpr const char* kScriptVersion = "screens-2";

    SettingUI() : Popup("SettingUI", framework::UILayer::UI_Full, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    ToggleCheck* MusicToggle = nullptr;
    ToggleCheck* SoundsToggle = nullptr;
    ToggleCheck* VibrationToggle = nullptr;
    engine::Text* musicTxt = nullptr;
    engine::Text* SoundsTxt = nullptr;
    engine::Text* VibrationTxt = nullptr;
    engine::Button* LoveBtn = nullptr;
    engine::GameObject* LoveGame = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* versionInfo = nullptr;
    engine::Button* versionInfoBtn = nullptr;

    // "res: <resource>, script: <script>, native: <host tag>"
    static std::string VersionLine(const std::string& resource, const std::string& script, const std::string& native);

    void OnMusicChanged(bool on);
    void OnSoundsChanged(bool on);
    void OnVibrationChanged(bool on);
    void OnLoveBtnClick();
    void OnSettingCloseClick();
    void ShowVersionInfo();

protected:
    void Awake() override;
    void OnDestroy() override;
};
