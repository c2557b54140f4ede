// Callbacks from the host: each input line is "name|text", queued and delivered to the game's handlers.
#include <sstream>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "game/SDKWrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The comma expression makes the call and then yields true, so the static runs it once.
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    engine::RecordingHost host;
    engine::HostBridge bridge(host);
    // A static pointer to a local object: it is cleared before returning so that it does not
    // dangle.
    SDKWrapper::activity = &bridge;
    SDKWrapper sdk;
    sdk.BindCallbacks(bridge);
    SDKWrapper::luckDrawRewardHandler = [](const std::string&) {};
    std::istringstream lines{std::string(fuzz::Text(data, size))};
    std::string line;
    while (std::getline(lines, line)) {
        const auto bar = line.find('|');
        // Splits at the first bar: "a|b|c" gives name "a" and text "b|c"; without a bar the whole
        // line is the name.
        host.Push(line.substr(0, bar), bar == std::string::npos ? std::string() : line.substr(bar + 1));
    }
    bridge.DeliverPending();
    sdk.UnbindCallbacks(bridge);
    SDKWrapper::luckDrawRewardHandler = nullptr;
    SDKWrapper::activity = nullptr;
    return 0;
}
