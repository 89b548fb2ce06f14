#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/UiMaterial.h"
#include "platform/engine/tween/TweenHandle.h"

class TabController;

namespace engine {
class AudioSource;
class Button;
class RectTransform;
class Slider;
class Text;
class ToggleGroup;
}  // namespace engine

namespace Nilo {

class Casette;
class NavigatorObj;
class Song;
class SongSet;

// The studio: every song as a cassette, grouped by album under tabs. Songs not owned yet can be
// previewed and unlocked by their own road; whole albums are bought for gold notes; an owned
// cassette, tapped, becomes the background music. The screen is built once, the first time the
// panel shows, and kept for the hub's life.
class StudioManager : public SingletonComponent<StudioManager> {
public:
    static constexpr int AlbumPrice = 2000;
    static constexpr float PreviewSeconds = 6.5f;
    static constexpr float PreviewFadeDelay = 5;
    static constexpr float PreviewFadeSeconds = 2;
    static constexpr float MusicFadeInSeconds = 2.5f;

    // ---- authored ----
    engine::Prefab _Casette;
    engine::Prefab _NavigatorTemplate;
    engine::Prefab _OptionPanelTemplate;
    engine::Ref<NavigatorObj> _NavigatorObj;  // the All tab
    engine::Ref<engine::GameObject> _NavigationContent;
    engine::Ref<engine::GameObject> _OptionContent;
    engine::Ref<engine::GameObject> _OptionPanel;  // the All panel
    engine::Ref<TabController> _TabController;
    engine::Ref<engine::Button> _BuyButton;
    engine::Ref<engine::Text> _BuyText;
    engine::Ref<engine::GameObject> _NavigationParticle;
    engine::Ref<engine::GameObject> _Preview;
    engine::Ref<engine::Slider> _PreviewSlider;
    engine::Ref<engine::GameObject> _CasetteSelected;
    engine::Ref<engine::ToggleGroup> _ToggleGroup;
    engine::UiMaterial _HueMaterial;

    // ---- run time ----
    std::vector<engine::Ref<engine::GameObject>> _Panels;  // by album value; each one's card row
    std::vector<engine::Ref<Casette>> _AllCasettes;
    std::vector<engine::Ref<NavigatorObj>> _navigatorObjs;
    Enums::SongSets _PreviousSongSet = Enums::SongSets::MelodiesOfLife;
    bool isShuttingDown = false;
    engine::TweenHandle _SelectedCasetteScale;
    engine::Ref<engine::AudioSource> previewSource;
    engine::TweenHandle t, t2, t3;

    void Enable();
    void Disable();
    void SongUpdate(const std::string& id);
    void SongUnlocked(const Song& song);
    void SongUnlocked(Enums::SongSets set);
    void UpdateSong(Casette& card);
    void SetToggle(Casette& card);
    void SetButton(Enums::SongSets set);
    void PlayPreview(Casette& card);
    void StopPreview();
    void ShareSong(std::shared_ptr<const Song> song);
    void SetAllCasettesToParent();
    void SetAllCasettesToDefault();
    void SetNavigationParticle(engine::GameObject& target);
    void UpdateLocalizedText();

    // The card of a song, or null.
    Casette* CardOf(const std::string& id) const;

    // The panel under `parent`, hidden; the registry opens it.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildScreen();
    void LocalizeAllTab();
    void BuildCard(const std::shared_ptr<Song>& song);
    void SetUnlockButton(Casette& card);
    void OnCasetteToggled(Casette& card, bool on);
    void SelectAlbumTab(int index, const SongSet& set);
    void SelectAllTab();
    void BuyAlbum(Enums::SongSets set);
    void OpenCredits(const Song& song);
    // The cards in the order the studio shows them: by road, then by road value, then catalogue.
    static void SortByRoad(std::vector<Casette*>& cards);

    bool built_ = false;
    engine::Subscription songChange_;
    engine::Subscription languageChange_;
};

}  // namespace Nilo
