/*
 * Turns a JSON configuration text into a FishRunner, or throws a ConfigError that names the path
 * of the offending value. Parse first feeds the text through StrictSax, which refuses duplicate
 * keys, excessive depth and oversized whole numbers while it builds the tree. Read then walks that
 * tree with one reader per section, all built on ReadObject and ReadArray, which pass the path
 * down. Unknown keys are errors; most missing keys leave the member as its constructor set it.
 * Rules that span several keys are checked after the whole object or list is read, since keys may
 * come in any order.
 */
#include "model/ConfigReader.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/JsonDepth.h"
#include "model/FishRunner.h"

using Json = nlohmann::ordered_json;

// The full message joins path and text, as in "fields[0].cost: expected a number, got a text".
// Both parts are also kept separately, and an empty path stands for the document as a whole.
ConfigError::ConfigError(const std::string& path, const std::string& message)
    : std::runtime_error((path.empty() ? std::string("configuration document") : path) + ": " + message),
      keyPath(path),
      text(message)
{
}

namespace {

// Longest time span a configuration may give in seconds (about 31,700 years).
constexpr long long kMaxSeconds = 1000000000000LL;

// At the root the path is empty, so the key stands alone without a leading dot.
std::string Child(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// An index follows its list without a dot: "seats" and 0 give "seats[0]".
std::string Indexed(const std::string& path, std::size_t i)
{
    std::string out = path;
    out += '[';
    out += std::to_string(i);
    out += ']';
    return out;
}

// Builds the document tree and knows the path of every value, so that a
// whole number too large for any member is reported where it stands (the
// parser would otherwise turn it into a real silently).
class StrictSax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // The true lets the library's tree builder throw on its own errors instead of only returning
    // false; Parse turns those exceptions into ConfigErrors.
    explicit StrictSax(Json& root) : dom(root, true) {}

    // Deeper than any real document; refused before the tree is built.
    static constexpr std::size_t kMaxDepth = base::kMaxJsonDepth;

    // The comma runs Value() first, so the array index already points at this value if anything
    // after it throws. Each handler that receives a value must do this once, or later paths in the
    // same array would be off by one.
    bool null() { return Value(), dom.null(); }
    bool boolean(bool v) { return Value(), dom.boolean(v); }
    bool number_integer(number_integer_t v) { return Value(), dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value(), dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s)
    {
        // The library hands over a whole number beyond 64 bits as a real, and only its source text
        // shows the difference. 18446744073709551616 has no point or exponent and is refused here,
        // while 18446744073709551616.0 passes as a real.
        Value();
        if (s.find_first_of(".eE") == string_t::npos)
            throw ConfigError(Path(), "whole number " + s + " is out of range");
        if (!std::isfinite(v)) throw ConfigError(Path(), "number " + s + " is out of range");
        return dom.number_float(v, s);
    }
    bool string(string_t& v) { return Value(), dom.string(v); }
    bool binary(binary_t& v) { return Value(), dom.binary(v); }
    bool start_object(std::size_t n)
    {
        // Counted before the new frame is pushed, because the object is an element of the
        // enclosing array, not of itself.
        Value();
        CheckDepth();
        // The index is not used for an object frame; its position comes from the key.
        frames.push_back({false, {}, 0, {}});
        return dom.start_object(n);
    }
    bool key(string_t& k)
    {
        // A key only arrives inside an object, so there is a frame to use. The key is stored
        // before the duplicate test so that Path() in the error names the repeated key.
        Frame& frame = frames.back();
        frame.key = k;
        // The later of two equal keys would silently win.
        if (!frame.seen.insert(k).second) throw ConfigError(Path(), "duplicate key");
        return dom.key(k);
    }
    bool end_object()
    {
        // With the frame gone, Path() again ends at the key or index that holds this object in its
        // parent.
        frames.pop_back();
        return dom.end_object();
    }
    bool start_array(std::size_t n)
    {
        Value();
        CheckDepth();
        // Starts at -1 because Value() adds one before each element, which gives the first element
        // index 0.
        frames.push_back({true, {}, -1, {}});
        return dom.start_array(n);
    }
    bool end_array()
    {
        frames.pop_back();
        return dom.end_array();
    }
    // Throws instead of returning false, so the parse stops with a ConfigError. The library's
    // "[json.exception...] " prefix is cut off by skipping two characters past the bracket. The
    // path is that of the last key or element begun, which may come just before the faulty text,
    // hence "near".
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex)
    {
        std::string what = ex.what();
        auto brace = what.find("] ");
        if (what.rfind("[json.exception", 0) == 0 && brace != std::string::npos) what = what.substr(brace + 2);
        std::string near = Path();
        throw ConfigError("", "malformed JSON" + (near.empty() ? std::string() : " near " + near) + ": " + what);
    }

private:
    // One open object or array. An object uses key and seen, an array uses index; the frames from
    // first to last spell out the current path.
    struct Frame {
        bool isArray;
        std::string key;
        long long index;
        std::set<std::string> seen;
    };

