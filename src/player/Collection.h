#pragma once

#include <string>
#include <vector>

#include "app/Enums.h"

namespace Nilo {

// A storybook collection: its pages, first as sketches to draw, then as paintings.
struct Collection {
    std::string Title;  // localization key
    Enums::CollectionName CollectionName = Enums::CollectionName::Collection1;
    std::string CoverSprite;
    std::vector<std::string> Sketches;
    std::vector<std::string> Renders;
    int CurrentPage = 0;  // the page the collections screen shows; not authored
};

}  // namespace Nilo
