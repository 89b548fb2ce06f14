/*
 * Saves, copies and reads back a plain counter; the name is not in the JSON, so whoever reads one
 * has to set it.
 */
#include "player/Stat.h"

namespace Nilo {

engine::JsonValue Stat::ToJSON() const {
    return {{"Value", Value}};
}

std::unique_ptr<Stat> Stat::Clone() const {
    // make_unique cannot reach the protected copy constructor, hence the plain new.
    return std::unique_ptr<Stat>(new Stat(*this));
}

std::unique_ptr<Stat> Stat::FromJSON(const engine::JsonValue& node) {
    if (!node.is_object() || !node.contains("Value")) return nullptr;
    return std::make_unique<Stat>(std::string(), engine::Json::GetInt(node, "Value"));
}

}  // namespace Nilo
