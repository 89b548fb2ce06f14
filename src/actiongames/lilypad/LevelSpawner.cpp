/*
 * Awake saves the global random state and opens the spawn gate after a short delay; Start launches
 * the Build coroutine, which picks, places and records one piece per index, measured from where
 * the last piece ended. Update then turns the player's height into progress, and
 * ResetAndStartNewLevel clears pieces and counters before launching Build again. The draws share
 * one global generator, so adding, removing or reordering a draw changes the column from there on.
 */
#include "actiongames/lilypad/LevelSpawner.h"

#include <algorithm>
#include <cmath>

#include "actiongames/lilypad/Player.h"
#include "app/App.h"
#include "app/DevTools.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/DOVirtual.h"
#include "player/GameLevelController.h"
#include "player/PlayerLocalProfile.h"
#include "services/Analytics.h"

namespace Games::Lilypad {

using namespace engine;

namespace {

constexpr Nilo::Enums::MainGames kGame = Nilo::Enums::MainGames::LilypadJump;

int CurrentLevel() {
    return Nilo::GameLevelController::GetLevel(kGame);
}

// Difficulty as a fraction: it rises evenly to 1 at level 20 and stays there, so level 5 gives
// 0.25. The cast keeps the division from truncating to whole numbers.
float Progress(int level) {
    return math::Clamp01(static_cast<float>(level) / 20);
}

}  // namespace

// Build passes the x of the piece below. Halving it puts the first platform midway between that
// piece and the centre line: 10 becomes 5.
void Segment::Init(float x) {
    if (!_FirstPlatform) return;
    Vec3 p = _FirstPlatform->transform.position();
    p.x = x * 0.5f;
    _FirstPlatform->transform.SetPosition(p);
}

// Rounded down: level 5 gives 10 + 3.75, so 13 pieces. From level 20 on it is 25.
int LevelSpawner::GetLevelLength(int level) {
    return static_cast<int>(std::floor(10 + 15 * Progress(level)));
}

float LevelSpawner::GetVerticalStep(int level) const {
    return 4 + (yOffset - 4) * Progress(level);
}

float LevelSpawner::GetMinDistance(int level) {
    return 5 + 3 * Progress(level);
}

float LevelSpawner::GetMaxDistance(int level) {
    return 10 + 3 * Progress(level);
}

// ChooseTemplate tests this chance first, then the moving one, then the special one, so each later
// chance applies only to what the earlier tests let through.
float LevelSpawner::GetSegmentSpawnProbability(int level) {
    return 0.1f + 0.4f * Progress(level);
}

float LevelSpawner::GetMovingTargetSpawnProbability(int level) {
    return 0.1f + 0.7f * Progress(level);
}

float LevelSpawner::GetSpecialTargetSpawnProbability(int level) {
    return 0.1f + 0.7f * Progress(level);
}

// Weights match `targets` by position. SelectTarget ignores weights without a target and targets
// without a weight, so a fourth target would not be drawn.
std::vector<float> LevelSpawner::GetWeightsBasedOnLevel(int level) {
    if (level < 5) return {0.6f, 0.3f, 0.1f};
    if (level < 10) return {0.3f, 0.6f, 0.1f};
    return {0.2f, 0.3f, 0.5f};
}

void LevelSpawner::Awake() {
    if (Nilo::App::m_PlayerLocalProfile) Nilo::App::m_PlayerLocalProfile->newLilypadJump = true;
    savedRandomState = Random::state();
    randomSaved_ = true;
    if (player) initialPlayerPos = player->transform().position();
    if (_Camera) camInitialPos = _Camera->transform.position();
    DOVirtual::DelayedCall(
        0.1f,
        [self = Ref<LevelSpawner>(this)] {
            if (self) self->spawn = true;
        },
        true)
        .SetTarget(this);
}

void LevelSpawner::Start() {
    StartRoutine(Build());
}

// Gives the generator back as Awake found it, so the level's seed does not govern random draws
// elsewhere. The flag prevents restoring a state that was not saved.
void LevelSpawner::OnDestroy() {
    if (randomSaved_) Random::SetState(savedRandomState);
}

// The fixed edges serve when there is no main camera. Horizontal positions depend on this width as
// well as on the seed.
void LevelSpawner::ViewEdges(float& left, float& right) const {
    left = -18;
    right = 18;
    if (const Camera* camera = Camera::main()) {
        const Rect view = camera->viewRect();
        left = view.xMin();
        right = view.xMax();
    }
}

Routine LevelSpawner::Build() {
    const int level = CurrentLevel();
    Services::Analytics::Analytics::LogGameStart(kGame, level);
    while (!spawn) co_await EndOfFrame();
    // Seeded right before the first draw: nothing drawn during the wait may shift the column.
    Random::InitState(level);
    built_.clear();
    if (startingTarget) lastTargetY = startingTarget->transform.position().y;
    const int count = GetLevelLength(level);
    const float step = GetVerticalStep(level);
    for (int index = 1; index <= count; ++index) {
        Choice choice = ChooseTemplate(index, level);
        float x = choice.segment ? 0 : DetermineTargetPositionX(level);
        // The first two pieces get fixed places, but DetermineTargetPositionX has already made its
        // draws for them, and those remain part of the seeded sequence.
        if (index == 1) x = Random::value() < 0.5f ? -10.0f : 10.0f;
        if (index == 2) x = -12;
        // Kept because previousX is overwritten next, while Segment::Init still needs the x of the
        // piece below.
        const float before = previousX;
        previousX = x;
        // Whatever was drawn, the top piece is the first regular target, centred. With no targets
        // the template is null and no end piece is made.
        if (index == count) {
            choice.templ = targets.empty() ? nullptr : &targets[0];
            choice.pool = "target";
            choice.index = 0;
            x = 0;
        }
        GameObject* piece = SpawnTarget(choice, x, lastTargetY + step);
        // A failed piece leaves lastTargetY alone, so the next one takes its height and no double
        // step opens.
        if (!piece) continue;
        if (index == 1) startPoint = piece->transform.position();
        if (index == count) {
            endPoint = piece->transform.position();
            lastTarget = Ref<GameObject>(piece);
            lastTargetY = piece->transform.position().y;
        } else if (auto* segment = choice.segment ? piece->GetComponent<Segment>() : nullptr) {
            segment->Init(before);
            // The column goes on from the segment's last platform, not from its root, so the next
            // step and jump are measured from where the climb ends.
            if (segment->_FinalPlatform) {
                lastTargetY = segment->_FinalPlatform->transform.position().y;
                previousX = segment->_FinalPlatform->transform.position().x;
            } else {
                lastTargetY = piece->transform.position().y;
            }
        } else {
            lastTargetY = piece->transform.position().y;
        }
    }
    if (finishSegment)
        if (GameObject* finish = finishSegment(_LevelContainer.get())) {
            finish->transform.SetPosition({0, lastTargetY + yOffset + 15, 0});
            finish->SetActive(true);
        }
    // Update waits for this, since startPoint and endPoint are not both set for this level before.
    finishedSpawning = true;
}

LevelSpawner::Choice LevelSpawner::ChooseTemplate(int index, int level) {
    auto regular = [&] {
        ++targetsSinceLastSegment;
        ++targetsSinceGoose;
        Choice c;
        c.regular = true;
        c.index = SelectTarget(level);
        c.templ = targets.empty() ? nullptr : &targets[c.index];
        return c;
    };
    // The first eight pieces are regular, giving each level a plain start.
    if (index < 9) return regular();
    // The draw comes before the other tests, so it is spent even when a segment is too recent or
    // none exist. The two pools below test for emptiness first and then spend no draw.
    if (Random::value() < GetSegmentSpawnProbability(level) && targetsSinceLastSegment >= 6 &&
        !segments.empty()) {
        targetsSinceLastSegment = 0;
        Choice c;
        c.segment = true;
        c.pool = "segment";
        c.index = Random::Range(0, static_cast<int>(segments.size()));
        c.templ = &segments[c.index];
        return c;
    }
    if (!movingTargets.empty() && Random::value() < GetMovingTargetSpawnProbability(level)) {
        ++targetsSinceLastSegment;
        Choice c;
        c.pool = "moving";
        c.index = Random::Range(0, static_cast<int>(movingTargets.size()));
        c.templ = &movingTargets[c.index];
        return c;
    }
    if (!specialTargets.empty() && Random::value() < GetSpecialTargetSpawnProbability(level)) {
        ++targetsSinceLastSegment;
        Choice c;
        c.pool = "special";
        c.index = Random::Range(0, static_cast<int>(specialTargets.size()));
        c.templ = &specialTargets[c.index];
        return c;
    }
    return regular();
}

int LevelSpawner::SelectTarget(int level) {
    const auto weights = GetWeightsBasedOnLevel(level);
    float total = 0;
    for (size_t i = 0; i < targets.size() && i < weights.size(); ++i) total += weights[i];
    const float r = Random::Range(0.0f, total);
    float running = 0;
    for (size_t i = 0; i < targets.size() && i < weights.size(); ++i) {
        running += weights[i];
        if (running > r) return static_cast<int>(i);
    }
    return 0;
}

float LevelSpawner::DetermineTargetPositionX(int level) {
    float viewLeft, viewRight;
    ViewEdges(viewLeft, viewRight);
    const float left = viewLeft + 8, right = viewRight - 4;
    float x = Random::Range(left, right);
    const float d = std::fabs(x - previousX);
    const float lo = GetMinDistance(level), hi = GetMaxDistance(level);
    // Keeps the jump within the level's range on the drawn side. At level 0, from 0, a draw of 12
    // becomes 10 and a draw of 2 becomes 5. The edge wins over the minimum: from 12 with the right
    // edge at 14, the jump is 2.
    if (d < lo || d > hi) {
        const float clamped = std::clamp(d, lo, hi);
        x = x > previousX ? std::min(previousX + clamped, right) : std::max(previousX - clamped, left);
    }
    // This small shift comes after the limits, so the result may pass them by up to 1.5.
    return x + Random::Range(-1.5f, 1.5f);
}

GameObject* LevelSpawner::SpawnTarget(const Choice& choice, float x, float y) {
    if (!choice.templ || !*choice.templ) return nullptr;
    GameObject* piece = (*choice.templ)(_LevelContainer.get());
    if (!piece) return nullptr;
    piece->transform.SetPosition({x, y, 0});
    piece->transform.localEulerZ = 0;
    bool flipped = false;
    if (auto* sprite = piece->GetComponent<SpriteRenderer>()) {
        flipped = Random::value() < 0.5f;
        sprite->flipX = flipped;
    }
    // Activated only once placed, so code that runs on enabling finds the piece at its final
    // position.
    piece->SetActive(true);
    built_.push_back({choice.pool, choice.index, piece->transform.position(), flipped});
    if (choice.regular) {
        spawnedRegularPlatforms.emplace_back(piece);
        const float v = Random::value();
        // A flyer needs height above 5, a coin flip and more than ten regular picks since the last
        // one. The count restarts even if the chosen prefab is empty.
        if (y > 5 && v < 0.5f && targetsSinceGoose > 10) {
            targetsSinceGoose = 0;
            const Prefab& flyer = Random::value() < 0.5f ? _Goose : _Eagle;
            if (flyer)
                if (GameObject* bird = flyer(_LevelContainer.get())) {
                    bird->transform.SetPosition({-100, y, 0});
                    bird->SetActive(true);
                }
        }
    }
    if (choice.segment)
        if (auto* segment = piece->GetComponent<Segment>())
            for (auto& platform : segment->_RegularPlatforms) spawnedRegularPlatforms.push_back(platform);
    return piece;
}

// Searches in spawn order, so the earliest platform still active wins; null when none is left.
GameObject* LevelSpawner::GetFirstActivePlatform() const {
    for (const auto& platform : spawnedRegularPlatforms)
        if (platform && platform->activeInHierarchy()) return platform.get();
    return nullptr;
}

void LevelSpawner::Update() {
    // A developer's shortcut: the next level at once.
    if (Nilo::DevTools::on && Input::GetKeyDown(KeyCode::G)) {
        Nilo::GameLevelController::Increment(kGame);
        ResetAndStartNewLevel();
        return;
    }
    if (!finishedSpawning || !player) return;
    const float length = Vec2::Distance(startPoint.xy(), endPoint.xy());
    if (length <= 0) return;
    // With the end at height 100, a length of 100 and the player at 40, this gives 0.4. Keeping
    // the maximum below means a fall does not lower the bar.
    const float value = math::Clamp01(1 - (endPoint.y - player->transform().position().y) / length);
    maxProgress = std::max(maxProgress, value);
    if (_ProgressSlider) _ProgressSlider->SetValue(maxProgress);
}

void LevelSpawner::ResetAndStartNewLevel() {
    if (auto registry = Nilo::ReferenceHolder::Instance()) registry->Status(false);
    // Stops a build still under way, which would otherwise add old pieces to the new column.
    StopAllRoutines();
    spawnedRegularPlatforms.clear();
    targetsSinceLastSegment = targetsSinceGoose = 0;
    if (_LevelContainer)
        for (int i = _LevelContainer->childCount() - 1; i >= 0; --i) {
            // Gone at the end of the frame; hidden now, so nothing of the old level counts.
            _LevelContainer->GetChild(i)->SetActive(false);
            Destroy(_LevelContainer->GetChild(i));
        }
    lastTargetY = previousX = maxProgress = 0;
    finishedSpawning = false;
    if (_ProgressSlider) _ProgressSlider->SetValue(0);
    if (player) player->transform().SetPosition(initialPlayerPos);
    // SlingProgress reads the level again on this event, so the level must be raised before the
    // reset, as the shortcut in Update does.
    OnReset.Raise();
    if (_Camera) _Camera->transform.SetPosition(camInitialPos);
    if (player) {
        player->Reset();
        player->gameObject()->SetActive(true);
    }
    if (_StartingPlatform) _StartingPlatform->SetActive(true);
    // The gate is already open for a restart, so Build seeds and spawns without waiting for
    // Awake's delay.
    spawn = true;
    StartRoutine(Build());
}

}  // namespace Games::Lilypad
