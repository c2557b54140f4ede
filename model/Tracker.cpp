/*
 * Builds a line of progress text and sends it along with an event. Track joins the action info to
 * Status, logs the result and gives it to the host. Status walks the fields, and the fish kinds in
 * each, up to the first one not open. Prepare fills in the player id and version code, so it
 * belongs before the first Track.
 */
#include "model/Tracker.h"

#include <exception>
#include <random>

#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/ModelHost.h"
#include "model/NumberFormatter.h"
#include "model/NumberText.h"

std::int32_t Tracker::versionCode = 0;

const std::function<int(const LevelList<DecorItem>&)> Tracker::DecorLevelNumber = [](const LevelList<DecorItem>& list) {
    return list.CurrentIndex() + 1;
};

std::string Tracker::GUID() { return LocalData::Get("GUID", std::string()); }

void Tracker::GUID(const std::string& value) { LocalData::Set("GUID", value); }

std::string Tracker::Suffix(const std::string& id)
{
    // "seat-3-x" and "seat-3" both give "3"; "seat" gives an empty string.
    auto first = id.find('-');
    if (first == std::string::npos) return std::string();
    auto second = id.find('-', first + 1);
    return id.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

namespace {
template <class T>
std::string CurrentSuffix(const LevelList<T>& list)
{
    const T* current = list.Current();
    // With no current level the text is empty but the caller's comma remains, so later columns
    // keep their place.
    return current ? Tracker::Suffix(current->ID) : std::string();
}
}  // namespace

std::string Tracker::Status()
{
    std::string out = GUID();
    out += ',';
    out += NumberText::Fixed(TimeUtil::Now(), 2);
    out += ',';
    out += std::to_string(versionCode);
    FishRunner* runner = FishRunner::Instance();
    // Before the model exists the line holds just id, time and version.
    if (!runner || !runner->userData) return out;
    const UserData& user = *runner->userData;
    out += ',' + NumberFormatter::Format(user.money(), 3);
    out += ',' + NumberFormatter::Format(user.exp(), 3);
    out += ',' + std::to_string(user.UserLevel());
    out += ',' + NumberText::Fixed(user.Dollar(), 2);
    out += ',' + std::to_string(user.Ticket());
    out += runner->IsSpecialUser() ? ",1" : ",0";
    for (auto& fieldPtr : runner->fields) {
        const FishField& field = *fieldPtr;
        if (!field.isOpen) break;
        out += '|';
        out += field.ID;
        out += ',' + CurrentSuffix(field.seats);
        out += ',' + CurrentSuffix(field.additions);
        out += ',' + CurrentSuffix(field.catchSpeeds);
        out += ',' + CurrentSuffix(field.createSpeeds);
        // The four numbers follow without separators: 2, 0, 1 and 3 give ",d2013". Without
        // decorations only ",d" is written.
        out += ",d";
        if (field.decoraters) {
            out += std::to_string(DecorLevelNumber(field.decoraters->snackBar));
            out += std::to_string(DecorLevelNumber(field.decoraters->iceCreamBar));
            out += std::to_string(DecorLevelNumber(field.decoraters->balloon));
            out += std::to_string(DecorLevelNumber(field.decoraters->gear));
        }
        out += ',' + CurrentSuffix(field.fishTypes) + '@';
        for (auto& kind : field.fishTypes) {
            if (!kind->isOpen) break;
            const FishLevel* level = kind->levels.Current();
            out += std::to_string(level ? level->Level : 0);
        }
    }
    return out;
}

void Tracker::Track(const std::string& actionInfo)
{
    try {
        // Status is built inside the try, so an exception there is logged too and does not reach
        // the game code.
        std::string content = actionInfo + ";" + Status();
        if (GameLog::IsEnabled()) GameLog::Log(content);
        auto comma = actionInfo.find(',');
        // "get-level-up,2,5,10.00" is sent under the name "get-level-up", with the full text as
        // content.
        std::string eventName = comma == std::string::npos ? actionInfo : actionInfo.substr(0, comma);
        ModelHost::Current().TrackEvent(eventName, content);
    } catch (const std::exception& e) {
        GameLog::WriteError("tracking \"" + actionInfo + "\" failed: " + e.what());
    } catch (...) {
        GameLog::WriteError("tracking \"" + actionInfo + "\" failed");
    }
}

std::string Tracker::NewGuid()
{
    std::random_device device;
    // Each device draw has 32 bits, so two fill the seed. The cast comes before the shift, as
    // shifting a 32-bit value by 32 is undefined.
    std::mt19937_64 engine((static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::uint64_t a = engine(), b = engine();
    // Version 4, variant 1, as random GUIDs are written.
    a = (a & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    // Sets the top two bits to 10, making the 17th digit 8, 9, a or b.
    b = (b & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    static const char* hex = "0123456789abcdef";
    std::string digits;
    for (int i = 15; i >= 0; --i) digits += hex[(a >> (i * 4)) & 0xF];
    for (int i = 15; i >= 0; --i) digits += hex[(b >> (i * 4)) & 0xF];
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
        "-" + digits.substr(20, 12);
}

void Tracker::Prepare()
{
    // A stored id is kept, so the same player is reported under one id across starts.
    if (GUID().empty()) {
        GUID(NewGuid());
        LocalData::InvokeSave();
    }
    versionCode = ModelHost::Current().GetVersionCode();
}
