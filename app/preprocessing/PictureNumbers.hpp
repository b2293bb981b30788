#pragma once
// A picture's numbers without the authoring scene: loads or computes its numbers data and its
// palette-info record the way the scene does on start, so that an author's edits in either
// file are kept, and writes both files.
//
// Files of PICTURE.asset, in the output folder (the asset's own folder by default):
// PICTURE_numbers.json (the numbers file) and PICTURE_palette.json (the palette-info file).
#include <string>
#include <vector>

#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Tintora::Preprocessing {

class PictureNumbers {
public:
    struct Paths {
        std::string numbers;
        std::string paletteInfo;
    };
    // `outDir` empty: beside the asset.
    static Paths PathsFor(const std::string& assetPath, const std::string& outDir);

    struct Outcome {
        std::string error;  // empty on success; names the file
        Coloring::NumbersData numbers;
        bool numbersLoaded = false;  // an existing numbers file was re-keyed
        bool infoLoaded = false;     // an existing palette-info file was used
        int placed = 0;              // labels computed in this run
        bool ok() const { return error.empty(); }
    };

    // Distinct fills (all four channels) among the active layers.
    static int GetUniqueColorsCount(const std::vector<Engine::VectorLayer>& layers);

    // Loads the numbers file and re-keys it to the layers, or computes every label; reads the
    // palette-info file, or makes one in first-appearance order and writes it at once; places
    // again the labels of practically no size; writes the numbers file. A file that does not
    // parse stops the run and is left as it is.
    static Outcome InitNumbersData(const Engine::VectorAsset& asset, const Paths& paths);
};

}  // namespace Tintora::Preprocessing
