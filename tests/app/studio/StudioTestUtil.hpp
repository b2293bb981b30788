#pragma once
// Helpers of the tintora-studio tests: a fresh folder per test and running a command in-process.
#include <filesystem>
#include <string>
#include <vector>

namespace StudioTest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

CommandResult RunStudio(const std::vector<std::string>& args);
void WriteText(const std::string& path, const std::string& text);
std::vector<std::string> Lines(const std::string& text);

}  // namespace StudioTest
