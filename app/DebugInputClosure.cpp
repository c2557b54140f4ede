/*
 * Reads numbers from the test panel's input field and applies them to the player's data or the
 * time scale. Some click handlers sit on DebugInputClosure and the others on GameEntry;
 * BindTestPanel ties them all to their buttons. Each one parses first and stops with a log line on
 * bad text; those that change player data then do nothing if there is no model yet.
 */
#include "app/DebugInputClosure.h"

#include <charconv>
#include <cmath>

#include "app/GameEntry.h"
#include "base/Saturate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Widgets.h"
#include "model/FishRunner.h"

namespace {

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole trimmed text must be one number in T's range: " 12 " reads as 12, while "12x", "1 2"
// and, for an int, "3000000000" give nullopt.
template <class T>
std::optional<T> ReadNumber(const std::string& text)
{
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars takes a minus sign but no plus, so the plus is stepped over: "+5" reads as 5.
    if (*b == '+') ++b;
    T value{};
    auto [p, ec] = std::from_chars(b, e, value);
    if (ec != std::errc() || p != e) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan", which would spoil any sum they were added to.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Null until a FishRunner exists, so callers test it.
UserData* User()
{
    auto* runner = FishRunner::Instance();
    return runner ? runner->userData.get() : nullptr;
}

void InputError() { engine::Log::Error("Input Error"); }

}  // namespace

std::optional<double> DebugInputClosure::ReadDouble(const std::string& text) { return ReadNumber<double>(text); }
std::optional<std::int32_t> DebugInputClosure::ReadInt(const std::string& text)
{
    return ReadNumber<std::int32_t>(text);
}
std::optional<float> DebugInputClosure::ReadFloat(const std::string& text) { return ReadNumber<float>(text); }

void DebugInputClosure::OnAddExpClick()
{
    // A missing entry or field counts as empty text and so ends in the input error.
    auto v = ReadDouble(entry && entry->inputField ? entry->inputField->text() : std::string());
    if (!v) return InputError();
    if (auto* user = User()) user->AddExp(*v);
}

void DebugInputClosure::OnAddMoneyClick()
{
    auto v = ReadDouble(entry && entry->inputField ? entry->inputField->text() : std::string());
    if (!v) return InputError();
    if (auto* user = User()) user->AddMoney(*v);
}

void DebugInputClosure::OnAddDollarClick()
{
    auto v = ReadDouble(entry && entry->inputField ? entry->inputField->text() : std::string());
    if (!v) return InputError();
    if (auto* user = User()) user->Dollar(user->Dollar() + *v);
}

// ---- the handlers on the entry component ----

std::optional<std::string> GameEntry::InputText() const
{
    if (!inputField) return std::nullopt;
    return inputField->text();
}

void GameEntry::OnAddTicketClick()
{
    auto v = DebugInputClosure::ReadInt(InputText().value_or(""));
    if (!v) return InputError();
    if (auto* user = User()) user->Ticket(Saturate::Add(user->Ticket(), *v));
}

void GameEntry::OnLevelUpClick()
{
    auto n = DebugInputClosure::ReadInt(InputText().value_or(""));
    if (!n) return InputError();
    // Zero or a negative count is a valid number, so it is ignored without an error line.
    if (*n <= 0) return;
    UserData* user = User();
    if (!user) return;
    // A huge count would freeze the frame.
    const std::int32_t times = std::min(*n, DebugInputClosure::kMaxLevelUps);
    // An input of 5000 runs 1000 rounds.
    for (std::int32_t i = 0; i < times; ++i) {
        // The cost is read anew in each round, since the upgrade before it may have changed what
        // comes next. Without a next entry the upgrade is still called, just with no experience
        // added.
        if (auto* next = user->expLevels.Next()) user->AddExp(next->cost);
        user->UpgradeLevel();
    }
}

void GameEntry::OnSetTimeScaleClick()
{
    // Infinity and NaN are already refused by the reader, so the range test is enough; 0 and 100
    // themselves pass.
    auto v = DebugInputClosure::ReadFloat(InputText().value_or(""));
    // A negative or huge time scale would run the model backwards or in leaps.
    if (!v || *v < 0.0f || *v > DebugInputClosure::kMaxTimeScale) return InputError();
    engine::Time::SetTimeScale(*v);
}

void GameEntry::BindTestPanel()
{
    // The listeners share ownership of the closure, so it lives as long as one of them does.
    auto closure = std::make_shared<DebugInputClosure>();
    closure->entry = this;
    engine::Ref<GameEntry> self(this);
    auto bind = [&](const engine::Ref<engine::Button>& button, std::function<void()> fn) {
        if (button)
            button->onClick.AddListener([self, fn] {
                // Guards both kinds of handler: those using the bare `this` and those going
                // through closure->entry.
                if (self) fn();
            });
    };
    bind(buttonExp, [closure] { closure->OnAddExpClick(); });
    bind(buttonMoney, [closure] { closure->OnAddMoneyClick(); });
    bind(buttonDollor, [closure] { closure->OnAddDollarClick(); });
    bind(buttonTicket, [this] { OnAddTicketClick(); });
    bind(buttonLevelUp, [this] { OnLevelUpClick(); });
    bind(buttonSetSpeed, [this] { OnSetTimeScaleClick(); });
}