    // Runs before the push, so exactly kMaxDepth containers may be open at once and the next one
    // is refused. The path is left empty because it would be as long as the nesting is deep.
    void CheckDepth() const
    {
        if (frames.size() >= kMaxDepth)
            throw ConfigError("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }

    // Moves to the next element when the innermost container is an array. Inside an object the key
    // has already set the position, and at the root there is no frame.
    void Value()
    {
        if (!frames.empty() && frames.back().isArray) frames.back().index++;
    }

    // An object frame with key "fields", an array frame at index 0 and an object frame with key
    // "cost" give "fields[0].cost".
    std::string Path() const
    {
        std::string path;
        for (const Frame& frame : frames) {
            if (frame.isArray) {
                path += '[';
                path += std::to_string(frame.index);
                path += ']';
            } else
                path = Child(path, frame.key);
        }
        return path;
    }

    std::vector<Frame> frames;
    // This builder belongs to the library's internal detail namespace, so its interface may change
    // when the library is updated.
    nlohmann::detail::json_sax_dom_parser<Json> dom;
};

// Supplies the "got" half of a type error, in the same wording that callers of WrongType use for
// the "expected" half.
const char* TypeName(const Json& v)
{
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a truth value";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a real";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// Marked noreturn so that readers with a result, such as ReadInt, may end with this call and need
// no return after it.
[[noreturn]] void WrongType(const Json& v, const std::string& path, const char* expected)
{
    throw ConfigError(path, std::string("expected ") + expected + ", got " + TypeName(v));
}

// Accepts whole numbers only; a real such as 3.0 is a type error even though its value is whole.
std::int32_t ReadInt(const Json& v, const std::string& path)
{
    // Unsigned must be tested first, because is_number_integer() is true for unsigned values too.
    // Read as signed, 18446744073709551615 would become -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw ConfigError(path, "integer " + std::to_string(u) + " is out of the 32-bit range");
        return static_cast<std::int32_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            throw ConfigError(path, "integer " + std::to_string(i) + " is out of the 32-bit range");
        return static_cast<std::int32_t>(i);
    }
    WrongType(v, path, "an integer");
}

// Takes reals, and whole numbers that fit 32 bits. 3000000000 is refused with the advice to write
// 3000000000.0, which is then read as a real.
double ReadDouble(const Json& v, const std::string& path)
{
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) throw ConfigError(path, "number is out of range");
        return d;
    }
    if (v.is_number_integer()) {
        // Each kind is compared in its own type, so a large unsigned value cannot wrap to a
        // negative one before the test.
        bool inRange = v.is_number_unsigned()
            ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
            : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!inRange) {
            throw ConfigError(
                path,
                "whole number " + v.dump() + " is out of the 32-bit range; write it as a real (" + v.dump() + ".0)");
        }
        // Within the range just checked, the conversion to double is exact.
        return static_cast<double>(v.get<std::int64_t>());
    }
    WrongType(v, path, "a number");
}

