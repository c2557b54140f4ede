/*
 * Sends named calls to the host bridge and receives its reports as text through callbacks
 * registered by name. Awake takes the bridge last given to SetActivity and binds the callbacks, so
 * SetActivity must come first. A video request leaves its three callbacks here, and a host report
 * takes the matching one out before running it. Update drives the guard that gives up on a loading
 * window left open too long and drops those callbacks. With no bridge, calls into the host are
 * skipped and queries give an empty or zero result.
 */
#include "game/SDKWrapper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HostBridge.h"

SDKWrapper* SDKWrapper::instance = nullptr;
engine::HostBridge* SDKWrapper::activity = nullptr;
// Only stored by SetActivity; it becomes the active bridge at the next Awake, so changing it later
// does not touch a component already running.
engine::HostBridge* SDKWrapper::pendingActivity = nullptr;
std::function<void(const std::string&)> SDKWrapper::luckDrawRewardHandler;

namespace {

// Used for log text only; the host receives real booleans.
const char* BoolText(bool b) { return b ? "True" : "False"; }

// Keeps empty parts: "a,,b" gives "a", "" and "b", and a text without the separator comes back
// whole as one part. The result thus has at least one element, which lets callers read the first
// without a check.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Accepts a text only when the whole of it is a number in range: "12" gives 12, while "12a", "
// 12", an empty text and an overflowing number give no value.
std::optional<std::int32_t> ParseInt32(const std::string& text)
{
    std::int32_t value = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, value);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return value;
}

}  // namespace

// UnbindCallbacks removes exactly these names, so the list must match the table in BindCallbacks.
// A name present only in the table would stay registered on the bridge after unbinding.
const std::vector<std::string>& SDKWrapper::CallbackNames()
{
    static const std::vector<std::string> names = {"RewardVideoWillShow",
                                                   "WatchRewardVideoComplete",
                                                   "WatchRewardVideoFailure",
                                                   "ShowLoadingRewardVideoWindow",
                                                   "HideLoadingRewardVideoWindow",
                                                   "OnAppsFlyerReturnStatus",
                                                   "ReturnAppsFlyerStatus",
                                                   "GetResourceUrlSuccess",
                                                   "GetResourceUrlFailure",
                                                   "CloseLuckDraw",
                                                   "LuckDrawGetReward"};
    return names;
}

// Repeats the cleanup of OnDestroy for a component that never got that call. After OnDestroy it
// does nothing, because bound_ is already null.
SDKWrapper::~SDKWrapper()
{
    if (bound_) UnbindCallbacks(*bound_);
    if (instance == this) instance = nullptr;
}

void SDKWrapper::Awake()
{
    instance = this;
    rewardVideoWaitTimer = -1;
    activity = pendingActivity;
    if (activity) BindCallbacks(*activity);
}

void SDKWrapper::Update() { UpdateGuard(engine::Time::DeltaTime()); }

void SDKWrapper::OnDestroy()
{
    if (bound_) UnbindCallbacks(*bound_);
    // A newer component may have taken the static pointer in its own Awake; the comparison keeps
    // this one from clearing it.
    if (instance == this) instance = nullptr;
}

