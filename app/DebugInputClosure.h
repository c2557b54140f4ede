#pragma once
// The developer test panel's handlers: each reads the panel's input field as its number type; a text that is not
// such a number writes "Input Error" to the error log and changes nothing.
#include <cstdint>
#include <optional>
#include <string>

class GameEntry;

struct DebugInputClosure {
    GameEntry* entry = nullptr;

    void OnAddExpClick();
    void OnAddMoneyClick();
    void OnAddDollarClick();

    // The panel's number readers (surrounding white space allowed, nothing else).
    static std::optional<double> ReadDouble(const std::string& text);
    static std::optional<std::int32_t> ReadInt(const std::string& text);
    static std::optional<float> ReadFloat(const std::string& text);

    // Time scales the panel accepts, and the most level-ups one click runs.
    static constexpr float kMaxTimeScale = 100.0f;
    static constexpr std::int32_t kMaxLevelUps = 1000;
};
