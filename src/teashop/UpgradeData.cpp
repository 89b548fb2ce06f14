/*
 * Derives text keys and padded descriptions from an equipment's type and its list of item names.
 */
#include "teashop/UpgradeData.h"

#include <cctype>

#include "platform/system/EnumNames.h"

namespace Nilo {

void UpgradeData::SetKeys() {
    std::string type_name = engine::EnumNames<ContainerType>::ToName(type);
    // std::tolower is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    for (char& c : type_name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    localizationNameKeys.clear();
    localizationDescriptionKeys.clear();
    for (std::size_t i = 0; i < itemName.size(); ++i) {
        const std::string stem = type_name + "_" + std::to_string(i);
        localizationNameKeys.push_back(stem + "_title");
        localizationDescriptionKeys.push_back(stem + "_description");
    }
}

std::vector<std::string> UpgradeData::CreateDescriptionStrings() const {
    std::vector<std::string> out = descriptions;
    // Two descriptions for three names gain one blank; a list longer than the names is left as it
    // is.
    if (out.size() < itemName.size()) out.resize(itemName.size());
    return out;
}

}  // namespace Nilo