void SDKWrapper::BindCallbacks(engine::HostBridge& bridge)
{
    using Method = void (SDKWrapper::*)(const std::string&);
    const std::pair<const char*, Method> table[] = {
        {"RewardVideoWillShow", &SDKWrapper::RewardVideoWillShow},
        {"WatchRewardVideoComplete", &SDKWrapper::WatchRewardVideoComplete},
        {"WatchRewardVideoFailure", &SDKWrapper::WatchRewardVideoFailure},
        {"ShowLoadingRewardVideoWindow", &SDKWrapper::ShowLoadingRewardVideoWindow},
        {"HideLoadingRewardVideoWindow", &SDKWrapper::HideLoadingRewardVideoWindow},
        {"OnAppsFlyerReturnStatus", &SDKWrapper::OnAppsFlyerReturnStatus},
        {"ReturnAppsFlyerStatus", &SDKWrapper::ReturnAppsFlyerStatus},
        {"GetResourceUrlSuccess", &SDKWrapper::GetResourceUrlSuccess},
        {"GetResourceUrlFailure", &SDKWrapper::GetResourceUrlFailure},
        {"CloseLuckDraw", &SDKWrapper::CloseLuckDraw},
        {"LuckDrawGetReward", &SDKWrapper::LuckDrawGetReward},
    };
    // The handlers capture a raw this, so they also hold the life token and test it before
    // touching the object. A report that arrives after the component's death is then ignored.
    auto life = Life();
    for (auto& entry : table) {
        auto method = entry.second;  // a named copy: clang 14 cannot capture a structured binding
        bridge.SetCallback(entry.first, [this, life, method](const std::string& text) {
            if (life->alive) (this->*method)(text);
        });
    }
    // Remembered so that OnDestroy and the destructor unbind from the same bridge, even if the
    // static activity has changed since.
    bound_ = &bridge;
}

void SDKWrapper::UnbindCallbacks(engine::HostBridge& bridge)
{
    for (auto& name : CallbackNames()) bridge.RemoveCallback(name);
    if (bound_ == &bridge) bound_ = nullptr;
}

// ---- calls into the host ----

void SDKWrapper::RequestAppsFlyer()
{
    engine::Log::Info("主动查询 AF 状态");
    if (activity) activity->Call("RequestAppsFlyerStatus");
}

// Asks the host anew on each call. No value means no bridge or no answer, which IsTestFlagOpen
// tells apart from an empty text.
std::optional<std::string> SDKWrapper::GetTestFlag()
{
    std::optional<std::string> text;
    if (activity) text = activity->CallString("getTestFlag");
    engine::Log::Info(std::string("TestFlag ") + (text ? *text : std::string()));
    return text;
}

std::string SDKWrapper::GetVersionTag()
{
    if (!activity) return {};
    return activity->CallString("getVersionTag").value_or(std::string());
}

std::int32_t SDKWrapper::GetVersionCode()
{
    if (!activity) return 0;
    // Zero stands for both a missing bridge and a missing answer.
    return activity->CallInt("getVersionCode").value_or(0);
}

void SDKWrapper::ShowRewardBasedVideo(VideoCallback compCallBack, std::int32_t point, VideoCallback failCallBack,
                                      VideoCallback showCallBack)
{
    engine::Log::Info("ShowRewardBasedVideo");
    // Stored before the host is called, so that a report made during the call already finds them.
    // A new request replaces whatever callbacks were still waiting.
    rewardVideoCompCallBack = std::move(compCallBack);
    rewardVideoFailCallBack = std::move(failCallBack);
    rewardVideoShowCallBack = std::move(showCallBack);
    if (activity) activity->Call("showRewardBasedVideo", {point});
}

void SDKWrapper::CancelRewardVideo()
{
    engine::Log::Info("CancelRewardVideo");
    if (activity) activity->Call("hideLoadingRewardVideoWindow");
}

void SDKWrapper::ShowBanner(bool autoRefresh)
{
    engine::Log::Info(std::string("ShowBanner ") + BoolText(autoRefresh));
    if (activity) activity->Call("showMaxBannerAd", {autoRefresh});
}

void SDKWrapper::ShowInterstitial(std::int32_t category)
{
    engine::Log::Info("ShowInterstitial " + std::to_string(category));
}

void SDKWrapper::HideBanner()
{
    engine::Log::Info("HideBanner");
    if (activity) activity->Call("hideMaxBanner");
}

void SDKWrapper::RefreshBanner(bool autoRefresh)
{
    engine::Log::Info(std::string("RefreshBanner ") + BoolText(autoRefresh));
    if (activity) activity->Call("refreshBanner");
}

void SDKWrapper::StopBannerAndInterstitial(bool block, std::int32_t stopAdType)
{
    engine::Log::Info(std::string("StopBannerAndInterstitial ") + BoolText(block) + " " + std::to_string(stopAdType));
    if (activity) activity->Call("stopBannerAndInterstitial", {block, stopAdType});
}

