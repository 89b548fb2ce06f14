/*
 * Lays out the whole chain of segments at level start with the later ones hidden, then shows those
 * as lower ones leave the view. LevelStart seeds the generator, SpawnInitialSegment calls
 * SpawnNextSegment until the level's count is reached, and the call that builds the last segment
 * adds the finish. activeSegments holds the segments' end points rather than their roots, and a
 * routine checks its front once a second. Update turns the frog's height into progress once the
 * finish exists. ResetAndStartNewLevel clears this state and runs LevelStart again.
 */
#include "actiongames/sling/SegmentManager.h"

#include <algorithm>

#include "actiongames/sling/Segment.h"
#include "actiongames/sling/SlingController.h"
#include "app/Enums.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/render/Camera.h"
#include "platform/system/Log.h"
#include "player/GameLevelController.h"
#include "player/UserFunctions.h"
#include "services/Analytics.h"

namespace Games::Sling {

using namespace engine;

namespace {

constexpr Nilo::Enums::MainGames kGame = Nilo::Enums::MainGames::FrogSling;

int CurrentLevel() {
    return Nilo::GameLevelController::GetLevel(kGame);
}

}  // namespace

// Grows from 3 to 10 in line with the level and rounds down: level 1 gives 3, level 15 gives 3 +
// int(3.5) = 6, level 30 and above give 10.
int SegmentManager::SegmentsForLevel(int level) {
    const float t = math::Clamp01(static_cast<float>(level) / maxLevelForMaxSegments);
    return minSegmentsPerLevel + static_cast<int>((maxSegmentsPerLevel - minSegmentsPerLevel) * t);
}

// This is a ceiling, not a target: at level 8 Easy and Medium segments can still be drawn beside
// Hard ones.
SegmentDifficulty SegmentManager::MaxDifficultyForLevel(int level) {
    if (level <= 2) return SegmentDifficulty::Easy;
    if (level <= 7) return SegmentDifficulty::Medium;
    if (level <= 14) return SegmentDifficulty::Hard;
    if (level <= 24) return SegmentDifficulty::VeryHard;
    return SegmentDifficulty::Expert;
}

SegmentDifficulty SegmentManager::GetMaxDifficultyForCurrentLevel() const {
    return MaxDifficultyForLevel(CurrentLevel());
}

void SegmentManager::Awake() {
    if (_tutorial && CurrentLevel() == 1) _tutorial->SetActive(true);
}

void SegmentManager::Start() {
    LevelStart();
}

void SegmentManager::OnDestroy() {
    // The rest of the game goes on with the sequence it had before the scene opened.
    if (randomSaved_) Random::SetState(savedRandomState);
}

void SegmentManager::LevelStart() {
    if (_StartingTaget) startPoint = _StartingTaget->transform.position();
    const int level = CurrentLevel();
    // Saved once per scene: on a restart the generator already runs on a level's seed, and saving
    // again would lose the outside sequence.
    if (!randomSaved_) {
        savedRandomState = Random::state();
        randomSaved_ = true;
    }
    Random::InitState(level);
    segmentsPerLevel = SegmentsForLevel(level);
    if (testSegment) segmentsPerLevel = 10;
    Services::Analytics::Analytics::LogGameStart(kGame, level);
    // The chain comes before the routine because SpawnFinish ends with StopAllRoutines, which
    // would stop a routine started earlier.
    SpawnInitialSegment();
    StartRoutine(CheckAndSpawnSegment());
}

void SegmentManager::SpawnInitialSegment() {
    Nilo::UserFunctions::UserStartedGame();
    built_.clear();
    Vec3 at = initialSpawnPoint ? initialSpawnPoint->transform.position() : Vec3{};
    GameObject* end = SpawnNextSegment(at);
    if (end) activeSegments.emplace_back(end);
    // A null end stops the loop. With segmentsPerLevel 3, one segment is built above and two here;
    // the next call returns null because the count is reached.
    for (int i = 0; i < segmentsPerLevel && end; ++i) {
        GameObject* next = SpawnNextSegment(end->transform.position());
        if (next) activeSegments.emplace_back(next);
        end = next;
    }
}

GameObject* SegmentManager::SpawnNextSegment(Vec3 position) {
    if (segmentsCreatedThisLevel >= segmentsPerLevel || segmentTemplates.empty()) return nullptr;
    const SegmentDifficulty ceiling = GetMaxDifficultyForCurrentLevel();
    auto allowed = [ceiling](const SegmentTemplateRef& t) { return t && t->difficulty <= ceiling; };
    std::vector<SegmentTemplateRef> candidates;
    for (const auto& t : segmentTemplates) {
        if (!allowed(t)) continue;
        // Skips the last three drawn templates, compared by pointer; the next test skips the type
        // built last.
        if (std::find(recentSegments.begin(), recentSegments.end(), t) != recentSegments.end()) continue;
        if (lastSpawnedSegmentType != -1 && static_cast<int>(t->type) == lastSpawnedSegmentType) continue;
        candidates.push_back(t);
    }
    // Drops both variety rules when they leave nothing, but keeps the difficulty ceiling.
    if (candidates.empty()) {
        Log::Warning(kCompromiseWarning);
        for (const auto& t : segmentTemplates)
            if (allowed(t)) candidates.push_back(t);
    }
    if (candidates.empty()) {
        Log::Error("Frog sling: no segment is easy enough for this level");
        return nullptr;
    }
    SegmentTemplateRef pick = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    if (recentSegments.size() > 2) recentSegments.pop_front();
    recentSegments.push_back(pick);
    // The replacement comes after the draw, so at least one allowed template is needed even with
    // testSegment set.
    if (testSegment) pick = testSegment;

    GameObject* root = pick->build ? pick->build(levelParent.get()) : nullptr;
    if (!root) {
        Log::Error("Frog sling: the segment " + pick->name + " built nothing");
        return nullptr;
    }
    root->transform.SetPosition(position);
    root->transform.localEulerZ = 0;
    lastSpawnedSegmentType = static_cast<int>(pick->type);
    const bool mirrored = Random::value() < 0.5f;
    // Mirroring also flips the end point, from local x 2 to -2, so it is set before the end's
    // world position is read.
    root->transform.localScale = {mirrored ? -1.0f : 1.0f, 1, 1};
    built_.emplace_back(pick, mirrored);
    // The list grows after this call returns, so its size counts the segments before this one;
    // with showAtaTime 3 the first three are shown.
    if (static_cast<int>(activeSegments.size()) < showAtaTime) root->SetActive(true);
    ++segmentsCreatedThisLevel;
    auto* segment = root->GetComponent<Segment>();
    GameObject* end = segment && segment->endTransform ? segment->endTransform.get() : root;
    if (segmentsCreatedThisLevel == segmentsPerLevel) SpawnFinish(end->transform.position());
    return end;
}

void SegmentManager::SpawnFinish(Vec3 position) {
    GameObject* finish = finishSegment ? finishSegment(levelParent.get()) : nullptr;
    if (!finish) {
        Log::Error("Frog sling: there is no finish to build");
        return;
    }
    finish->transform.SetPosition(position);
    finish->transform.localEulerZ = 0;
    finish->SetActive(true);
    finishedSpawning = true;
    // The flower is found by name; IsLastTarget compares against it and Update measures towards
    // its position.
    GameObject* flag = finish->Find("Finish");
    lastTarget = Ref<GameObject>(flag);
    if (flag) endPoint = flag->transform.position();
    StopAllRoutines();
}

bool SegmentManager::IsEndTransformBelowScreen(const GameObject& end) const {
    const Camera* camera = Camera::main();
    return camera && camera->WorldToScreenPoint(end.transform.position()).y < 0;
}

Routine SegmentManager::CheckAndSpawnSegment() {
    co_await WaitSeconds(1);
    for (;;) {
        if (!activeSegments.empty() && activeSegments.front() &&
            IsEndTransformBelowScreen(*activeSegments.front())) {
            activeSegments.erase(activeSegments.begin());
            // An end point is a child of its segment's root, so its parent is the object to show.
            // One hidden segment appears for each one retired.
            for (auto& end : activeSegments) {
                GameObject* root = end ? end->parent() : nullptr;
                if (root && !root->activeSelf()) {
                    root->SetActive(true);
                    break;
                }
            }
        } else if (!activeSegments.empty() && !activeSegments.front()) {
            activeSegments.erase(activeSegments.begin());
        }
        co_await WaitSeconds(1);
    }
}

void SegmentManager::SetSlider(float value) {
    if (_ProgressSlider) _ProgressSlider->SetValue(math::Clamp01(value));
}

void SegmentManager::Update() {
    if (completed) {
        SetSlider(1);
        return;
    }
    if (!finishedSpawning || !_Player) return;
    auto* frog = _Player->GetComponent<Nilo::BonusGame::Sling::SlingController>();
    if (frog && frog->attached) return;
    const Vec2 span = endPoint.xy() - startPoint.xy();
    const float length = span.magnitude();
    if (length <= 0) return;
    // The height still to climb is set against the straight distance from start to finish: over 40
    // units with the frog 30 below, 1 - 30/40 = 0.25. A fall lowers the bar but not maxProgress.
    const float value = math::Clamp01(1 - (endPoint.y - _Player->transform.position().y) / length);
    SetSlider(value);
    maxProgress = std::max(maxProgress, value);
}

bool SegmentManager::IsLastTarget(const Ref<GameObject>& target) const {
    return target && lastTarget && target.get() == lastTarget.get();
}

void SegmentManager::SetCompleted() {
    completed = true;
}

// Serves a restart and the next level alike, as LevelStart reads the level number afresh.
void SegmentManager::ResetAndStartNewLevel() {
    if (auto registry = Nilo::ReferenceHolder::Instance()) registry->Status(false);
    maxProgress = 0;
    // The bar starts the rebuilt level empty, not at the last level's finish.
    SetSlider(0);
    resetting = true;
    StopAllRoutines();
    OnReset.Raise();
    if (levelParent)
        for (int i = levelParent->childCount() - 1; i >= 0; --i) Destroy(levelParent->GetChild(i));
    // The size of activeSegments decides what is shown, and leftover draw history would bar
    // templates and give the same seed a different chain.
    activeSegments.clear();
    recentSegments.clear();
    segmentsCreatedThisLevel = 0;
    finishedSpawning = false;
    lastSpawnedSegmentType = -1;
    completed = false;
    // The old pieces go at the end of the frame; until then they must not count as this level's.
    if (levelParent)
        for (int i = 0; i < levelParent->childCount(); ++i) levelParent->GetChild(i)->SetActive(false);
    LevelStart();
    resetting = false;
}

}  // namespace Games::Sling