// Numbers are not taken as truth values: 0 and 1 are type errors.
bool ReadBool(const Json& v, const std::string& path)
{
    if (!v.is_boolean()) WrongType(v, path, "a truth value");
    return v.get<bool>();
}

// A missing text and null mean the same: no text.
std::string ReadString(const Json& v, const std::string& path)
{
    if (v.is_null()) return std::string();
    if (!v.is_string()) WrongType(v, path, "a text");
    return v.get<std::string>();
}

// Offers each member to onKey in document order, with its full path. The callback returns true
// when it has taken the key; false raises "unknown key", so a misspelt name is reported rather
// than ignored. Absent keys go unnoticed here, so callers must check whatever is required.
template <class OnKey>
void ReadObject(const Json& j, const std::string& path, OnKey&& onKey)
{
    if (!j.is_object()) WrongType(j, path, "an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string keyPath = Child(path, it.key());
        if (!onKey(it.key(), it.value(), keyPath)) throw ConfigError(keyPath, "unknown key");
    }
}

// Calls onItem in index order; an empty array makes no calls, and null is a type error, not an
// empty list.
template <class OnItem>
void ReadArray(const Json& j, const std::string& path, OnItem&& onItem)
{
    if (!j.is_array()) WrongType(j, path, "an array");
    for (std::size_t i = 0; i < j.size(); ++i) onItem(j[i], Indexed(path, i));
}

// Handles the keys that all level items share. False means the key is not one of them, not that
// its value is bad: a bad value throws. The caller can then try the keys of its own type.
bool LevelItemKey(LevelItem& item, const std::string& key, const Json& v, const std::string& path)
{
    if (key == "ID")
        item.ID = ReadString(v, path);
    else if (key == "Level")
        item.Level = ReadInt(v, path);
    else if (key == "isOpen")
        item.isOpen = ReadBool(v, path);
    else if (key == "needLevel")
        item.needLevel = ReadInt(v, path);
    else if (key == "cost")
        item.cost = ReadDouble(v, path);
    else if (key == "needAdTimes")
        item.needAdTimes = ReadInt(v, path);
    else
        return false;
    return true;
}

// Each item is constructed (and registers itself) before its keys are read,
// so the registry holds the items in document order.
template <class T, class OwnKeys>
void ReadLevelList(LevelList<T>& list, const Json& v, const std::string& path, OwnKeys&& ownKeys)
{
    ReadArray(v, path, [&](const Json& element, const std::string& elementPath) {
        // The list takes ownership at once, and the reference is used to fill in the item while it
        // already sits in the list.
        T& item = list.Add(std::make_unique<T>());
        ReadObject(element, elementPath, [&](const std::string& key, const Json& value, const std::string& keyPath) {
            // Shared keys are tried first, so a reader in ownKeys is never asked about names such
            // as "cost" or "Level".
            return LevelItemKey(item, key, value, keyPath) || ownKeys(item, key, value, keyPath);
        });
    });
}

// Looks at the first item only, and an empty or absent list passes. The error path points to the
// isOpen key even if the document leaves that key out.
template <class T>
void RequireFirstOpen(const LevelList<T>& list, const std::string& path)
{
    if (!list.Empty() && !list[0].isOpen)
        throw ConfigError(Indexed(path, 0) + ".isOpen", "the first item of this list must be open");
}

// Reports through known whether the key was taken. It is set to true up front and cleared only in
// the last branch, so a new key needs just one more branch.
void ReadSeat(FieldSeat& seat, const std::string& key, const Json& v, const std::string& path, bool& known)
{
    known = true;
    if (key == "maxFishNum")
        seat.maxFishNum = ReadInt(v, path);
    else if (key == "mapLevel")
        seat.mapLevel = ReadInt(v, path);
    else
        known = false;
}

