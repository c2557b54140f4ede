/*
 * Stands in for a phone's host: it reads strict settings, checks each call against a table of
 * signatures, and answers it, records it or starts a simulated advert. Nothing here sleeps or uses
 * a thread; Advance moves the clock and the frame count, and posts to the bridge whatever has come
 * due. The attribution answer is scheduled in frames, the advert in seconds. Calls and Advance
 * share the clock, timeline and window flag without a lock, so they must run on one thread.
 */
#include "engine/platform/DesktopHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// ---- settings -------------------------------------------------------------------------------------------------

struct SettingsReader {
    // Put in front of each error message, so that a failure names the file or text it came from.
    std::string source;

    [[noreturn]] void Fail(const std::string& what) const { throw HostSettingsError(source + ": " + what); }

    // Refuses a misspelled key instead of quietly leaving its default in force. `where` is empty
    // for the root or ends in a dot, so "second" inside "video" is reported as "video.second".
    void OnlyKeys(const json& object, std::string_view where, std::initializer_list<std::string_view> keys) const
    {
        for (const auto& item : object.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
                std::string known;
                for (std::string_view k : keys) known += (known.empty() ? "\"" : ", \"") + std::string(k) + "\"";
                Fail("unknown key \"" + std::string(where) + item.key() + "\" (known: " + known + ")");
            }
        }
    }

    // The key must exist, because at() throws a json exception rather than HostSettingsError;
    // callers test contains() first. The result refers into `parent` and lives no longer than it.
    const json& Object(const json& parent, const char* key, std::string_view path) const
    {
        const json& value = parent.at(key);
        if (!value.is_object()) Fail("\"" + std::string(path) + "\" must be an object");
        return value;
    }

    std::int64_t Integer(const json& value, std::string_view path, std::int64_t min, std::int64_t max) const
    {
        if (!value.is_number_integer()) Fail("\"" + std::string(path) + "\" must be a whole number");
        const bool isUnsigned = value.is_number_unsigned();
        // Checked before the cast to a signed type: 18446744073709551615 would otherwise turn into
        // -1 and could pass a range that allows negative numbers. `max` must not be negative for
        // this comparison to hold.
        if (isUnsigned && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            Fail("\"" + std::string(path) + "\" is out of range");
        const std::int64_t n =
            isUnsigned ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : value.get<std::int64_t>();
        if (n < min || n > max)
            Fail("\"" + std::string(path) + "\" must be from " + std::to_string(min) + " to " + std::to_string(max));
        return n;
    }

    double Seconds(const json& value, std::string_view path) const
    {
        if (!value.is_number()) Fail("\"" + std::string(path) + "\" must be a number of seconds");
        const double s = value.get<double>();
        // Both ends are allowed, 86400 being one day. Zero is useful: the step then falls due at
        // the next Advance.
        if (!std::isfinite(s) || s < 0 || s > 86400) Fail("\"" + std::string(path) + "\" must be from 0 to 86400");
        return s;
    }

    std::string Text(const json& value, std::string_view path) const
    {
        if (!value.is_string()) Fail("\"" + std::string(path) + "\" must be a text");
        return value.get<std::string>();
    }
};

// ---- calls ----------------------------------------------------------------------------------------------------

enum class Arg { Text, Int, Float, Bool, Int64Array };

// The shape of one known call. The argument list must match exactly in count and type, and `query`
// decides whether the call reaches the events file.
struct Signature {
    std::string_view method;
    std::vector<Arg> args;
    bool query;  // answered with a value; not an event to record
};

const std::vector<Signature>& Signatures()
{
    static const std::vector<Signature> table = {
        {"RequestAppsFlyerStatus", {}, false},
        {"getCampaignName", {}, true},
        {"getTestFlag", {}, true},
        {"getVersionTag", {}, true},
        {"getVersionCode", {}, true},
        {"showRewardBasedVideo", {Arg::Int}, false},
        {"hideLoadingRewardVideoWindow", {}, false},
        {"showMaxBannerAd", {Arg::Bool}, false},
        {"hideMaxBanner", {}, false},
        {"refreshBanner", {}, false},
        {"stopBannerAndInterstitial", {Arg::Bool, Arg::Int}, false},
        {"trackEvent", {Arg::Text, Arg::Text}, false},
        {"trackLuckBalance", {Arg::Int, Arg::Float}, false},
        {"showLuckDraw", {Arg::Int}, false},
        {"AndroidNotification", {Arg::Text}, false},
        {"vibration", {Arg::Int64Array, Arg::Int}, false},
        {"openStorePage", {Arg::Text}, false},
    };
    return table;
}

