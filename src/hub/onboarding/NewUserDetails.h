#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace Nilo {

class NiloCharacter;
class OutfitPiece;

// The first step of a new player: Nilo says hello and asks for a name, typed or drawn at random.
// A name that passes the rule is stored and the first-outfit step follows.
class NewUserDetails : public engine::Component {
public:
    static constexpr int MaxNameLength = 25;
    static constexpr int MinNameLength = 6;

    engine::Ref<engine::Button> _Btn, _RandomName;
    engine::Ref<engine::InputField> _Field;
    engine::Ref<engine::GameObject> _Name, _Outfit;
    engine::Ref<engine::Text> _NiloText, _Help, _CharacterCount;
    // The help icon's two pictures: not valid, valid.
    std::vector<std::string> _Sprs;
    engine::Ref<engine::Image> _HelpImg;
    bool triedUsernameOnce = false;

    void GetRandomName();
    // Stores the field's name when it passes the rule and moves on to the outfits; else says why.
    void SetUsername();
    void SetHelp(const std::string& text);
    // The counter and the look of the confirm button follow the typed text.
    void OnTextChanged(const std::string& text);

    // The onboarding popup (the name and the first-outfit steps) under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowHelpIcon(bool valid);
};

// The second step: two first outfits Nilo tries on; the one chosen last is given and worn, and the
// map tour follows.
class NiloFirstOutfit : public engine::Component {
public:
    static constexpr const char* EverydayWearSkin = "o_linen_teddy_overalls";
    static constexpr const char* FloralSleevelessSkin = "o_floral_sleeveless_dress";
    static constexpr float TourDelaySeconds = 4;

    engine::Ref<NiloCharacter> _Nilo;
    std::shared_ptr<OutfitPiece> _EverydayWear, _FloralSleeveless;
    engine::Ref<engine::Button> _EverydayWearBtn, _FloralSleevelessBtn;
    engine::Ref<engine::GameObject> _Outline1, _Outline2, _Hand;
    engine::Ref<engine::Text> _NiloText;
    std::shared_ptr<OutfitPiece> selectedItem;

    void TestSkin(const std::shared_ptr<OutfitPiece>& piece, const std::string& line);
    static void SetNiloSkin(const OutfitPiece& piece);
    void Done();

protected:
    void Awake() override;
};

}  // namespace Nilo
