/*
 * Fills a popup that tells the player the current decoration place is locked, and leads back to
 * the map. Build creates the objects, binds them by path and supplies one text and one picture for
 * each lockable place. Awake picks the pair by the registry's current world scene and wires the
 * back button.
 */
#include "services/ThemeLocked.h"

#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void ThemeLocked::Awake() {
    auto registry = ReferenceHolder::Instance();
    // Without a registry the place counts as 0, which has no entry, so the title stays empty and
    // the warning below is logged.
    const int place = registry ? static_cast<int>(registry->_CurrentWorldScene) : 0;
    if (_Title && registry) _Title->SetText("Create your dream\nNilo's " + registry->GetNameWorldScene());
    // The first place is never locked: its entries do not exist.
    const int index = place - 1;
    // Place 1 reads entry 0, the greenhouse, and place 2 entry 1, the treehouse. Both lists are
    // checked, so one that is too short leads to the warning instead of a read past its end.
    if (index < 0 || index >= static_cast<int>(_Descriptions.size()) ||
        index >= static_cast<int>(_LockedSprs.size()))
        Log::Warning("ThemeLocked: no text or picture for place " + std::to_string(place));
    else {
        if (_Description) _Description->SetText(_Descriptions[index]);
        if (_Lock) _Lock->SetSprite(_LockedSprs[index]);
    }
    if (_Back)
        _Back->onClick.AddListener(*this, [this] {
            if (auto controller = UIController::Instance()) controller->LoadMap();
            // The popup goes even when there is no controller to load the map.
            Destroy(gameObject());
        });
}

GameObject* ThemeLocked::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "ThemeLocked", {1000, 700});
    GameObject* frame = root->Find("Frame");
    Text* title = Label(frame, "Title", "", 52, {0, 237}, {820, 120});
    title->SetWrapping(true);
    Picture(frame, "Lock", "ui/theme_locked_greenhouse", {0, 40}, {280, 280});
    Text* description = Label(frame, "Description", "", 40, {0, -150}, {800, 110});
    description->SetWrapping(true);
    PushButton(frame, "Back", "ui/button_green", {0, -260}, {420, 130}, " ");
    Localize(frame->Find("Back/Text")->GetComponent<Text>(), "generic_back");

    auto* popup = root->AddComponent<ThemeLocked>();
    popup->_ObjToDeactivate = root;
    popup->_Destroy = true;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Title = Bind<Text>(*root, "Frame/Title");
    popup->_Description = Bind<Text>(*root, "Frame/Description");
    popup->_Lock = Bind<Image>(*root, "Frame/Lock");
    popup->_Back = Bind<Button>(*root, "Frame/Back");
    // Both lists run in place order starting from the second place, and must be extended together.
    popup->_Descriptions = {"Grow the greenhouse once the garden blooms.",
                            "Build the treehouse once the greenhouse grows."};
    popup->_LockedSprs = {Sprite::Load("ui/theme_locked_greenhouse"),
                          Sprite::Load("ui/theme_locked_treehouse")};
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
