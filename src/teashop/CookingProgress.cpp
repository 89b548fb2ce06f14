/*
 * Keeps one upgrade level per container type and turns that table into a JSON object keyed by the
 * type's name, and back. The constructor takes its types from the enum's member list, so a type
 * that a save doesn't mention still has an entry. Loading runs from Reload into Deserialize and
 * merges key by key: an entry that can't be used is logged and skipped, and the rest are still
 * taken.
 */
#include "teashop/CookingProgress.h"

#include <cctype>

#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"

namespace Nilo {

using engine::Log;

CookingProgress::CookingProgress() {
    for (const auto& entry : engine::EnumNames<ContainerType>::Members()) ContainerUpgrades[entry.value] = 0;
}

Vesko::JSONNode CookingProgress::Serialize() const {
    Vesko::JSONNode levels = Vesko::JSONNode::object();
    for (const auto& [type, level] : ContainerUpgrades)
        levels[engine::EnumNames<ContainerType>::ToName(type)] = level;
    Vesko::JSONNode node = Vesko::JSONNode::object();
    node["ContainerUpgrades"] = std::move(levels);
    return node;
}

void CookingProgress::Deserialize(const Vesko::JSONNode& node) {
    if (!node.is_object()) {
        Log::Warning("PlayerProgress JSON node is empty or invalid.");
        return;
    }
    auto levels = node.find("ContainerUpgrades");
    if (levels == node.end() || !levels->is_object()) return;
    for (const auto& [key, value] : levels->items()) {
        // Only names reach Parse; a key that starts with a digit or a minus, such as "4", counts
        // as unknown. The cast matters because isdigit is undefined for negative char values.
        const bool isName =
            !key.empty() && !std::isdigit(static_cast<unsigned char>(key[0])) && key[0] != '-';
        auto type = isName ? engine::EnumNames<ContainerType>::Parse(key) : std::nullopt;
        if (!type) {
            Log::Warning("Unknown ContainerType '" + key + "' encountered during deserialization.");
            continue;
        }
        if (!value.is_number_integer()) {
            Log::Warning("Tea shop: the saved level of " + key +
                         " is not a whole number; it keeps its level");
            continue;
        }
        // Read as 64 bits and then clamped, so 3000000000 becomes 2147483647 instead of wrapping
        // round.
        const auto level = value.get<std::int64_t>();
        ContainerUpgrades[*type] = level < INT32_MIN   ? INT32_MIN
                                   : level > INT32_MAX ? INT32_MAX
                                                       : static_cast<int>(level);
    }
}

void CookingProgress::Reload(const Vesko::JSONNode& section) {
    // A text without the section (another device that never opened the shop) takes nothing away.
    if (section.is_null()) return;
    Deserialize(section);
}

}  // namespace Nilo
