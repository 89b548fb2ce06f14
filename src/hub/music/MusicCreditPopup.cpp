/*
 * Builds and runs two credits popups, one for a single song and one listing the featured
 * composers. Each static Build lays out a hidden object tree and binds the component's references
 * by path; Awake then wires the close button. The single-song popup gets its text and links from
 * Fill, while the list makes its own rows in Awake by cloning a hidden template for each entry of
 * the song catalogue. Link clicks in both end in OpenCreditLink, which checks the address again
 * before handing it to the system.
 */
#include "hub/music/MusicCreditPopup.h"

#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/UrlOpener.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/Song.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using Services::Analytics::Analytics;

namespace {

// Looks only at the lower-case scheme at the very start; an empty string fails, which is how a
// missing link hides its button.
bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

void PlayClick() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
}

// Shows the button only for a web address; its click tells analytics, clicks and opens the page.
void WireLink(Button* button, const std::string& event, const std::string& artist, const std::string& url) {
    if (!button) return;
    // Fill may run again for another song; without this, one click would also open the earlier
    // song's page.
    button->onClick.RemoveAllListeners();
    button->gameObject()->SetActive(IsWebAddress(url));
    // The strings are captured by value, so the click does not depend on the Song passed to Fill
    // still being alive.
    button->onClick.AddListener(*button, [event, artist, url] {
        JsonValue properties = JsonValue::object();
        properties["artist_name"] = artist;
        Analytics::LogEventWithParams(event, std::move(properties));
        PlayClick();
        OpenCreditLink(url);
    });
}

Button* LinkButton(GameObject* parent, const char* name, const char* sprite, Vec2 position, Vec2 size) {
    Button* button = UiBuild::PushButton(parent, name, sprite, position, size);
    return button;
}

}  // namespace

// The link buttons are hidden for other addresses already; the test here holds the same rule for
// callers that come without a button.
void OpenCreditLink(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Credits: not a web address, not opened: " + url);
        return;
    }
    services::ServiceDoors::urlOpener().Open(url);
}

// ---- one song's credits ----

void MusicCreditPopup::Awake() {
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
}

// Can be called repeatedly: the text is replaced and both links are rewired. The producer's name
// goes into rich-text markup, where the color tag sets it off from the sentence.
void MusicCreditPopup::Fill(const Song& song) {
    if (_Description)
        _Description->SetText("This track is composed by <color=#ea651c>" + song._ProducerName +
                              "</color>. Please support our producers by visiting the pages below:");
    WireLink(_Youtube.get(), "visit_youtube", song._ProducerName, song._YoutubeURL);
    WireLink(_Spotify.get(), "visit_spotify", song._ProducerName, song._SpotifyURL);
}

GameObject* MusicCreditPopup::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "MusicCreditPopup", {1000, 680});
    // The frame is used unchecked from here on, so PopupPanel has to supply a child of this name.
    GameObject* frame = root->Find("Frame");
    Localize(Label(frame, "Title", "", 72, {0, 227}, {800, 110}), "studio_credits_title");
    Text* desc = Label(frame, "Description", "", 42, {0, 60}, {860, 220});
    desc->SetWrapping(true);
    LinkButton(frame, "Youtube", "studio/link_video", {-140, -180}, {200, 140});
    LinkButton(frame, "Spotify", "studio/link_stream", {140, -180}, {200, 140});
    PushButton(frame, "Close", "ui/button_close", {450, 290}, {110, 110});

    auto* popup = root->AddComponent<MusicCreditPopup>();
    popup->_ObjToDeactivate = root;
    popup->_Destroy = true;
    // Bind finds objects by path, so these strings must match the names given above; renaming
    // "Youtube" there means changing "Frame/Youtube" here.
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Description = desc;
    popup->_Youtube = Bind<Button>(*root, "Frame/Youtube");
    popup->_Spotify = Bind<Button>(*root, "Frame/Spotify");
    popup->_Close = Bind<Button>(*root, "Frame/Close");
    root->SetActive(false);
    return root;
}

// ---- every composer ----

void MusicCreditProducers::Awake() {
    // Wired before the early return below, so the popup can be closed even when no rows can be
    // made.
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
    auto songs = SongsManager::Instance();
    if (!songs || !_Panel || !_Content) return;
    for (const auto& [name, youtube, spotify] : songs->GetUniqueFeaturedArtistSongsInfo()) {
        GameObject* row = Instantiate(_Panel.get(), _Content.get());
        if (!row) continue;
        row->name = name;
        // The clone is still inactive like its template, hence the true, which includes inactive
        // objects in the search.
        if (auto* label = row->GetComponentInChildren<Text>(true)) label->SetText(name);
        // Picked by position: child 0 is the name label, 1 the video button and 2 the streaming
        // button, in the order Build creates them.
        GameObject* video = row->GetChild(1);
        GameObject* stream = row->GetChild(2);
        // Each clone is new, so there are no old listeners to clear as in WireLink; these clicks
        // send no analytics event.
        auto link = [](GameObject* object, const std::string& url) {
            Button* button = object ? object->GetComponent<Button>() : nullptr;
            if (!button) return;
            object->SetActive(IsWebAddress(url));
            button->onClick.AddListener(*button, [url] {
                PlayClick();
                OpenCreditLink(url);
            });
        };
        link(video, youtube);
        link(stream, spotify);
        // Shown last, once the name and links are in place.
        row->SetActive(true);
    }
}

GameObject* MusicCreditProducers::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "FullMusicCreditPopup", {1100, 820});
    GameObject* frame = root->Find("Frame");
    Localize(Label(frame, "Title", "", 72, {0, 297}, {900, 110}), "studio_credits_all");
    PushButton(frame, "Close", "ui/button_close", {500, 360}, {110, 110});
    RectTransform* content = Rect(frame, "Content", {0, -40}, {960, 600});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    // With size control and expansion off, rows keep their own 940 by 120 and stack from the top
    // centre. Four rows take 4 * 120 + 3 * 16 = 528 of the content's 600 units.
    layout->SetSpacing(16);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::UpperCenter);

    // The row template: the name, then the video and the streaming page.
    GameObject* row = Rect(root, "Row", {}, {940, 120})->gameObject();
    Text* name = Label(row, "Name", "", 48, {-200, 0}, {520, 100});
    name->SetAlignment(TextAnchor::MiddleLeft);
    // Keep the two buttons in this order after the label: Awake reaches them by child index, not
    // by name.
    LinkButton(row, "Youtube", "studio/link_video", {200, 0}, {150, 104});
    LinkButton(row, "Spotify", "studio/link_stream", {380, 0}, {150, 104});
    // The template stays hidden under the root, outside Content, so the layout group gives it no
    // place among the rows.
    row->SetActive(false);

    auto* popup = root->AddComponent<MusicCreditProducers>();
    popup->_ObjToDeactivate = root;
    popup->_Destroy = true;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Panel = row;
    popup->_Content = content->gameObject();
    popup->_Close = Bind<Button>(*root, "Frame/Close");
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
