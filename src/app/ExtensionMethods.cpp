/*
 * Stateless helpers in loose groups: sorting screen shapes into AspectRatios, turning text into
 * display and link forms, testing JSON for emptiness, and acting on scene objects. The aspect
 * calls all end in the overload that takes a plain number, MailToLink builds on MyEscapeURL, and
 * GentleRotateZ is GentleRotateZTween without the handle. Splitting at capitals works on code
 * points, while link escaping works on bytes. The tweens go on after their call has returned, so
 * their callbacks hold a Ref and check it before touching the object.
 */
#include "app/ExtensionMethods.h"

#include <cstdio>

#include "platform/engine/Input.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Strings.h"

namespace Nilo::ExtensionMethods {

namespace {
// A capital is any character that lower-casing changes, so digits, spaces and punctuation are not
// capitals.
bool IsUpper(char32_t c) {
    return engine::Strings::ToLower(c) != c;
}

// Left as they are in a link; every other byte is percent-escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}
}  // namespace

// The first matching range wins and some ranges overlap, so the order of the tests matters.
// Whatever falls in none of them, such as a portrait screen's 0.5, counts as Four3.
AspectRatios GetAspect(float aspect, bool hasCutouts) {
    if (aspect > 2.5f) return AspectRatios::Foldable;
    if (aspect > 2.3f && aspect < 2.4f) return AspectRatios::TwentyOneNine;
    if (aspect >= 2.0f && aspect < 2.21f)
        return hasCutouts ? AspectRatios::Thirtyseven18SafeAreas : AspectRatios::Thirtyseven18;
    if (aspect >= 1.7f && aspect < 1.8f) return AspectRatios::Sixteen9;
    // An exact match is enough here: 1280 / 800 rounds to the same float as the literal.
    if (aspect == 1.6f) return AspectRatios::OnePointSix;
    if (aspect > 1.6f && aspect < 1.7f) return AspectRatios::Five3;
    if (aspect >= 1.43f && aspect < 1.45f) return AspectRatios::FortyOneFiftyNine;
    // Earlier tests have already taken part of this range, which leaves 2.21 to 2.3 and 2.4 up to
    // 2.5. A 2400 by 1080 screen, at 2.22, lands here.
    if (aspect > 2.2f && aspect < 2.5f) return AspectRatios::ExtraWide;
    if (aspect > 1.9f && aspect < 1.92f) return AspectRatios::Sixteen9;
    return AspectRatios::Four3;
}

bool HasCutouts() {
    return !engine::Screen::cutouts().empty();
}

AspectRatios GetAspect(const engine::Camera& camera) {
    return GetAspect(camera.aspect(), HasCutouts());
}

AspectRatios GetScreenAspect() {
    const int height = engine::Screen::height();
    // A height of zero gives an aspect of 0, which GetAspect turns into Four3, and avoids the
    // division.
    return GetAspect(height > 0 ? static_cast<float>(engine::Screen::width()) / height : 0, HasCutouts());
}

AspectRatios GetMainCameraAspect() {
    const engine::Camera* camera = engine::Camera::main();
    // Before a main camera exists, the shape of the whole screen stands in for it.
    return camera ? GetAspect(*camera) : GetScreenAspect();
}

engine::Vec2 GetVector2FromPivot(PivotPresets preset) {
    const int value = static_cast<int>(preset);
    // Values outside the nine presets get the same corner as preset 6.
    if (value < 0 || value > 8) return {0, 0};
    static constexpr float kColumn[] = {0.0f, 0.5f, 1.0f};
    static constexpr float kRow[] = {1.0f, 0.5f, 0.0f};
    // Presets run row by row from the top, three to a row: 5 is column 2 of row 1, which gives {1,
    // 0.5}.
    return {kColumn[value % 3], kRow[value / 3]};
}

// Leftover seconds are dropped and a zero part is left out: 3725 gives "1 hr 2 mins", 7200 gives
// "2 hrs", and anything under a minute gives "0 minutes".
std::string ToReadableTimeFormat(int seconds) {
    std::string text;
    const int rest = seconds % 3600;
    if (seconds >= 3600) text = std::to_string(seconds / 3600) + " hr" + (seconds >= 7200 ? "s" : "");
    if (rest >= 60) {
        if (!text.empty()) text += ' ';
        text += std::to_string(rest / 60) + " min" + (rest >= 120 ? "s" : "");
    }
    return text.empty() ? "0 minutes" : text;
}

std::string SpaceBeforeCapitals(std::string_view text) {
    const std::u32string chars = engine::Strings::ToCodePoints(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Every capital but the first character gets a space, even inside a run: "HTMLText"
        // becomes "H T M L Text". AddSpacesToSentence is the one that keeps runs together.
        if (i > 0 && IsUpper(chars[i])) out += ' ';
        engine::Strings::AppendUtf8(out, chars[i]);
    }
    return out;
}

std::string AddSpacesToSentence(std::string_view text, bool preserveAcronyms) {
    if (engine::Strings::Trim(text).empty()) return {};
    const std::u32string chars = engine::Strings::ToCodePoints(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i > 0 && IsUpper(chars[i])) {
            const char32_t before = chars[i - 1];
            // A capital starts a word when it follows neither a space nor another capital, so
            // existing spaces are not doubled.
            const bool wordStart = before != U' ' && !IsUpper(before);
            // The last capital of a run belongs to the next word if a non-capital follows it:
            // "parseHTMLText" becomes "parse HTML Text", or "parse HTMLText" when acronyms are not
            // preserved.
            const bool acronymEnd =
                preserveAcronyms && IsUpper(before) && i + 1 < chars.size() && !IsUpper(chars[i + 1]);
            if (wordStart || acronymEnd) out += ' ';
        }
        engine::Strings::AppendUtf8(out, chars[i]);
    }
    return out;
}

