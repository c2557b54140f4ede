/*
 * Holds the two replaceable text sinks and can tell whether a debug text would reach anyone.
 */
#include "model/GameLog.h"

#include <cstdio>

GameLog::LogHandler GameLog::Log = &GameLog::NoLog;
GameLog::LogHandler GameLog::Error = &GameLog::StdErr;
bool GameLog::isTest = false;

void GameLog::NoLog(const std::string&) {}

bool GameLog::IsEnabled()
{
    if (!Log) return false;
    // target() gives null for a plugged-in lambda, which therefore counts as enabled; only NoLog
    // itself or an empty handler counts as off.
    auto* target = Log.target<void (*)(const std::string&)>();
    return !(target && *target == &GameLog::NoLog);
}

void GameLog::StdErr(const std::string& text) { std::fprintf(stderr, "[model] %s\n", text.c_str()); }

void GameLog::WriteError(const std::string& text)
{
    if (Error) Error(text);
}

void GameLog::Reset()
{
    Log = &GameLog::NoLog;
    Error = &GameLog::StdErr;
    isTest = false;
}
