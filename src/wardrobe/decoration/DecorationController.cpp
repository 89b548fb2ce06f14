/*
 * Keeps track of which option each slot of a place shows, and carries the choices between the
 * scene and the player's profile. Awake gathers the slots and applies the saved choices, and a
 * reload signal applies them again while the controller is enabled. SetupDecoration picks the slot
 * to work on, moves the camera to it and highlights its sprites until ResetMaterials puts their
 * materials back. SaveAll writes to the profile in memory, while BackToEdit without saving returns
 * to the option remembered in `activeOption`.
 */
#include "wardrobe/decoration/DecorationController.h"

#include <algorithm>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapDragCamera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "player/AccountConflictManager.h"
#include "player/PlayerProfile.h"
#include "ui/GlowSprites.h"

namespace Nilo {

using namespace engine;

namespace {

// Both price searches start from this bound and compare with a strict less-than, so a variation
// priced at 10,000,000 or more is never found.
constexpr int kNoBound = 10'000'000;

// Without a profile nothing counts as owned.
bool Owned(const std::string& id) {
    const auto& profile = App::m_PlayerProfile;
    return profile && std::ranges::find(profile->_ItemsOwned, id) != profile->_ItemsOwned.end();
}

}  // namespace

// ---- one slot ----

void Decoration::Awake() {
    // A slot without the component keeps the id it was given when it was built.
    if (auto* persistent = GetComponent<PersistentObject>()) persistentID = persistent->GetGuid();
}

Transform* Decoration::GetActiveOption() {
    for (const auto& option : options)
        if (option && option->gameObject()->activeSelf()) {
            activeOption = option->gameObject();
            return &option->gameObject()->transform;
        }
    if (!options.empty() && options[0]) return &options[0]->gameObject()->transform;
    return nullptr;
}

// Unlike GetActiveOption, this remembers the fallback option 0 as well, so a later Reset has
// something to show. With no usable option it becomes null.
void Decoration::EnabledOption() {
    Transform* shown = GetActiveOption();
    activeOption = shown ? shown->gameObject() : nullptr;
}

// Follows the same choice as GetActiveOption but leaves `activeOption` untouched.
std::string Decoration::GetActiveOptionGuid() const {
    for (const auto& option : options)
        if (option && option->gameObject()->activeSelf()) return option->guid;
    return !options.empty() && options[0] ? options[0]->guid : std::string();
}

void Decoration::SetOption(const std::string& id) {
    // Looked up before anything is switched, because the loop must know whether to fall back. With
    // options a, b, c, the id "b" shows only b, while an unknown "x" makes `known` false and shows
    // a.
    const bool known =
        std::ranges::any_of(options, [&](const auto& option) { return option && option->guid == id; });
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i]) continue;
        const bool show = known ? options[i]->guid == id : i == 0;
        options[i]->gameObject()->SetActive(show);
        if (show) activeOption = options[i]->gameObject();
    }
}

// Hides every option before showing the remembered one, so it undoes a preview whichever option
// that used. When nothing is remembered, the slot ends up with nothing shown.
void Decoration::Reset() {
    for (const auto& option : options)
        if (option) option->gameObject()->SetActive(false);
    if (activeOption) activeOption->SetActive(true);
}

// The GetActiveOption call also remembers the shown option, so after a save Reset returns to the
// saved look. A slot with no usable option gives an empty choice.
std::pair<std::string, std::string> Decoration::Save() {
    return {persistentID, GetActiveOption() ? GetActiveOptionGuid() : std::string()};
}

bool Decoration::AllOwned() const {
    // Starts at 1 because option 0 needs no purchase; a slot with only its default therefore
    // counts as fully owned.
    for (std::size_t i = 1; i < options.size(); ++i)
        if (options[i] && !Owned(options[i]->guid)) return false;
    return true;
}

// Goes on after the first miss, so that each missing id reaches the log.
bool Decoration::AllOwnedWithLogging() const {
    bool all = true;
    for (std::size_t i = 1; i < options.size(); ++i)
        if (options[i] && !Owned(options[i]->guid)) {
            Log::Info("We don't own: " + options[i]->guid);
            all = false;
        }
    return all;
}

int Decoration::CountOwnedItems() const {
    // The 1 stands for the default option: two option ids found among the owned items give 3, and
    // none gives 1.
    int owned = 1;
    for (const auto& option : options)
        if (option && Owned(option->guid)) ++owned;
    return owned;
}

std::vector<SpriteRenderer*> Decoration::GetSelectedSprites() {
    std::vector<SpriteRenderer*> sprites;
    Transform* shown = GetActiveOption();
    if (!shown) return sprites;
    // A GlowSprites component takes precedence, since it can name several sprites; otherwise the
    // option's own renderer is the only one. An option with neither gives an empty list.
    if (auto* glow = shown->gameObject()->GetComponent<GlowSprites>()) {
        for (const auto& sprite : glow->GetSprites())
            if (sprite) sprites.push_back(sprite.get());
    } else if (auto* sprite = shown->gameObject()->GetComponent<SpriteRenderer>()) {
        sprites.push_back(sprite);
    }
    return sprites;
}

// ---- the custom appear effect ----

void CustomDecorationScale::Run() {
    Transform& transform = gameObject()->transform;
    // The size to come back to is taken once: a run during a run must not keep the smaller size.
    if (!rest_) rest_ = transform.localScale;
    // The running tween must end first, or it would go on writing the scale that is set to zero
    // here.
    grow_.Kill();
    transform.localScale = {0, 0, 0};
    grow_ =
        DOScale(transform, *rest_, Random::Range(0.4f, 0.6f)).SetEase(Ease::OutBack).SetTarget(gameObject());
}