// Reads one kind of decoration and then checks the items in a second pass. The checks must wait
// because type and the two collection times may come in any order within an item. The name is both
// the key of the list in the document and the type each of its items must carry.
void ReadDecorList(LevelList<DecorItem>& list, const std::string& name, const Json& v, const std::string& path)
{
    ReadLevelList(list, v, path, [](DecorItem& item, const std::string& key, const Json& value, const std::string& p) {
        struct DoubleKey {
            const char* name;
            double DecorItem::*member;
        };
        // Pairs each key with a pointer to its member, so a further real-valued key takes one more
        // row and no new branch.
        static const DoubleKey keys[] = {
            {"addition", &DecorItem::addition},
            {"createMoneyTimeMin", &DecorItem::createMoneyTimeMin},
            {"createMoneyTimeMax", &DecorItem::createMoneyTimeMax},
            {"createMoneyQuantity", &DecorItem::createMoneyQuantity},
            {"getMoneyTimeMin", &DecorItem::getMoneyTimeMin},
            {"getMoneyTimeMax", &DecorItem::getMoneyTimeMax},
            {"getMoneyQuantity", &DecorItem::getMoneyQuantity},
        };
        if (key == "type") {
            item.type = ReadString(value, p);
            return true;
        }
        for (const auto& k : keys) {
            if (key == k.name) {
                item.*(k.member) = ReadDouble(value, p);
                return true;
            }
        }
        return false;
    });
    // Only the two bars need the time check, and it looks at the sum: 0 and 5 pass, 0 and 0 fail.
    const bool bar = name == DecorItem::SnackBar || name == DecorItem::IceCreamBar;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const DecorItem& item = list[static_cast<std::size_t>(i)];
        if (item.type != name)
            throw ConfigError(Indexed(path, static_cast<std::size_t>(i)) + ".type", "must be \"" + name + "\"");
        // A bar's money per minute divides by its collection time.
        if (bar && !(item.getMoneyTimeMin + item.getMoneyTimeMax > 0))
            throw ConfigError(Indexed(path, static_cast<std::size_t>(i)) + ".getMoneyTimeMax",
                              "getMoneyTimeMin + getMoneyTimeMax must be above 0");
    }
}

// Hands each key on as the name of its list, so the constants in DecorItem serve as both keys and
// expected types. A kind that the document leaves out is no error; its list stays as DecorSet
// created it.
std::unique_ptr<DecorSet> ReadDecorSet(const Json& v, const std::string& path)
{
    auto set = std::make_unique<DecorSet>();
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        if (key == DecorItem::SnackBar)
            ReadDecorList(set->snackBar, key, value, p);
        else if (key == DecorItem::IceCreamBar)
            ReadDecorList(set->iceCreamBar, key, value, p);
        else if (key == DecorItem::Balloon)
            ReadDecorList(set->balloon, key, value, p);
        else if (key == DecorItem::Gear)
            ReadDecorList(set->gear, key, value, p);
        else
            return false;
        return true;
    });
    return set;
}

