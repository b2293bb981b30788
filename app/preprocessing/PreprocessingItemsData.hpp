#pragma once
// The tool's own copy of a picture catalogue, loaded from the project's file: a collection
// catalogue in JSON or a category catalogue in XML. Records of prepared pictures are written
// back into it (PreprocessingSurroundManager). A file that is there but does not parse is
// remembered as such, and nothing is ever written over it.
#include <memory>
#include <string>

#include "app/core/Struct/Items.hpp"
#include "app/preprocessing/ItemsDataType.hpp"
#include "engine/core/Component.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Preprocessing {

class PreprocessingManager;

class PreprocessingItemsData : public Engine::Component {
    ENGINE_COMPONENT(PreprocessingItemsData)
public:
    static Engine::Ref<PreprocessingItemsData> Instance;

    ItemsDataType itemsDataType = ItemsDataType::Collections;
    bool useAutoNaming = false;
    // Without extension; used when useAutoNaming is off.
    std::string pathToItemsFile;
    // Used when useAutoNaming is on.
    std::string pathToItemsFolder;
    Engine::Ref<PreprocessingManager> manager;
    const Configs::GameConfig* config = nullptr;
    std::shared_ptr<Struct::Items> itemsData;

    const std::string& PathToItemsWithExtension() const { return _pathToItemsWithExtension; }
    void SetPathToItemsWithExtension(std::string path) { _pathToItemsWithExtension = std::move(path); }
    // The folder previews go to, as "{folder}/{collection id}/{name}.png".
    const std::string& PathToPreview() const { return _pathToPreview; }
    void SetPathToPreview(std::string path) { _pathToPreview = std::move(path); }
    const std::string& extension() const { return _extension; }

    // Kind and paths from a catalogue file name: ".xml" is a category catalogue, anything
    // else a collection catalogue.
    void Configure(const std::string& catalogueFile);
    void OnValidate();
    void Init();
    void LoadLocalItemsData();
    void LoadDataAsCollections();
    void LoadDataAsCategories();
    // "{PathToPreview}/{collectionId}/{assetName}.png"; empty when the name is not a safe file
    // name.
    std::string GetPathToPreview(const std::string& assetName, int collectionId) const;

    // Why the catalogue may not be written: the file did not parse, or could not be read.
    const std::string& loadError() const { return _loadError; }
    bool CanWrite() const { return _loadError.empty(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string _pathToItemsWithExtension;
    std::string _pathToPreview;
    std::string _extension = ".json";
    std::string _loadError;
};

}  // namespace Tintora::Preprocessing
