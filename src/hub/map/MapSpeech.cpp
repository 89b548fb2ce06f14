/*
 * Shows a long text page by page. Initialize stores the text and callback and fills the first page
 * before activating the object; each press of Next then continues from currentIndex until Okay
 * replaces it.
 */
#include "hub/map/MapSpeech.h"

#include <algorithm>

#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Nilo {

using namespace engine;

void MapSpeech::Awake() {
    if (nextButton) nextButton->onClick.AddListener(*this, [this] { OnNextButtonClicked(); });
    if (okayButton) okayButton->onClick.AddListener(*this, [this] { OnOkayButtonClicked(); });
}

void MapSpeech::Initialize(std::string text, bool raycastBlock, std::function<void()> callback) {
    if (raycastBlocker) raycastBlocker->SetActive(raycastBlock);
    fullText = std::move(text);
    onOkayCallback = std::move(callback);
    currentIndex = 0;
    UpdateText();
    gameObject()->SetActive(true);
}

// Lengths count bytes, not characters. With a limit of 200 and the last space at 195, a page takes
// bytes 0 to 194 and the next starts at 195.
void MapSpeech::UpdateText() {
    const int length = static_cast<int>(fullText.size());
    if (currentIndex >= length) return;
    int n = std::min(charLimit, length - currentIndex);
    if (currentIndex + n < length) {
        // Break before the last space of the piece; the next page starts with that space.
        const std::string_view piece(fullText.data() + currentIndex, static_cast<std::size_t>(n));
        const auto space = piece.rfind(' ');
        // A space at index 0 is the one carried over from the previous page; breaking there would
        // give an empty page and no progress.
        if (space != std::string_view::npos && space > 0) n = static_cast<int>(space);
    }
    // A page never ends inside a character of several bytes.
    while (currentIndex + n < length && n > 1 &&
           (static_cast<unsigned char>(fullText[currentIndex + n]) & 0xC0) == 0x80)
        --n;
    if (tmpText) tmpText->SetText(fullText.substr(currentIndex, n));
    currentIndex += n;
    const bool more = currentIndex < length;
    if (nextButton) nextButton->gameObject()->SetActive(more);
    if (okayButton) okayButton->gameObject()->SetActive(!more);
}

void MapSpeech::OnNextButtonClicked() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    UpdateText();
}

void MapSpeech::OnOkayButtonClicked() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    // The callback is taken out before it runs, so it can call Initialize for another speech
    // without its new callback being cleared.
    auto callback = std::move(onOkayCallback);
    onOkayCallback = nullptr;
    gameObject()->SetActive(false);
    if (callback) callback();
}

}  // namespace Nilo