// Adds the field to the list before reading its keys, so it takes its place ahead of the seats,
// fish types and other items inside it. The reference stays in use through all the nested readers.
void ReadField(LevelList<FishField>& fields, const Json& v, const std::string& path)
{
    FishField& field = fields.Add(std::make_unique<FishField>());
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        if (LevelItemKey(field, key, value, p)) return true;
        if (key == "seats") {
            ReadLevelList(field.seats, value, p,
                          [](FieldSeat& seat, const std::string& k, const Json& x, const std::string& kp) {
                              bool known = false;
                              ReadSeat(seat, k, x, kp, known);
                              return known;
                          });
        } else if (key == "fishTypes") {
            // Fish types hold a list of their own, so the readers nest: the outer one accepts only
            // "levels" beside the shared keys, and the inner one reads each level's type, price
            // and icon.
            ReadLevelList(field.fishTypes, value, p,
                          [](FishType& type, const std::string& k, const Json& x, const std::string& kp) {
                              if (k != "levels") return false;
                              ReadLevelList(
                                  type.levels, x, kp,
                                  [](FishLevel& level, const std::string& lk, const Json& lx, const std::string& lp) {
                                      if (lk == "type")
                                          level.type = ReadString(lx, lp);
                                      else if (lk == "price")
                                          level.price = ReadDouble(lx, lp);
                                      else if (lk == "icon")
                                          level.icon = ReadString(lx, lp);
                                      else
                                          return false;
                                      return true;
                                  });
                              // Checked here for each fish type, while its path is known. A type
                              // without levels passes, as an empty list does.
                              RequireFirstOpen(type.levels, kp);
                              return true;
                          });
        } else if (key == "additions") {
            ReadLevelList(field.additions, value, p,
                          [](AdditionLevel& level, const std::string& k, const Json& x, const std::string& kp) {
                              if (k != "addition") return false;
                              level.addition = ReadDouble(x, kp);
                              return true;
                          });
        } else if (key == "createSpeeds") {
            ReadLevelList(field.createSpeeds, value, p,
                          [](CreateSpeedLevel& level, const std::string& k, const Json& x, const std::string& kp) {
                              if (k != "createSpeed") return false;
                              level.createSpeed = ReadDouble(x, kp);
                              return true;
                          });
        } else if (key == "catchSpeeds") {
            ReadLevelList(field.catchSpeeds, value, p,
                          [](CatchSpeedLevel& level, const std::string& k, const Json& x, const std::string& kp) {
                              if (k == "showLevel")
                                  level.showLevel = ReadDouble(x, kp);
                              else if (k == "getTime")
                                  level.getTime = ReadDouble(x, kp);
                              else if (k == "waitTime")
                                  level.waitTime = ReadDouble(x, kp);
                              else if (k == "enterSpeed")
                                  level.enterSpeed = ReadDouble(x, kp);
                              else
                                  return false;
                              return true;
                          });
        } else if (key == "decoraters") {
            // The object is created only when the key is present, which is how the check after the
            // loop can tell that it is missing.
            field.decoraters = ReadDecorSet(value, p);
        } else if (key == "avatars") {
            // Names from the document replace whatever the list held before, rather than adding to
            // it.
            field.avatars.clear();
            ReadArray(value, p, [&](const Json& name, const std::string& np) {
                // Tested here instead of through ReadString, which would accept null and add an
                // empty name to the list.
                if (!name.is_string()) WrongType(name, np, "a text");
                field.avatars.push_back(name.get<std::string>());
            });
        } else {
            return false;
        }
        return true;
    });
    // These checks follow the loop because only now is it certain that no further key will come.
    // The decoration set must be present, but the lists may be absent; if filled, they must start
    // with an open item.
    if (!field.decoraters) throw ConfigError(Child(path, "decoraters"), "required object is missing");
    RequireFirstOpen(field.seats, Child(path, "seats"));
    RequireFirstOpen(field.fishTypes, Child(path, "fishTypes"));
    RequireFirstOpen(field.additions, Child(path, "additions"));
    RequireFirstOpen(field.createSpeeds, Child(path, "createSpeeds"));
    RequireFirstOpen(field.catchSpeeds, Child(path, "catchSpeeds"));
}

// Accepts "expLevels" as the only key. Leaving it out yields a UserData whose level list is
// untouched, since only a filled list is held to the rule on its first item.
std::unique_ptr<UserData> ReadUserData(const Json& v, const std::string& path)
{
    auto user = std::make_unique<UserData>();
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        if (key != "expLevels") return false;
        ReadLevelList(user->expLevels, value, p,
                      [](ExpLevel& level, const std::string& k, const Json& x, const std::string& kp) {
                          if (k == "bossAvatar")
                              level.bossAvatar = ReadInt(x, kp);
                          else if (k == "awardAddition")
                              level.awardAddition = ReadDouble(x, kp);
                          else if (k == "ticket")
                              level.ticket = ReadInt(x, kp);
                          else
                              return false;
                          return true;
                      });
        RequireFirstOpen(user->expLevels, p);
        return true;
    });
    return user;
}

