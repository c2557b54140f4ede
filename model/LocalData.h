#pragma once
// The model's typed key-value store over three replaceable callbacks. Each
// value type has its own cache; the persistent side only sees text, written
// at once whenever a value changes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

class LocalData {
public:
    using GetterFn = std::function<std::string(const std::string& key, const std::string& defaultValue)>;
    using SetterFn = std::function<void(const std::string& key, const std::string& value)>;
    using SaveFn = std::function<void()>;

    // Read the stored text of a key (the default: returns its default).
    static GetterFn LocalGetter;
    // Store the text of a key (the default does nothing).
    static SetterFn LocalSetter;
    // Make the stored texts durable (the default does nothing).
    static SaveFn Save;

    static std::unordered_map<std::string, std::string> stringData;
    static std::unordered_map<std::string, std::int32_t> intData;
    static std::unordered_map<std::string, bool> boolData;
    static std::unordered_map<std::string, double> doubleData;

    // A stored text that does not parse as the asked type gives the default,
    // one line on GameLog::Error, and leaves the stored text as it is.
    static std::string Get(const std::string& key, const std::string& defaultValue);
    static std::string Get(const std::string& key, const char* defaultValue);
    static std::int32_t Get(const std::string& key, std::int32_t defaultValue);
    static bool Get(const std::string& key, bool defaultValue);
    static double Get(const std::string& key, double defaultValue);

    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& key, const char* value);
    static void Set(const std::string& key, std::int32_t value);
    static void Set(const std::string& key, bool value);
    static void Set(const std::string& key, double value);

    // Calls Save when one is set.
    static void InvokeSave();

    // Empty caches and the do-nothing callbacks again (tests, a fresh start).
    static void Reset();
};
