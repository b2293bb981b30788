/*
 * Holds the catalogue of pictures in memory and works out where it and the previews live on disk.
 * Paths come either from Configure, given a file name, or from the component's own fields through
 * Init; loading then picks JSON or XML by the catalogue kind. A single instance is shared through
 * Instance. Loading always leaves an itemsData object, empty if need be, and a recorded load error
 * is what tells writers to keep off the file.
 */
#include "app/preprocessing/PreprocessingItemsData.hpp"

#include <filesystem>

#include "app/core/Struct/Korvel/Collections.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/XmlSerializer.hpp"

namespace fs = std::filesystem;

namespace Tintora::Preprocessing {

Engine::Ref<PreprocessingItemsData> PreprocessingItemsData::Instance;

namespace {

std::string ExtensionOf(ItemsDataType type) { return type == ItemsDataType::Categories ? ".xml" : ".json"; }

// A failure is logged but not returned, so the caller goes on and the later file access fails by
// itself.
void MakeFolder(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Engine::LogError("[Preprocessing] cannot create the folder " + folder + ": " + ec.message());
}

}  // namespace

void PreprocessingItemsData::Awake() {
    _extension = ExtensionOf(itemsDataType);
    if (Instance && Instance.get() != this) {
        // A second instance removes itself and leaves the first one, with its loaded catalogue, in
        // place.
        Engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Outlives the scene, so the surroundings can still write the record while it unloads.
    if (!transform()->parent()) Engine::DontDestroyOnLoad(gameObject());
}

void PreprocessingItemsData::OnDestroy() {
    // The check matters for a duplicate destroyed in Awake: it must not clear the reference to the
    // surviving instance.
    if (Instance.get() == this) Instance = nullptr;
}

void PreprocessingItemsData::OnValidate() { _extension = ExtensionOf(itemsDataType); }

void PreprocessingItemsData::Start() {
    // A scene that loaded the catalogue while building it keeps what it read.
    if (itemsData) return;
    // Init has to run first, because it settles the full path that the loaders read.
    Init();
    LoadLocalItemsData();
}

// For "data/pics.xml" this gives the categories kind, the base path "data/pics", the folder "data"
// and, if no preview folder was set before, "data/Previews". The extension comparison is
// case-sensitive, and a name with no extension counts as JSON without a warning.
void PreprocessingItemsData::Configure(const std::string& catalogueFile) {
    const fs::path file(catalogueFile);
    itemsDataType = file.extension() == ".xml" ? ItemsDataType::Categories : ItemsDataType::Collections;
    _extension = ExtensionOf(itemsDataType);
    pathToItemsFile = (file.parent_path() / file.stem()).string();
    if (file.has_extension() && file.extension() != _extension)
        Engine::LogWarning("[Preprocessing] " + catalogueFile + " is read as a collection catalogue (JSON)");
    pathToItemsFolder = file.parent_path().string();
    _pathToItemsWithExtension = catalogueFile;
    if (_pathToPreview.empty()) _pathToPreview = (file.parent_path() / "Previews").string();
}

void PreprocessingItemsData::Init() {
    if (useAutoNaming) {
        MakeFolder(pathToItemsFolder);
        // The folder names no file: the catalogue named on the command line is the one meant.
        if (_pathToItemsWithExtension.empty() && !pathToItemsFile.empty())
            _pathToItemsWithExtension = pathToItemsFile + _extension;
        return;
    }
    // "data/pics" makes the folder "data"; a bare file name has no slash and needs none.
    const size_t slash = pathToItemsFile.rfind('/');
    if (slash != std::string::npos) MakeFolder(pathToItemsFile.substr(0, slash));
    _pathToItemsWithExtension = pathToItemsFile + _extension;
}

void PreprocessingItemsData::LoadLocalItemsData() {
    // The old error would otherwise keep CanWrite false after a later load that succeeds.
    _loadError.clear();
    if (itemsDataType == ItemsDataType::Categories)
        LoadDataAsCategories();
    else
        LoadDataAsCollections();
}

void PreprocessingItemsData::LoadDataAsCollections() {
    auto collections = std::make_shared<Struct::Korvel::Collections>();
    const std::string& path = _pathToItemsWithExtension;
    if (!pathToItemsFile.empty() || !path.empty()) {
        Engine::ParseResult r = collections->Load(path);
        if (r.status == Engine::ParseStatus::ParseError) {
            // Kept empty in memory, but the file is never replaced by that emptiness.
            _loadError = r.error;
            Engine::LogError("[Preprocessing] the catalogue " + path +
                             " does not parse and will not be written: " + r.error);
            collections = std::make_shared<Struct::Korvel::Collections>();
        }
    }
    itemsData = collections;
}

// An absent file gives an empty catalogue that may still be written, as for a new project. A file
// that exists but cannot be read or parsed also gives an empty one, but sets _loadError.
void PreprocessingItemsData::LoadDataAsCategories() {
    auto categories = std::make_shared<Struct::Vindel::Categories>();
    const std::string& path = _pathToItemsWithExtension;
    Engine::FileData data = Engine::ReadFile(path);
    if (data) {
        // Parsing goes into a separate object, so a failure halfway leaves no partial records in
        // the catalogue.
        Struct::Vindel::Data::Data read;
        Engine::ParseResult r = Engine::FromXmlString(*data.bytes, "data", read);
        if (r.status == Engine::ParseStatus::ParseError) {
            _loadError = path + ": " + r.error;
            Engine::LogError("[Preprocessing] the catalogue " + path +
                             " does not parse and will not be written: " + r.error);
        } else {
            // The move comes first, since allItems is taken from the structure just filled.
            categories->structure = std::move(read);
            categories->allItems = categories->structure.items;
        }
    } else if (!data.notFound) {
        _loadError = path + ": " + data.error;
        Engine::LogError("[Preprocessing] the catalogue " + path + " cannot be read: " + data.error);
    }
    itemsData = categories;
}

std::string PreprocessingItemsData::GetPathToPreview(const std::string& assetName, int collectionId) const {
    // The name becomes part of a path, so one that fails the check gives an empty string, which
    // MakePreview treats as having no path. An accepted "cat" in collection 3 gives "3/cat.png"
    // under the preview folder.
    if (!Struct::Vindel::Categories::IsSafeName(assetName)) {
        Engine::LogError("[Preprocessing] no preview path for the picture name '" + assetName + "'");
        return {};
    }
    const std::string path = (fs::path(_pathToPreview) / std::to_string(collectionId) / (assetName + ".png")).string();
    Engine::Log("Preview Saving path = " + path);
    return path;
}

}  // namespace Tintora::Preprocessing