// Looks each key up in one of two tables, chosen by the type of the member. Constants that the
// document leaves out keep the value ConstValue gives them, and no error is raised for them.
std::unique_ptr<ConstValue> ReadConstValue(const Json& v, const std::string& path)
{
    auto k = std::make_unique<ConstValue>();
    struct IntKey {
        const char* name;
        std::int32_t ConstValue::*member;
    };
    struct DoubleKey {
        const char* name;
        double ConstValue::*member;
    };
    // A key in this table must be written as a whole number, while one in the table of doubles may
    // be whole or real.
    static const IntKey ints[] = {
        {"PersonGetFishMin", &ConstValue::PersonGetFishMin},
        {"PersonGetFishMax", &ConstValue::PersonGetFishMax},
        {"RandomAdJump", &ConstValue::RandomAdJump},
        {"RandomAdMinLevel", &ConstValue::RandomAdMinLevel},
    };
    static const DoubleKey doubles[] = {
        {"InWaitMin", &ConstValue::InWaitMin},
        {"InWaitMax", &ConstValue::InWaitMax},
        {"DownRate", &ConstValue::DownRate},
        {"WaitFloat", &ConstValue::WaitFloat},
        {"UpRate", &ConstValue::UpRate},
        {"RestRate", &ConstValue::RestRate},
        {"TouchQuickUpTime", &ConstValue::TouchQuickUpTime},
        {"TouchQuickKeepTime", &ConstValue::TouchQuickKeepTime},
        {"TouchQuickDownTime", &ConstValue::TouchQuickDownTime},
        {"MaxSeatDis", &ConstValue::MaxSeatDis},
        {"OriginMoney", &ConstValue::OriginMoney},
        {"TouchAddFishRate", &ConstValue::TouchAddFishRate},
        {"RandomAdRate", &ConstValue::RandomAdRate},
        {"getTicketMinInterval", &ConstValue::getTicketMinInterval},
        {"getTicketMaxInterval", &ConstValue::getTicketMaxInterval},
        {"getTicketIntervalAddition", &ConstValue::getTicketIntervalAddition},
        {"onlineAwardAddition", &ConstValue::onlineAwardAddition},
    };
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        for (const auto& e : ints) {
            if (key == e.name) {
                // The member is reached through the raw pointer because unique_ptr has no ->*
                // operator. The limit test that follows concerns PersonGetFishMax alone:
                // 2147483646 passes, and 2147483647 is refused because adding one would overflow.
                k.get()->*(e.member) = ReadInt(value, p);
                // The catch count is drawn below this value plus one.
                if (k.get()->*(e.member) == std::numeric_limits<std::int32_t>::max() &&
                    e.member == &ConstValue::PersonGetFishMax)
                    throw ConfigError(p, "must be below " + std::to_string(std::numeric_limits<std::int32_t>::max()));
                return true;
            }
        }
        for (const auto& e : doubles) {
            if (key == e.name) {
                k.get()->*(e.member) = ReadDouble(value, p);
                return true;
            }
        }
        return false;
    });
    return k;
}

// Plays the same part for buffs as LevelItemKey does for level items: it takes the keys common to
// all four and returns false for the rest.
bool BuffKey(Buff& buff, const std::string& key, const Json& v, const std::string& path)
{
    if (key == "type")
        buff.type = ReadString(v, path);
    else if (key == "showTime")
        buff.showTime = ReadDouble(v, path);
    else if (key == "actTime")
        buff.actTime = ReadDouble(v, path);
    else if (key == "addition")
        buff.addition = ReadDouble(v, path);
    else
        return false;
    return true;
}

// Builds a buff of type T from the shared keys and those that ownKeys accepts. Its type text must
// equal the key it stands under, because that text goes into the names under which the buff is
// tracked and logged.
template <class T, class OwnKeys>
std::unique_ptr<T> ReadBuff(const Json& v, const std::string& path, const std::string& name, OwnKeys&& ownKeys)
{
    auto buff = std::make_unique<T>();
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        return BuffKey(*buff, key, value, p) || ownKeys(*buff, key, value, p);
    });
    if (buff->type != name) throw ConfigError(Child(path, "type"), "must be \"" + name + "\"");
    return buff;
}

