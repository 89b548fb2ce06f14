/*
 * Chooses text keys for the cat and passes them to the localizer along with _Text. Awake fills
 * only the lists that are still empty, so keys set beforehand are kept, and it searches the
 * children for a Text only when none was assigned. Without a Text the setters show nothing.
 */
#include "wordgames/wordsearch/InfoCat.h"

#include "app/LocalizationExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Random.h"

namespace Vesko::WordSearch {

using namespace engine;

void InfoCat::Awake() {
    if (completments.empty())
        for (int i = 1; i <= 10; ++i)
            completments.push_back("word_search_cat_encourging_" + std::to_string(i));
    if (encourgingQuotes.empty())
        for (int i = 11; i <= 20; ++i)
            encourgingQuotes.push_back("word_search_cat_encourging_" + std::to_string(i));
    if (!_Text) _Text = gameObject()->GetComponentInChildren<Text>(true);
}

void InfoCat::SetText(const std::string& key) {
    if (_Text) Nilo::LocalizationExtensions::SetLocalizedText(*_Text, key);
}

void InfoCat::SetText(const std::string& key, const std::vector<std::string>& parameters) {
    if (_Text) Nilo::LocalizationExtensions::SetLocalizedText(*_Text, key, parameters);
}

void InfoCat::SetComplement() {
    const int n = static_cast<int>(completments.size());
    if (n == 0) return;
    int k = Random::Range(0, n);
    // A repeated draw moves on to the next key: with ten keys, a second 9 becomes (9 + 1) % 10 =
    // 0. A single key has to repeat.
    if (k == prevComplement) k = (k + 1) % n;
    prevComplement = k;
    SetText(completments[k]);
}

void InfoCat::SetEncourgingQuote() {
    if (encourgingQuotes.empty()) return;
    SetText(encourgingQuotes[Random::Range(0, static_cast<int>(encourgingQuotes.size()))]);
}

}  // namespace Vesko::WordSearch
