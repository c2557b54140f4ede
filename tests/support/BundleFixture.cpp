/*
 * Writes a small content tree under a folder the caller gives: a manifest that names six bundles,
 * and for each of them at least one file of the kind it holds.
 */
#include "tests/support/BundleFixture.h"

#include <stdexcept>

#include "tests/support/Files.h"

namespace fixture {

// The picture is 64 wide so that the sprites left and right can each take one 32-wide half.
const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\" viewBox=\"0 0 64 32\">"
    "<rect width=\"64\" height=\"32\" fill=\"#3080ff\"/><circle cx=\"16\" cy=\"16\" r=\"10\" fill=\"red\"/></svg>\n";

void MakeContent(const fs::path& root)
{
    // prefab needs base only through tex-ui, which gives a dependency two steps deep.
    pondtest::WriteText(root / "manifest.json", R"({"bundles": [
        {"name": "prefab", "dependencies": ["tex-ui", "font"]},
        {"name": "config"},
        {"name": "tex-ui", "dependencies": ["base"]},
        {"name": "base"},
        {"name": "font"},
        {"name": "audio"}
    ]})");
    pondtest::WriteText(root / "config/config.json", R"({"farms": [1, 2, 3]})");
    pondtest::WriteText(root / "config/notes.md", "not packed");
    pondtest::WriteText(root / "base/palette.txt", "blue red");
    pondtest::WriteText(root / "tex-ui/card0.svg", kSvg);
    pondtest::WriteText(root / "tex-ui/icons/sheet.svg", kSvg);
    // Mixes a sprite given by its bare name with two cut from one sheet, which is named without
    // its icons folder.
    pondtest::WriteText(root / "tex-ui/UIAtlas.atlas.json", R"({"pixelsPerUnit": 50, "sprites": [
        "card0",
        {"name": "left", "texture": "sheet", "rect": [0, 0, 32, 32], "pivot": [0, 1]},
        {"name": "right", "texture": "sheet", "rect": [32, 0, 32, 32], "border": [1, 2, 3, 4]}
    ]})");
    // Here the sprites are an object keyed by name and share one texture; seat-1-2 sets its own
    // pixelsPerUnit.
    pondtest::WriteText(root / "tex-ui/SeatAtlas.atlas.json", R"({"texture": "sheet", "sprites": {
        "seat-1-1": {"rect": [0, 0, 16, 16]}, "seat-1-2": {"rect": [16, 0, 16, 16], "pixelsPerUnit": 90}
    }})");
    pondtest::WriteText(root / "font/DejaVuSans.font.json", R"({"system": "DejaVuSans"})");
    // A PCM WAV header with no samples.
    std::string wav = "RIFF";
    // The lengths are passed because a string built from a plain literal would end at its first
    // zero byte.
    wav += std::string("\x24\x00\x00\x00", 4) + "WAVEfmt " + std::string("\x10\x00\x00\x00\x01\x00\x01\x00", 8) +
        std::string("\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 12) + "data" +
        std::string("\x00\x00\x00\x00", 4);
    pondtest::WriteText(root / "audio/GetCoin.wav", wav);
    pondtest::WriteText(root / "prefab/MainUI.template.json", R"({"name": "MainUI", "components": []})");
}

}  // namespace fixture