// Compares the stored alternative and converts nothing, so an int given where a float is expected
// does not fit. Call relies on this before it reads an argument with std::get.
bool Matches(Arg expected, const HostValue& value)
{
    switch (expected) {
        case Arg::Text:
            return std::holds_alternative<std::string>(value);
        case Arg::Int:
            return std::holds_alternative<std::int32_t>(value);
        case Arg::Float:
            return std::holds_alternative<float>(value);
        case Arg::Bool:
            return std::holds_alternative<bool>(value);
        case Arg::Int64Array:
            return std::holds_alternative<std::vector<std::int64_t>>(value);
    }
    // Reached only by a value that is none of the enumerators; returning false makes such a call
    // be refused.
    return false;
}

const char* ArgName(Arg arg)
{
    switch (arg) {
        case Arg::Text:
            return "text";
        case Arg::Int:
            return "int";
        case Arg::Float:
            return "float";
        case Arg::Bool:
            return "bool";
        case Arg::Int64Array:
            return "int64[]";
    }
    return "?";
}

const char* ValueTypeName(const HostValue& value)
{
    // Indexed by the variant's active alternative, so the names must stay in the order of
    // HostValue's type list, and a new alternative there needs a name here.
    static const char* names[] = {"none", "bool", "int", "float", "text", "int64[]"};
    return names[value.index()];
}

// Gives the expected types for the error message, for example "(bool, int)" for
// stopBannerAndInterstitial.
std::string Describe(const Signature& signature)
{
    std::string out = "(";
    for (std::size_t i = 0; i < signature.args.size(); ++i)
        out += (i ? ", " : "") + std::string(ArgName(signature.args[i]));
    return out + ")";
}

std::string Describe(const HostArgs& args)
{
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + std::string(ValueTypeName(args[i]));
    return out + ")";
}

}  // namespace

// Starts from the defaults of DesktopHostSettings and replaces only what the text names. A key set
// to null is not the same as an absent one: it fails the type check of that key.
DesktopHostSettings ParseDesktopHostSettings(std::string_view text, std::string_view sourceName)
{
    SettingsReader reader{std::string(sourceName)};
    // The nesting is checked on the raw text, before json::parse builds a tree from it.
    if (std::string deep = JsonDepthProblem(text); !deep.empty()) reader.Fail(deep);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& error) {  // syntax, and numbers out of range (out_of_range)
        // Turns the library's exception into HostSettingsError, so callers have one type to catch
        // for bad content.
        reader.Fail(std::string("not valid JSON: ") + error.what());
    }
    if (!root.is_object()) reader.Fail("the settings must be a JSON object");
    reader.OnlyKeys(root, "", {"attribution", "testFlags", "configServer", "campaignName", "video"});

    DesktopHostSettings settings;
    if (root.contains("attribution")) {
        const json& a = reader.Object(root, "attribution", "attribution");
        reader.OnlyKeys(a, "attribution.", {"status", "delayFrames"});
        if (a.contains("status"))
            settings.attributionStatus = static_cast<std::int32_t>(
                reader.Integer(a["status"], "attribution.status", std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
        if (a.contains("delayFrames"))
            settings.attributionDelayFrames =
                static_cast<int>(reader.Integer(a["delayFrames"], "attribution.delayFrames", 0, 1000000));
    }
    if (root.contains("testFlags")) {
        const json& flags = root["testFlags"];
        if (!flags.is_array()) reader.Fail("\"testFlags\" must be a list of texts");
        for (std::size_t i = 0; i < flags.size(); ++i)
            settings.testFlags.push_back(reader.Text(flags[i], "testFlags[" + std::to_string(i) + "]"));
    }
    if (root.contains("configServer")) {
        settings.configServer = reader.Text(root["configServer"], "configServer");
        const std::string& s = settings.configServer;
        if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0)
            reader.Fail("\"configServer\" must start with http:// or https://, not \"" + s + "\"");
    }
    if (root.contains("campaignName")) settings.campaignName = reader.Text(root["campaignName"], "campaignName");
    if (root.contains("video")) {
        const json& v = reader.Object(root, "video", "video");
        reader.OnlyKeys(v, "video.", {"outcome", "seconds", "loadingSeconds"});
        if (v.contains("outcome")) {
            const std::string outcome = reader.Text(v["outcome"], "video.outcome");
            if (outcome == "success")
                settings.videoOutcome = DesktopHostSettings::VideoOutcome::Success;
            else if (outcome == "fail")
                settings.videoOutcome = DesktopHostSettings::VideoOutcome::Fail;
            else if (outcome == "never")
                settings.videoOutcome = DesktopHostSettings::VideoOutcome::Never;
            else
                reader.Fail("\"video.outcome\" must be \"success\", \"fail\" or \"never\", not \"" + outcome + "\"");
        }
        if (v.contains("seconds")) settings.videoSeconds = reader.Seconds(v["seconds"], "video.seconds");
        if (v.contains("loadingSeconds"))
            settings.videoLoadingSeconds = reader.Seconds(v["loadingSeconds"], "video.loadingSeconds");
    }
    return settings;
}

