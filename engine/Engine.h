#pragma once
// The engine's face for a program: one start and one stop for everything the engine holds process-wide.
//
// Starting registers the asset decoders, runs the program's own start-up work beside the window, loads the
// libraries for bundles, packed pictures and sound on threads of their own while the backend opens, and opens the
// sound. Stopping (Stop, or the guard's end, on every path out, a failed start included) waits for the loading
// thread and drops its queue, drops prefetched bundles, closes the sound (the current mixer is a silent one again),
// drops work posted to the main thread, closes the backend and joins the library loading.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/Backend.h"

namespace engine {

struct EngineSettings {
    BackendSettings backend;
    // A headless backend and a silent mixer; the sound library is not loaded.
    bool headless = false;
    // Run once the decoders are registered and before the window opens: work that should overlap its opening.
    std::function<void()> besideWindow;
    // Makes the backend; empty: the headless or the window backend, by `headless`.
    std::function<std::unique_ptr<Backend>(const BackendSettings&, std::string* error)> makeBackend;
};

class Engine {
public:
    // Starts the engine; a start that fails is stopped at once and says why in Error().
    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool Started() const { return backend_ != nullptr; }
    const std::string& Error() const { return error_; }
    // Only while started.
    Backend& GetBackend() { return *backend_; }

    // Safe to call more than once; the first call stops.
    void Stop();

private:
    void Start(EngineSettings& settings);

    std::unique_ptr<Backend> backend_;
    std::string error_;
    std::jthread fontMaking_;
    std::jthread libraryLoading_;
    bool stopped_ = false;
};

}  // namespace engine