std::string ChangeSpaceToUnderscoreAndLower(std::string_view text) {
    // Blank text gives an empty result and not a row of underscores.
    if (engine::Strings::Trim(text).empty()) return {};
    return engine::Strings::ToLower(engine::Strings::Replace(text, " ", "_"));
}

bool IsJSONEmpty(const engine::JsonValue* node) {
    if (!node || node->is_null()) return true;
    // Only a blank string counts as empty here; 0, false, [] and {} are values.
    return node->is_string() && engine::Strings::Trim(node->get_ref<const std::string&>()).empty();
}

bool IsJSONEmpty(const engine::JsonValue& object, std::string_view key) {
    if (!object.is_object()) return true;
    auto member = object.find(key);
    // A missing key is passed on as a null pointer, so it reads the same as a JSON null.
    return IsJSONEmpty(member == object.end() ? nullptr : &*member);
}

std::string MyEscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    // Bytes are read as unsigned, so those above 127 print as two hex digits: the two UTF-8 bytes
    // of é become "%C3%A9". The buffer of four holds the percent sign, two digits and the
    // terminator.
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

std::string MailToLink(std::string_view address, std::string_view subject, std::string_view body) {
    // The address goes in as given. Subject and body are escaped, so an & or a line break inside
    // them does not end the field.
    return "mailto:" + std::string(address) + "?subject=" + MyEscapeURL(subject) +
           "&body=" + MyEscapeURL(body);
}

void AddExplosiveForce(const std::vector<engine::Ref<engine::Rigidbody2D>>& bodies, float force,
                       engine::Vec2 centre, float radius) {
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0)) return;
    for (const auto& body : bodies) {
        if (!body) continue;
        engine::Vec2 d = body->position() - centre;
        float distance = d.magnitude();
        // A body at the centre has no direction to be pushed in; the zero vector avoids a division
        // by almost nothing, and the body only spins.
        engine::Vec2 direction = distance > 0.00001f ? d / distance : engine::Vec2();
        // The push fades evenly to zero at the radius: with radius 4, distance 1 and force 10 the
        // share is 0.75, so the impulse is 7.5 and the spin 3.75. Bodies further out get zero.
        float share = engine::math::Clamp01((radius - distance) / radius);
        body->AddForce(direction * (share * force), engine::ForceMode2D::Impulse);
        float spin = share * force * 0.5f;
        body->AddTorque(direction.x >= 0 ? spin : -spin, engine::ForceMode2D::Impulse);
    }
}

void GentleRotateZ(engine::Transform& transform, float angle, float duration) {
    GentleRotateZTween(transform, angle, duration);
}

