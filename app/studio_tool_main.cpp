// tintora-studio-tool: every command of tintora-studio; tintora-studio hands it all but imports.
#include <iostream>
#include <string>
#include <vector>

#include "app/studio/StudioCommands.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Tintora::Studio::StudioCommands::Run(args, std::cout, std::cerr);
}