// ---- the place ----

void DecorationController::Awake() {
    inst = this;
    _Decorations.clear();
    for (auto* slot : gameObject()->GetComponentsInChildren<Decoration>(true))
        _Decorations.emplace_back(slot);
    SetupInitial();
}

void DecorationController::OnEnable() {
    reloaded_ = AccountConflictManager::reloadAllItems.Subscribe([this] { SetupInitial(); });
}

void DecorationController::OnDisable() {
    reloaded_.Reset();
}

void DecorationController::SetupInitial() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    const PlayerDecoration* saved = profile->_PlayerDecorationData.Find(gameObject()->name);
    if (!saved) return;
    for (const auto& slot : _Decorations) {
        if (!slot) continue;
        const std::string* choice = saved->_Decorations.Find(slot->persistentID);
        // A slot with no saved choice keeps the option it is showing.
        if (!choice) continue;
        // An id the slot no longer has shows its default rather than nothing.
        slot->SetOption(*choice);
    }
}

void DecorationController::SetupDecoration(Decoration& slot) {
    // Set first, because SetAllMaterialsToSelectable reads it to find the sprites. EnabledOption
    // must likewise come before the camera move, which aims at `activeOption`.
    _ActiveDecoration = &slot;
    slot.EnabledOption();
    if (slot.activeOption)
        if (auto camera = MapDragCamera::Instance())
            camera->GotoPosition(slot.activeOption->transform.position(), slot.offset, slot.zoom, 1, false,
                                 {});
    SetAllMaterialsToSelectable();
}

void DecorationController::SetAllMaterialsToSelectable() {
    // Puts the earlier highlight back before recording materials. Otherwise a second call on the
    // same slot would record the highlight as the original, and the true material would be lost.
    ResetMaterials();
    if (!_ActiveDecoration) return;
    auto registry = ReferenceHolder::Instance();
    for (SpriteRenderer* sprite : _ActiveDecoration->GetSelectedSprites()) {
        spriteRendererMaterials.emplace_back(sprite, sprite->material);
        sprite->material = registry ? registry->_DecorationSelectedMaterial : UiMaterial{};
    }
}

void DecorationController::ResetMaterials() {
    for (auto& [sprite, material] : spriteRendererMaterials)
        if (sprite) sprite->material = material;
    // Emptied after restoring, so a repeated call cannot put an old material over a newer one.
    spriteRendererMaterials.clear();
}

void DecorationController::SaveAll() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    // The slots this place no longer has keep their saved choices.
    PlayerDecoration place = profile->_PlayerDecorationData.Get(gameObject()->name);
    for (const auto& slot : _Decorations) {
        // Slots without a record are never offered, so they have no choice to write.
        if (!slot || !slot->decorationItem) continue;
        auto [id, option] = slot->Save();
        place._Decorations.Set(id, option);
    }
    profile->_PlayerDecorationData.Set(gameObject()->name, std::move(place));
}

// Looks only at variations bought with clovers. With unowned prices 30, 20 and 20 the first 20
// wins, as an equal price does not replace it. When nothing is left to buy the result is a default
// VariationInfo, which the caller has to recognise.
DecorationItem::VariationInfo DecorationController::GetLowestCostNotUnlocked() const {
    DecorationItem::VariationInfo best;
    if (!App::m_PlayerProfile) return best;
    int bound = kNoBound;
    for (const auto& slot : _Decorations) {
        if (!slot || !slot->decorationItem) continue;
        for (const auto& variation : slot->decorationItem->variations)
            if (variation.purchaseType == Enums::ItemPurchaseType::BuyClover && !Owned(variation.guid) &&
                variation.price < bound) {
                bound = variation.price;
                best = variation;
            }
    }
    return best;
}

// Returns the slot rather than the variation, and considers every purchase type except Free.
// Without a profile nothing is owned, so the cheapest such variation of the place decides. Null
// means that no slot has one left.
Decoration* DecorationController::GetLowestCostEdit() const {
    Decoration* best = nullptr;
    int bound = kNoBound;
    for (const auto& slot : _Decorations) {
        if (!slot || !slot->decorationItem) continue;
        for (const auto& variation : slot->decorationItem->variations)
            if (variation.purchaseType != Enums::ItemPurchaseType::Free && !Owned(variation.guid) &&
                variation.price < bound) {
                bound = variation.price;
                best = slot.get();
            }
    }
    return best;
}

std::optional<DecorationItem::VariationInfo> DecorationController::GrantDailyGiftVariation(
    const std::vector<DecorationItem>& records) {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return std::nullopt;
    for (const DecorationItem& record : records)
        for (const auto& variation : record.variations)
            if (variation.purchaseType == Enums::ItemPurchaseType::DailyGift && !Owned(variation.guid)) {
                // Once listed here the variation is owned, so the next call moves on to the next
                // gift in record order. The change is made in the profile only; saving it is up to
                // the caller.
                profile->_ItemsOwned.push_back(variation.guid);
                ++profile->_TotalDecorationsUnlocked;
                return variation;
            }
    return std::nullopt;
}

// With `save` true the shown option simply stays; writing it to the profile is the work of
// SaveAll. The highlight is not touched in either case.
void DecorationController::BackToEdit(bool save) {
    if (!save && _ActiveDecoration) _ActiveDecoration->Reset();
}

}  // namespace Nilo
