/*
 * Exchanges tickets for random toys the player lacks, sells those tickets for gold notes, and
 * builds both screens. Roll makes its checks, takes the tickets, stores the toys and starts the
 * catch animation; OnAnimationComplete then presents what won_ holds. Between the two, rolling_
 * blocks another roll and the buttons are hidden. ShowAvailability decides what the screen offers
 * from the number of toys left, both on opening and after a catch. BuyTickets keeps a quantity
 * from which Refresh and Buy each work out the cost.
 */
#include "rewards/ClawMachineController.h"

#include <algorithm>
#include <string>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "platform/engine/ui/BoneAnimation.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/CurrencyUpdate.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "player/Toy.h"
#include "rewards/OrdinaryBox.h"
#include "services/Analytics.h"
#include "services/NotEnoughNotes.h"
#include "ui/ButtonClickSound.h"
#include "ui/FullscreenActivator.h"
#include "ui/UiBuild.h"
#include "wardrobe/toys/ToyCollectionManager.h"
#include "wardrobe/toys/ToysManager.h"

namespace Nilo {

using namespace engine;
using Services::Analytics::Analytics;

namespace {

constexpr float kBackdrop = 0.8f;
// Both the animation that Roll starts and the name OnAnimationComplete waits for; the two must
// stay the same.
constexpr const char* kCatch = "catch_ball";
constexpr const char* kIdle = "idle";

int Tickets() {
    return EconomyFunctionsLocal::GetCurrency(Enums::Currency::TICKETS);
}

// Zero when there is no toy manager, which makes the screen show the all-won notice and no roll
// buttons.
int ToysLeft() {
    auto toys = ToysManager::Instance();
    return toys ? toys->CountItemsNotOwned() : 0;
}

void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// The label's inline pictures: the ticket is picture 10.
std::vector<SpriteHandle> LabelSprites() {
    // Eleven entries so that index 10 exists; it has to match the <sprite=10> tag that
    // SetMultiRollText writes.
    std::vector<SpriteHandle> sprites(11);
    sprites[10] = Sprite::Load("icons/ticket");
    return sprites;
}

}  // namespace

// ---- the machine ----

int ClawMachineController::MultiRollSize(int ticketsHeld, int toysNotOwned) {
    // With 7 tickets and 3 toys left the result is 3; with 9 and 8 it is 5. The floor of 2 keeps
    // the multi button distinct from the single one: holding no tickets and lacking 4 toys gives
    // 2, and Roll then answers with the not-enough-tickets popup. With one toy left the result is
    // still 2, so EnableButtons hides the button and Roll refuses such an amount.
    return std::clamp(std::min({ticketsHeld, MaxMultiRoll, toysNotOwned}), 2, MaxMultiRoll);
}

int ClawMachineController::MultiRollSize() const {
    return MultiRollSize(Tickets(), ToysLeft());
}

void ClawMachineController::Awake() {
    if (_RollSingleBtn) {
        const std::string one[] = {"1"};
        LocalizationExtensions::SetLocalizedText(*_RollSingleBtn, "claw_machine_roll", one);
    }
    auto toys = ToysManager::Instance();
    // The hand is for a player who has yet to buy a toy and can pay for a roll now. The first call
    // of Roll hides it.
    if (toys && !toys->HasBoughtAnyToy() && Tickets() >= 1) {
        SetShown(_HandTutorial, true);
        Analytics::LogEvent("screen_claw_machine_intro");
    }
    if (_RollBtns[0])
        _RollBtns[0]->onClick.AddListener(*this, [this] {
            Roll(1);
            SetMultiRollText();
        });
    if (_RollBtns[1])
        _RollBtns[1]->onClick.AddListener(*this, [this] {
            // The size is worked out at the tap. By the time the label is rewritten, the tickets
            // and toys have changed: from 7 tickets and 9 missing toys a roll takes 5, leaving 2
            // and 4, so the label then offers 2.
            Roll(MultiRollSize());
            SetMultiRollText();
        });
    skeleton_ = GetComponentInChildren<BoneAnimation>(true);
    if (skeleton_)
        completed_ =
            skeleton_->Complete.Subscribe([this](const std::string& name) { OnAnimationComplete(name); });
}

// Idle starts only if track 0 has no animation, so one already running is not restarted.
void ClawMachineController::OnEnable() {
    ShowAvailability();
    if (skeleton_ && skeleton_->CurrentAnimation(0).empty()) skeleton_->SetAnimation(0, kIdle, true);
}

// The buttons that Roll hid are not restored here; ShowAvailability does that at the next
// OnEnable. With rolling_ cleared, a late end of the catch is ignored too.
void ClawMachineController::OnDisable() {
    // Closed mid-roll: the toys are the player's and saved already; the catch is not shown.
    if (!rolling_) return;
    rolling_ = false;
    won_.clear();
    if (skeleton_) skeleton_->SetAnimation(0, kIdle, true);
}

void ClawMachineController::ShowAvailability() {
    const bool any = ToysLeft() > 0;
    SetShown(_NonAvailable, !any);
    if (any) {
        EnableButtons(true);
        SetMultiRollText();
        return;
    }
    for (const auto& roll : _RollBtns)
        if (roll) roll->gameObject()->SetActive(false);
    // The roll that won the last toy hid these two through EnableButtons(false), so they must be
    // shown again or the player could neither leave nor open the shelf.
    SetShown(_BackBtn, true);
    SetShown(_ToyBtn, true);
}

// Each button needs enough toys for its smallest roll: with one toy left only the single button
// shows, with two or more both do.
void ClawMachineController::EnableButtons(bool on) {
    // A roll button for no toy would spend a ticket for nothing.
    const int left = ToysLeft();
    if (_RollBtns[0]) _RollBtns[0]->gameObject()->SetActive(on && left > 0);
    if (_RollBtns[1]) _RollBtns[1]->gameObject()->SetActive(on && left > 1);
    SetShown(_BackBtn, on);
    SetShown(_ToyBtn, on);
}

void ClawMachineController::SetMultiRollText() {
    if (!_RollMultiBtn) return;
    // The tag draws the ticket after the number, from the pictures Build gives this label through
    // LabelSprites.
    const std::string amount[] = {std::to_string(MultiRollSize()) + " <sprite=10>"};
    LocalizationExtensions::SetLocalizedText(*_RollMultiBtn, "claw_machine_roll", amount);
}

// Every refusal comes before the spending, so a roll that is turned away costs nothing. A refusal
// for lack of toys also refreshes the buttons; one for lack of tickets opens a popup with held
// over needed, such as 1/3.
void ClawMachineController::Roll(int amount) {
    SetShown(_HandTutorial, false);
    auto toys = ToysManager::Instance();
    if (rolling_ || !toys || amount < 1) return;
    if (amount > toys->CountItemsNotOwned()) {
        Log::Warning("Claw machine: a roll of " + std::to_string(amount) + " with " +
                     std::to_string(toys->CountItemsNotOwned()) + " toys left; refused");
        ShowAvailability();
        return;
    }
    if (Tickets() < amount) {
        auto registry = ReferenceHolder::Instance();
        GameObject* popup =
            registry ? registry->OpenPopupByPrefab(registry->_NotEnoughTicketsPopup, true, kBackdrop, -1)
                     : nullptr;
        // The popup may fail to open or lack its component or text; the quantity is then left out
        // and the roll is refused all the same.
        if (auto* notEnough = popup ? popup->GetComponent<NotEnoughNotes>() : nullptr;
            notEnough && notEnough->_QuantityText)
            notEnough->_QuantityText->SetText(EconomyFunctionsLocal::Amount(Tickets()) + "/" +
                                              EconomyFunctionsLocal::Amount(amount));
        return;
    }
    EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::TICKETS, amount, true);
    Analytics::LogEvent(amount == 1 ? "claw_tap_roll_one" : "claw_tap_roll_many");
    tickets = amount;
    // The toys are the player's from now on, whatever becomes of the catch.
    won_ = toys->GetRandomItemsNotOwned(amount);
    toys->AddOwnedItems(won_);
    App::SaveAllData(true, false);
    rolling_ = true;
    EnableButtons(false);
    // If the catch cannot start, no end would be reported and rolling_ would stay set, so the
    // result is presented at once. rolling_ must already be true here, or OnAnimationComplete
    // would return without showing anything.
    if (!skeleton_ || !skeleton_->SetAnimation(0, kCatch, false)) OnAnimationComplete(kCatch);
}

