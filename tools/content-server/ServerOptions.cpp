/*
 * Turns the command line into ServerOptions, and those into the ServerSettings a server runs with.
 * Parse looks each option up in a table of setters that check and store its value, and it hands
 * over the result only when the whole line is good. ToSettings then lays the options over the
 * community config; limits left unset on the command line stay nullopt, so the defaults of
 * ServerSettings apply. Both leave out as it was when they fail.
 */
#include "tools/content-server/ServerOptions.hpp"

#include <functional>
#include <map>

#include "engine/storage/NumberFormat.hpp"
#include "tools/content-server/CommunityConfig.hpp"

namespace Tintora::Server {

bool ServerOptions::Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
    // Filled in place of out, so a failure halfway leaves the caller's options untouched. The
    // setters below hold references into o, so it must stay put until the last of them has run.
    ServerOptions o;
    using Setter = std::function<bool(const std::string&)>;
    // These helpers return a setter for one field. The inner lambda captures the field by
    // reference, which stays valid after the helper returns because the field lives in o. An empty
    // value is refused, so "--db=" is an error and not a way to unset the option.
    auto text = [](std::string& field) {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    auto optionalText = [](std::optional<std::string>& field) {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    // Both bounds are inclusive: with 1 and 256, "0" and "257" are refused and leave the field
    // unset.
    auto count = [](std::optional<unsigned>& field, unsigned low, unsigned high) {
        return [&field, low, high](const std::string& v) {
            unsigned n = 0;
            if (!Engine::ParseInteger(v, n) || n < low || n > high) return false;
            field = n;
            return true;
        };
    };
    auto seconds = [](std::optional<unsigned>& field) {
        return [&field](const std::string& v) {
            double s = 0;
            // Written as !(s >= 0.001) so that NaN, which fails every ordered comparison, is
            // refused too. The lower bound keeps the result at 1 ms or more, and the upper one
            // caps it at 3600000, well within unsigned.
            if (!Engine::ParseDouble(v, s) || !(s >= 0.001) || s > 3600) return false;
            // Adding 0.5 before the cast rounds to the nearest millisecond: "2.5" gives 2500, and
            // "0.0016" gives 1.6 + 0.5 = 2.1, stored as 2.
            field = static_cast<unsigned>(s * 1000.0 + 0.5);
            return true;
        };
    };
    // One entry per option that takes a value. A new option needs its setter here, its line in
    // Usage and, if the server is to see it, its copy in ToSettings.
    const std::map<std::string, Setter, std::less<>> valued = {
        {"--port",
         [&o](const std::string& v) { return Engine::ParseInteger(v, o.port) && o.port >= 0 && o.port <= 65535; }},
        {"--content", text(o.contentDir)},
        {"--db", text(o.dbPath)},
        {"--uploads", text(o.uploadsDir)},
        {"--public-url", text(o.publicUrl)},
        {"--config", text(o.configPath)},
        {"--read-key", optionalText(o.readKey)},
        {"--write-key", optionalText(o.writeKey)},
        {"--data-segment", optionalText(o.dataSegment)},
        {"--max-upload-bytes",
         [&o](const std::string& v) {
             size_t bytes = 0;
             if (!Engine::ParseInteger(v, bytes) || bytes == 0) return false;
             o.maxUploadBytes = bytes;
             return true;
         }},
        {"--max-per-picture",
         [&o](const std::string& v) {
             size_t n = 0;
             if (!Engine::ParseInteger(v, n) || n == 0) return false;
             o.maxPerPicture = n;
             return true;
         }},
        {"--access-log", text(o.accessLogPath)},
        {"--threads", count(o.threads, 1, 256)},
        {"--max-connections", count(o.maxConnections, 1, 1u << 20)},
        {"--max-connections-per-client", count(o.maxConnectionsPerClient, 1, 1u << 20)},
        {"--idle-timeout", seconds(o.idleTimeoutMs)},
        {"--header-timeout", seconds(o.headerTimeoutMs)},
        {"--body-timeout", seconds(o.bodyTimeoutMs)},
    };
    // An option given twice runs its setter twice, so the last value wins.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--read-key=a=b" gives the value "a=b". Text that does not
        // start with "--" is left whole and shows up complete in the error message.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        if (arg == "--help" || arg == "-h") {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            // Parsing goes on after the help flag, so a bad option later in the line still fails.
            // The flag only lifts the need for --content and --db below.
            o.help = true;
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
            // The next argument is taken whatever it looks like: "--db --help" sets the path to
            // "--help" and shows no help. The increment keeps the loop from reading it again as an
            // option.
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
    // Needed after the loop, since options may come in any order. Setters refuse empty text, so an
    // empty field here means the option was not given.
    if (!o.help && o.contentDir.empty()) {
        error = "--content DIR is required";
        return false;
    }
    if (!o.help && o.dbPath.empty()) {
        error = "--db FILE is required";
        return false;
    }
    // The setters still refer to o, so none may be called after this move.
    out = std::move(o);
    return true;
}

std::string ServerOptions::Usage(std::string_view program) {
    std::string p(program);
    return "usage: " + p +
           " --content DIR --db FILE [--port N] [--uploads DIR] [--public-url URL]\n"
           "       " +
           std::string(p.size(), ' ') +
           " [--config FILE] [--read-key K] [--write-key K] [--data-segment S] [--max-upload-bytes N]\n"
           "       " +
           std::string(p.size(), ' ') +
           " [--max-per-picture N] [--access-log FILE] [--threads N] [--max-connections N]\n"
           "       " +
           std::string(p.size(), ' ') +
           " [--max-connections-per-client N] [--idle-timeout S] [--header-timeout S] [--body-timeout S]\n"
           "  --content DIR         serve the files under DIR (catalogue, content, previews, promo)\n"
           "  --db FILE             community database, created if absent\n"
           "  --port N              listen on 127.0.0.1:N; 0 picks a free port (default 8780)\n"
           "  --uploads DIR         where published images are kept (default: uploads beside FILE)\n"
           "  --public-url URL      base of the image URLs in answers, as clients reach this server\n"
           "                        (default: http://127.0.0.1:PORT)\n"
           "  --config FILE         community settings (default: DIR/../config/community.json)\n"
           "  --read-key K          access key of the GET requests\n"
           "  --write-key K         access key of the POST forms\n"
           "  --data-segment S      first path segment of the community requests\n"
           "  --max-upload-bytes N  largest image accepted (default 16777216)\n"
           "  --max-per-picture N   most publications one picture keeps (default 1000)\n"
           "  --access-log FILE     append a line per request to FILE (default: none; errors\n"
           "                        always go to stderr)\n"
           "  --threads N           serving threads (default: one per core, at most 8)\n"
           "  --max-connections N   open connections at most (default 4096)\n"
           "  --max-connections-per-client N\n"
           "                        open connections from one address at most (default 1024)\n"
           "  --idle-timeout S      close a connection that sends no request for S seconds (default 5)\n"
           "  --header-timeout S    close a connection whose headers take longer (default 10)\n"
           "  --body-timeout S      close a connection whose body takes longer (default 60)\n"
           "The first line on stdout is \"listening on PORT\". SIGINT or SIGTERM stops the server.\n";
}

bool ServerOptions::ToSettings(ServerSettings& out, std::string& error) const {
    // Loading works on a config that already holds the defaults, and the options are applied last;
    // moving them above Load would let the file have the final word.
    CommunityConfig config = CommunityConfig::Defaults();
    std::string path = configPath.empty() ? CommunityConfig::FindBesideContent(contentDir) : configPath;
    // An empty path means no file was named or found, and the defaults stand. When loading fails,
    // its error goes back to the caller and nothing is built.
    if (!path.empty() && !CommunityConfig::Load(path, config, error)) return false;
    // Testing the optional rather than the text tells an option that was not given from one that
    // was, so a missing --read-key keeps the key from the config.
    if (readKey) config.readKey = *readKey;
    if (writeKey) config.writeKey = *writeKey;
    if (dataSegment) config.dataSegment = *dataSegment;

    // port and help have no counterpart among these copies; a caller reads them from the options
    // themselves.
    ServerSettings s;
    s.contentDir = contentDir;
    s.dbPath = dbPath;
    s.uploadsDir = uploadsDir;
    s.publicUrl = publicUrl;
    s.readKey = config.readKey;
    s.writeKey = config.writeKey;
    s.dataSegment = config.dataSegment;
    if (maxUploadBytes) s.maxUploadBytes = *maxUploadBytes;
    if (maxPerPicture) s.maxPublicationsPerPicture = *maxPerPicture;
    s.accessLogPath = accessLogPath;
    if (threads) s.threads = *threads;
    if (maxConnections) s.maxConnections = *maxConnections;
    if (maxConnectionsPerClient) s.maxConnectionsPerClient = *maxConnectionsPerClient;
    // The stored number is already in milliseconds, converted by Parse, so it must not be scaled
    // again: "--idle-timeout 5" arrives here as 5000.
    if (idleTimeoutMs) s.idleTimeout = std::chrono::milliseconds(*idleTimeoutMs);
    if (headerTimeoutMs) s.headerTimeout = std::chrono::milliseconds(*headerTimeoutMs);
    if (bodyTimeoutMs) s.bodyTimeout = std::chrono::milliseconds(*bodyTimeoutMs);
    out = std::move(s);
    return true;
}

}  // namespace Tintora::Server
