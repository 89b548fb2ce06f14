/*
 * Fills a mini game's card from its content record and answers its buttons. Awake copies the
 * record into the GardenGame card and ties the info and play buttons to OpenGuide and Play, which
 * read the same record again at each tap.
 */
#include "hub/map/GardenGames.h"

#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/GardenGame.h"
#include "hub/map/LoadMainGame.h"
#include "hub/music/MusicController.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "services/Analytics.h"

namespace Nilo {

using namespace engine;

void GardenGames::Awake() {
    GardenGame* card = _GameIcon.get();
    if (!card) return;
    const std::string name(EnumNames<Enums::MiniGames>::ToName(_Type.Type));
    if (card->_Icon && !_Type.Icon.empty()) {
        card->_Icon->SetSprite(Sprite::Load(_Type.Icon));
        // Has to follow the new sprite, whose own size replaces the one the card was built with.
        card->_Icon->SetNativeSize();
    }
    // The title is the enum name with spaces put in, not a localized text.
    if (card->_Title) card->_Title->SetText(ExtensionMethods::AddSpacesToSentence(name, true));
    if (card->_Description) card->_Description->SetText(_Type.Description);
    if (card->_Info) card->_Info->onClick.AddListener(*this, [this] { OpenGuide(); });
    if (card->_PlayBtn) {
        card->_PlayBtn->onClick.AddListener(*this, [this] { Play(); });
        if (auto* label = card->_PlayBtn->GetComponentInChildren<Text>())
            LocalizationExtensions::SetLocalizedText(*label, "generic_play");
    }
    card->ShowPlayable(inBuild);
    card->gameObject()->SetActive(true);
}

void GardenGames::OpenGuide() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    const std::string name(EnumNames<Enums::MiniGames>::ToName(_Type.Type));
    ::Services::Analytics::Analytics::LogEventWithParams("tap_game_learn_more", {{"game", name}});
    auto registry = ReferenceHolder::Instance();
    if (!registry || !registry->_GameSelector) return;
    const auto index = static_cast<std::size_t>(_Type.Type);
    // Guides are stored by mini-game number, so the list can be too short or have an empty slot.
    // Either way the tap has already been logged, and nothing opens.
    if (index >= registry->_MinigameGuides.size() || !registry->_MinigameGuides[index]) {
        Log::Warning("Game selector: no guide for " + name);
        return;
    }
    if (GameObject* guide =
            Instantiate(registry->_MinigameGuides[index].get(), registry->_GameSelector.get()))
        guide->SetActive(true);
}

void GardenGames::Play() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    ::Services::Analytics::Analytics::LogGameStart(_Type.Type, -1);
    // Last, so the click and the logged start come before the scene changes.
    LoadMainGame::LoadScene(_Type.Scene);
}

}  // namespace Nilo
