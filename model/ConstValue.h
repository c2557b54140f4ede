/*
 * Plain data holder that other model code reads through FishRunner's constValue; each member keeps
 * its initialiser until something assigns it.
 */
#pragma once
// Tuning constants of the configuration document.
#include <cstdint>

class ConstValue {
public:
    std::int32_t PersonGetFishMin = 3;
    std::int32_t PersonGetFishMax = 5;
    // FieldSeat::ResetNextTimer draws evenly between InWaitMin and InWaitMax: with 2 and 6, a draw
    // of 0.25 gives 3.
    double InWaitMin = 0;
    double InWaitMax = 0;
    double DownRate = 0;
    double WaitFloat = 0;
    double UpRate = 0;
    double RestRate = 0;
    double TouchQuickUpTime = 0;
    double TouchQuickKeepTime = 0;
    double TouchQuickDownTime = 0;
    double MaxSeatDis = 0;
    double OriginMoney = 0;
    double TouchAddFishRate = 0;
    double RandomAdRate = 0;
    std::int32_t RandomAdJump = 0;
    std::int32_t RandomAdMinLevel = 0;
    double getTicketMinInterval = 0;
    double getTicketMaxInterval = 0;
    double getTicketIntervalAddition = 0;
    double onlineAwardAddition = 0;
};
