#pragma once
// Every analytics event goes through Track: the action info, ";" and a
// status text of the player's progress, to the log hook and the host.
#include <cstdint>
#include <functional>
#include <string>

#include "model/Decor.h"

class Tracker {
public:
    static std::int32_t versionCode;

    static std::string GUID();
    static void GUID(const std::string& value);

    // Never throws: a failing host call is written to GameLog::Error.
    static void Track(const std::string& actionInfo);
    static std::string Status();
    static void Prepare();

    // Position of the last open decoration level, counted from 1.
    static const std::function<int(const LevelList<DecorItem>&)> DecorLevelNumber;
    // The second "-"-separated piece of an ID; "" when there is none.
    static std::string Suffix(const std::string& id);
    static std::string NewGuid();
};
