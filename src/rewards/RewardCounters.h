#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class UIAttractor;

namespace Nilo::RewardCounters {

// The dark text colour of labels on the light paper of the reward screens.
inline constexpr engine::Color kInk{0.29f, 0.21f, 0.28f, 1};

// A balance counter on a pill: the currency's icon, where fly-ins land, and its amount.
UIAttractor* FlyInCounter(engine::GameObject* parent, std::string name, std::string_view icon,
                          engine::Vec2 at, engine::Vec2 size);

}  // namespace Nilo::RewardCounters
