/*
 * Lays out a small content tree on disk for bundle tests, inside a temporary directory that is
 * removed with its owner. MakeContent writes every file through WriteFile, which creates the
 * folders it needs. PumpUntil lets a test wait for asynchronous work by running the main thread's
 * queue itself.
 */
#include "tests/engine/assets/BundleFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/MainThread.h"

namespace fixture {

const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\" viewBox=\"0 0 64 32\">"
    "<rect width=\"64\" height=\"32\" fill=\"#3080ff\"/><circle cx=\"16\" cy=\"16\" r=\"10\" fill=\"red\"/></svg>\n";

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset and falls back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/pond-assets-XXXXXX";
    // mkdtemp replaces the X characters in place, so the string must be writable and path_ is
    // taken from it only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void WriteFile(const fs::path& file, std::string_view text)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void MakeContent(const fs::path& root)
{
    WriteFile(root / "manifest.json", R"({"bundles": [
        {"name": "prefab", "dependencies": ["tex-ui", "font"]},
        {"name": "config"},
        {"name": "tex-ui", "dependencies": ["base"]},
        {"name": "base"},
        {"name": "font"},
        {"name": "audio"}
    ]})");
    WriteFile(root / "config/config.json", R"({"farms": [1, 2, 3]})");
    WriteFile(root / "config/notes.md", "not packed");
    WriteFile(root / "base/palette.txt", "blue red");
    WriteFile(root / "tex-ui/card0.svg", kSvg);
    WriteFile(root / "tex-ui/icons/sheet.svg", kSvg);
    // The list form: a bare string takes a whole picture, while left and right each cut a 32 x 32
    // half out of the 64 x 32 sheet.
    WriteFile(root / "tex-ui/UIAtlas.atlas.json", R"({"pixelsPerUnit": 50, "sprites": [
        "card0",
        {"name": "left", "texture": "sheet", "rect": [0, 0, 32, 32], "pivot": [0, 1]},
        {"name": "right", "texture": "sheet", "rect": [32, 0, 32, 32], "border": [1, 2, 3, 4]}
    ]})");
    // The object form: both sprites take the atlas's texture, and only the second sets its own
    // pixelsPerUnit.
    WriteFile(root / "tex-ui/SeatAtlas.atlas.json", R"({"texture": "sheet", "sprites": {
        "seat-1-1": {"rect": [0, 0, 16, 16]}, "seat-1-2": {"rect": [16, 0, 16, 16], "pixelsPerUnit": 90}
    }})");
    WriteFile(root / "font/DejaVuSans.font.json", R"({"system": "DejaVuSans"})");
    // A PCM WAV header with no samples.
    std::string wav = "RIFF";
    // The lengths are given because the pieces contain zero bytes, at which a plain C string would
    // end.
    wav += std::string("\x24\x00\x00\x00", 4) + "WAVEfmt " + std::string("\x10\x00\x00\x00\x01\x00\x01\x00", 8) +
        std::string("\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 12) + "data" +
        std::string("\x00\x00\x00\x00", 4);
    WriteFile(root / "audio/GetCoin.wav", wav);
    WriteFile(root / "prefab/MainUI.template.json", R"({"name": "MainUI", "components": []})");
}

bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 20000; ++i) {
        // Queued work runs before the check, so a result it delivers is seen in the same round.
        // 20000 rounds of at least 1 ms give up after 20 s or more.
        engine::MainThread::RunPending();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace fixture
