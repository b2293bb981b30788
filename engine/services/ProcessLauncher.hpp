#pragma once
// Starts other programs without a shell: the arguments go to the program exactly as given, so
// no character in them (spaces, quotes, ';', '$') can run anything.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class ProcessLauncher {
public:
    // Starts `program` (looked up on PATH) with `args` and returns at once. The child is reaped
    // in the background when it ends, so no zombie stays. Returns its pid, or -1 with `error`.
    static int Spawn(const std::string& program, const std::vector<std::string>& args, std::string& error);

    // Runs `program` to its end and returns what it printed on stdout; nullopt when it could
    // not start or did not exit with status 0. Only for short queries.
    static std::optional<std::string> Capture(const std::string& program, const std::vector<std::string>& args);
};

}  // namespace Engine
