#pragma once

#include <string_view>

#include "app/SingletonComponent.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Text.h"

namespace Nilo {

// The persistent full-screen loading overlay that the account start-up and sign-in show while
// they work. It sits on a canvas of its own, above everything else.
class LoadingUIManager : public SingletonComponent<LoadingUIManager> {
public:
    engine::Ref<engine::Text> _Description;

    // The overlay, hidden, kept across scene loads.
    static LoadingUIManager* Create();

    // Shows the overlay with the text of the key.
    void Open(std::string_view key);
    void Close();

protected:
    void Awake() override;
};

}  // namespace Nilo
