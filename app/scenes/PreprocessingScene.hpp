#pragma once
// The authoring scene of tintora-studio: one picture with its numbers, palette strip, number
// move and number colour panels, preview framing and catalogue record. Only the authoring tool
// registers it; the app never loads it.
#include <string>

namespace Engine {
class Scene;
}

namespace Tintora::Scenes {

struct PreprocessingSetup {
    std::string assetPath;
    std::string numbersPath;
    std::string paletteInfoPath;
    // The project's catalogue file (".json" collections or ".xml" categories).
    std::string catalogueFile;
    // Where previews go: "{folder}/{collection id}/{name}.png".
    std::string previewFolder;
    // Decimal collection id first, then its words: "12 animals".
    std::string collectionName;
    // Side of the square preview image in pixels.
    int previewSize = 256;
};

inline constexpr const char* PreprocessingSceneName = "PreprocessingScene";

void BuildPreprocessingScene(Engine::Scene& scene, const PreprocessingSetup& setup);

}  // namespace Tintora::Scenes
