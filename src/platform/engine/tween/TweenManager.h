#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/tween/TweenCore.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTarget.h"

namespace engine {

// Runs every tween and delayed call in the frame's tween phase: the scaled ones by Time::deltaTime,
// the unscaled ones by Time::unscaledDeltaTime (they go on at time scale 0). Made on first use;
// it goes with the engine. A tween made during the tween phase first moves in the next frame.
class TweenManager final : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;

    // The running engine's manager, made if there is none yet.
    static TweenManager& Current();
    // The running engine's manager if it has one (handles use this, so they never make one).
    static TweenManager* Find();

    void OnPhase(FramePhase phase) override;
    // Everything stops silently: the objects the callbacks would touch are about to go.
    void OnShutdown() override;
    // Tweens and delayed calls bound to what was destroyed die with it, silently.
    void OnObjectsDestroyed() override;

    TweenHandle Add(std::unique_ptr<TweenCore> tween);
    // The tween behind a handle; null once it has been killed.
    TweenCore* Find(const TweenHandle& handle) const;
    // Kills a tween and what is nested in it; OnKill runs unless `silently`.
    void Kill(TweenCore& tween, bool silently);
    void SetUnscaled(TweenCore& tween, bool unscaled);
    // Hands a root tween over to a sequence, which drives it from then on.
    void Nest(TweenCore& tween, SequenceTween& sequence);

    // The counts are of the tweens acted on. With `complete`, each completes before it dies.
    int KillAll();
    int KillAll(const TweenTarget& target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int CompleteAll();
    int CompleteAll(const TweenTarget& target);
    int CompleteById(std::string_view id);
    bool IsTweening(const TweenTarget& target) const;
    // Root tweens and delayed calls still alive.
    int ActiveCount() const;

    // Shakes draw from this generator only, so a seed makes them repeat exactly.
    std::mt19937& random() { return random_; }
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

private:
    struct Slot {
        std::unique_ptr<TweenCore> tween;
        std::uint64_t serial = 0;
    };

    void AdvanceList(std::vector<TweenCore*>& list, double dt);
    std::vector<TweenCore*>& ListOf(const TweenCore& tween) { return tween.unscaled ? unscaled_ : scaled_; }
    void Unlist(TweenCore& tween);
    int ForEachRoot(const std::function<bool(const TweenCore&)>& match,
                    const std::function<void(TweenCore&)>& act);
    void Sweep();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    // Root tweens in the order they were made; an empty entry was killed or moved.
    std::vector<TweenCore*> scaled_, unscaled_;
    // Killed tweens, freed at the end of the tween phase (never while a callback of theirs may run).
    std::vector<std::uint32_t> doomed_;
    std::mt19937 random_;
};

}  // namespace engine
