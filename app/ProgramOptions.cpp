/*
 * Turns the argument list into a ProgramOptions value, stopping at the first bad argument with a
 * message in `error`. Parse walks the list once, and options that take a value consume the
 * following argument as well. Rules that involve two options are checked after the walk, so the
 * order of arguments does not matter to them.
 */
#include "app/ProgramOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Accepts the text only if all of it is a number that fits T. from_chars skips no white space and
// takes no plus sign, so " 5", "+5" and "5x" fail, as do empty and out-of-range texts.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

}  // namespace

bool ProgramOptions::Parse(const std::vector<std::string>& args, ProgramOptions& out, std::string& error)
{
    // Starts from the defaults, so nothing from an earlier call remains. After a failure `out` may
    // hold the options read before the bad one.
    out = ProgramOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value so that the loop does not read it as an option. `a` still
        // refers to the option itself, which the messages name. An argument given as an empty
        // string counts as missing.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            if (v.empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--frames needs a whole number of 1 or more, not \"" + v + "\"";
                return false;
            }
            out.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // strtod stops at the first character it cannot use, so "5s" is caught by the end
            // check. It also accepts "inf" and "nan", which isfinite rejects; "1e3" is valid and
            // means 1000.
            if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(s) || s <= 0) {
                error = "--seconds needs a number above 0, not \"" + v + "\"";
                return false;
            }
            out.seconds = s;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--host") {
            if (!value(out.hostFile)) return false;
        } else if (a == "--input") {
            if (!value(out.inputFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
            // for the height and fails. The limits themselves are allowed.
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 90 || h < 160 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT between 90x160 and 8192x8192, not \"" + v + "\"";
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (a == "--seed") {
            std::uint32_t s = 0;
            if (!value(v)) return false;
            // Parsing straight into 32 unsigned bits makes the range check: both "-1" and
            // "4294967296" fail.
            if (!ParseNumber(v, s)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            out.seed = s;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // Tests whether the options were given, not their values. A repeated option is no conflict;
    // its last value stands.
    if (out.frames && out.seconds) {
        error = "give --frames or --seconds, not both";
        return false;
    }
    // Since --frames excludes --seconds, a screenshot cannot be combined with --seconds either.
    if (!out.screenshot.empty() && !out.frames) {
        error = "--screenshot needs --frames";
        return false;
    }
    return true;
}

std::string ProgramOptions::Usage()
{
    return "Usage: pondkeeper [options]\n"
           "  --headless          run without a window or sound\n"
           "  --frames N          quit cleanly after N frames\n"
           "  --seconds S         quit cleanly after S seconds of game time\n"
           "  --data-dir DIR      where progress and settings are kept\n"
           "  --assets DIR        the packed content folder (StreamingAssets)\n"
           "  --host FILE         desktop host settings (JSON)\n"
           "  --input FILE        scripted touches (JSON timeline, headless)\n"
           "  --screenshot FILE   with --frames: save the last frame as PNG\n"
           "  --size WxH          window size (default 540x960)\n"
           "  --seed N            fixed random seed\n"
           "  --help              this text\n"
           "  --version           the version\n";
}