// The skeleton reports other animations here too, so the name is tested, and rolling_ tells a live
// roll from one dropped by OnDisable.
void ClawMachineController::OnAnimationComplete(const std::string& name) {
    if (name != kCatch || !rolling_) return;
    rolling_ = false;
    // The toys move to a local list that serves both the result window and the shelf's scroll; the
    // clear leaves won_ empty for the next roll.
    const auto won = std::move(won_);
    won_.clear();
    if (auto registry = ReferenceHolder::Instance(); registry && !won.empty())
        registry->ShowMultiItem({won.begin(), won.end()});
    if (_ToyCollection) {
        _ToyCollection->SetActive(true);
        if (auto* shelf = _ToyCollection->GetComponent<ToyCollectionManager>()) shelf->AutoScroll(won);
    }
    if (skeleton_) skeleton_->SetAnimation(0, kIdle, true);
    // Runs after the toys were added, so the buttons return for what is left, or give way to the
    // notice if this was the last one.
    ShowAvailability();
}

// ---- buying tickets ----

void BuyTickets::Awake() {
    // Replaces the default price before the first Refresh works out a cost.
    ticketPrice = OrdinaryBoxContent::Load().ticketPrice;
    if (_PlusBtn) _PlusBtn->onClick.AddListener(*this, [this] { Plus(); });
    if (_MinusBtn) _MinusBtn->onClick.AddListener(*this, [this] { Minus(); });
    if (_BuyBtn) _BuyBtn->onClick.AddListener(*this, [this] { Buy(); });
}

