/*
 * Builds the toy collection screen and fills its scrolling shelves from the toy list in
 * ToysManager. Build lays out the hidden screen and hands the manager BuildShelf as its template;
 * SetupShelves makes enough shelves for the list, and each enabling refills them so that ownership
 * is current. A toy's place in the list fixes its shelf, slot and printed number, and AutoScroll
 * uses the same arithmetic to find a won toy. Each icon also carries a small tap bounce that is
 * independent of the list.
 */
#include "wardrobe/toys/ToyCollectionManager.h"

#include <cmath>
#include <string>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/UIActivator.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "player/PlayerProfile.h"
#include "player/Toy.h"
#include "ui/ButtonClickSound.h"
#include "ui/FullscreenActivator.h"
#include "ui/ScrollviewExtensions.h"
#include "ui/UiBuild.h"
#include "wardrobe/toys/ToysManager.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr Vec2 kShelfSize{1500, 330};
constexpr float kSlotSpacing = 290;
// Has to agree with toysPerShelf: with more slots than that, toys would show again on the next
// shelf, and with fewer, some would never be shown.
constexpr int kSlotsPerShelf = 5;
}  // namespace

// ---- the bounce ----

void ToyTap::Start() {
    // References assigned by the builder are kept; only missing ones fall back to this object's
    // own components.
    if (!myButton) myButton = GetComponent<Button>();
    if (!iconTransform) iconTransform = RectTransform::Of(gameObject());
    if (myButton) myButton->onClick.AddListener(*this, [this] { Bounce(); });
}

void ToyTap::Bounce() {
    if (!iconTransform) return;
    Transform& icon = iconTransform->gameObject()->transform;
    // Stops whichever half is running, so quick taps start again from the present size and no
    // older tween pulls against the new one.
    bounce_.Kill();
    Ref<ToyTap> self(this);
    bounce_ = DOScale(icon, scaleSize, scaleDuration).SetEase(Ease::OutBack).OnComplete([self] {
        // The second half is stored in bounce_ too, so that a tap during the return can stop it.
        if (self && self->iconTransform)
            self->bounce_ = DOScale(self->iconTransform->gameObject()->transform, 1, self->scaleDuration)
                                .SetEase(Ease::OutBack);
    });
}

// ---- the shelves ----

void ToyCollectionManager::Awake() {
    SetupShelves();
}

void ToyCollectionManager::OnEnable() {
    // Toys may have been won while the screen was hidden, so names and silhouettes are worked out
    // again at each opening.
    UpdateShelvesWithToys();
}

void ToyCollectionManager::SetupShelves() {
    auto toys = ToysManager::Instance();
    // setUp_ prevents a second set of shelves, and is set only once everything needed is there, so
    // an early call that returns here can be repeated. The last test also keeps the division below
    // from a zero.
    if (setUp_ || !toys || !shelfTemplate || !shelvesParent || toysPerShelf < 1) return;
    setUp_ = true;
    // Rounds up so that a part-filled shelf counts: 12 toys at 5 a shelf give 2.4, hence 3.
    // Without the casts the integer division would already have dropped the remainder. An empty
    // list gives no shelves.
    const int count = static_cast<int>(
        std::ceil(static_cast<float>(toys->_AllItems.size()) / static_cast<float>(toysPerShelf)));
    for (int s = 0; s < count; ++s) {
        GameObject* shelf = Instantiate(shelfTemplate, shelvesParent.get());
        if (!shelf) continue;
        shelf->name = "Shelf" + std::to_string(s + 1);
        shelf->SetActive(true);
        shelves.emplace_back(shelf);
    }
    UpdateShelvesWithToys();
}

void ToyCollectionManager::UpdateShelvesWithToys() {
    // At 5 toys a shelf, the shelves start at indexes 0, 5, 10 and so on.
    for (int s = 0; s < static_cast<int>(shelves.size()); ++s)
        if (shelves[s]) PopulateShelfWithToys(*shelves[s], s * toysPerShelf);
}

void ToyCollectionManager::PopulateShelfWithToys(GameObject& shelf, int firstIndex) {
    auto toys = ToysManager::Instance();
    if (!toys) return;
    // Counts only children with a ToyPanel, so any other child of a shelf uses up no toy.
    int k = 0;
    for (int i = 0; i < shelf.childCount(); ++i) {
        GameObject* slot = shelf.GetChild(i);
        auto* panel = slot->GetComponent<ToyPanel>();
        if (!panel) continue;
        const int n = firstIndex + k++;
        // With 12 toys the third shelf starts at 10: slots 10 and 11 show, 12 to 14 are hidden. A
        // null entry hides its slot too, but keeps its number.
        const bool exists = n < static_cast<int>(toys->_AllItems.size()) && toys->_AllItems[n];
        slot->SetActive(exists);
        if (!exists) continue;
        const Toy& toy = *toys->_AllItems[n];
        if (panel->_NumberText) panel->_NumberText->SetText(std::to_string(n + 1));
        if (panel->_ToyIcon) panel->_ToyIcon->SetSprite(Sprite::Load(toy.Icon));
        const bool owned = App::m_PlayerProfile && toy.ItemIsOwned(*App::m_PlayerProfile);
        if (panel->_ToyIcon) panel->_ToyIcon->SetColor(owned ? Color(1, 1, 1, 1) : Color(0, 0, 0, 0.5f));
        if (panel->_ToyNameText)
            panel->_ToyNameText->SetText(
                owned ? LocalizationExtensions::GetLocalizedText(toy.LocalizationNameKey, toy.ItemName)
                      : "???");
    }
}

