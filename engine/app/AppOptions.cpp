/*
 * Turns the command-line words into an AppOptions, or into a message saying which word was wrong.
 * Parse fills a local copy through a table that maps each option taking a value to a setter, and
 * the small parsers above it check numbers, sizes and insets for those setters. The caller's
 * options are assigned only once every word and the final cross-check have passed. Usage builds
 * the help text separately, so an option added to Parse has to be added there by hand.
 */
#include "engine/app/AppOptions.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace Engine {
namespace {

// The whole text must be one number: "12px" fails because parsing stops before the end, and a
// value too big for int fails through ec. In the "12px" case out has already been set to 12, so
// callers must not use it after a false.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number. Each side must be from 1 to 16384.
bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    constexpr int maxSide = 16384;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0 && w <= maxSide &&
           h <= maxSide;
}

bool ParseSafeArea(std::string_view text, AppOptions::SafeArea& out) {
    int v[4];
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',');
        // The first three values end at a comma and the fourth takes all that is left, so with
        // "1,2,3,4,5" the last part is "4,5" and is rejected.
        std::string_view part = i < 3 ? text.substr(0, comma) : text;
        if ((i < 3 && comma == std::string_view::npos) || !ParseInt(part, v[i]) || v[i] < 0) return false;
        if (i < 3) text.remove_prefix(comma + 1);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    AppOptions o;
    using Setter = std::function<bool(const std::string&)>;
    // Makes a setter that refuses an empty value. It keeps a reference to a field of the local
    // copy, so the table must not outlive that copy.
    auto text = [](std::optional<std::string>& field) {
        return [&field](const std::string& v) {
            if (v.empty()) return false;
            field = v;
            return true;
        };
    };
    const std::map<std::string, Setter, std::less<>> valued = {
        {"--data-dir", text(o.dataDir)},
        {"--host", text(o.host)},
        {"--script", text(o.script)},
        {"--lang", text(o.lang)},
        {"--scene", text(o.scene)},
        {"--ads",
         [&o](const std::string& v) {
             if (v != "always" && v != "never" && v != "fail") return false;
             o.ads = v;
             return true;
         }},
        {"--size", [&o](const std::string& v) { return ParseSize(v, o.width, o.height); }},
        {"--now",
         [&o](const std::string& v) {
             DateTime d;
             if (!DateTime::Parse(v, d)) return false;
             o.now = d;
             return true;
         }},
        {"--safe-area",
         [&o](const std::string& v) {
             SafeArea a;
             if (!ParseSafeArea(v, a)) return false;
             o.safeArea = a;
             return true;
         }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so a value may contain more of them: "--host=a=b" gives the
        // value "a=b".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        if (arg == "--headless" || arg == "--fast" || arg == "--tablet" || arg == "--help" || arg == "-h") {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            (arg == "--headless" ? o.headless
             : arg == "--fast"   ? o.fast
             : arg == "--tablet" ? o.tablet
                                 : o.help) = true;
            continue;
        }
        auto it = valued.find(arg);
        if (it == valued.end()) {
            error = arg.rfind("-", 0) == 0 ? "unknown option " + arg : "unexpected argument " + arg;
            return false;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Advancing i here makes the loop skip the value; the next word is taken as it stands,
            // even if it starts with a dash.
            value = args[++i];
        } else {
            error = arg + " needs a value";
            return false;
        }
        if (!it->second(value)) {
            error = "bad value for " + arg + ": '" + value + "'";
            return false;
        }
    }
    // Checked after the loop, so the two options may come in either order.
    if (o.fast && !o.script) {
        error = "--fast is only for --script";
        return false;
    }
    out = std::move(o);
    return true;
}

// The padding is as long as the program name, which lines the continued option lists up under the
// first whatever the name.
std::string AppOptions::Usage(std::string_view program) {
    std::string p(program);
    return "usage: " + p +
           " [--data-dir DIR] [--host URL] [--size WxH] [--headless] [--script FILE [--fast]]\n"
           "       " +
           std::string(p.size(), ' ') +
           " [--lang CODE] [--scene NAME] [--now YYYY-MM-DDTHH:MM:SS] [--safe-area L,T,R,B] [--tablet]\n"
           "       " +
           std::string(p.size(), ' ') +
           " [--ads always|never|fail]\n"
           "  --data-dir DIR      keep the app's data in DIR (default: $XDG_DATA_HOME/tintora)\n"
           "  --host URL          content and community host\n"
           "  --size WxH          window size (default 540x960)\n"
           "  --headless          render offscreen, no display needed\n"
           "  --script FILE       run the automation script FILE on a virtual clock\n"
           "  --fast              with --script: do not pace frames to real time\n"
           "  --lang CODE         language code, as \"en\"\n"
           "  --scene NAME        start with the scene NAME on its own\n"
           "  --now DATETIME      set the wall clock\n"
           "  --safe-area L,T,R,B safe-area insets in pixels from the left, top, right and bottom\n"
           "  --tablet            lay out as on a tablet\n"
           "  --ads FILL          ad fill: always, never or fail (show fails)\n";
}

}  // namespace Engine
