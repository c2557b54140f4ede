#pragma once
// What the model needs of the host application: tracking events, the dollar
// balance report and the version code. The default host does nothing, so the
// model runs and tests alone; the shell installs the real bridge.
#include <cstdint>
#include <string>

class ModelHost {
public:
    virtual ~ModelHost() = default;
    virtual void TrackEvent(const std::string& eventName, const std::string& content) {}
    virtual std::int32_t GetVersionCode() { return 0; }
    virtual void TrackLuckBalance(float dollar, std::int32_t maxDollar) {}

    // The installed host, or the do-nothing one.
    static ModelHost& Current();
    // Not owned; nullptr puts the do-nothing host back.
    static void Install(ModelHost* host);
};
