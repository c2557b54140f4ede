#pragma once
// The game's one preference store, reached from anywhere on the main thread. The program opens the store in the
// persistent-data folder and attaches it before the scene starts; tests attach their own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

class PlayerPrefs {
public:
    // Not owned; nullptr detaches. Without a store, reads give their defaults and writes are dropped (logged once).
    static void Attach(engine::PreferenceStore* store);
    static engine::PreferenceStore* Store();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    // The stored value of any type as text (a number stored as one is written out, with a warning once per
    // key), or the default when the key is absent.
    static std::string GetText(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits pending writes; false when the store could not make them durable.
    static bool Save();
    // Told the outcome of every Save (the program reports saves; tests watch them).
    static void SetSaveListener(std::function<void(bool durable)> listener);
};
