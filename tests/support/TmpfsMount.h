#pragma once
// A small file system of its own for one test: a tmpfs of the given size, unmounted when the test ends, passed or
// failed. Mounting needs root; without it (or where the kernel refuses) Mounted() is false and Why() says why, for
// the test to skip with.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace pondtest {

class TmpfsMount {
public:
    // `size` as mount takes it: "256k", "1m".
    explicit TmpfsMount(const std::string& size)
    {
        if (::geteuid() != 0) {
            why_ = "mounting a small file system needs root";
            return;
        }
        const std::string options = "size=" + size + ",mode=0755";
        if (::mount("tmpfs", point_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~TmpfsMount()
    {
        if (mounted_) ::umount2(point_.Path().c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& Path() const { return point_.Path(); }

    // Writes a filler file until no byte more fits.
    void Fill() const
    {
        std::ofstream out(point_.Path() / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
    }

private:
    TempDir point_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace pondtest
