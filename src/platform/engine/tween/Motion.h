#pragma once

#include <optional>

namespace engine {

// How a tweened value travels: a straight change, a path, a punch, a shake or a jump. The tween
// supplies the eased progress; the motion turns it into a value.
template <class V>
class Motion {
public:
    virtual ~Motion() = default;
    // Takes the property's value at the moment the tween starts (after its delay).
    virtual void Begin(const V& current, bool relative) = 0;
    // The value at eased progress `e` of loop `loop` (from 0); with `incremental`, each loop goes
    // on from where the previous one ended.
    virtual V At(float e, int loop, bool incremental) const = 0;
    // The distance one loop covers, for speed-based timing; none for forms that are not a trip.
    virtual std::optional<float> Length() const { return std::nullopt; }
};

}  // namespace engine