// Each opening starts again at one ticket. The subscription redraws the panel when a currency
// changes, so the look of the buy button follows the balance.
void BuyTickets::OnEnable() {
    quantity = 1;
    Refresh();
    currency_ = EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool) { Refresh(); });
}

void BuyTickets::Plus() {
    ++quantity;
    Refresh();
}

// Stops at 1, so the cost never falls to zero or below through this button.
void BuyTickets::Minus() {
    quantity = std::max(1, quantity - 1);
    Refresh();
}

// At a price of 200, a quantity of 3 costs 600; with 599 gold notes the button picture turns grey,
// with 600 it gets its plain material back. The grey is only a look: the button still takes taps,
// and Buy makes the same comparison itself.
void BuyTickets::Refresh() {
    const int cost = quantity * ticketPrice;
    if (_QuantityText) _QuantityText->SetText(EconomyFunctionsLocal::Amount(quantity));
    if (_BuyText) {
        const std::string price[] = {EconomyFunctionsLocal::Amount(cost) + " <sprite=1>"};
        LocalizationExtensions::SetLocalizedText(*_BuyText, "generic_buy", price);
    }
    if (_BuyImage) {
        auto registry = ReferenceHolder::Instance();
        const bool short_ = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES) < cost;
        _BuyImage->material() = short_ && registry ? registry->_DesaturatedMaterial : UiMaterial{};
    }
}

// Cost and balance are read afresh, and a short balance ends the purchase with nothing taken and
// the panel still open. Otherwise the notes are taken, a gift box is opened with the chosen number
// of tickets as its prize, and the panel closes.
void BuyTickets::Buy() {
    const int cost = quantity * ticketPrice;
    if (EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES) < cost) return;
    EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::GOLD_NOTES, cost, true);
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGiftbox(Enums::Giftboxes::Premium,
                              Structs::Prize{LocalizationExtensions::GetLocalizedText("more_tickets"),
                                             LocalizationExtensions::GetLocalizedText("more_toys_desc"),
                                             {Enums::Currency::TICKETS},
                                             {quantity}},
                              kBackdrop);
    gameObject()->SetActive(false);
}

}  // namespace Nilo

// ---- the screens ----

