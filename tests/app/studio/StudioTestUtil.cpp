/*
 * Gives a test a unique folder that lives as long as its TempDir object, and runs studio commands
 * inside the test process with both output streams captured as text.
 */
#include "StudioTestUtil.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/studio/StudioCommands.hpp"

namespace StudioTest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tintora-studio-XXXXXX").string();
    // mkdtemp creates the folder and writes the chosen name over the X characters in place, so
    // pattern holds the real path only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

CommandResult RunStudio(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandResult r;
    r.status = Tintora::Studio::StudioCommands::Run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream is(text);
    for (std::string line; std::getline(is, line);) lines.push_back(line);
    return lines;
}

}  // namespace StudioTest
