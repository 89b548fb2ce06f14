#pragma once

#include <deque>
#include <vector>

#include "actiongames/sling/SegmentKinds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Slider.h"
#include "platform/system/Random.h"

namespace Games::Sling {

// Builds the frog-sling level for the player's level number: a chain of segments drawn from the
// templates with the generator seeded by the level, then the finish. A few segments show at
// first; the others appear as the ones below leave the view. It measures the frog's progress
// and builds the level again for a restart or the next level.
class SegmentManager : public engine::Component {
public:
    static constexpr const char* kCompromiseWarning = "Had to compromise on segment selection criteria.";

    engine::Event<> OnReset;
    int lastSpawnedSegmentType = -1;
    SegmentTemplateRef testSegment;
    engine::Prefab finishSegment;
    engine::Ref<engine::GameObject> _tutorial;
    std::vector<SegmentTemplateRef> segmentTemplates;
    engine::Ref<engine::GameObject> initialSpawnPoint;
    engine::Ref<engine::GameObject> levelParent;
    engine::Ref<engine::Slider> _ProgressSlider;
    engine::Ref<engine::GameObject> _Player;
    std::vector<engine::Ref<engine::GameObject>> activeSegments;
    std::deque<SegmentTemplateRef> recentSegments;
    static constexpr int minSegmentsPerLevel = 3;
    static constexpr int maxSegmentsPerLevel = 10;
    static constexpr float maxLevelForMaxSegments = 30.0f;
    int segmentsPerLevel = 0;
    int segmentsCreatedThisLevel = 0;
    engine::Random::State savedRandomState{};
    engine::Ref<engine::GameObject> _StartingTaget;
    engine::Vec3 startPoint, endPoint;
    int showAtaTime = 3;
    float maxProgress = 0;
    bool finishedSpawning = false;
    engine::Ref<engine::GameObject> lastTarget;
    bool completed = false;
    bool resetting = false;

    static int SegmentsForLevel(int level);
    static SegmentDifficulty MaxDifficultyForLevel(int level);
    SegmentDifficulty GetMaxDifficultyForCurrentLevel() const;

    void ResetAndStartNewLevel();
    bool IsLastTarget(const engine::Ref<engine::GameObject>& target) const;
    void SetCompleted();
    float GetMaxProgress() const { return maxProgress; }
    // The templates of the segments built in this level, in order, and whether each is mirrored.
    const std::vector<std::pair<SegmentTemplateRef, bool>>& builtChain() const { return built_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LevelStart();
    void SpawnInitialSegment();
    engine::GameObject* SpawnNextSegment(engine::Vec3 position);
    void SpawnFinish(engine::Vec3 position);
    engine::Routine CheckAndSpawnSegment();
    bool IsEndTransformBelowScreen(const engine::GameObject& end) const;
    void SetSlider(float value);

    bool randomSaved_ = false;
    std::vector<std::pair<SegmentTemplateRef, bool>> built_;
};

}  // namespace Games::Sling
