/*
 * Turns the guesses on the current phrase into a save section and back. Deserialize finds the
 * section in the level-save text and passes it to ReadSection, which clears the old state first
 * and then takes over what passes its checks. Reload, called with a new section, leaves the
 * reading to the game if it has set a callback.
 */
#include "wordgames/dailyphrase/DailyProgress.h"

#include <algorithm>

#include "platform/system/Log.h"
#include "player/SaveManager.h"
#include "wordgames/WordGameSaveKeys.h"

namespace Nilo {

using engine::Log;
using Vesko::JSONNode;

// Deserialize looks its section up under this same key, so changing the key leaves guesses saved
// earlier unread.
std::string DailyProgress::SaveId() const {
    return WordGameSaveKeys::DailyPhrase;
}

JSONNode DailyProgress::Save() {
    JSONNode section = JSONNode::object();
    JSONNode letters = JSONNode::array();
    if (!lost)
        for (const std::string& letter : lettersPressed) letters.push_back(letter);
    section["lettersPressed"] = std::move(letters);
    // After a loss with four petals gone, the record holds no letters and 0 petals but still the
    // phrase's level; the members themselves stay as they are.
    section["petalsLost"] = lost ? 0 : petalsLost;
    section["phraseLevel"] = phraseLevel;
    return section;
}

// phraseLevel is left alone; ReadSection sets it itself right after calling this.
void DailyProgress::Reset() {
    petalsLost = 0;
    lettersPressed.clear();
    lost = false;
}

// If the text is no object or lacks the section, this returns before any reset, so the guesses
// held so far stay in place.
bool DailyProgress::Deserialize(std::string_view levelSaveText, int level) {
    const JSONNode root = Vesko::SaveManager::LoadSave(levelSaveText);
    if (!root.is_object()) return false;
    auto it = root.find(SaveId());
    if (it == root.end()) return false;
    return ReadSection(*it, level);
}

bool DailyProgress::ReadSection(const JSONNode& section, int level) {
    // Cleared before any check, so each early return below leaves an empty record for the given
    // level. A section without a phraseLevel is accepted as belonging to it.
    Reset();
    phraseLevel = level;
    if (section.is_null()) return false;
    if (!section.is_object()) {
        Log::Error("Daily phrase: the saved guesses are not a record; the phrase starts afresh");
        return false;
    }
    if (auto stored = section.find("phraseLevel"); stored != section.end()) {
        if (!stored->is_number_integer() || stored->get<std::int64_t>() != level) {
            Log::Warning("Daily phrase: the saved guesses belong to phrase " + stored->dump() + ", not to " +
                         std::to_string(level) + "; they are dropped");
            return false;
        }
    }
    if (auto letters = section.find("lettersPressed"); letters != section.end()) {
        if (!letters->is_array()) {
            Log::Error("Daily phrase: the saved letters are not a list; none are replayed");
        } else {
            int dropped = 0;
            // Entries are judged one by one: of "A", "b", "CD" and 7 just "A" is kept, and three
            // are counted as dropped.
            for (const JSONNode& entry : *letters) {
                const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
                if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z')
                    lettersPressed.push_back(text);
                else
                    ++dropped;
            }
            if (dropped > 0)
                Log::Warning("Daily phrase: " + std::to_string(dropped) +
                             " saved letter(s) that are not one letter A-Z are dropped");
        }
    }
    if (auto petals = section.find("petalsLost"); petals != section.end()) {
        if (!petals->is_number_integer()) {
            Log::Error("Daily phrase: the saved petal count is not a number; no petal is lost");
        } else {
            const std::int64_t value = petals->get<std::int64_t>();
            // Clamped while still 64 bits wide, so a huge number cannot wrap in the cast: 7
            // becomes 4 and -2 becomes 0.
            petalsLost = static_cast<int>(std::clamp<std::int64_t>(value, 0, MostPetalsLost));
            if (petalsLost != value)
                Log::Warning("Daily phrase: a saved petal count of " + std::to_string(value) +
                             " is read as " + std::to_string(petalsLost));
        }
    }
    return true;
}

void DailyProgress::Reload(const JSONNode& section) {
    if (reloaded)
        reloaded(section);
    else
        ReadSection(section, phraseLevel);
}

}  // namespace Nilo
