#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Motion.h"
#include "platform/engine/tween/RotationMotion.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/TweenEnums.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTarget.h"
#include "platform/engine/tween/Tweener.h"
#include "platform/engine/tween/ValueMotion.h"

namespace engine {

namespace tweenbind {
// The property type a getter returns: called with the target (`[](Image& i) { ... }`) or with nothing.
template <class T, class G>
auto GetterResult() {
    if constexpr (std::is_invocable_v<G&, T&>)
        return std::type_identity<std::decay_t<std::invoke_result_t<G&, T&>>>{};
    else
        return std::type_identity<std::decay_t<std::invoke_result_t<G&>>>{};
}
template <class T, class G>
using Value = typename decltype(GetterResult<T, G>())::type;

// Getter and setter that reach the target through its Ref, doing nothing once it is gone.
template <class V, class T, class G, class S>
std::pair<std::function<V()>, std::function<void(const V&)>> Bind(const Ref<T>& target, G get, S set) {
    std::function<V()> getter = [target, get = std::move(get)]() mutable -> V {
        T* t = target.get();
        if (!t) return V{};
        if constexpr (std::is_invocable_v<G&, T&>)
            return get(*t);
        else
            return get();
    };
    std::function<void(const V&)> setter = [target, set = std::move(set)](const V& value) mutable {
        T* t = target.get();
        if (!t) return;
        if constexpr (std::is_invocable_v<S&, T&, const V&>)
            set(*t, value);
        else
            set(value);
    };
    return {std::move(getter), std::move(setter)};
}
}  // namespace tweenbind

// Makes tweens of any property and acts on tweens in bulk. A property is a float, Vec2, Vec3 or
// Color read and written through a getter and a setter. Given a target, the getter and setter may
// take it as their first parameter, and the tween dies silently when it is destroyed:
//
//     TweenHandle DOFade(Image& image, float alpha, float seconds) {
//         return Tween::ToAlpha(Ref<Image>(&image), [](Image& i) { return i.color; },
//                               [](Image& i, const Color& c) { i.color = c; }, alpha, seconds);
//     }
//
// Every tween starts from the property's value when it starts (after its delay), eases with
// OutQuad unless told otherwise, and first moves in the tween phase of the frame it was made in
// (the next frame when made during the tween phase).
class Tween {
public:
    // ---- from the start value to an end value ----
    template <class G, class S>
    static TweenHandle To(G get, S set, tweenbind::Value<Object, G> end, float duration) {
        using V = tweenbind::Value<Object, G>;
        return Make<V>({}, std::function<V()>(std::move(get)), std::function<void(const V&)>(std::move(set)),
                       std::make_unique<ValueMotion<V>>(end), duration);
    }
    template <class T, class G, class S>
    static TweenHandle To(const Ref<T>& target, G get, S set, tweenbind::Value<T, G> end, float duration) {
        using V = tweenbind::Value<T, G>;
        return MakeFor<V>(target, std::move(get), std::move(set), std::make_unique<ValueMotion<V>>(end),
                          duration);
    }
    template <class T, class G, class S>
    static TweenHandle To(T* target, G get, S set, tweenbind::Value<T, G> end, float duration) {
        return To(Ref<T>(target), std::move(get), std::move(set), end, duration);
    }

    // Only the alpha of a Color property; the other channels stay as they are each frame.
    template <class T, class G, class S>
    static TweenHandle ToAlpha(const Ref<T>& target, G getColor, S setColor, float alpha, float duration) {
        auto [get, set] = tweenbind::Bind<Color>(target, std::move(getColor), std::move(setColor));
        return Make<float>(
            target, [get = get] { return get().a; },
            [get = get, set = set](const float& a) { set(get().WithAlpha(a)); },
            std::make_unique<ValueMotion<float>>(alpha), duration);
    }

    // An angle about z in degrees, turning as `mode` says.
    template <class T, class G, class S>
    static TweenHandle Rotate(const Ref<T>& target, G get, S set, float toDegrees, float duration,
                              RotateMode mode = RotateMode::Fast) {
        return MakeFor<float>(target, std::move(get), std::move(set),
                              std::make_unique<RotationMotion>(toDegrees, mode), duration);
    }

    // ---- shaped moves of a Vec3 property (positions, scales; rotation as z) ----
    template <class T, class G, class S>
    static TweenHandle Path(const Ref<T>& target, G get, S set, std::vector<Vec3> waypoints, float duration,
                            PathType type = PathType::Linear, bool closed = false) {
        return MakeFor<Vec3>(target, std::move(get), std::move(set),
                             MakePath(std::move(waypoints), type, closed), duration);
    }
    template <class T, class G, class S>
    static TweenHandle Punch(const Ref<T>& target, G get, S set, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1) {
        return MakeFor<Vec3>(target, std::move(get), std::move(set), MakePunch(punch, vibrato, elasticity),
                             duration)
            .SetEase(Ease::Linear);
    }
    template <class T, class G, class S>
    static TweenHandle Shake(const Ref<T>& target, G get, S set, float duration, Vec3 strength,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true) {
        return MakeFor<Vec3>(target, std::move(get), std::move(set),
                             MakeShake(duration, strength, vibrato, randomness, fadeOut), duration)
            .SetEase(Ease::Linear);
    }
    template <class T, class G, class S>
    static TweenHandle Jump(const Ref<T>& target, G get, S set, Vec3 end, float power, int count,
                            float duration) {
        return MakeFor<Vec3>(target, std::move(get), std::move(set), MakeJump(end, power, count), duration)
            .SetEase(Ease::Linear);
    }

    // An empty sequence to build on.
    static engine::Sequence Sequence();

    // ---- in bulk; the counts are of the tweens acted on ----
    // Every tween, without completion. (No `complete` flag here: KillAll(pointer) must never
    // quietly mean "everything".)
    static int KillAll();
    static int KillAll(const TweenTarget& target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int CompleteAll();
    static int CompleteAll(const TweenTarget& target);
    static int CompleteById(std::string_view id);
    static bool IsTweening(const TweenTarget& target);

private:
    template <class V, class T, class G, class S>
    static TweenHandle MakeFor(const Ref<T>& target, G get, S set, std::unique_ptr<Motion<V>> motion,
                               float duration) {
        auto [getter, setter] = tweenbind::Bind<V>(target, std::move(get), std::move(set));
        return Make<V>(target, std::move(getter), std::move(setter), std::move(motion), duration);
    }
    template <class V>
    static TweenHandle Make(const TweenTarget& target, std::function<V()> get,
                            std::function<void(const V&)> set, std::unique_ptr<Motion<V>> motion,
                            float duration) {
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                          std::is_same_v<V, Color>,
                      "a tween animates a float, Vec2, Vec3 or Color");
        auto& manager = CurrentManager();
        return Add(std::make_unique<Tweener<V>>(manager, std::move(get), std::move(set), std::move(motion)),
                   target, duration);
    }

    static TweenManager& CurrentManager();
    static TweenHandle Add(std::unique_ptr<TweenCore> tween, const TweenTarget& target, float duration);
    static std::unique_ptr<Motion<Vec3>> MakePath(std::vector<Vec3> waypoints, PathType type, bool closed);
    static std::unique_ptr<Motion<Vec3>> MakePunch(Vec3 punch, int vibrato, float elasticity);
    static std::unique_ptr<Motion<Vec3>> MakeShake(float duration, Vec3 strength, int vibrato,
                                                   float randomness, bool fadeOut);
    static std::unique_ptr<Motion<Vec3>> MakeJump(Vec3 end, float power, int count);
};

}  // namespace engine
