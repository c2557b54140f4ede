#pragma once
// An exclusive hold on the data folder for as long as the program runs: a second program on the same folder would
// write its own view over the first one's progress.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome { Held, InUse, Unsupported };

    // Takes the lock without waiting. InUse: another process holds it. Unsupported: the folder cannot be locked
    // (opened or locked for another reason, told in `why`); nothing is held then.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome Result() const { return outcome_; }
    const std::string& Why() const { return why_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unsupported;
    std::string why_;
};

}  // namespace engine
