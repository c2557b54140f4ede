#pragma once
// Strict reader of the configuration document: only configuration keys map,
// and an unknown key, a wrong type or an integer out of range rejects the
// whole document with the key's path.
#include <memory>
#include <stdexcept>
#include <string>

class FishRunner;

class ConfigError : public std::runtime_error {
public:
    ConfigError(const std::string& path, const std::string& message);
    // e.g. "fields[2].seats[0].maxFishNum"; empty for the whole document.
    const std::string& path() const { return keyPath; }
    const std::string& message() const { return text; }

private:
    std::string keyPath;
    std::string text;
};

class ConfigReader {
public:
    // The parsed document; touches no model state, so it may be made on any thread.
    class Document;
    // Throws ConfigError (malformed JSON, a duplicate key, a number out of range, too deep).
    static std::shared_ptr<const Document> Parse(const std::string& text);

    // The mapped tree, not yet initialised. Throws ConfigError.
    static std::unique_ptr<FishRunner> Read(const std::string& text);
    static std::unique_ptr<FishRunner> Read(const Document& document);
};
