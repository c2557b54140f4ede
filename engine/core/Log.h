#pragma once
// Engine log: kinds, listeners, stderr echo. Callable from any thread; listeners run on the calling thread.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

// "Log", "Warning", "Error", "Exception", "Assert".
const char* LogTypeName(LogType type);

struct Log {
    using Listener = std::function<void(LogType, const std::string& message, const std::string& stack)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stack = {});

    // Logs a caught exception as LogType::Exception; `context` says where it was caught (a hook name, "timer", ...).
    static void Exception(std::exception_ptr error, std::string_view context = {});
    // The message text of an exception (what() for std::exception, a fixed text otherwise).
    static std::string Describe(std::exception_ptr error);

    // Returns an id for RemoveListener. A listener that throws is ignored (reported on stderr).
    static int AddListener(Listener listener);
    // After this returns the listener is not called again (it waits for calls running on other threads, so a
    // listener must not wait on the thread that removes it).
    static void RemoveListener(int id);

    // Quiet: no stderr echo at all. EchoInfo: echo Log kind too (off by default).
    static void SetQuiet(bool quiet);
    static bool IsQuiet();
    static void SetEchoInfo(bool echo);
};

}  // namespace engine