std::unique_ptr<BuffSystem> ReadBuffSystem(const Json& v, const std::string& path)
{
    auto system = std::make_unique<BuffSystem>();
    // For a buff with no keys beyond the shared ones: refusing all others makes ReadObject report
    // them as unknown.
    auto none = [](Buff&, const std::string&, const Json&, const std::string&) { return false; };
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        if (key == Buff::SuperMan) {
            system->superMan = ReadBuff<SuperManBuff>(
                value, p, key, [](SuperManBuff& b, const std::string& k, const Json& x, const std::string& kp) {
                    if (k == "downSpeed")
                        b.downSpeed = ReadDouble(x, kp);
                    else if (k == "upSpeed")
                        b.upSpeed = ReadDouble(x, kp);
                    else
                        return false;
                    return true;
                });
        } else if (key == Buff::Rainbow) {
            system->rainbow = ReadBuff<Buff>(value, p, key, none);
        } else if (key == Buff::PriceAddition) {
            system->priceAddition = ReadBuff<PriceAdditionBuff>(
                value, p, key, [](PriceAdditionBuff& b, const std::string& k, const Json& x, const std::string& kp) {
                    if (k == "coverTime") {
                        b.coverTime = ReadDouble(x, kp);
                        // Each use adds it to the running count-down.
                        if (!(std::fabs(b.coverTime) <= kMaxSeconds))
                            throw ConfigError(kp, "must lie within +-" + std::to_string(kMaxSeconds) + " seconds");
                    } else if (k == "isFirstUse")
                        b.isFirstUse = ReadBool(x, kp);
                    else
                        return false;
                    return true;
                });
        } else if (key == Buff::MoneyCase) {
            system->moneyCase = ReadBuff<MoneyCaseBuff>(
                value, p, key,
                [](MoneyCaseBuff&, const std::string&, const Json&, const std::string&) { return false; });
        } else {
            return false;
        }
        return true;
    });
    // All four are required because BuffSystem::Init stores their addresses and subscribes to
    // three of them without testing for null. Init is not called here; this function only fills in
    // the objects.
    if (!system->superMan) throw ConfigError(Child(path, Buff::SuperMan), "required object is missing");
    if (!system->rainbow) throw ConfigError(Child(path, Buff::Rainbow), "required object is missing");
    if (!system->priceAddition) throw ConfigError(Child(path, Buff::PriceAddition), "required object is missing");
    if (!system->moneyCase) throw ConfigError(Child(path, Buff::MoneyCase), "required object is missing");
    return system;
}

// Reads the award levels, each with a list of weights. A document without "awardLevels" yields a
// system with its list untouched, and here the first level need not be open.
std::unique_ptr<DollarSystem> ReadDollarSystem(const Json& v, const std::string& path)
{
    auto system = std::make_unique<DollarSystem>();
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        if (key != "awardLevels") return false;
        ReadLevelList(system->awardLevels, value, p,
                      [](DollarAwardLevel& level, const std::string& k, const Json& x, const std::string& kp) {
                          if (k != "weights") return false;
                          // The rows are plain records, not level items, so they are read with
                          // ReadArray and ReadObject directly. Shared keys such as "ID" or "cost"
                          // are therefore unknown in a row.
                          ReadArray(x, kp, [&](const Json& row, const std::string& rp) {
                              // A fresh record for each row, so a key left out of one row cannot
                              // pick up the value of the row before.
                              AwardWeight weight;
                              ReadObject(row, rp, [&](const std::string& wk, const Json& wx, const std::string& wp) {
                                  if (wk == "type")
                                      weight.type = ReadString(wx, wp);
                                  else if (wk == "weight")
                                      weight.weight = ReadInt(wx, wp);
                                  else if (wk == "ratio")
                                      weight.ratio = ReadDouble(wx, wp);
                                  else
                                      return false;
                                  return true;
                              });
                              // Appended only once the row has been read in full, so the order of
                              // the document is kept.
                              level.weights.push_back(weight);
                          });
                          return true;
                      });
        return true;
    });
    return system;
}