namespace Nilo {

namespace {

// The claw: a cable over a head with two fingers, and the capsule it holds, as the animations'
// bones ("Arm", "Arm/Left", "Arm/Right", "Arm/Held").
BoneAnimation* BuildClaw(GameObject* parent, Vec2 position) {
    using namespace UiBuild;
    GameObject* claw = Rect(parent, "Claw", position, {0, 0})->gameObject();
    GameObject* arm = Rect(claw, "Arm", {}, {0, 0})->gameObject();
    RectTransform* cable = Picture(arm, "Cable", "claw/cable", {0, 20}, {22, 640})->rectTransform();
    // The pivot at the bottom edge lets the cable rise from the head, while the fingers below have
    // theirs at the top, where they turn.
    cable->SetPivot({0.5f, 0});
    for (auto [name, x, sprite] :
         {std::tuple{"Left", -34.0f, "claw/finger_left"}, {"Right", 34.0f, "claw/finger_right"}}) {
        RectTransform* finger = Picture(arm, name, sprite, {x, -18}, {56, 120})->rectTransform();
        finger->SetPivot({0.5f, 1});
    }
    Picture(arm, "Head", "claw/head", {0, 0}, {130, 80});
    // Zero width and height keep the capsule unseen until its bone is scaled up.
    Picture(arm, "Held", "claw/capsule", {0, -112}, {96, 96})->gameObject()->transform.localScale = {0, 0, 1};
    // Lookup is by the same paths the animations use, so renaming a part breaks both this loop and
    // its movement.
    for (const char* bone : {"Arm/Head", "Arm/Cable", "Arm/Left", "Arm/Right", "Arm/Held"})
        claw->Find(bone)->GetComponent<Image>()->SetRaycastTarget(false);
    auto* skeleton = claw->AddComponent<BoneAnimation>();
    const std::string source = std::string(ClawMachineController::AnimationsFile);
    if (auto text = Files::ReadAll(Assets::Path(source)))
        skeleton->animations = BoneAnimation::ReadAnimations(*text, source);
    else
        Log::Error("Claw machine: no animations at " + Assets::Path(source).string() +
                   "; the claw stands still");
    return skeleton;
}

GameObject* BuildTicketPanel(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "BuyTickets", Color(0.18f, 0.13f, 0.25f, 0.8f))->gameObject();
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {}, {1000, 700})->gameObject();
    Localize(Label(frame, "Title", "", 68, {0, 235}, {880, 100}), "claw_buy_tickets_title");
    Picture(frame, "Ticket", "icons/ticket", {0, 70}, {150, 150});
    PushButton(frame, "Minus", "ui/button_minus", {-260, -70}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Label(frame, "Quantity", "1", 72, {0, -70}, {300, 110});
    PushButton(frame, "Plus", "ui/button_plus", {260, -70}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Button* buy = PushButton(frame, "Buy", "ui/button_green", {0, -230}, {440, 130}, " ");
    buy->gameObject()->AddComponent<ButtonClickSound>();
    Text* price = buy->GetComponentInChildren<Text>(true);
    std::vector<SpriteHandle> sprites(2);
    // Index 1 matches the <sprite=1> tag that BuyTickets::Refresh puts after the price.
    sprites[1] = Sprite::Load("icons/gold_note");
    price->SetSprites(std::move(sprites));
    Button* close = PushButton(frame, "Close", "ui/button_close", {450, 300}, {110, 110});
    close->gameObject()->AddComponent<ButtonClickSound>();
    // The listener holds a reference to the panel and tests it before use, as the other open and
    // close listeners of these screens do.
    close->onClick.AddListener(*root, [panel = Ref<GameObject>(root)] {
        if (panel) panel->SetActive(false);
    });

    auto* panel = root->AddComponent<BuyTickets>();
    panel->_BuyBtn = buy;
    panel->_BuyText = price;
    panel->_BuyImage = buy->GetComponent<Image>();
    panel->_PlusBtn = Bind<Button>(*frame, "Plus");
    panel->_MinusBtn = Bind<Button>(*frame, "Minus");
    panel->_QuantityText = Bind<Text>(*frame, "Quantity");
    // Hidden until the plus button beside the ticket counter shows it, which also runs OnEnable
    // and resets the quantity.
    root->SetActive(false);
    return root;
}

}  // namespace

// Child order sets what covers what, so the machine's parts are added from back to front. The
// controller comes last, when the objects it refers to exist, and the screen is returned hidden
// for the caller to show.
GameObject* ClawMachineController::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root =
        Picture(parent, "ClawMachine", "claw/background", {}, kReferenceResolution)->gameObject();
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    // The name on a ribbon: white letters on the bunting would not read.
    Picture(root, "Ribbon", "ui/title_ribbon", {420, 440}, {640, 120})->SetRaycastTarget(false);
    Text* title = Label(root, "Title", "", 72, {420, 444}, {640, 100});
    Localize(title, "claw_machine_title");
    ShrinkToFit(title, 90);

