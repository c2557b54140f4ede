#pragma once
// A host for tests: records every call, answers from set results or scripted responders, and lets the test
// queue callbacks and focus changes as the real host would.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace engine {

class RecordingHost : public IHost {
public:
    struct Record {
        std::string method;
        HostArgs args;
    };
    using Responder = std::function<HostValue(const HostArgs& args)>;

    HostValue Call(std::string_view method, const HostArgs& args) override;
    void Advance(double deltaSeconds) override { advancedSeconds_ += deltaSeconds; }

    // What a method answers: a fixed result, or a responder run on each call (it may Push callbacks).
    void SetResult(std::string method, HostValue result);
    void SetResponder(std::string method, Responder responder);

    const std::vector<Record>& Calls() const { return calls_; }
    std::vector<Record> CallsTo(std::string_view method) const;
    std::size_t CountOf(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }
    double AdvancedSeconds() const { return advancedSeconds_; }

    // Queue on the attached bridge (throws std::logic_error when none is attached).
    void Push(std::string callbackName, std::string text = {});
    void PushFocus(bool gained);

private:
    std::vector<Record> calls_;
    std::map<std::string, Responder, std::less<>> responders_;
    double advancedSeconds_ = 0;
};

}  // namespace engine
