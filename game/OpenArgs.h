#pragma once
// What the openers hand to a screen's Open: one record per screen that takes arguments.
#include <cstdint>
#include <optional>
#include <string>

class FishField;

// "OfflineRewardUI"
struct OfflineRewardArgs {
    double money = 0;
    std::int32_t ticket = 0;
    OfflineRewardArgs(double money, std::int32_t ticket) : money(money), ticket(ticket) {}
};

// "SlotMachineAwardUI": showtype "dollar", "money", or none (a spin that won neither).
struct SlotMachineAwardArgs {
    std::optional<std::string> showtype;
    double showNum = 0;
    SlotMachineAwardArgs(std::optional<std::string> showtype, double showNum)
        : showtype(std::move(showtype)), showNum(showNum)
    {
    }
};

// "UserLevelUpUI"
struct UserLevelUpArgs {
    double money = 0;
    double dollor = 0;
    std::int32_t ticket = 0;
    UserLevelUpArgs(double money, double dollor, std::int32_t ticket) : money(money), dollor(dollor), ticket(ticket) {}
};

// "CardUI"
struct CardArgs {
    std::int32_t ID = 0;
    explicit CardArgs(std::int32_t ID) : ID(ID) {}
};

// "DecorateUI": the farm id.
struct DecorateArgs {
    std::int32_t ID = 0;
    explicit DecorateArgs(std::int32_t ID) : ID(ID) {}
};

// "FishLevelUpUI"
struct FishLevelUpArgs {
    FishField* field = nullptr;
    explicit FishLevelUpArgs(FishField* field) : field(field) {}
};

// "GuideUI": the opener sets Step.
struct GuideArgs {
    std::int32_t Step = 0;
    GuideArgs() = default;
};