    // The cabinet: its inside, the claw, then the frame and glass over them.
    GameObject* machine = Rect(root, "Machine", {-380, -30}, {760, 1000})->gameObject();
    Picture(machine, "Inside", "claw/machine_inside", {}, {760, 1000})->SetRaycastTarget(false);
    // The claw's cable runs up under the marquee: the window clips what would show above it.
    GameObject* window = Rect(machine, "Window", {0, 50}, {600, 880})->gameObject();
    window->AddComponent<RectMask2D>();
    BuildClaw(window, {90, 240});
    Picture(machine, "Frame", "claw/machine_frame", {}, {760, 1000})->SetRaycastTarget(false);

    // The ticket counter with its way to more tickets.
    GameObject* pill = Picture(root, "Tickets", "ui/currency_pill", {420, 290}, {260, 90})->gameObject();
    Picture(pill, "Icon", "icons/ticket", {-110, 0}, {96, 96});
    Text* count = Label(pill, "Amount", "0", 44, {10, 0}, {150, 70});
    count->SetColor(Color(0.29f, 0.21f, 0.28f));
    // The counter is kept by its own component, so the controller never writes this label.
    count->gameObject()->AddComponent<CurrencyUpdate>()->_Type = Enums::Currency::TICKETS;
    Button* plus = PushButton(pill, "Plus", "ui/button_plus", {150, 0}, {84, 84});
    plus->gameObject()->AddComponent<ButtonClickSound>();

    Button* single = PushButton(root, "RollOne", "ui/button_green", {420, 110}, {460, 140}, " ");
    Button* multi = PushButton(root, "RollMany", "ui/button_green", {420, -60}, {460, 140}, " ");
    for (Button* roll : {single, multi}) {
        roll->gameObject()->AddComponent<ButtonClickSound>();
        roll->GetComponentInChildren<Text>(true)->SetSprites(LabelSprites());
    }
    Image* hand = Picture(root, "Hand", "ui/hand", {560, 50}, {140, 140});
    hand->SetRaycastTarget(false);
    hand->gameObject()->SetActive(false);
    // Takes up the same area as the roll buttons; ShowAvailability shows either this notice or the
    // buttons.
    GameObject* allWon = Picture(root, "AllWon", "ui/text_box", {420, 30}, {560, 200})->gameObject();
    Text* allWonText = Label(allWon, "Text", "", 40, {}, {500, 160});
    allWonText->SetWrapping(true);
    Localize(allWonText, "claw_machine_all_won");
    allWon->SetActive(false);

    Button* shelf = PushButton(root, "Shelf", "claw/button_shelf", {420, -250}, {150, 150});
    shelf->gameObject()->AddComponent<ButtonClickSound>();
    Button* back = PushButton(root, "Back", "ui/button_close", {860, 440}, {120, 120});
    back->gameObject()->AddComponent<ButtonClickSound>();
    back->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) screen->SetActive(false);
    });

    // The shelf hangs under the parent, so it can stay open after this screen is hidden; the
    // ticket panel sits under the root and disappears with it.
    GameObject* toys = ToyCollectionManager::Build(parent);
    GameObject* buyTickets = BuildTicketPanel(root);
    shelf->onClick.AddListener(*root, [toys = Ref<GameObject>(toys)] {
        if (toys) toys->SetActive(true);
    });
    plus->onClick.AddListener(*root, [panel = Ref<GameObject>(buyTickets)] {
        if (panel) panel->SetActive(true);
    });

    auto* claw = root->AddComponent<ClawMachineController>();
    claw->_BackBtn = back->gameObject();
    claw->_ToyBtn = shelf->gameObject();
    // The order matters: Awake ties index 0 to a roll of one and index 1 to the multi roll, and
    // EnableButtons applies its limits by the same places.
    claw->_RollBtns = {Ref<Button>(single), Ref<Button>(multi)};
    claw->_RollSingleBtn = single->GetComponentInChildren<Text>(true);
    claw->_RollMultiBtn = multi->GetComponentInChildren<Text>(true);
    claw->_ToyCollection = toys;
    claw->_NonAvailable = allWon;
    claw->_HandTutorial = hand->gameObject();
    claw->_BuyTickets = buyTickets;
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