void SDKWrapper::TrackEvent(const std::string& eventName, const std::string& content)
{
    engine::Log::Info("TrackEvent " + eventName + " " + content);
    if (activity) activity->Call("trackEvent", {eventName, content});
}

void SDKWrapper::TrackLuckBalance(float dollor, std::int32_t maxDollar)
{
    // The host takes the maximum first and the balance second, the reverse of this method's
    // parameters.
    if (activity) activity->Call("trackLuckBalance", {maxDollar, dollor});
}

void SDKWrapper::ShowLuckDraw(std::int32_t level)
{
    if (activity) activity->Call("showLuckDraw", {level});
}

void SDKWrapper::ShowNotification(const std::string& noticeContent)
{
    if (activity) activity->Call("AndroidNotification", {noticeContent});
}

void SDKWrapper::OpenStorePage(const std::string& address)
{
    engine::Log::Info("OpenStorePage " + address);
    if (activity) activity->Call("openStorePage", {address});
}

void SDKWrapper::Vibrate(std::int64_t milliseconds)
{
    // The player's switch is honoured here, so it covers all three haptic strengths. HapticLight,
    // for example, reaches the host as the list {0, 150} followed by -1.
    if (!vibrationOn_) return;
    if (activity) activity->Call("vibration", {std::vector<std::int64_t>{0, milliseconds}, std::int32_t{-1}});
}

// ---- test flags and tendency ----

bool SDKWrapper::IsTestFlagOpen(const std::string& flag)
{
    const auto text = GetTestFlag();
    // Reading a flag has a side effect: the same text also updates GameTendency, even when the
    // flag turns out closed.
    UpdateGameTendency(text);
    if (!text) return false;
    // The head and the flag may stand anywhere in the text and in any order. Unlike the tendency
    // tags, they are matched with case.
    return text->find(TestFlagHead) != std::string::npos && text->find(flag) != std::string::npos;
}

// Picks the first tag, in list order, that occurs in the text regardless of case. With tags "ab"
// and "abc", the text "xABCx" gives "ab", so a longer tag must be listed before a shorter one it
// contains. Without a match the previous tendency stays.
void SDKWrapper::UpdateGameTendency(const std::optional<std::string>& text)
{
    if (!text || text->empty()) return;
    const std::string lowered = Lower(*text);
    for (auto& tag : TendencyTags) {
        // An empty tag would be found in every text and hide the tags after it.
        if (tag.empty()) continue;
        if (lowered.find(Lower(tag)) != std::string::npos) {
            GameTendency = tag;
            engine::Log::Info("GameTendency " + tag);
            return;
        }
    }
    engine::Log::Info("GameTendency " + GameTendency);
}

// ---- callbacks ----

void SDKWrapper::RunOnce(VideoCallback& callback)
{
    // The slot is emptied before the call. The callback can then start a new video request without
    // its new callbacks being wiped afterwards, and a repeated report finds nothing to run. The
    // local copy also keeps the captured data alive until the call returns.
    VideoCallback run = std::exchange(callback, nullptr);
    if (run) run();
}

void SDKWrapper::RewardVideoWillShow(const std::string&)
{
    engine::Log::Info("RewardVideoWillShow");
    RunOnce(rewardVideoShowCallBack);
}

void SDKWrapper::WatchRewardVideoComplete(const std::string&)
{
    engine::Log::Info("WatchRewardVideoComplete");
    RunOnce(rewardVideoCompCallBack);
}

void SDKWrapper::WatchRewardVideoFailure(const std::string&)
{
    engine::Log::Info("WatchRewardVideoFailure");
    RunOnce(rewardVideoFailCallBack);
}

void SDKWrapper::ShowLoadingRewardVideoWindow(const std::string&)
{
    engine::Log::Info("ShowLoadingRewardVideoWindow");
    // Starts the guard countdown; a second report while the window is open starts the full 8
    // seconds again.
    rewardVideoWaitTimer = kLoadingWindowSeconds;
    if (showRewardVideoLoadingHandler) showRewardVideoLoadingHandler();
}

