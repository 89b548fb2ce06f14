#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/UiMaterial.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/system/StaticResets.h"
#include "wardrobe/collections/CollectionProgress.h"

namespace engine {
class GameObject;
class ScratchCard;
class ScrollRect;
}  // namespace engine

namespace Nilo {
struct Collection;
class TypewriterText;
}  // namespace Nilo

namespace Nilo::Collections {

class CollectionBook;
class CollectionCover;

// The library's screen: a shelf of book covers, and the open book whose pages the player draws
// with a pencil and paints with a paintbrush by rubbing them in.
class Collections : public engine::Component {
public:
    engine::Prefab _CollectionTemplate;
    engine::Ref<engine::GameObject> _CollectionContainer;
    engine::Ref<engine::ScrollRect> _BookCollection;
    engine::Ref<engine::GameObject> _ComingSoonCollection;
    std::vector<engine::SpriteHandle> _BannerSprites;  // entry 1 once a book has a painted page
    engine::SpriteHandle _EmptyBookSprite;
    std::vector<engine::SpriteHandle> _DrawingIcons;  // drawing, painting
    engine::Ref<engine::GameObject> _PenSquiggle;
    engine::UiMaterial _ShineMaterial;
    engine::Ref<engine::GameObject> _BigCollection;
    engine::Ref<CollectionBook> _CollectionBook;
    engine::Ref<engine::ScratchCard> _ScratchCard;
    engine::Ref<TypewriterText> _Typewriter;

    std::map<Enums::CollectionName, engine::Ref<CollectionCover>> collectionCoverMap;
    engine::Event<const CollectionProgress&, CollectionCover*, bool> OnUpdateCollectionProgress;
    // The unlocks waiting for the open book to close.
    static inline std::vector<std::function<void()>> OnBookClosed;
    bool firstOpen = true;

    void OpenBook(Collection& book);
    void Next(Collection& book);
    void Previous(Collection& book);
    void ChangePage(Collection& book);
    // Starts rubbing page `page` in: a blank page is drawn for a pencil, a drawn one painted for a
    // paintbrush. Nothing happens while a rubbing is under way or without the item it needs.
    void DoScratch(Collection& book, int page);
    void UpdateCollectionProgress(const CollectionProgress& record, CollectionCover* cover,
                                  bool justCompleted);
    void UnlockNextCollection(Enums::CollectionName completed);
    // Shows or hides the previous, next and close controls together.
    void ButtonStatus(bool shown);
    // The page picture's material cleared, unless its shine is sweeping.
    void UnlitPage();
    void CloseBook();
    CollectionCover* GetCoverByCollectionName(Enums::CollectionName name);
    // The open book, none on the shelf.
    Collection* openBook() const;
    bool rubbing() const { return rubbing_; }

    // The screen under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);
    // One cover cell.
    static engine::GameObject* BuildCover(engine::GameObject* parent);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BuildShelf();
    void UpdateLocalizedText();
    void OpenCover(CollectionCover& cover, const Collection& book, bool honourTags);
    void FocusOnCurrentCover(bool glide);
    void OnScratchProgress(float remaining);
    void OnScratchCompleted();
    void Refresh();

    engine::Subscription languageChanged_;
    engine::Subscription progressHandler_;
    engine::UiEvent<float>::ListenerId progressListener_ = 0;
    engine::UiEvent<>::ListenerId completedListener_ = 0;
    engine::TweenHandle shine_;
    int openBook_ = -1;      // index in the manager's books
    bool rubbing_ = false;   // from the start of a rubbing until its page is shown again
    bool painting_ = false;  // the rubbing under way paints (else draws)
    bool built_ = false;
};

}  // namespace Nilo::Collections