void ToyCollectionManager::AutoScroll(std::vector<std::shared_ptr<const Toy>> won) {
    if (won.empty()) return;
    // The lambda captures nothing on purpose: a coroutine's parameters are copied into its frame,
    // while captures would live in the closure, which is gone once this call returns. The Ref lets
    // it notice after the wait that the screen was destroyed.
    StartRoutine([](Ref<ToyCollectionManager> self, std::vector<std::shared_ptr<const Toy>> won) -> Routine {
        co_await WaitSecondsRealtime(1);
        auto toys = ToysManager::Instance();
        if (!self || !toys) co_return;
        auto* view = self->gameObject()->GetComponentInChildren<ScrollRect>();
        if (!view) co_return;
        for (const auto& toy : won) {
            const int n = toy ? toys->IndexOf(*toy) : -1;
            // Index 12 at 5 a shelf gives shelf 2 and slot 2, both from zero. For n = -1 this
            // division yields 0, a valid shelf, so the test of n itself is needed.
            const int s = n / self->toysPerShelf;
            if (n < 0 || s >= static_cast<int>(self->shelves.size()) || !self->shelves[s]) continue;
            GameObject* shelf = self->shelves[s].get();
            // Used directly as a child index, which fits because BuildShelf adds nothing but slots
            // to a shelf.
            const int k = n % self->toysPerShelf;
            if (k >= shelf->childCount()) continue;
            RectTransform* slot = RectTransform::Of(shelf->GetChild(k));
            // Started, not awaited: its defaulted callback is a temporary that a co_await would
            // destroy twice under g++ 12.
            self->StartRoutine(ScrollviewExtensions::FocusOnItemCoroutine(*view, *slot, 1));
            // Only the first won toy that has a slot is scrolled to; those before it without one
            // are skipped.
            co_return;
        }
    }(Ref<ToyCollectionManager>(this), std::move(won)));
}

GameObject* ToyCollectionManager::BuildShelf(GameObject* parent) {
    using namespace UiBuild;
    GameObject* shelf = Picture(parent, "Shelf", "toys/shelf", {}, kShelfSize)->gameObject();
    shelf->GetComponent<Image>()->SetRaycastTarget(false);
    for (int k = 0; k < kSlotsPerShelf; ++k) {
        // The offsets are -580, -290, 0, 290 and 580. The integer division centres the row only
        // for an odd number of slots.
        const float x = kSlotSpacing * static_cast<float>(k - kSlotsPerShelf / 2);
        GameObject* slot = Rect(shelf, "Toy" + std::to_string(k + 1), {x, 20}, {260, 290})->gameObject();
        Button* picture = PushButton(slot, "Icon", "ui/item_placeholder", {0, 40}, {190, 190});
        auto* tap = picture->gameObject()->AddComponent<ToyTap>();
        tap->myButton = picture;
        // White labels sit on plates, never on the cream shelf.
        Picture(slot, "NumberPlate", "toys/number_badge", {-100, 120}, {56, 56})->SetRaycastTarget(false);
        Text* number = Label(slot, "Number", "", 28, {-100, 120}, {52, 44});
        Picture(slot, "NamePlate", "studio/song_label", {0, -94}, {250, 48})->SetRaycastTarget(false);
        Text* name = Label(slot, "Name", "", 28, {0, -94}, {230, 44});
        name->SetAutoSize(true);
        name->SetAutoSizeRange(16, 30);
        // PopulateShelfWithToys recognises a slot by this panel and writes through its three
        // references; the number and name stay blank until then.
        auto* panel = slot->AddComponent<ToyPanel>();
        panel->_ToyIcon = picture->GetComponent<Image>();
        panel->_NumberText = number;
        panel->_ToyNameText = name;
    }
    return shelf;
}

GameObject* ToyCollectionManager::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root =
        Picture(parent, "ToyCollection", "toys/background", {}, kReferenceResolution)->gameObject();
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    // The name on a ribbon: white letters on the sky would not read.
    Picture(root, "Ribbon", "ui/title_ribbon", {0, 460}, {700, 120})->SetRaycastTarget(false);
    Text* title = Label(root, "Title", "", 72, {0, 464}, {700, 100});
    Localize(title, "toy_collection_title");
    ShrinkToFit(title, 90);
    Button* back = PushButton(root, "Back", "ui/button_close", {860, 460}, {120, 120});
    back->gameObject()->AddComponent<ButtonClickSound>();
    // Closing only hides the screen, so the shelves survive and the next opening just refreshes
    // them.
    back->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) screen->SetActive(false);
    });

    GameObject* viewport = Rect(root, "Viewport", {0, -60}, {1600, 880})->gameObject();
    TapSurface(viewport);  // catches drags between shelves
    viewport->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::Create("Content", viewport);
    // Anchor and pivot both sit at the top edge, so the content grows downwards as shelves are
    // added and the first shelf stays at the top.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    content->SetSizeDelta({kShelfSize.x, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetPadding({.left = 0, .right = 0, .top = 20, .bottom = 20});
    // The layout only positions the shelves, which keep their own size. Three of them need 3 * 330
    // + 2 * 24 + 40 = 1078, so 198 scrolls beyond the viewport's 880; two need 724 and fit.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(RectTransform::Of(viewport));
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);

    auto* shelves = root->AddComponent<ToyCollectionManager>();
    shelves->shelfTemplate = &BuildShelf;
    shelves->shelvesParent = content->gameObject();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
