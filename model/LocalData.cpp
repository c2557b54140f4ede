/*
 * Serves typed reads and writes from one in-memory cache per value type, with text callbacks
 * behind them. A first read fetches and parses the stored text; later reads of that key and type
 * come from the cache. A write formats the value and passes it to the setter only if it differs
 * from the cached one. The public overloads merely supply the parser, comparison and formatter for
 * their type.
 */
#include "model/LocalData.h"

#include "model/GameLog.h"
#include "model/NumberText.h"

LocalData::GetterFn LocalData::LocalGetter = [](const std::string&, const std::string& defaultValue) {
    return defaultValue;
};
LocalData::SetterFn LocalData::LocalSetter = [](const std::string&, const std::string&) {};
LocalData::SaveFn LocalData::Save = [] {};

// The same key used with two types has two independent entries: setting it as an integer does not
// refresh a text cached earlier.
std::unordered_map<std::string, std::string> LocalData::stringData;
std::unordered_map<std::string, std::int32_t> LocalData::intData;
std::unordered_map<std::string, bool> LocalData::boolData;
std::unordered_map<std::string, double> LocalData::doubleData;

namespace {
std::string ReadStored(const std::string& key)
{
    // The getter is asked with an empty default, so an empty answer means "nothing stored". A key
    // stored as empty text is therefore read like a missing one.
    return LocalData::LocalGetter ? LocalData::LocalGetter(key, std::string()) : std::string();
}

void WriteStored(const std::string& key, const std::string& text)
{
    if (LocalData::LocalSetter) LocalData::LocalSetter(key, text);
}

// The result is cached even when it is the default. The first default given for a missing or
// unreadable key thus stays in force for that type until a Set or Reset, whatever default later
// calls pass.
template <class T, class Parse>
T GetCached(const std::string& key, T defaultValue, std::unordered_map<std::string, T>& cache, Parse parse,
            const char* typeName)
{
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    T value = defaultValue;
    std::string text = ReadStored(key);
    if (!text.empty()) {
        auto parsed = parse(text);
        if (parsed) {
            value = *parsed;
        } else {
            GameLog::WriteError("stored value of \"" + key + "\" is not a valid " + typeName + ": \"" + text +
                                "\"; using the default, the stored text is left as it is");
        }
    }
    cache.emplace(key, value);
    return value;
}

// A key not cached yet is written without reading the stored text first. A default cached by an
// earlier read counts as the present value, so setting that same value writes nothing.
template <class T, class Equal, class Format>
void SetCached(const std::string& key, T value, std::unordered_map<std::string, T>& cache, Equal equal, Format format)
{
    auto it = cache.find(key);
    if (it == cache.end() || !equal(it->second, value)) WriteStored(key, format(value));
    // Cached after the write, so a setter that throws leaves the old value here and the next Set
    // tries again.
    cache[key] = value;
}
}  // namespace

std::string LocalData::Get(const std::string& key, const std::string& defaultValue)
{
    return GetCached<std::string>(
        key, defaultValue, stringData, [](const std::string& text) { return std::optional<std::string>(text); },
        "text");
}

// Without this overload a string literal would choose the bool version, because pointer to bool is
// a built-in conversion and beats the one to std::string. A null pointer counts as empty text.
std::string LocalData::Get(const std::string& key, const char* defaultValue)
{
    return Get(key, std::string(defaultValue ? defaultValue : ""));
}

std::int32_t LocalData::Get(const std::string& key, std::int32_t defaultValue)
{
    return GetCached<std::int32_t>(key, defaultValue, intData, NumberText::ParseInt32, "integer");
}

bool LocalData::Get(const std::string& key, bool defaultValue)
{
    return GetCached<bool>(key, defaultValue, boolData, NumberText::ParseBool, "truth value");
}

double LocalData::Get(const std::string& key, double defaultValue)
{
    return GetCached<double>(key, defaultValue, doubleData, NumberText::ParseDouble, "number");
}

void LocalData::Set(const std::string& key, const std::string& value)
{
    SetCached<std::string>(
        key, value, stringData, [](const std::string& a, const std::string& b) { return a == b; },
        [](const std::string& v) { return v; });
}

void LocalData::Set(const std::string& key, const char* value) { Set(key, std::string(value ? value : "")); }

void LocalData::Set(const std::string& key, std::int32_t value)
{
    SetCached<std::int32_t>(
        key, value, intData, [](std::int32_t a, std::int32_t b) { return a == b; },
        [](std::int32_t v) { return NumberText::Int(v); });
}

void LocalData::Set(const std::string& key, bool value)
{
    SetCached<bool>(
        key, value, boolData, [](bool a, bool b) { return a == b; }, [](bool v) { return NumberText::Bool(v); });
}

void LocalData::Set(const std::string& key, double value)
{
    // Exact equality only; NaN never equals anything, so it is always written.
    SetCached<double>(
        key, value, doubleData, [](double a, double b) { return a == b; },
        [](double v) { return NumberText::RoundTrip(v); });
}

void LocalData::InvokeSave()
{
    if (Save) Save();
}

// Callbacks must be installed again afterwards; until then writes reach only the caches. Texts
// already handed to the old setter are not touched.
void LocalData::Reset()
{
    stringData.clear();
    intData.clear();
    boolData.clear();
    doubleData.clear();
    LocalGetter = [](const std::string&, const std::string& defaultValue) { return defaultValue; };
    LocalSetter = [](const std::string&, const std::string&) {};
    Save = [] {};
}
