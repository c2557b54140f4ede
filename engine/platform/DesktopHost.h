#pragma once
// The host on a desktop: answers the bridge's calls from a small JSON settings file, plays the sequence a real
// rewarded advert causes on the engine clock, and appends the calls it cannot perform (tracking, vibration,
// banners, ...) as JSON lines to "host-events.jsonl" in the data folder.
//
// Settings file (every key optional):
//   { "attribution": { "status": 0, "delayFrames": 0 },      status sent with "OnAppsFlyerReturnStatus"
//     "testFlags": ["dollar", "online_config"],             the "getTestFlag" text, joined with ","
//     "configServer": "http://127.0.0.1:20080",             where the configuration document is downloaded
//     "campaignName": "",                                   the "getCampaignName" text
//     "video": { "outcome": "success", "seconds": 3, "loadingSeconds": 1 } }   "success" | "fail" | "never"
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace engine {

struct DesktopHostSettings {
    enum class VideoOutcome { Success, Fail, Never };

    std::int32_t attributionStatus = 0;
    int attributionDelayFrames = 0;
    std::vector<std::string> testFlags;
    std::string configServer = "http://127.0.0.1:20080";
    std::string campaignName;
    VideoOutcome videoOutcome = VideoOutcome::Success;
    double videoSeconds = 3.0;  // how long the advert plays before it ends (success or fail)
    double videoLoadingSeconds = 1.0;  // how long the host's loading window shows first
};

// A settings file that cannot be used; the message names the file and the key.
struct HostSettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws HostSettingsError on malformed JSON, an unknown key or a wrong type or value.
DesktopHostSettings ParseDesktopHostSettings(std::string_view json, std::string_view sourceName = "host settings");
DesktopHostSettings LoadDesktopHostSettings(const std::filesystem::path& file);

class DesktopHost : public IHost {
public:
    static constexpr const char* kEventsFileName = "host-events.jsonl";

    // `dataFolder` receives kEventsFileName (created on the first event).
    DesktopHost(DesktopHostSettings settings, std::filesystem::path dataFolder);

    HostValue Call(std::string_view method, const HostArgs& args) override;
    void Advance(double deltaSeconds) override;

    const DesktopHostSettings& Settings() const { return settings_; }
    const std::string& ConfigServer() const { return settings_.configServer; }
    const std::filesystem::path& EventsFile() const { return eventsFile_; }
    double Now() const { return now_; }
    bool IsVideoPlaying() const { return !timeline_.empty(); }

private:
    struct Step {
        double at;
        std::string callback;  // empty: a focus change
        bool focusGained = false;
    };

    void StartVideo(std::int32_t point);
    void AppendEvent(std::string_view method, const HostArgs& args);
    void Post(const Step& step);

    DesktopHostSettings settings_;
    std::filesystem::path eventsFile_;
    double now_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t attributionDueFrame_ = -1;  // -1: no answer pending
    std::vector<Step> timeline_;  // the running video, in time order
    bool loadingWindowShown_ = false;
    bool eventsFileFailed_ = false;
};

}  // namespace engine