void SDKWrapper::HideLoadingRewardVideoWindow(const std::string&)
{
    engine::Log::Info("HideLoadingRewardVideoWindow");
    // A negative value means no countdown is running, so UpdateGuard leaves the pending callbacks
    // alone.
    rewardVideoWaitTimer = -1;
    if (hideRewardVideoLoadingHandler) hideRewardVideoLoadingHandler();
}

void SDKWrapper::OnAppsFlyerReturnStatus(const std::string& data)
{
    engine::Log::Info("OnAppsFlyerReturnStatus " + data);
    std::optional<std::string> campaign;
    if (activity) campaign = activity->CallString("getCampaignName");
    engine::Log::Info("CampaignName " + campaign.value_or(std::string()));
    // The campaign name serves as a second source for the tendency, next to the test flag text.
    UpdateGameTendency(campaign);
    // Set before the status is parsed: an answer counts as received even when it is not a number,
    // and AppsFlyerStatus then keeps its earlier value.
    isAppsFlyerReturn = true;
    if (auto status = ParseInt32(data)) {
        AppsFlyerStatus = *status;
        engine::Log::Info("获取AppFlyer买量表示为： " + std::to_string(AppsFlyerStatus));
    } else {
        // Cut to 64 characters so that an unexpectedly long answer cannot flood the log.
        engine::Log::Error("OnAppsFlyerReturnStatus: the status is not an integer: \"" + data.substr(0, 64) + "\"");
    }
}

// Reads a comma-separated list of name:value pairs. "isAppsFlyerReturn:true,isSafeChannel:false"
// sets the flag and makes AppsFlyerStatus 0. Unknown names are passed over, and a name that is
// absent leaves its field as it was.
void SDKWrapper::ReturnAppsFlyerStatus(const std::string& msg)
{
    engine::Log::Info("回调 返回AF请求:[" + msg + "]");
    for (const auto& item : Split(msg, ',')) {
        const auto parts = Split(item, ':');
        // An item without a colon has no second part to read.
        if (parts.size() < 2) continue;
        // Names and values are compared exactly, without trimming: "True" or " true" counts as
        // false.
        if (parts[0] == "isAppsFlyerReturn")
            isAppsFlyerReturn = parts[1] == "true";
        else if (parts[0] == "isSafeChannel")
            AppsFlyerStatus = parts[1] == "true" ? 1 : 0;
    }
}

void SDKWrapper::GetResourceUrlSuccess(const std::string& msg) { engine::Log::Error("get UrlSuccess: " + msg); }

void SDKWrapper::GetResourceUrlFailure(const std::string& msg) { engine::Log::Error("get UrlFailure: " + msg); }

void SDKWrapper::CloseLuckDraw(const std::string&) { engine::Log::Error("Close Luck Draw: "); }

void SDKWrapper::LuckDrawGetReward(const std::string& msg)
{
    engine::Log::Error("LuckDrawGetReward: " + msg);
    // The message is handed on unparsed, and the handler may be unset. Being static, it outlasts
    // any one component.
    if (luckDrawRewardHandler) luckDrawRewardHandler(msg);
}

// ---- the loading-window guard ----

void SDKWrapper::UpdateGuard(float dt)
{
    // Does nothing while idle at -1. Once started at 8, frames of 0.5 s bring it to zero on the
    // sixteenth call.
    if (!(rewardVideoWaitTimer > 0)) return;
    rewardVideoWaitTimer -= dt;
    if (rewardVideoWaitTimer <= 0) {
        // Back to idle first, so that the timeout is handled once and not again on the next frame.
        rewardVideoWaitTimer = -1;
        CancelRewardVideo();
        // After the timeout the request is over for the game: a late report from the host finds
        // empty slots, and neither the reward nor the fail callback runs.
        rewardVideoShowCallBack = nullptr;
        rewardVideoCompCallBack = nullptr;
        rewardVideoFailCallBack = nullptr;
        // The host may never answer the cancel: take the mask down here rather than leave the game blocked.
        if (hideRewardVideoLoadingHandler) hideRewardVideoLoadingHandler();
    }
}
