#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Slider.h"
#include "platform/system/Random.h"

namespace Games::Lilypad {

class Player;

// A piece made of several platforms: the frog climbs it from its first to its final platform.
class Segment : public engine::Component {
public:
    engine::Ref<engine::GameObject> _FinalPlatform, _FirstPlatform;
    std::vector<engine::Ref<engine::GameObject>> _RegularPlatforms;

    void Init(float x);
};

// Builds the lilypad column for the player's level: platforms from weighted pools with steps
// and jumps that widen with the level, now and then a segment, a moving or special platform, a
// goose or an eagle; the finish barrel on top. Seeded by the level, so one level is one column.
class LevelSpawner : public engine::Component {
public:
    std::vector<engine::Prefab> targets, specialTargets;
    engine::Prefab _Goose, _Eagle;
    std::vector<engine::Prefab> movingTargets, segments;
    engine::Prefab finishSegment;
    engine::Ref<engine::GameObject> startingTarget, _LevelContainer, _Camera, _StartingPlatform;
    float yOffset = 5;
    bool spawn = false;
    engine::Random::State savedRandomState{};
    engine::Event<> OnReset;
    engine::Ref<engine::Slider> _ProgressSlider;
    engine::Ref<Player> player;
    std::vector<engine::Ref<engine::GameObject>> spawnedRegularPlatforms;
    float lastTargetY = 0, previousX = 0;
    float maxProgress = 0;
    bool finishedSpawning = false;
    engine::Vec3 initialPlayerPos, camInitialPos, startPoint, endPoint;
    int targetsSinceLastSegment = 0, targetsSinceGoose = 0;
    engine::Ref<engine::GameObject> lastTarget;

    // The level's rules.
    static int GetLevelLength(int level);
    float GetVerticalStep(int level) const;
    static float GetMinDistance(int level);
    static float GetMaxDistance(int level);
    static float GetSegmentSpawnProbability(int level);
    static float GetMovingTargetSpawnProbability(int level);
    static float GetSpecialTargetSpawnProbability(int level);
    static std::vector<float> GetWeightsBasedOnLevel(int level);

    void ResetAndStartNewLevel();
    engine::GameObject* GetFirstActivePlatform() const;
    float GetMaxProgress() const { return maxProgress; }
    float GetPreviousX() const { return previousX; }
    // What was built, in order: the template pool ("target", "special", "moving", "segment") and
    // the place of each piece.
    struct Built {
        const char* pool;
        int index;
        engine::Vec3 at;
        bool flipped;
    };
    const std::vector<Built>& built() const { return built_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Choice {
        const engine::Prefab* templ = nullptr;
        const char* pool = "target";
        int index = 0;
        bool segment = false, regular = false;
    };
    engine::Routine Build();
    Choice ChooseTemplate(int index, int level);
    int SelectTarget(int level);
    float DetermineTargetPositionX(int level);
    engine::GameObject* SpawnTarget(const Choice& choice, float x, float y);
    void ViewEdges(float& left, float& right) const;

    std::vector<Built> built_;
    bool randomSaved_ = false;
};

}  // namespace Games::Lilypad
