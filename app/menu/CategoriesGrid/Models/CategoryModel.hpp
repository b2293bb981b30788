#pragma once
// One gallery page.
#include <memory>
#include <string>
#include <vector>

#include "app/core/Struct/Vindel/Category.hpp"
#include "app/menu/CategoriesGrid/Models/ImageCellModel.hpp"

namespace Tintora::Menu {

class CategoryModel {
public:
    std::shared_ptr<Struct::Vindel::Category> categoryData;
    // Empty until the page is first shown.
    std::vector<ImageCellModel> items;
    int categoryId = 0;  // page index
    std::string title;   // the category's key title
    int imagesCount = 0;
    // The grid's position: 1 its top.
    double normalizedScrollPos = 1.0;
    bool needShowRefreshButton = false;
};

}  // namespace Tintora::Menu