DesktopHostSettings LoadDesktopHostSettings(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw HostSettingsError(file.string() + ": cannot open the host settings file");
    // An empty file gives an empty text, which is not valid JSON and so ends as a
    // HostSettingsError instead of as defaults.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw HostSettingsError(file.string() + ": cannot read the host settings file");
    return ParseDesktopHostSettings(text.str(), file.string());
}

DesktopHost::DesktopHost(DesktopHostSettings settings, fs::path dataFolder)
    : settings_(std::move(settings)), eventsFile_(std::move(dataFolder) / kEventsFileName)
{
}

// An unknown method is still recorded and gives an empty value. A known one with the wrong
// arguments is logged, neither recorded nor carried out. A known one that fits is recorded unless
// it is a query, and then answered or acted on; those with no branch below are only recorded.
HostValue DesktopHost::Call(std::string_view method, const HostArgs& args)
{
    const auto& table = Signatures();
    auto it = std::find_if(table.begin(), table.end(), [&](const Signature& s) { return s.method == method; });
    if (it == table.end()) {
        Log::Warning("Desktop host: unknown method \"" + std::string(method) + "\"; recorded only");
        AppendEvent(method, args);
        return {};
    }
    bool fits = it->args.size() == args.size();
    // The counts were compared first, so `i` is valid in both lists; the loop stops at the first
    // mismatch.
    for (std::size_t i = 0; fits && i < args.size(); ++i) fits = Matches(it->args[i], args[i]);
    if (!fits) {
        Log::Error("Desktop host: \"" + std::string(method) + "\" takes " + Describe(*it) + ", not " + Describe(args) +
                   "; call ignored");
        return {};
    }
    if (!it->query) AppendEvent(method, args);

    if (method == "getTestFlag") {
        std::string text;
        // The list "dollar", "online_config" gives "dollar,online_config". With no flags the
        // answer is an empty text, which CallString still reports as a text and not as a missing
        // value.
        for (const std::string& flag : settings_.testFlags) text += (text.empty() ? "" : ",") + flag;
        return text;
    }
    if (method == "getCampaignName") return settings_.campaignName;
    if (method == "getVersionTag") return std::string(Application::Version());
    if (method == "getVersionCode") return Application::VersionCode();
    if (method == "RequestAppsFlyerStatus") {
        // The added 1 keeps the answer out of the current frame even with no delay. At frame 10
        // with a delay of 2 it is due at frame 13, the third Advance from now. A request made
        // while one is pending changes nothing.
        if (attributionDueFrame_ < 0) attributionDueFrame_ = frame_ + 1 + settings_.attributionDelayFrames;
        return {};
    }
    if (method == "showRewardBasedVideo") {
        StartVideo(std::get<std::int32_t>(args[0]));
        return {};
    }
    if (method == "hideLoadingRewardVideoWindow") {
        // The flag is tested rather than the timeline, because with the outcome "never" the window
        // is up while the timeline is empty. Once the advert itself shows, the flag is down and
        // this call does nothing.
        if (loadingWindowShown_) {
            // Giving up while the advert is still loading: it will not show any more.
            timeline_.clear();
            // Goes through Post, which also lowers the flag, so a repeated call does not post a
            // second time.
            Post(Step{now_, "HideLoadingRewardVideoWindow"});
        }
        return {};
    }
    return {};
}

