#pragma once
// Authoring values from assets/config/*.json. A missing or broken file is reported once and
// the defaults in the code stay.
#include <string>

#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Configs {

class ConfigLoader {
public:
    // `name` is a file in the config folder, as "game.json".
    template <class T>
    static bool Load(const std::string& name, T& config) {
        return LoadFile(ConfigPath(name), config);
    }

    template <class T>
    static bool LoadFile(const std::string& path, T& config) {
        Engine::FileData file = Engine::ReadFile(path);
        if (!file) {
            Engine::LogError("Config not read, defaults kept: " + file.error);
            return false;
        }
        Engine::ParseResult parsed = Engine::FromJsonString(*file.bytes, config);
        if (parsed.status == Engine::ParseStatus::ParseError) {
            Engine::LogError("Config " + path + " does not parse, defaults kept: " + parsed.error);
            return false;
        }
        return true;
    }

    static std::string ConfigPath(const std::string& name) { return Utils::Pathes::AssetsFolder() + "/config/" + name; }
};

}  // namespace Tintora::Configs
