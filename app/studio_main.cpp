// tintora-studio: the authoring tool that prepares pictures for the app.
//
// Imports run in this program, which links only the SVG import and the file writers. Every other
// command (and an import with bad arguments, for the usage) goes to tintora-studio-tool beside it:
// loading the window, audio and network libraries those commands stand on takes longer than
// importing a small picture does.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/studio/StudioImport.hpp"

namespace {
constexpr int kCannotStart = 127;  // as a shell answers a command it cannot run

std::string ToolPath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return (self.parent_path() / "tintora-studio-tool").string();
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = Tintora::Studio::StudioImport::RunIfImport(args, std::cout, std::cerr)) return *status;
    const std::string tool = ToolPath(argv[0]);
    std::cout.flush();
    ::execv(tool.c_str(), argv);
    std::cerr << "tintora-studio: cannot start '" << tool << "': " << std::strerror(errno) << "\n";
    return kCannotStart;
}
