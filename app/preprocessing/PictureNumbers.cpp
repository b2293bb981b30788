/*
 * Prepares a picture's label positions and palette record from files alone, with no scene objects.
 * Numbers are loaded or computed first, the palette record is read or created next, and the two
 * are then combined to correct very small labels before the numbers file is written. Errors travel
 * in the returned Outcome, and the first one ends the run.
 */
#include "app/preprocessing/PictureNumbers.hpp"

#include <filesystem>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/preprocessing/NewPositionsFinder.hpp"

namespace fs = std::filesystem;

namespace Tintora::Preprocessing {

// With "art/cat.asset" and no outDir the folder is "art"; a given outDir replaces that folder and
// leaves the file stem unchanged.
PictureNumbers::Paths PictureNumbers::PathsFor(const std::string& assetPath, const std::string& outDir) {
    const fs::path asset(assetPath);
    const std::string stem = Utils::Pathes::GetPictureNameOfFile(asset.filename().string());
    const fs::path folder = outDir.empty() ? asset.parent_path() : fs::path(outDir);
    return {(folder / (stem + "_numbers.json")).string(), (folder / (stem + "_palette.json")).string()};
}

int PictureNumbers::GetUniqueColorsCount(const std::vector<Engine::VectorLayer>& layers) {
    // The cap keeps the loop within the layer list even if the active count is larger.
    const int active = std::min(Utils::SvgUtils::GetActiveLayersCount(layers), static_cast<int>(layers.size()));
    const std::vector<Engine::Color32> fills = Utils::SvgUtils::GetColors32(layers);
    std::vector<Engine::Color32> distinct;
    for (int i = 0; i < active; ++i)
        if (std::find(distinct.begin(), distinct.end(), fills[static_cast<size_t>(i)]) == distinct.end())
            distinct.push_back(fills[static_cast<size_t>(i)]);
    return static_cast<int>(distinct.size());
}

PictureNumbers::Outcome PictureNumbers::InitNumbersData(const Engine::VectorAsset& asset, const Paths& paths) {
    Outcome o;
    Engine::ParseResult loaded = Coloring::NumbersFiles::LoadNumbers(paths.numbers, o.numbers);
    if (loaded.status == Engine::ParseStatus::ParseError) {
        o.error = loaded.error;
        return o;
    }
    if (loaded.ok()) {
        o.numbersLoaded = true;
        Utils::SvgUtils::SortNumbers(asset, o.numbers);
    } else {
        // Reached for any status that is neither ok nor a parse error, such as an absent file.
        // Labels are stored by layer index, so data[i] belongs to layers[i].
        o.numbers = Coloring::NumbersData(static_cast<int>(asset.layers.size()));
        for (size_t i = 0; i < asset.layers.size(); ++i)
            o.numbers.data[i] = NewPositionsFinder::FindLayerCenterStraight(asset.layers[i], static_cast<int>(i));
        o.placed = static_cast<int>(asset.layers.size());
    }

    // The error code overload does not throw; a folder that could not be made shows up as a failed
    // write later.
    std::error_code ec;
    for (const std::string& file : {paths.numbers, paths.paletteInfo}) {
        const fs::path parent = fs::path(file).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
    }

    Coloring::ByNumbersPaletteColors info;
    Engine::ParseResult infoRead = Coloring::NumbersFiles::LoadPaletteInfo(paths.paletteInfo, info);
    if (infoRead.status == Engine::ParseStatus::ParseError) {
        o.error = infoRead.error;
        return o;
    }
    if (infoRead.ok()) {
        o.infoLoaded = true;
    } else {
        // The new record is sized by distinct fills, not by layers: five active layers in two
        // colours give a count of 2. It is already on disk if saving the numbers fails afterwards.
        info = Coloring::ByNumbersPaletteColors(GetUniqueColorsCount(asset.layers));
        Engine::FileResult written = Coloring::NumbersFiles::SavePaletteInfo(paths.paletteInfo, info);
        if (!written) {
            o.error = written.error;
            return o;
        }
    }
    o.numbers.info = info;

    const Coloring::ByNumbersData data(asset.layers, info, -1, nullptr);
    if (o.numbersLoaded) {
        // The copy is what lets the loop below count re-placed labels: placed rises by one for
        // each entry that differs after the pass.
        const auto before = o.numbers.data;
        Utils::SvgUtils::FindSmallAreas(asset, o.numbers, data, NewPositionsFinder::FindLayerCenterStraight);
        for (size_t i = 0; i < before.size() && i < o.numbers.data.size(); ++i)
            if (!(before[i] == o.numbers.data[i])) ++o.placed;
    } else {
        // These labels have just come from the finder, so none is passed to compute them again.
        Utils::SvgUtils::FindSmallAreas(asset, o.numbers, data, {});
    }

    Engine::FileResult written = Coloring::NumbersFiles::SaveNumbers(paths.numbers, o.numbers);
    if (!written) o.error = written.error;
    return o;
}

}  // namespace Tintora::Preprocessing
