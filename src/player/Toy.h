#pragma once

#include <string>
#include <vector>

#include "player/Item.h"

namespace Nilo {

// A toy won at the claw machine and shown on the toy shelf.
class Toy : public Item {
public:
    // The toy's text lines for the text table: its name key, "toy_" and the name in lower case
    // with blanks as underscores ("Blue Bunny" -> "toy_blue_bunny").
    std::vector<std::string> CreateDescriptionStrings() const;
    // LocalizationNameKey = that key.
    void SetKeys();
    // Where the authoring tools write a changed record back; toys are plain data files here, so
    // there is nothing to do.
    void SaveChanges() {}
};

}  // namespace Nilo
