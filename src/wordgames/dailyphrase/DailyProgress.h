#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player/ISaveable.h"

namespace Nilo {

// The guesses made on the daily phrase being played, kept in the level-save section
// "DailyProgress" so that a phrase left unfinished resumes where it stopped.
class DailyProgress : public Vesko::ISaveable {
public:
    static constexpr int MostPetalsLost = 4;

    std::vector<std::string> lettersPressed;
    int petalsLost = 0;
    // The level of the phrase the guesses belong to.
    int phraseLevel = 0;
    // Set after a loss until the player retries: the guesses stay on screen, but what is saved
    // is an empty record, so a player who leaves starts the phrase afresh.
    bool lost = false;
    // Run with the new section when a merge replaced the level-save text: the game reads it for
    // the level it now stands at and sets its phrase up again. Unset: the section is read here.
    std::function<void(const Vesko::JSONNode&)> reloaded;

    std::string SaveId() const override;
    Vesko::JSONNode Save() override;
    void Reload(const Vesko::JSONNode& section) override;

    // Reads the section of the level-save text for the phrase of `level`. A record of another
    // phrase, letters that are not one letter A-Z and petal counts out of 0..4 are dropped or
    // mended (logged). False when there was no section.
    bool Deserialize(std::string_view levelSaveText, int level);
    // Takes up a section object (null: none stored).
    bool ReadSection(const Vesko::JSONNode& section, int level);
    void Reset();
};

}  // namespace Nilo