// Fades to transparent and then destroys the group's whole object, so callers must not count on it
// afterwards.
engine::TweenHandle FadeOutCanvasGroup(engine::CanvasGroup& group, float duration) {
    engine::Ref<engine::GameObject> owner(group.gameObject());
    return engine::DOFade(group, 0, duration).SetEase(engine::Ease::Linear).OnComplete([owner] {
        if (owner) engine::Destroy(owner.get());
    });
}

engine::TweenHandle GentleRotateZTween(engine::Transform& transform, float angle, float duration) {
    // The swings are bound to the object, so none of them outlives it.
    engine::Ref<engine::GameObject> owner(transform.gameObject());
    auto swing = [](engine::Transform& t, float to, float seconds) {
        return engine::DOLocalRotate(t, to, seconds).SetEase(engine::Ease::Linear);
    };
    // Three swings chained by completion: with angle 10 and duration 1, to -10 in 0.5 s, to 10 in
    // 1 s and back to 0 in 0.5 s, twice the given duration in all. The returned handle belongs to
    // the first swing only.
    return swing(transform, -angle, duration / 2).OnComplete([owner, angle, duration, swing] {
        if (!owner) return;
        swing(owner->transform, angle, duration).OnComplete([owner, duration, swing] {
            if (owner) swing(owner->transform, 0, duration / 2);
        });
    });
}

void DestroyChildren(engine::Transform& transform) {
    engine::GameObject* object = transform.gameObject();
    // The forward walk by index reaches every child only as long as Destroy leaves the child list
    // unchanged until the loop has ended.
    for (int i = 0; i < object->childCount(); ++i) engine::Destroy(object->GetChild(i));
}

void AddSortingTop(engine::RectTransform& rect, int sortingOrder) {
    auto* canvas = rect.gameObject()->GetComponent<engine::Canvas>();
    // A Canvas already on the object is reused, so repeated calls only change the order.
    if (!canvas) canvas = rect.gameObject()->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
}

void RemoveSortingTop(engine::RectTransform& rect) {
    // Whichever Canvas the object has is destroyed, so use this only where AddSortingTop supplied
    // it.
    if (auto* canvas = rect.gameObject()->GetComponent<engine::Canvas>()) engine::Destroy(canvas);
}

void ReparentWithSameLocalProperties(engine::RectTransform& rect, engine::GameObject& newParent) {
    // The layout is copied out before the move, so that whatever SetParent changes can be put
    // back.
    const engine::Vec2 anchorMin = rect.anchorMin(), anchorMax = rect.anchorMax(), pivot = rect.pivot();
    const engine::Vec2 position = rect.anchoredPosition(), size = rect.sizeDelta();
    const float z = rect.transform().localPosition.z;
    const engine::Vec3 scale = rect.transform().localScale;
    const float rotation = rect.transform().eulerZ();
    rect.SetParent(&newParent);
    // Anchors and pivot go back first, because the anchored position is measured from them.
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    rect.transform().localPosition.z = z;
    rect.transform().localScale = scale;
    rect.transform().SetEulerZ(rotation);
}

void SetWorldPointByAnchors(engine::RectTransform& rect, engine::Vec2 world) {
    engine::RectTransform* parent = rect.parentRect();
    if (!parent) {
        rect.transform().SetPosition(engine::Vec3(world));
        return;
    }
    // The world point is brought into the parent's space, where its rect and the anchors are
    // measured.
    const engine::Vec2 local = parent->transform().InverseTransformPoint(engine::Vec3(world)).xy();
    const engine::Rect area = parent->rect();
    // With split anchors the reference point lies between them, weighted by the pivot.
    const engine::Vec2 anchor =
        rect.anchorMin() + engine::Vec2::Scale(rect.anchorMax() - rect.anchorMin(), rect.pivot());
    // The anchored position is the distance from the anchor point: in a 200 by 100 parent whose
    // rect starts at (-100, -50), anchors at {0, 0} turn the local point (10, 20) into (110, 70).
    rect.SetAnchoredPosition(local -
                             engine::Vec2{area.x + area.width * anchor.x, area.y + area.height * anchor.y});
}

}  // namespace Nilo::ExtensionMethods
