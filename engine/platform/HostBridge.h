#pragma once
// The door to the host application: named calls with typed arguments, and named callbacks with one text argument
// that any thread may queue and that are delivered by name on the main thread, in the frame's first phase.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The host's argument and result types. std::monostate is "no value" (a call without a result).
using HostValue = std::variant<std::monostate, bool, std::int32_t, float, std::string, std::vector<std::int64_t>>;
using HostArgs = std::vector<HostValue>;

// JSON form of a value: null, true/false, a number, a text, an array of numbers.
nlohmann::json HostValueToJson(const HostValue& value);
// Readable form for log lines: "True"/"False" for booleans.
std::string DescribeHostValue(const HostValue& value);

class HostBridge;
class World;

class IHost {
public:
    virtual ~IHost() = default;
    // One named call, on the main thread. Returns std::monostate for a method without a result.
    virtual HostValue Call(std::string_view method, const HostArgs& args) = 0;
    // Engine time passing, once a frame before the queued callbacks are delivered.
    virtual void Advance(double deltaSeconds) {}
    // The bridge that receives this host's callbacks; nullptr when it goes away.
    virtual void Attach(HostBridge* bridge) { bridge_ = bridge; }

protected:
    HostBridge* bridge_ = nullptr;
};

class HostBridge {
public:
    using Handler = std::function<void(const std::string& text)>;

    // The host must outlive the bridge.
    explicit HostBridge(IHost& host);
    ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    IHost& Host() { return host_; }

    // Calls into the host are made from the main thread only; from another thread, or when the host throws,
    // the call is logged as an error and gives std::monostate.
    HostValue Call(std::string_view method, HostArgs args = {});
    // A text or 32-bit integer result; nullopt when the host gave none (or another type, which is logged).
    std::optional<std::string> CallString(std::string_view method, HostArgs args = {});
    std::optional<std::int32_t> CallInt(std::string_view method, HostArgs args = {});

    // Callback handlers by name (main thread). Setting a name again replaces its handler.
    void SetCallback(std::string name, Handler handler);
    void RemoveCallback(std::string_view name);
    // Where the host's focus changes go (an advert covering the game and leaving it).
    void SetFocusHandler(std::function<void(bool gained)> handler);

    // Thread-safe: queue a callback or a focus change for the next delivery.
    void PostCallback(std::string name, std::string text);
    void PostFocus(bool gained);

    // Phase 1 of a frame: advance the host by the frame's unscaled time, then deliver.
    void Update(double unscaledDeltaSeconds);
    // Delivers what was queued before this call, in order. Unknown or malformed callbacks are logged and
    // dropped; a handler's exception is logged and the rest are still delivered. A focus change ends the
    // delivery: what was queued after it waits for the next one, so a focus handler that takes effect at the
    // start of the next frame (World::PostFocusChange) still sees focus and callbacks in their order.
    // Returns how many callbacks and focus changes ran.
    std::size_t DeliverPending();

    // Runs Update in the world's input phase with the frame's unscaled time and routes focus changes to
    // World::PostFocusChange. Detach before the world goes (the destructor detaches too).
    void AttachTo(World& world);
    void Detach();
    std::size_t PendingCount() const;

    // A callback name is 1 to 64 letters, digits or underscores, not starting with a digit.
    static bool IsValidCallbackName(std::string_view name);
    static constexpr std::size_t kMaxCallbackText = 1 << 20;

private:
    struct Message {
        std::string name;
        std::string text;
        std::optional<bool> focus;  // set: a focus change, name and text unused
    };

    IHost& host_;
    World* world_ = nullptr;
    int worldListener_ = 0;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::function<void(bool)> focusHandler_;
    mutable std::mutex mutex_;
    std::deque<Message> queue_;
};

}  // namespace engine
