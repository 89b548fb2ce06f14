/*
 * Builds a bare full-screen shop panel, with a localized title and a close button but no tabs or
 * rows, and returns it hidden for the caller to show.
 */
#include "services/ShopScreen.h"

#include "app/UIActivator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/FullscreenActivator.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

GameObject* ShopScreen::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "Shop", Color::FromBytes(250, 236, 214))->gameObject();
    Label(root, "Title", "", 84, {0, 440}, {1200, 130});
    Localize(root->Find("Title")->GetComponent<Text>(), "shop_title");
    Button* close = PushButton(root, "Close", "ui/button_close", {860, 440}, {120, 120});
    // Hides the panel instead of destroying it, so the same one can be shown again.
    close->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) screen->SetActive(false);
    });
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