void DesktopHost::StartVideo(std::int32_t point)
{
    if (!timeline_.empty()) Log::Warning("Desktop host: a new rewarded video replaces the one still playing");
    timeline_.clear();
    // Posted at once and not put on the timeline, so the window is announced even when no further
    // step follows.
    Post(Step{now_, "ShowLoadingRewardVideoWindow"});
    if (settings_.videoOutcome == DesktopHostSettings::VideoOutcome::Never) return;  // loading for ever

    // With the default settings and a clock at 10, the advert shows at 11 and ends at 14. Steps
    // with equal times keep the order in which they are pushed, and Advance relies on the list
    // being sorted.
    const double shown = now_ + settings_.videoLoadingSeconds;
    const double ended = shown + settings_.videoSeconds;
    // The advert's own window covers the game (focus lost) and closing it hands focus back before the result.
    timeline_.push_back(Step{shown, "HideLoadingRewardVideoWindow"});
    timeline_.push_back(Step{shown, "", false});
    timeline_.push_back(Step{shown, "RewardVideoWillShow"});
    timeline_.push_back(Step{ended, "", true});
    timeline_.push_back(Step{ended,
                             settings_.videoOutcome == DesktopHostSettings::VideoOutcome::Success
                                 ? "WatchRewardVideoComplete"
                                 : "WatchRewardVideoFailure"});
}

// Updates the window flag before it looks for a bridge, so the flag stays right even when nobody
// is attached to hear the callback. An empty callback name marks a focus change.
void DesktopHost::Post(const Step& step)
{
    if (step.callback == "ShowLoadingRewardVideoWindow") loadingWindowShown_ = true;
    if (step.callback == "HideLoadingRewardVideoWindow") loadingWindowShown_ = false;
    if (!bridge_) return;
    if (step.callback.empty())
        bridge_->PostFocus(step.focusGained);
    else
        bridge_->PostCallback(step.callback, "");
}

// Call once per frame: the frame count rises even when no time passes, so the attribution answer
// still arrives while the clock stands still.
void DesktopHost::Advance(double deltaSeconds)
{
    ++frame_;
    // A NaN added to the clock would make every later comparison with a step's time false and
    // stall the advert for good; a negative delta would turn the clock back.
    if (std::isfinite(deltaSeconds) && deltaSeconds > 0) now_ += deltaSeconds;

    if (attributionDueFrame_ >= 0 && frame_ >= attributionDueFrame_) {
        // Reset before posting, so a later request can schedule a new answer.
        attributionDueFrame_ = -1;
        if (bridge_) bridge_->PostCallback("OnAppsFlyerReturnStatus", std::to_string(settings_.attributionStatus));
    }
    // Steps are in time order; a step may not clear the timeline, so take the due ones first.
    std::size_t due = 0;
    while (due < timeline_.size() && timeline_[due].at <= now_) ++due;
    // One long frame can take several steps. If the clock jumps from 10 to 15 with steps at 11 and
    // 14, all five are posted in this call, in order.
    std::vector<Step> fired(timeline_.begin(), timeline_.begin() + static_cast<std::ptrdiff_t>(due));
    timeline_.erase(timeline_.begin(), timeline_.begin() + static_cast<std::ptrdiff_t>(due));
    for (const Step& step : fired) Post(step);
}

// Writes one JSON object per line with the host's own clock and frame. File errors are caught and
// logged here, so a full disk does not disturb the call being recorded.
void DesktopHost::AppendEvent(std::string_view method, const HostArgs& args)
{
    json line;
    line["time"] = now_;
    line["frame"] = frame_;
    line["method"] = std::string(method);
    json list = json::array();
    for (const HostValue& arg : args) list.push_back(HostValueToJson(arg));
    line["args"] = std::move(list);
    try {
        Paths::EnsureDirectory(eventsFile_.parent_path());
        // Opened anew for each event in append mode, so earlier lines are kept and a file deleted
        // in between is created again.
        std::ofstream out(eventsFile_, std::ios::app | std::ios::binary);
        // The indent of -1 keeps the object on one line, as the format needs. Invalid UTF-8 in an
        // argument is replaced, where the default handler would throw and lose the event.
        out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        // Output is buffered, so a failed write may show only after the flush; the stream is
        // tested after it.
        out.flush();
        if (!out) throw std::runtime_error("write failed");
        eventsFileFailed_ = false;
    } catch (const std::exception& error) {
        // Logs only the first of a run of failures; a successful write resets the flag, so the
        // next run is reported again.
        if (!eventsFileFailed_)
            Log::Error("Desktop host: cannot append to " + eventsFile_.string() + ": " + error.what());
        eventsFileFailed_ = true;
    }
}

}  // namespace engine
