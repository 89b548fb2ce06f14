#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Forward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Json.h"

// UI, text, JSON and link helpers shared by the whole game.

namespace Nilo::ExtensionMethods {

// The screen shapes the UI is tuned for. Values are fixed: authored tables are indexed by them.
#define NILO_ASPECT_RATIOS(M_)    \
    M_(Sixteen9, 0)               \
    M_(Thirtyseven18, 1)          \
    M_(Four3, 2)                  \
    M_(Five3, 3)                  \
    M_(FortyOneFiftyNine, 4)      \
    M_(Thirtyseven18SafeAreas, 5) \
    M_(Foldable, 6)               \
    M_(OnePointSix, 7)            \
    M_(TwentyOneNine, 8)          \
    M_(ExtraWide, 9)
TAMBREL_SAVED_ENUM(AspectRatios, int, NILO_ASPECT_RATIOS)

// The class of a width/height ratio; the first rule that matches wins, and a shape none of them
// names is Four3.
AspectRatios GetAspect(float aspect, bool hasCutouts);
// The class of the camera's view, on this screen with or without cut-outs.
AspectRatios GetAspect(const engine::Camera& camera);
// True when the screen reports at least one display cut-out.
bool HasCutouts();
// The class of the screen's own width/height.
AspectRatios GetScreenAspect();
// The class of the main camera's view; the screen's while there is no main camera.
AspectRatios GetMainCameraAspect();

enum class PivotPresets : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// x 0, 0.5, 1 by column; y 1, 0.5, 0 by row; (0, 0) for a value that is no preset.
engine::Vec2 GetVector2FromPivot(PivotPresets preset);

// Whole hours and minutes ("3 hrs 1 min"); seconds below a minute are dropped, and no whole minute
// at all reads "0 minutes".
std::string ToReadableTimeFormat(int seconds);

// The text with a blank before every upper-case letter after the first character.
std::string SpaceBeforeCapitals(std::string_view text);

// The member's name split at its capitals: WordPuzzles reads "Word Puzzles".
template <engine::NamedEnum E>
std::string ToSpacedString(E value) {
    return SpaceBeforeCapitals(engine::EnumNames<E>::ToName(value));
}

// A blank before each capital that starts a word; with preserveAcronyms a run of capitals stays
// together up to the capital that starts the next word (HTMLPage reads "HTML Page").
std::string AddSpacesToSentence(std::string_view text, bool preserveAcronyms);

// Blanks to "_", then lower case; empty for a blank text (analytics event names).
std::string ChangeSpaceToUnderscoreAndLower(std::string_view text);

// True for a missing node, a JSON null, or a text that is empty or white space.
bool IsJSONEmpty(const engine::JsonValue* node);
// The same for the member `key` of an object (missing when the object has no such member).
bool IsJSONEmpty(const engine::JsonValue& object, std::string_view key);

// Percent escapes of the UTF-8 bytes; a blank is written "%20", never "+", so mail programs keep it.
std::string MyEscapeURL(std::string_view text);

// The "mailto:" link that opens a mail to the address with the subject and body filled in.
std::string MailToLink(std::string_view address, std::string_view subject, std::string_view body);

// A wobble about z: to -angle over duration / 2, to +angle over duration, back to 0 over
// duration / 2, each linear and the short way round.
void GentleRotateZ(engine::Transform& transform, float angle, float duration);
// The same wobble; the handle is its first swing, for the caller to set up or stop (the later
// swings follow only when that one completes).
engine::TweenHandle GentleRotateZTween(engine::Transform& transform, float angle, float duration);

// Pushes each body away from `centre`: a full impulse of `force` at the centre, falling off to
// nothing at `radius`, and a spin of half that, counter-clockwise for bodies on the right. A
// radius of 0 or less pushes nothing.
void AddExplosiveForce(const std::vector<engine::Ref<engine::Rigidbody2D>>& bodies, float force,
                       engine::Vec2 centre, float radius);

// Fades the group to 0 over the duration (linear), then destroys the group's object.
engine::TweenHandle FadeOutCanvasGroup(engine::CanvasGroup& group, float duration);

// Moves the rect under the new parent keeping its own layout there (anchors, pivot, position, size,
// scale and world rotation), not its place on screen.
void ReparentWithSameLocalProperties(engine::RectTransform& rect, engine::GameObject& newParent);

// Puts the rect's pivot on a world point, through its anchored position (the rect's parent places
// it by its anchors, so a world position set directly would not hold).
void SetWorldPointByAnchors(engine::RectTransform& rect, engine::Vec2 world);

// Destroys every child object of the transform's object.
void DestroyChildren(engine::Transform& transform);

// Gives the rect its own canvas (added when missing) sorted at `sortingOrder` over its siblings.
void AddSortingTop(engine::RectTransform& rect, int sortingOrder);
// Removes that canvas when there is one.
void RemoveSortingTop(engine::RectTransform& rect);

}  // namespace Nilo::ExtensionMethods
