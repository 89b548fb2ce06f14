/*
 * Keeps a material's float properties in a list searched from the front by name, so each name has
 * one entry, which stays where it was first set.
 */
#include "platform/engine/render/UiMaterial.h"

namespace engine {

void UiMaterial::SetFloat(std::string_view property, float value) {
    for (auto& [name, v] : floats_)
        if (name == property) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(property), value);
}

float UiMaterial::GetFloat(std::string_view property, float fallback) const {
    for (auto& [name, v] : floats_)
        if (name == property) return v;
    // Reached for a name never set; a stored 0 is returned above.
    return fallback;
}

bool UiMaterial::HasFloat(std::string_view property) const {
    for (auto& entry : floats_)
        if (entry.first == property) return true;
    return false;
}

}  // namespace engine
