/*
 * Leads a new player through two steps in one popup: a name, then a first outfit. NewUserDetails
 * shows the name panel when the profile has no user set, and SetUsername stores a valid name and
 * swaps that panel for the outfit one. NiloFirstOutfit remembers the last card tapped in
 * selectedItem and changes the profile only in Done, which grants the piece, puts it on, saves and
 * destroys the popup. Both steps speak through the same _NiloText line. Build creates everything
 * hidden and wires the two components together.
 */
#include "hub/onboarding/NewUserDetails.h"

#include <algorithm>
#include <array>
#include <map>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/character/NiloCharacter.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/PlayerProfile.h"
#include "player/RandomNameGenerator.h"
#include "player/UserDelegates.h"
#include "player/UserFunctions.h"
#include "services/Analytics.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"
#include "wardrobe/OutfitPiece.h"
#include "wardrobe/OutfitSkins.h"
#include "wardrobe/OutfitsManager.h"
#include "wardrobe/closet/OutfitShopManager.h"

namespace Nilo {

using namespace engine;
using Category = Enums::OutfitCategory;
using AnalyticsFront = ::Services::Analytics::Analytics;

namespace {

constexpr Color kInk{0.29f, 0.21f, 0.28f};
constexpr Color kCountLong = Color::FromBytes(199, 123, 41);
constexpr Color kCountShort = Color::FromBytes(163, 30, 10);

std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int TypedLength(const std::string& text) {
    // Counts code points, not bytes: a letter stored as two UTF-8 bytes adds one to the counter
    // and to the length limits.
    return static_cast<int>(Strings::CodePointCount(text));
}

// Null means there is no OutfitsManager or no piece with that skin. Callers accept it: the card
// keeps its blank icon, and tapping it leaves nothing selected.
std::shared_ptr<OutfitPiece> PieceWithSkin(std::string_view skin) {
    auto outfits = OutfitsManager::Instance();
    if (!outfits) return nullptr;
    for (const auto& item : outfits->_AllItems)
        if (auto piece = std::dynamic_pointer_cast<OutfitPiece>(item); piece && piece->Skin == skin)
            return piece;
    Log::Error("Onboarding: the catalogue has no first outfit " + std::string(skin));
    return nullptr;
}

}  // namespace

// ---- the name ----

void NewUserDetails::Awake() {
    if (_NiloText) _NiloText->SetText(Localized("new_user_hi_nilo"));
    if (auto registry = ReferenceHolder::Instance()) registry->CloseMainUI(true);
    AnalyticsFront::LogEventWithParams("screen_game_intro", {{"source", "welcome"}});
    const auto& profile = App::m_PlayerProfile;
    // The listeners below are added only when a name still has to be asked for.
    if (profile && profile->_User.IsSet()) return;
    Show(_Name, true);
    if (_Field) {
        _Field->gameObject()->SetActive(true);
        // Typed text is shown as typed, never as markup.
        if (auto* label = _Field->textComponent()) label->SetRichText(false);
        _Field->SetTextWithoutNotify(profile ? profile->_User.Username : std::string());
        _Field->onValueChanged.AddListener(*this, [this](const std::string& text) { OnTextChanged(text); });
        // Called by hand because the text was set silently and before the listener was added. It
        // brings the counter and the button's look in step with a prefilled name.
        OnTextChanged(_Field->text());
    }
    if (_RandomName) _RandomName->onClick.AddListener(*this, [this] { GetRandomName(); });
    if (_Btn) _Btn->onClick.AddListener(*this, [this] { SetUsername(); });
}

void NewUserDetails::Start() {
    // Nothing behind the popup moves while the player answers.
    if (auto camera = MapDragCamera::Instance()) camera->SetEnabled(false);
}

void NewUserDetails::OnTextChanged(const std::string& text) {
    const int length = TypedLength(text);
    if (_CharacterCount) {
        _CharacterCount->SetText(std::to_string(length) + "/" + std::to_string(MaxNameLength));
        // Only the minimum decides the colour: one code point short of MinNameLength gives
        // kCountShort, and a text over the maximum keeps kCountLong.
        _CharacterCount->SetColor((length >= MinNameLength ? kCountLong : kCountShort).WithAlpha(1));
    }
    // An invalid name only greys the button and does not disable it, so a tap still reaches
    // SetUsername, which explains what is wrong.
    const bool valid = UserFunctions::GetValid(text);
    if (auto registry = ReferenceHolder::Instance(); registry && _Btn)
        if (auto* image = _Btn->GetComponent<Image>())
            image->material() = valid ? UiMaterial{} : registry->_DesaturatedMaterial;
    // Until the first confirm or random name no mark is shown, so a player still typing a first
    // name does not face a cross.
    if (triedUsernameOnce) ShowHelpIcon(valid);
    // A complaint about an earlier name no longer holds.
    if (valid && _Help) _Help->gameObject()->SetActive(false);
}

void NewUserDetails::ShowHelpIcon(bool valid) {
    if (!_HelpImg) return;
    const std::size_t index = valid ? 1 : 0;
    if (index < _Sprs.size()) _HelpImg->SetSprite(Sprite::Load(_Sprs[index]));
    _HelpImg->gameObject()->SetActive(true);
}

void NewUserDetails::GetRandomName() {
    if (_Field) _Field->SetText(RandomNameGenerator::GenerateRandomName());
    triedUsernameOnce = true;
    // The tick is shown without asking GetValid here; SetUsername still checks the generated name
    // when the player confirms it.
    ShowHelpIcon(true);
    AnalyticsFront::LogEvent("tap_randomize_name");
}

void NewUserDetails::SetUsername() {
    triedUsernameOnce = true;
    const std::string text = _Field ? _Field->text() : std::string();
    // The rule of every name field; the message says why by the length the player typed.
    if (!UserFunctions::GetValid(text)) {
        ShowHelpIcon(false);
        // GetValid can refuse a name for more than its length, so the length is measured again to
        // pick the message. One code point over MaxNameLength gives new_user_name_constraint; a
        // refused name within the limits gives new_user_not_available.
        const int length = TypedLength(text);
        SetHelp(Localized(length < MinNameLength || length > MaxNameLength ? "new_user_name_constraint"
                                                                           : "new_user_not_available"));
        return;
    }
    const auto& profile = App::m_PlayerProfile;
    // Tested before anything is hidden, so without a profile the name panel stays up and the
    // player can confirm again.
    if (!profile) {
        Log::Error("Onboarding: no profile loaded; the name is not stored");
        return;
    }
    ShowHelpIcon(true);
    Show(_Name, false);
    // The name step is over: from here a change of the field must not bring the mark or the
    // counter's colour back to life.
    if (_Field) _Field->onValueChanged.RemoveAllListeners();
    const std::string name(Strings::Trim(text));
    // Stored before the event is raised, so that a subscriber reading the profile finds the new
    // name.
    profile->_User.Username = name;
    UserDelegates::UsernameUpdated.Raise();
    if (_NiloText) LocalizationExtensions::SetLocalizedText(*_NiloText, "new_user_hi_name", std::array{name});
    AnalyticsFront::LogEventWithParams("tap_next_step", {{"flow", "welcome"}});
    Show(_Outfit, true);
}

void NewUserDetails::SetHelp(const std::string& text) {
    if (!_Help) return;
    _Help->SetText(text);
    _Help->gameObject()->SetActive(true);
}

// ---- the first outfit ----

void NiloFirstOutfit::Awake() {
    // A piece that is already set is kept; only an empty one is looked up by its skin.
    if (!_EverydayWear) _EverydayWear = PieceWithSkin(EverydayWearSkin);
    if (!_FloralSleeveless) _FloralSleeveless = PieceWithSkin(FloralSleevelessSkin);
    // Wires one card. The listener holds a pointer to the member, not a copy of the piece, so a
    // tap uses whatever the member holds by then. It also keeps only the pointer of `line`, which
    // therefore has to be a string literal or live as long. `first` tells which outline lights up
    // while the other goes out.
    auto choose = [this](const Ref<Button>& button, std::shared_ptr<OutfitPiece>* piece, const char* line,
                         bool first) {
        if (!button) return;
        if (*piece)
            if (auto* icon = button->gameObject()->Find("Icon"))
                if (auto* image = icon->GetComponent<Image>()) image->SetSprite(Sprite::Load((*piece)->Icon));
        button->onClick.AddListener(*this, [this, piece, line, first] {
            if (auto music = MusicController::Instance())
                music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
            TestSkin(*piece, Localized(line));
            Show(_Outline1, first);
            Show(_Outline2, !first);
        });
    };
    choose(_EverydayWearBtn, &_EverydayWear, "new_user_teddy", true);
    choose(_FloralSleevelessBtn, &_FloralSleeveless, "new_user_dress", false);
    AnalyticsFront::LogEventWithParams("screen_game_intro", {{"source", "dress_outfit"}});
}

void NiloFirstOutfit::TestSkin(const std::shared_ptr<OutfitPiece>& piece, const std::string& line) {
    Show(_Hand, false);
    if (_NiloText) _NiloText->SetText(line);
    // Set before the test below, so a card without a piece clears an earlier choice and Done
    // points the hand at the cards again.
    selectedItem = piece;
    if (!piece || !App::m_PlayerProfile) return;
    // A copy, so trying on changes nothing in the profile. Each try starts from the stored skins
    // and replaces one category: tapping the second card after the first shows the second piece
    // over the stored look, not over the first piece.
    std::map<Category, std::string> skins = App::m_PlayerProfile->_NiloSkins.Paths();
    skins[piece->Category] = OutfitSkins::NiloSkins::Map(piece->Category) + piece->Skin;
    if (_Nilo) _Nilo->TestSkin(skins);
}

void NiloFirstOutfit::SetNiloSkin(const OutfitPiece& piece) {
    // The closet's own road: the piece's slot, then a local save.
    OutfitShopManager::SetNiloSkin(piece, false);
}

void NiloFirstOutfit::Done() {
    if (!selectedItem) {
        Show(_Hand, true);
        return;
    }
    const auto& profile = App::m_PlayerProfile;
    if (!profile) {
        Log::Error("Onboarding: no profile loaded; the first outfit is not given");
        return;
    }
    auto& owned = profile->_ItemsOwned;
    // The search keeps the id from being listed twice when the player already owns the piece.
    if (std::ranges::find(owned, selectedItem->Id) == owned.end()) owned.push_back(selectedItem->Id);
    SetNiloSkin(*selectedItem);
    // UpdateSkin is given no piece, so the new skin has to be stored by the line above before Nilo
    // is redrawn.
    NiloCharacter::UpdateSkin();
    if (auto registry = ReferenceHolder::Instance()) registry->ShowNewItem(*selectedItem);
    // Comes after the grant and the change of skin so that the save takes in both, along with the
    // name from the first step.
    App::SaveAllData(true, false);
    AnalyticsFront::LogEventWithParams("onboarding_outfit", {{"outfit", selectedItem->ItemName}});
    AnalyticsFront::LogEventWithParams("tap_next_step", {{"flow", "dress_outfit"}});
    // The tour starts after the popup is gone, so the closure captures the map and nothing of this
    // component, and tests the map again when the delay ends.
    if (auto map = MapController::Instance())
        DOVirtual::DelayedCall(
            TourDelaySeconds,
            [map] {
                if (map) map->MapTutorial();
            },
            true)
            .SetTarget(map);
    // Closed first, so that the popups waiting behind it (the got-item popup) come next.
    GameObject* popup = gameObject()->parent() ? gameObject()->parent() : gameObject();
    popup->SetActive(false);
    Destroy(popup);
}

// ---- the popup ----

namespace {

Button* GreenButton(GameObject* parent, std::string name, std::string key, Vec2 at, Vec2 size) {
    using namespace UiBuild;
    // The caption is a blank that Localize replaces. The next line uses the child named Text
    // without a null test, so it relies on PushButton having made one.
    Button* button = PushButton(parent, std::move(name), "ui/button_green", at, size, " ");
    Text* label = button->gameObject()->Find("Text")->GetComponent<Text>();
    Localize(label, std::move(key));
    ShrinkToFit(label, 30);
    button->gameObject()->AddComponent<ButtonClickSound>();
    return button;
}

// A first outfit to choose: its card with the piece's picture and name, and the frame of the one
// chosen.
Button* OutfitCard(GameObject* parent, std::string name, const char* skin, Vec2 at) {
    using namespace UiBuild;
    Button* card = PushButton(parent, std::move(name), "wardrobe/closet_cell", at, {270, 300});
    // The child names are relied on elsewhere: NiloFirstOutfit::Awake finds "Icon" to set the
    // picture, and Build finds "Outline" for the selection frame. A renamed icon would stay blank
    // without an error.
    Image* icon = Picture(card->gameObject(), "Icon", "", {0, 25}, {190, 190});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    Text* title = Label(card->gameObject(), "Title", "", 28, {0, -110}, {250, 56});
    title->SetColor(kInk);
    // The key is built from the skin, so a skin called abc needs the text outfit_abc_title in the
    // tables.
    Localize(title, std::string("outfit_") + skin + "_title");
    ShrinkToFit(title, 10, 18);
    Image* outline = Picture(card->gameObject(), "Outline", "wardrobe/closet_cell_outline", {}, {290, 320});
    // The frame is 10 larger than the card on every side and lies over it, so it must let taps
    // through to the card.
    outline->SetRaycastTarget(false);
    outline->gameObject()->SetActive(false);
    return card;
}

}  // namespace

GameObject* NewUserDetails::Build(GameObject* parent) {
    using namespace UiBuild;
    BuildScope scope;
    GameObject* root = PopupPanel(parent, "NewUserDetails", {1500, 880});
    GameObject* frame = root->Find("Frame");
    Text* title = Label(frame, "Title", "", 60, {0, 338}, {900, 90});
    Localize(title, "new_user_title");
    ShrinkToFit(title, 20);
    NiloCharacter* nilo = NiloCharacter::BuildUi(frame, "Nilo", {-500, -400}, 680);
    Picture(frame, "Bubble", "ui/speech_bubble", {200, 170}, {900, 220})->SetRaycastTarget(false);
    // Nilo and this line belong to the frame, not to a step's panel, so they stay in view when the
    // name panel gives way to the outfits.
    Text* line = Label(frame, "NiloText", "", 42, {225, 172}, {780, 170});
    line->SetColor(kInk);
    line->SetWrapping(true);
    // The line later greets the player by the typed name, which must appear as written and not be
    // read as markup.
    line->SetRichText(false);

    // The name: the field with its random button, the help line and counter, and the button.
    GameObject* namePanel = Rect(frame, "Name", {200, -170}, {900, 460})->gameObject();
    GameObject* fieldObject = Picture(namePanel, "Field", "ui/text_box", {-50, 90}, {720, 130})->gameObject();
    auto* field = fieldObject->AddComponent<InputField>();
    Text* typed = Label(fieldObject, "Text", "", 50, {}, {660, 110});
    typed->SetColor(kInk);
    typed->SetRaycastTarget(true);  // a tap on the name reaches the field
    field->SetTextComponent(typed);
    Button* random = PushButton(namePanel, "RandomName", "ui/button_round", {385, 90}, {120, 120});
    Picture(random->gameObject(), "Dice", "ui/dice", {}, {80, 80})->SetRaycastTarget(false);
    random->gameObject()->AddComponent<ButtonClickSound>();
    Image* helpIcon = Picture(namePanel, "HelpImg", "ui/cross", {-370, -20}, {56, 56});
    helpIcon->SetRaycastTarget(false);
    helpIcon->gameObject()->SetActive(false);
    Text* help = Label(namePanel, "Help", "", 30, {-50, -20}, {560, 80});
    help->SetColor(kInk);
    help->SetWrapping(true);
    help->gameObject()->SetActive(false);
    // A placeholder in the form OnTextChanged writes, which replaces it with the real count.
    Text* count = Label(namePanel, "CharacterCount", "0/25", 34, {330, -20}, {160, 60});
    count->SetColor(kCountShort);
    Button* confirm = GreenButton(namePanel, "Confirm", "generic_next", {0, -160}, {420, 120});
    // Stays hidden until Awake finds that a name is still needed.
    namePanel->SetActive(false);

    // The first outfits, straight under the popup: the step takes its parent away when done.
    GameObject* outfitPanel = Rect(root, "Outfit", {200, -160}, {900, 460})->gameObject();
    // Centres at -175 and 175 with cards 270 wide leave 80 between the two.
    Button* everyday = OutfitCard(outfitPanel, "EverydayWear", NiloFirstOutfit::EverydayWearSkin, {-175, 75});
    Button* floral =
        OutfitCard(outfitPanel, "FloralSleeveless", NiloFirstOutfit::FloralSleevelessSkin, {175, 75});
    Button* done = GreenButton(outfitPanel, "Done", "generic_next", {0, -150}, {420, 110});
    // Points at the cards when the player confirms before choosing.
    Image* hand = Picture(outfitPanel, "Hand", "ui/hand", {-20, 20}, {140, 140});
    hand->SetRaycastTarget(false);
    hand->gameObject()->SetActive(false);
    outfitPanel->SetActive(false);

    auto* details = root->AddComponent<NewUserDetails>();
    details->_Btn = confirm;
    details->_RandomName = random;
    details->_Field = field;
    details->_Name = namePanel;
    details->_Outfit = outfitPanel;
    details->_NiloText = line;
    details->_Help = help;
    details->_CharacterCount = count;
    // The order matters: ShowHelpIcon takes entry 0 for a refused name and entry 1 for a valid
    // one.
    details->_Sprs = {"ui/cross", "ui/check"};
    details->_HelpImg = helpIcon;

    auto* outfit = outfitPanel->AddComponent<NiloFirstOutfit>();
    outfit->_Nilo = nilo;
    outfit->_EverydayWearBtn = everyday;
    outfit->_FloralSleevelessBtn = floral;
    // The outlines must match the cards' order in NiloFirstOutfit::Awake, where the everyday card
    // lights _Outline1 and the floral one _Outline2. Swapped, the frame would mark the card that
    // was not chosen.
    outfit->_Outline1 = everyday->gameObject()->Find("Outline");
    outfit->_Outline2 = floral->gameObject()->Find("Outline");
    outfit->_Hand = hand->gameObject();
    outfit->_NiloText = line;
    // This button is wired here, as NiloFirstOutfit::Awake binds only the two cards. The closure
    // holds a Ref and tests it at the tap, since Done destroys the popup this component sits in.
    done->onClick.AddListener(*outfit, [outfit = Ref<NiloFirstOutfit>(outfit)] {
        if (outfit) outfit->Done();
    });
    // Returned hidden, so the step's panels and the popup itself wait for the caller to show the
    // root.
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
