#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "support/UiDriver.h"
#include "wordgames/dailyphrase/DailyPhrase.h"

namespace daily_phrase_test {

// The phrase as the player sees it: hidden letters as "_".
inline std::string ShownPhrase(const Nilo::DailyPhrase& phrase) {
    std::string shown;
    for (const auto& tile : phrase.tiles) {
        auto* text = tile->GetComponentInChildren<engine::Text>(true);
        shown += text->color().a > 0.5f ? text->text() : "_";
    }
    return shown;
}

// The petals still on the flower of the game at `gamePath`.
inline int PetalsShown(const std::string& gamePath) {
    int shown = 0;
    for (int i = 1; i <= Nilo::DailyPhrase::Petals; ++i) {
        auto* leaf = testing_support::UiDriver::Find(gamePath + "/MainPanel/Flower/Head/Petal" +
                                                     std::to_string(i) + "/Leaf");
        shown += leaf && leaf->activeInHierarchy();
    }
    return shown;
}

}  // namespace daily_phrase_test