// Follows the same pattern as ReadDollarSystem, but each level has just a time and a traceId. A
// traceId of null reads as an empty text.
std::unique_ptr<OnlineAwardSystem> ReadOnlineAwards(const Json& v, const std::string& path)
{
    auto system = std::make_unique<OnlineAwardSystem>();
    ReadObject(v, path, [&](const std::string& key, const Json& value, const std::string& p) {
        if (key != "awardLevels") return false;
        ReadLevelList(system->awardLevels, value, p,
                      [](OnlineAwardLevel& level, const std::string& k, const Json& x, const std::string& kp) {
                          if (k == "time")
                              level.time = ReadDouble(x, kp);
                          else if (k == "traceId")
                              level.traceId = ReadString(x, kp);
                          else
                              return false;
                          return true;
                      });
        return true;
    });
    return system;
}

}  // namespace

// Wraps the parsed tree. Its definition stays in this source file, so other code can hold a
// Document only by pointer and does not depend on the JSON library.
class ConfigReader::Document {
public:
    Json json;
};

// Checks the form of the text but not its meaning; wrong types and unknown keys surface in Read.
// The result is shared and const, so one parsed document can be read several times, each time
// giving a separate FishRunner.
std::shared_ptr<const ConfigReader::Document> ConfigReader::Parse(const std::string& text)
{
    auto parsed = std::make_shared<Document>();
    // The handler writes straight into the tree inside parsed, which therefore has to be created
    // first and outlive it.
    StrictSax sax(parsed->json);
    try {
        // The returned bool is not needed, because the handlers throw on failure and never return
        // false themselves.
        Json::sax_parse(text, &sax);
    } catch (const ConfigError&) {
        // ConfigErrors pass through unchanged and keep their path. Library exceptions are
        // translated in the next branch, so a malformed text reaches the caller as one error type.
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError("", std::string("malformed JSON: ") + e.what());
    }
    return parsed;
}

// The temporary document lives until the end of this full expression, so the reference stays valid
// for the whole read.
std::unique_ptr<FishRunner> ConfigReader::Read(const std::string& text) { return Read(*Parse(text)); }

// Builds a new runner and fills it section by section in document order. If any reader throws, the
// unique_ptr destroys what was built so far, so the caller gets a complete runner or an exception.
std::unique_ptr<FishRunner> ConfigReader::Read(const Document& parsed)
{
    const Json& document = parsed.json;
    auto runner = std::make_unique<FishRunner>();
    ReadObject(document, "", [&](const std::string& key, const Json& value, const std::string& p) {
        if (key == "fields")
            ReadArray(value, p,
                      [&](const Json& field, const std::string& fp) { ReadField(runner->fields, field, fp); });
        else if (key == "userData")
            runner->userData = ReadUserData(value, p);
        else if (key == "constValue")
            runner->constValue = ReadConstValue(value, p);
        else if (key == "buffs")
            runner->buffs = ReadBuffSystem(value, p);
        else if (key == "dollarSystem")
            runner->dollarSystem = ReadDollarSystem(value, p);
        else if (key == "onlineAwards")
            runner->onlineAwards = ReadOnlineAwards(value, p);
        else if (key == "canGetTicket")
            runner->canGetTicket = ReadBool(value, p);
        else if (key == "curFieldIndex")
            ReadInt(value, p);  // a public member, reset at initialisation
        else
            return false;
        return true;
    });

    // The section readers never return null, so a null member here means that its key was absent.
    // Only canGetTicket and curFieldIndex may be left out; an empty "fields" array is refused just
    // like a missing one.
    if (runner->fields.Empty()) throw ConfigError("fields", "at least one field is required");
    if (!runner->userData) throw ConfigError("userData", "required object is missing");
    if (!runner->constValue) throw ConfigError("constValue", "required object is missing");
    if (!runner->buffs) throw ConfigError("buffs", "required object is missing");
    if (!runner->dollarSystem) throw ConfigError("dollarSystem", "required object is missing");
    if (!runner->onlineAwards) throw ConfigError("onlineAwards", "required object is missing");
    return runner;
}
