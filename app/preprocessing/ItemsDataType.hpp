#pragma once
// The kind of the tool's catalogue file.
namespace Tintora::Preprocessing {

enum class ItemsDataType {
    Collections = 0,  // collection catalogue, ".json"
    Categories = 1,   // category catalogue ("my_data.xml" form), ".xml"
};

}  // namespace Tintora::Preprocessing
