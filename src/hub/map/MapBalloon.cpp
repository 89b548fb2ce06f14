/*
 * Runs a balloon from the moment it is shown until it is hidden. Awake saves its resting pose,
 * OnEnable chooses a loop and starts three endless tweens, LateUpdate holds the shadow below it,
 * and OnDisable stops the tweens and restores the pose. A tap pays at once or after an ad and then
 * hides the balloon, which leads back to OnDisable.
 */
#include "hub/map/MapBalloon.h"

#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapBuilding.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "rewards/OrdinaryBox.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"

namespace Nilo {

using namespace engine;

namespace {
// Offsets from the starting point in map units. Each loop ends at the zero it began with, so
// restarting it causes no jump.
const std::vector<std::vector<Vec3>> kPaths = {
    {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {2, -2, 0}, {0, 0, 0}, {-2, 2, 0}, {-4, 0, 0}, {-2, -2, 0}, {0, 0, 0}},
    {{0, 0, 0},
     {3, 1, 0},
     {5, -1, 0},
     {3, -3, 0},
     {0, -1, 0},
     {-3, 1, 0},
     {-5, -1, 0},
     {-3, -3, 0},
     {0, 0, 0}},
    {{0, 0, 0},
     {1, 3, 0},
     {3, 3, 0},
     {5, 0, 0},
     {3, -3, 0},
     {1, -3, 0},
     {0, 0, 0},
     {-1, 3, 0},
     {-3, 3, 0},
     {-5, 0, 0},
     {-3, -3, 0},
     {-1, -3, 0},
     {0, 0, 0}},
};
constexpr float kFreeBalloonBackdrop = 0.8f;
}  // namespace

void MapBalloon::Awake() {
    _RwardBtn = GetComponent<AdRewardButton>();
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { OnTap(); });
    initialPosition = transform().localPosition;
    initialScale = transform().localScale;
    pathOptions = kPaths;
}

void MapBalloon::OnEnable() {
    if (balloonType == BalloonType::Free) {
        // With 30 clovers and 40 gold notes the reward is clovers; a tie gives gold notes.
        const bool clovers = EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) <
                             EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
        rewardType = clovers ? Enums::Currency::CLOVER : Enums::Currency::GOLD_NOTES;
        if (auto* image = GetComponent<Image>())
            image->SetSprite(Sprite::Load(_FreeBallonSprs[clovers ? 0 : 1]));
    }
    if (_Shadow) {
        _Shadow->transform.localScale = {transform().localScale.x, transform().localScale.y, 1};
        _Shadow->SetActive(true);
    }
    pathPoints = pathOptions[Random::Range(0, static_cast<int>(pathOptions.size()))];
    std::vector<Vec3> points;
    const Vec3 start = transform().localPosition;
    for (const Vec3& p : pathPoints) points.push_back(start + p * unitsPerMapUnit);
    // Being speed based, the tween reads its duration as a speed: 5 * 100 = 500 canvas units, or 5
    // map units, per second.
    pathTween = DOLocalPath(transform(), points, pathDuration * unitsPerMapUnit, PathType::CatmullRom, true)
                    .SetSpeedBased(true)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart);
    // Starts at one end of the swing, so the yoyo runs from -15 to 15 degrees in one second and
    // back in the next.
    transform().localEulerZ = -rotationAngle;
    rotationTween = DOLocalRotate(transform(), rotationAngle, rotationDuration * 0.5f)
                        .SetEase(Ease::InOutSine)
                        .SetLoops(-1, LoopType::Yoyo);
    // Relative to the current scale: 1 shrinks to 0.9 and grows back.
    scaleTween = DOScale(transform(), Vec3{-0.1f, -0.1f, 0}, 1)
                     .SetRelative(true)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
}

void MapBalloon::OnDisable() {
    if (_Shadow) _Shadow->SetActive(false);
    // Killed before the pose is restored, since a running tween would overwrite it.
    pathTween.Kill();
    rotationTween.Kill();
    scaleTween.Kill();
    transform().localPosition = initialPosition;
    transform().localScale = initialScale;
    transform().localEulerZ = 0;
}

void MapBalloon::LateUpdate() {
    if (!_Shadow) return;
    Transform& shadow = _Shadow->transform;
    const Vec3 at = transform().position();
    // The shadow is a child of the balloon, so its world position is set again here; otherwise it
    // would swing around with the tilt.
    shadow.SetPosition({at.x, at.y - kShadowDrop, at.z});
    shadow.SetEulerZ(transform().eulerZ());
    const Vec3 s = transform().localScale;
    // Cancels the parent's scale: 0.9 * (1 / 0.9) = 1. A zero scale falls back to 1 to avoid the
    // division.
    shadow.localScale = {s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, 1};
}

void MapBalloon::Hide() {
    gameObject()->SetActive(false);
}

void MapBalloon::OnTap() {
    if (MapBuilding::MapDragging()) return;
    if (balloonType == BalloonType::Free) {
        ::Services::Analytics::Analytics::TapMapItem("free_balloon", {});
        if (auto registry = ReferenceHolder::Instance()) {
            Structs::Prize prize;
            prize.title = LocalizationExtensions::GetLocalizedText("free_currency");
            prize.description = LocalizationExtensions::GetLocalizedText("free_currency_desc");
            prize.type = {rewardType};
            prize.quantity = {kFreeAmount};
            registry->OpenGiftbox(Enums::Giftboxes::Ordinary, prize, kFreeBalloonBackdrop);
        }
        Hide();
        return;
    }
    if (!_RwardBtn) return;
    // The balloon may be gone when the ad ends, so the callback holds a Ref and checks it. Hiding
    // happens only there, which leaves the balloon up if no reward comes.
    _RwardBtn->HandleRewardAd("REWARDED_MAP_BALLOON", [self = Ref<MapBalloon>(this)](const auto&) {
        if (!self) return;
        ::Services::Analytics::Analytics::TapMapItem("balloon", {});
        if (auto boxes = OrdinaryBoxManager::Instance()) boxes->Open(false);
        self->Hide();
    });
}

}  // namespace Nilo
