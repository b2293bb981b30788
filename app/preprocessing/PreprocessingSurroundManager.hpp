#pragma once
// The authoring scene's surroundings: the picture's background, and the picture's record in the
// tool's catalogue, written when the author leaves the picture. The record keeps what the
// catalogue held about the picture (its type, online, new and special marks, its tags) and takes
// from the scene what the scene shows: the background colour, the preview framing, and which
// background and raster images the picture has.
#include <string>

#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/core/Struct/LibraryItem.hpp"

namespace Tintora::Preprocessing {

class PreprocessingItemsData;
class PreprocessingManager;
class PreprocessingPreviewManager;

class PreprocessingSurroundManager : public Coloring::ColoringSurroundManager {
    ENGINE_COMPONENT(PreprocessingSurroundManager)
public:
    std::shared_ptr<Engine::Material> backMaterial;
    // The tool's catalogue; the scene's single one when not set.
    Engine::Ref<PreprocessingItemsData> items;
    // Where the framing is read from when the record is written; the tool's when not set (the
    // tool may be gone first while the scene unloads).
    Engine::Ref<PreprocessingPreviewManager> previewManager;

    // Splits "12 animals" into collection id 12 and name "animals"; id 0 when the first word is
    // not a number.
    static void SplitCollectionName(const std::string& fullName, int& collectionId, std::string& name);

    void Init(const std::string& fullCollectionName, const std::string& assetName, PreprocessingManager* manager);
    void SetItem(const std::string& collectionName, int collectionId, const Struct::Item& item);
    void SetSize(float width, float height);
    void SetBack(float width, float height, const Struct::Item& item) override;
    // The picture's own background picture and raster images, from the files beside its asset
    // ("_back.asset", "_raster_back.png", "_raster_front.png" in `folder`).
    void ShowPictureFiles(const std::string& folder);

    void SetNewColor();
    void SetOffsetImage();
    void SetBackImage();
    void SetRasterBackImage();
    void SetRasterFrontImage();
    bool SaveItem(const Struct::LibraryItem& item);
    bool SaveAsJson(const Struct::LibraryItem& item);
    bool SaveAsXml(const Struct::LibraryItem& item);
    void InitColorBackSvg() {}
    void InitRasterBack() {}
    void InitRasterFront() {}

    const Struct::LibraryItem& record() const { return _item; }
    Struct::LibraryItem& record() { return _item; }
    int collectionId() const { return _collectionId; }
    const std::string& fullCollectionName() const { return _fullCollectionName; }
    // Where the record went, or why it did not.
    const std::string& lastSaveError() const { return _lastSaveError; }
    bool saved() const { return _saved; }

    // The record written into `items`' catalogue and its file; false with `error` when it may not
    // be (the catalogue did not parse, is of the other kind, or its file cannot be written).
    static bool SaveRecord(PreprocessingItemsData& items, const Struct::LibraryItem& record, std::string& error);
    static bool SaveAsJson(PreprocessingItemsData& items, const Struct::LibraryItem& record, std::string& error);
    static bool SaveAsXml(PreprocessingItemsData& items, const Struct::LibraryItem& record, std::string& error);
    // "#RRGGBB", upper case.
    static std::string HexRgb(Engine::Color32 color);

protected:
    void OnDisable() override;

private:
    PreprocessingItemsData* Items() const;

    std::string _fullCollectionName;
    int _collectionId = 0;
    Engine::Ref<PreprocessingManager> _manager;
    Struct::LibraryItem _item;
    std::string _lastSaveError;
    bool _initialised = false;
    bool _saved = false;
};

}  // namespace Tintora::Preprocessing
