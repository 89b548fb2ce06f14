/*
 * Builds the shelf of storybook covers, shows one open book page by page, and lets the player
 * spend a pencil or paintbrush to rub a page in. A press on the page's button runs DoScratch, then
 * the scratch card's events lead to OnScratchProgress and OnScratchCompleted, which redraws the
 * page and raises OnUpdateCollectionProgress. A book completed that way queues the next book's
 * unlock in the static OnBookClosed, and CloseBook runs the queue. The open book is kept as an
 * index into the manager's list, with -1 for none.
 */
#include "wardrobe/collections/Collections.h"

#include <algorithm>
#include <regex>
#include <string>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/map/MapController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScratchCard.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/Collection.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "player/ProfileFunctions.h"
#include "services/Analytics.h"
#include "ui/ScrollviewExtensions.h"
#include "ui/TypewriterText.h"
#include "wardrobe/collections/CollectionBook.h"
#include "wardrobe/collections/CollectionCover.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace Nilo::Collections {

using namespace engine;
using Enums::Currency;
using ::Services::Analytics::Analytics;

namespace {

std::string NameOf(Enums::CollectionName name) {
    return std::string(EnumNames<Enums::CollectionName>::ToName(name));
}

// The book's title in the player's language; the three characters \\n in it break the line.
std::string TitleText(const Collection& book, bool honourTags) {
    std::string title =
        Strings::Replace(LocalizationExtensions::GetLocalizedText(book.Title, book.Title), "\\\\n", "\n");
    // Only color tags are stripped, opening and closing alike, so a locked cover's title has no
    // coloured words; other tags stay in the text.
    if (!honourTags) title = std::regex_replace(title, std::regex("</?color[^>]*>"), "");
    return title;
}

// With 0 of 12 pages painted the label ends in a tab and "0 / 12"; `fresh` puts one more space
// after the tab, for a book that has just been opened up.
std::string ProgressLabel(int painted, int pages, bool fresh) {
    return LocalizationExtensions::GetLocalizedText("collections_completed") + (fresh ? "\t " : "\t") +
           std::to_string(painted) + " / " + std::to_string(pages);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Serves references to components by switching the object that carries them. A reference to a
// GameObject fits both overloads equally well, and the non-template one above wins.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void PlayClick() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
}

// `page` counts from 0, as in DoScratch, while the page number on screen counts from 1. The
// default of -1 leaves the parameter out of the event.
void LogBookEvent(std::string_view event, const Collection& book, int page = -1) {
    JsonValue parameters = {{"name", NameOf(book.CollectionName)}};
    if (page >= 0) parameters["page"] = page;
    Analytics::LogEventWithParams(event, parameters);
}

}  // namespace

// The queue is static, so unlocks waiting in it outlive the screen that queued them until they are
// cleared here or run by CloseBook.
void Collections::ResetStatics() {
    OnBookClosed.clear();
}

// Looks the book up again at each call and gives null when none is open or the index no longer
// fits the list. The pointer leads into the manager's vector, so delayed code asks again instead
// of keeping it.
Collection* Collections::openBook() const {
    auto manager = CollectionsManager::Instance();
    if (!manager || openBook_ < 0 || openBook_ >= static_cast<int>(manager->_Collections.size()))
        return nullptr;
    return &manager->_Collections[openBook_];
}

// ---- the shelf ----

void Collections::Awake() {
    BuildShelf();
}

// Both handlers capture a bare `this`, so the subscriptions have to end before the object does.
void Collections::OnDestroy() {
    progressHandler_.Reset();
    languageChanged_.Reset();
}

void Collections::BuildShelf() {
    auto manager = CollectionsManager::Instance();
    // Without a manager nothing is marked built, so OnEnable can try again later. Once built, a
    // second call would double the covers and the listeners.
    if (built_ || !manager) return;
    built_ = true;
    if (auto localization = LocalizationManager::Instance())
        languageChanged_ = localization->OnLanguageChanged.Subscribe([this] { UpdateLocalizedText(); });
    progressHandler_ = OnUpdateCollectionProgress.Subscribe(
        [this](const CollectionProgress& record, CollectionCover* cover, bool justCompleted) {
            UpdateCollectionProgress(record, cover, justCompleted);
        });

    for (std::size_t i = 0; i < manager->_Collections.size(); ++i) {
        Collection& book = manager->_Collections[i];
        GameObject* made = _CollectionTemplate && _CollectionContainer
                               ? Instantiate(_CollectionTemplate, _CollectionContainer.get())
                               : nullptr;
        auto* cover = made ? made->GetComponent<CollectionCover>() : nullptr;
        // Page 0 is the closed cover. OpenBook does not reset this value, so a book opens again at
        // the page it was last turned to.
        book.CurrentPage = 0;
        CollectionsManager::GetOrAddProgress(book);
        if (!cover) continue;
        made->name = "Cover" + std::to_string(i + 1);
        made->SetActive(true);
        made->transform.localScale = {0, 0, 1};
        DOScale(made->transform, 1, 0.5f);
        collectionCoverMap[book.CollectionName] = cover;
        if (cover->_ButtonImg) cover->_ButtonImg->SetSprite(Sprite::Load(book.CoverSprite));
        // The first book has no predecessor to complete, so it is open from the start. The others
        // are made grey and locked, and the pass after this loop opens those that have been
        // earned.
        if (i == 0) {
            OpenCover(*cover, book, true);
            Show(cover->_Progress, true);
        } else {
            if (cover->_ButtonImg) cover->_ButtonImg->material().shader = "desaturate";
            if (cover->_Title) cover->_Title->SetText(TitleText(book, false));
            Show(cover->_LockedParent, true);
            Show(cover->_Completed, false);
            Show(cover->_Progress, false);
            Show(cover->_Button, false);
            Show(cover->_LockedButton, true);
        }
        // The listeners keep a name or an index and not a reference to the book, so they look it
        // up in the list as it is when pressed.
        const Enums::CollectionName name = book.CollectionName;
        if (cover->_LockedButton)
            cover->_LockedButton->onClick.AddListener(*this, [name] {
                if (auto registry = ReferenceHolder::Instance())
                    registry->OpenGenericPopup("collection_complete_previous_title",
                                               "collection_complete_previous_desc", "generic_okay",
                                               "collection_locked", {}, true);
                Analytics::LogEventWithParams("tap_locked_collection", {{"name", NameOf(name)}});
            });
        if (cover->_Button)
            cover->_Button->onClick.AddListener(*this, [this, index = static_cast<int>(i)] {
                auto books = CollectionsManager::Instance();
                if (books && index < static_cast<int>(books->_Collections.size()))
                    OpenBook(books->_Collections[index]);
            });
    }
    // Runs after all covers exist, because a completed book reaches for the cover of the next one.
    // List order matters too: a locked cover ignores its own update, so its predecessor has to
    // open it first. With book 1 complete and book 2 at 3 of 12, book 1 opens book 2 with "0 /
    // 12", then book 2's own turn writes "3 / 12".
    for (Collection& book : manager->_Collections)
        if (const CollectionProgress* record = CollectionsManager::GetOrAddProgress(book))
            UpdateCollectionProgress(*record, GetCoverByCollectionName(book.CollectionName), false);

    if (_CollectionBook && _CollectionBook->_PlayGamesButton)
        _CollectionBook->_PlayGamesButton->onClick.AddListener(*this, [this] {
            Ref<GameObject> map =
                ReferenceHolder::Instance() ? ReferenceHolder::Instance()->_Map : Ref<GameObject>();
            // Read before the closing and loading calls below, so it tells whether the map was
            // showing at the moment of the press.
            const bool mapShown = map && map->activeInHierarchy();
            // Closing first runs the waiting unlocks while the screen is still active.
            CloseBook();
            Show(_BigCollection, false);
            gameObject()->SetActive(false);
            if (auto controller = UIController::Instance()) controller->LoadMap();
            if (auto mapController = MapController::Instance()) mapController->GotoGameSection(!mapShown);
        });
    if (_ComingSoonCollection) _ComingSoonCollection->SetAsLastSibling();

    // The row is laid out in the next frames: the focus waits for it.
    DOVirtual::DelayedCall(
        0.04f,
        [self = Ref<Collections>(this)] {
            auto books = CollectionsManager::Instance();
            if (!self || !books || !self->_BookCollection) return;
            const int current = books->GetCurrentCollectionIndex();
            if (current < 0) return;
            // The view first jumps to the cover before the current one, then glides forward to it:
            // current index 3 jumps to 2, while 0 and 1 both start from 0.
            const int first = current < 2 ? 0 : current - 1;
            if (first < static_cast<int>(books->_Collections.size()))
                if (CollectionCover* cover =
                        self->GetCoverByCollectionName(books->_Collections[first].CollectionName))
                    ScrollviewExtensions::FocusOnItem(*self->_BookCollection,
                                                      *RectTransform::Of(cover->gameObject()));
            // A second short wait lets the jump take effect before the glide starts from it.
            DOVirtual::DelayedCall(
                0.02f,
                [self] {
                    if (self) self->FocusOnCurrentCover(true);
                },
                true)
                .SetTarget(self);
        },
        true)
        .SetTarget(this);
}

void Collections::OnEnable() {
    if (!built_) BuildShelf();
    // The first showing needs no refresh: BuildShelf has just filled the covers and set its own
    // delayed focus, which an immediate jump here would disturb.
    if (firstOpen) {
        firstOpen = false;
        return;
    }
    Refresh();
    FocusOnCurrentCover(false);
}

// A later showing reads the records afresh: a merge may have replaced them.
void Collections::Refresh() {
    auto manager = CollectionsManager::Instance();
    if (!manager) return;
    for (Collection& book : manager->_Collections)
        if (const CollectionProgress* record = CollectionsManager::GetOrAddProgress(book))
            UpdateCollectionProgress(*record, GetCoverByCollectionName(book.CollectionName), false);
}

// A negative index means there is no current book, so the view stays where it is. `glide` picks
// the animated routine; otherwise the view jumps at once, as on later showings.
void Collections::FocusOnCurrentCover(bool glide) {
    auto manager = CollectionsManager::Instance();
    if (!manager || !_BookCollection) return;
    const int current = manager->GetCurrentCollectionIndex();
    if (current < 0) return;
    CollectionCover* cover = GetCoverByCollectionName(manager->_Collections[current].CollectionName);
    if (!cover) return;
    RectTransform* rect = RectTransform::Of(cover->gameObject());
    if (glide)
        StartRoutine(ScrollviewExtensions::FocusOnItemCoroutine(*_BookCollection, *rect, 1));
    else
        ScrollviewExtensions::FocusOnItem(*_BookCollection, *rect);
}

CollectionCover* Collections::GetCoverByCollectionName(Enums::CollectionName name) {
    // Looks up with find, since indexing the map would add an empty entry for an unknown name. An
    // entry whose cover is gone counts as not found, so callers have only null to test.
    auto found = collectionCoverMap.find(name);
    if (found == collectionCoverMap.end() || !found->second) {
        Log::Warning("No cover found for collection: " + NameOf(name));
        return nullptr;
    }
    return found->second.get();
}

void Collections::OpenCover(CollectionCover& cover, const Collection& book, bool honourTags) {
    // An empty material takes off the desaturate shader that BuildShelf put on locked covers.
    if (cover._ButtonImg) cover._ButtonImg->material() = {};
    Show(cover._LockedParent, false);
    if (cover._Title) {
        cover._Title->SetRichText(honourTags);
        cover._Title->SetText(TitleText(book, honourTags));
    }
    Show(cover._Button, true);
    Show(cover._LockedButton, false);
}

// `justCompleted` is true for any page just rubbed in, even a drawing, and matters only once the
// record is complete. It then decides whether the next book opens at once or waits for CloseBook.
void Collections::UpdateCollectionProgress(const CollectionProgress& record, CollectionCover* cover,
                                           bool justCompleted) {
    if (!cover) return;
    auto manager = CollectionsManager::Instance();
    const int painted = record.RenderedCount();
    const int pages = static_cast<int>(record.SketchesProgress.size());
    if (record.IsCollectionCompleted()) {
        Show(cover->_Progress, false);
        Show(cover->_Completed, true);
        Collection* next = manager ? manager->GetNextCollection(record) : nullptr;
        CollectionCover* nextCover = next ? GetCoverByCollectionName(next->CollectionName) : nullptr;
        // On loading or refreshing there is nothing to celebrate, so the next cover opens without
        // animation. It starts at 0 painted pages; if it has progress and comes later in the list,
        // its own update corrects the label.
        if (nextCover && !justCompleted) {
            OpenCover(*nextCover, *next, true);
            Show(nextCover->_Progress, true);
            if (nextCover->_ProgressText)
                nextCover->_ProgressText->SetText(
                    ProgressLabel(0, static_cast<int>(next->Sketches.size()), true));
        } else if (justCompleted) {
            // The open book hides the shelf at this point, so the unlock waits until the book
            // closes. The reference is tested when it runs, because the static queue may outlive
            // this screen.
            OnBookClosed.push_back([self = Ref<Collections>(this), name = record.CollectionName] {
                if (self) self->UnlockNextCollection(name);
            });
        }
        return;
    }
    // A locked cover keeps its progress hidden even when its record has painted pages.
    if (cover->_LockedParent && cover->_LockedParent->activeSelf()) return;
    // The second banner picture marks a book with at least one painted page.
    if (painted > 0 && _BannerSprites.size() > 1 && cover->_Progress)
        if (auto* banner = cover->_Progress->GetComponent<Image>()) banner->SetSprite(_BannerSprites[1]);
    Show(cover->_Progress, true);
    if (cover->_ProgressText) cover->_ProgressText->SetText(ProgressLabel(painted, pages, false));
}

void Collections::UnlockNextCollection(Enums::CollectionName completed) {
    auto manager = CollectionsManager::Instance();
    if (!manager) return;
    // GetNextCollection takes a record, so a temporary one with the name and no pages stands for
    // the finished book.
    const CollectionProgress finished(completed);
    Collection* next = manager->GetNextCollection(finished);
    CollectionCover* cover = next ? GetCoverByCollectionName(next->CollectionName) : nullptr;
    if (!cover) return;
    // With every book complete there is no current one to glide to.
    if (manager->GetCurrentCollectionIndex() >= 0) FocusOnCurrentCover(true);
    if (cover->_ProgressText)
        cover->_ProgressText->SetText(ProgressLabel(0, static_cast<int>(next->Sketches.size()), true));
    // The locked button goes before the animation, so a tap during the wait no longer brings up
    // the locked message. The button that opens the book appears only when OpenCover runs at the
    // end.
    Show(cover->_LockedButton, false);
    const Enums::CollectionName name = next->CollectionName;
    // From here the colour returns after 1.5 s, the icon grows for 0.5 s and shrinks for 0.3 s,
    // and the book can be opened after about 2.3 s. Each stage finds the cover and book again by
    // name, since either may have gone during the wait.
    DOVirtual::DelayedCall(
        1.5f,
        [self = Ref<Collections>(this), name] {
            auto books = CollectionsManager::Instance();
            CollectionCover* cover = self ? self->GetCoverByCollectionName(name) : nullptr;
            Collection* book = books ? books->GetCollectionByName(name) : nullptr;
            if (!cover || !book) return;
            if (cover->_ButtonImg) cover->_ButtonImg->material() = {};
            GameObject* lock = cover->_LockedParent.get();
            if (!lock) return;
            if (lock->childCount() > 0) lock->GetChild(0)->SetActive(true);
            if (auto* veil = lock->GetComponent<Image>()) DOFade(*veil, 0, 0.5f);
            if (lock->childCount() < 2) return;
            Transform& icon = lock->GetChild(1)->transform;
            DOScale(icon, 1.2f, 0.5f).OnComplete([self, name, icon = Ref<GameObject>(icon.gameObject())] {
                if (!icon) return;
                DOScale(icon->transform, 0, 0.3f).OnComplete([self, name] {
                    auto books = CollectionsManager::Instance();
                    CollectionCover* cover = self ? self->GetCoverByCollectionName(name) : nullptr;
                    Collection* book = books ? books->GetCollectionByName(name) : nullptr;
                    if (!cover || !book) return;
                    self->OpenCover(*cover, *book, true);
                    Show(cover->_Progress, true);
                });
            });
        },
        true)
        .SetTarget(this);
}

void Collections::UpdateLocalizedText() {
    for (auto& [name, cover] : collectionCoverMap) {
        if (!cover || !cover->_ProgressText) continue;
        const CollectionProgress* record =
            App::m_PlayerProfile ? ProfileFunctions::GetCollectionProgressByName(*App::m_PlayerProfile, name)
                                 : nullptr;
        // Reads the profile directly, and a book without a record keeps the label it had.
        if (!record) continue;
        cover->_ProgressText->SetText(
            ProgressLabel(record->RenderedCount(), static_cast<int>(record->SketchesProgress.size()), false));
    }
}

// ---- the open book ----

void Collections::OpenBook(Collection& book) {
    auto manager = CollectionsManager::Instance();
    if (!manager || !_CollectionBook) return;
    // Set before ButtonStatus below, which uses it to find the page and decide which arrows to
    // show.
    openBook_ = static_cast<int>(&book - manager->_Collections.data());
    LogBookEvent("open_collection", book);
    Show(_BigCollection, true);
    rubbing_ = false;
    shine_.Kill();
    if (_ScratchCard) _ScratchCard->SetInputEnabled(false);
    ButtonStatus(true);
    const int index = openBook_;
    auto bind = [this, index](Ref<Button> button, bool forward) {
        if (!button) return;
        // The arrows are shared by all books. Without clearing them, a press would also turn the
        // pages of books opened earlier.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this, index, forward] {
            auto books = CollectionsManager::Instance();
            if (!books || index >= static_cast<int>(books->_Collections.size())) return;
            PlayClick();
            if (forward)
                Next(books->_Collections[index]);
            else
                Previous(books->_Collections[index]);
        });
    };
    bind(_CollectionBook->_NextButton, true);
    bind(_CollectionBook->_PreviousButton, false);
    ChangePage(book);
}

void Collections::Next(Collection& book) {
    // CurrentPage runs from 0 for the cover to the number of sketches, both included: a book of 10
    // sketches has positions 0 to 10, and page p uses index p - 1.
    if (book.CurrentPage >= static_cast<int>(book.Sketches.size())) return;
    ++book.CurrentPage;
    shine_.Kill();  // the page turned: its shine goes with it
    ChangePage(book);
}

void Collections::Previous(Collection& book) {
    if (book.CurrentPage <= 0) return;
    --book.CurrentPage;
    // Must come before ChangePage, since UnlitPage leaves the material alone while a shine is
    // running.
    shine_.Kill();
    ChangePage(book);
}

void Collections::UnlitPage() {
    // A page just rubbed in shows its finished picture under the shine still sweeping over it.
    if (shine_.IsActive()) return;
    if (_CollectionBook && _CollectionBook->_ScratchImageBackground)
        _CollectionBook->_ScratchImageBackground->material() = {};
}

// Redraws the book for CurrentPage and settles on one view: the cover, a page not ready yet, a
// painted page with its story, or a page to draw or paint. The last offers the action button or,
// with nothing to spend, the way to earn more. It also ends any rubbing state, so DoScratch can
// start again.
void Collections::ChangePage(Collection& book) {
    CollectionBook* parts = _CollectionBook.get();
    if (!parts) return;
    const int pages = static_cast<int>(book.Sketches.size());
    const int p = std::clamp(book.CurrentPage, 0, pages);
    book.CurrentPage = p;
    rubbing_ = false;
    if (parts->_StoryDesc) parts->_StoryDesc->SetText("");
    Show(parts->_PreviousButton, p > 0);
    Show(parts->_NextButton, p < pages);
    Show(_PenSquiggle, false);

    if (p == 0) {
        if (parts->_MainBook) parts->_MainBook->SetSprite(Sprite::Load(book.CoverSprite));
        Show(parts->_BookOpen, false);
        return;
    }
    if (parts->_Page) parts->_Page->SetText(std::to_string(p) + " / " + std::to_string(pages));
    if (parts->_MainBook) parts->_MainBook->SetSprite(_EmptyBookSprite);
    Show(parts->_BookOpen, true);

    CollectionProgress* record = CollectionsManager::GetOrAddProgress(book);
    if (!record) return;
    const auto& entries = record->SketchesProgress;
    // A page opens only after the one before it is painted: page 3 looks at entry 1, which is page
    // 2. Page 1 has no such condition. The record must hold at least p entries, as p - 2 and p - 1
    // are used as indexes.
    if (p >= 2 && entries[p - 2].State != SketchState::Rendered) {
        Show(parts->_Buy, false);
        Show(parts->_Story, false);
        Show(parts->_BrushOrPaint, false);
        Show(parts->_NotReady, true);
        Show(_ScratchCard, false);
        Show(parts->_ScratchImageBackground, true);
        if (parts->_ScratchImageBackground) parts->_ScratchImageBackground->SetSprite(parts->_NotReadyImage);
        return;
    }
    Show(parts->_BrushOrPaint, false);
    Show(parts->_NotReady, false);
    // Each redraw may add a listener to this button; without the removal one press would call
    // DoScratch several times, perhaps for an earlier page.
    if (parts->_BrushOrPaintButton) parts->_BrushOrPaintButton->onClick.RemoveAllListeners();
    const SketchState state = entries[p - 1].State;
    if (state == SketchState::Rendered) {
        Show(parts->_Buy, false);
        Show(parts->_Story, true);
        Show(_ScratchCard, false);
        Show(parts->_ScratchImageBackground, true);
        if (parts->_ScratchImageBackground) {
            UnlitPage();
            parts->_ScratchImageBackground->SetSprite(Sprite::Load(book.Renders[p - 1]));
        }
        // The key counts pages from 1, unlike the picture lists: page 3 of a book named Moon reads
        // collection_story_moon_3 and shows Renders[2].
        const std::string key =
            "collection_story_" + Strings::ToLower(NameOf(book.CollectionName)) + "_" + std::to_string(p);
        if (_Typewriter) _Typewriter->ShowText(LocalizationExtensions::GetLocalizedText(key));
        return;
    }

    // A page is rubbed twice. An undrawn one has no picture behind the card, and the card carries
    // the sketch; a sketched one shows the sketch behind, and the card carries the painting.
    const bool drawing = state == SketchState::NotStarted;
    Show(parts->_Story, false);
    if (parts->_ScratchImageBackground) {
        UnlitPage();
        parts->_ScratchImageBackground->gameObject()->SetActive(!drawing);
        if (!drawing) parts->_ScratchImageBackground->SetSprite(Sprite::Load(book.Sketches[p - 1]));
    }
    if (_ScratchCard) {
        _ScratchCard->gameObject()->SetActive(true);
        _ScratchCard->Reset();
        _ScratchCard->SetSprite(Sprite::Load(drawing ? book.Sketches[p - 1] : book.Renders[p - 1]));
        // The card ignores touches until DoScratch has taken the pencil or paintbrush.
        _ScratchCard->SetInputEnabled(false);
    }
    const Currency currency = drawing ? Currency::PENCIL : Currency::PAINTBRUSH;
    // The action group was hidden above, so returning here leaves only the offer to go and play
    // for more.
    if (EconomyFunctionsLocal::GetCurrency(currency) <= 0) {
        Show(parts->_Buy, true);
        if (parts->_BuyDescription)
            parts->_BuyDescription->SetText(LocalizationExtensions::GetLocalizedText(
                drawing ? "collection_pencil_more" : "collection_paint_more"));
        if (parts->_PlayGamesButtonText)
            parts->_PlayGamesButtonText->SetText(LocalizationExtensions::GetLocalizedText(
                drawing ? "collection_play_game_pencil" : "collection_play_game_paint"));
        return;
    }
    if (parts->_BrushPaintButtonText)
        parts->_BrushPaintButtonText->SetText(
            (drawing ? "<sprite=7> " : "<sprite=6> ") +
            LocalizationExtensions::GetLocalizedText(drawing ? "generic_draw" : "generic_paint"));
    if (parts->_BrushOrPaintDescription)
        parts->_BrushOrPaintDescription->SetText(
            LocalizationExtensions::GetLocalizedText(drawing ? "collection_pencil" : "collection_paint"));
    if (parts->_BrushOrPaintButton) {
        const int index = openBook_;
        // Keeps the index and the zero-based page. The book is found again at the press, and
        // DoScratch checks the page against the record.
        parts->_BrushOrPaintButton->onClick.AddListener(*this, [this, index, page = p - 1] {
            auto books = CollectionsManager::Instance();
            if (!books || index < 0 || index >= static_cast<int>(books->_Collections.size())) return;
            PlayClick();
            DoScratch(books->_Collections[index], page);
        });
    }
    Show(parts->_Buy, false);
    Show(parts->_BrushOrPaint, true);
}

// Pays for the page, records it and saves before the player has rubbed anything, so leaving
// halfway loses neither the payment nor the page. The later scratch events only finish the picture
// and refresh the screen.
void Collections::DoScratch(Collection& book, int page) {
    // An enabled card or a set rubbing_ means a page is already being rubbed in. The flag outlasts
    // the card's input, covering the short time until ChangePage clears it.
    if (!_ScratchCard || _ScratchCard->inputEnabled() || rubbing_) return;
    CollectionProgress* record = CollectionsManager::GetOrAddProgress(book);
    if (!record || page < 0 || page >= static_cast<int>(record->SketchesProgress.size())) return;
    SketchProgress& entry = record->SketchesProgress[page];
    // What is spent follows the page, never the button that asked.
    if (entry.State == SketchState::Rendered) return;
    const bool drawing = entry.State == SketchState::NotStarted;
    const Currency currency = drawing ? Currency::PENCIL : Currency::PAINTBRUSH;
    if (EconomyFunctionsLocal::GetCurrency(currency) <= 0) {
        Log::Warning("No " + std::string(EnumNames<Currency>::ToName(currency)) + " to rub the page in");
        return;
    }
    rubbing_ = true;
    // Kept for OnScratchCompleted, which can no longer tell from the page's state what was done,
    // as the state moves on below.
    painting_ = !drawing;
    EconomyFunctionsLocal::DecrementPlayerCurrency(currency, 1, true);
    if (_PenSquiggle) {
        _PenSquiggle->SetActive(true);
        if (_CollectionBook && _CollectionBook->_Icon && _DrawingIcons.size() > 1)
            _CollectionBook->_Icon->SetSprite(_DrawingIcons[drawing ? 0 : 1]);
    }
    // The button goes until the page is shown again: a second press cannot start another rubbing.
    if (_CollectionBook) Show(_CollectionBook->_BrushOrPaint, false);
    _ScratchCard->SetInputEnabled(true);
    // A rubbing that was cut short can leave its listeners behind; removing them first keeps one
    // of each on the card.
    _ScratchCard->onProgress.RemoveListener(progressListener_);
    _ScratchCard->onCompleted.RemoveListener(completedListener_);
    progressListener_ =
        _ScratchCard->onProgress.AddListener(*this, [this](float rubbed) { OnScratchProgress(1 - rubbed); });
    completedListener_ = _ScratchCard->onCompleted.AddListener(*this, [this] { OnScratchCompleted(); });

    if (drawing) {
        LogBookEvent("draw_collection", book, page);
        entry.State = SketchState::Sketched;
    } else {
        LogBookEvent("paint_collection", book, page);
        LogBookEvent("complete_page", book, page);
        // Set before the cache update and the completion test, so both count this page. For the
        // last page of a book, this line is what makes IsCollectionCompleted true.
        entry.State = SketchState::Rendered;
        auto manager = CollectionsManager::Instance();
        if (manager) manager->UpdateCacheAfterRenderingPage();
        if (record->IsCollectionCompleted()) {
            LogBookEvent("complete_collection", book);
            if (manager) manager->OnCollectionCompleted();
        }
    }
    // Saved after both the spending and the new page state, so one save carries the two together.
    App::SaveAllData(true, false);
    // Close and page arrows stay hidden during the rubbing, which keeps the player on this page
    // until enough of it is rubbed.
    ButtonStatus(false);
}

// Receives the part still covered, not the part rubbed: 0.6 rubbed arrives as 0.4 and carries on,
// 0.95 arrives as 0.05 and finishes the page. The hint goes at the first report.
void Collections::OnScratchProgress(float remaining) {
    Show(_PenSquiggle, false);
    if (remaining > 0.1f || !_ScratchCard) return;
    // Dropped before Fill, so progress reported by the filling cannot enter this ending a second
    // time.
    _ScratchCard->onProgress.RemoveListener(progressListener_);
    progressListener_ = 0;
    _ScratchCard->SetInputEnabled(false);
    ButtonStatus(true);
    _ScratchCard->Fill();
}

void Collections::OnScratchCompleted() {
    if (_ScratchCard) _ScratchCard->onCompleted.RemoveListener(completedListener_);
    completedListener_ = 0;
    if (_CollectionBook) {
        Show(_CollectionBook->_CompleteParticle, true);
        DOVirtual::DelayedCall(
            1.5f,
            [parts = _CollectionBook] {
                if (parts) Show(parts->_CompleteParticle, false);
            },
            true)
            .SetTarget(this);
        if (Image* page = _CollectionBook->_ScratchImageBackground.get()) {
            // The shine starts at location 0 and sweeps to 1 in 2 seconds. A running one is killed
            // first, so two tweens never move the same value.
            page->material() = _ShineMaterial;
            page->material().SetFloat("_ShineLocation", 0);
            shine_.Kill();
            shine_ = DOFloat(*page, "_ShineLocation", 1, 2)
                         .SetEase(Ease::InOutSine)
                         .OnComplete([page = Ref<Image>(page)] {
                             // UnlitPage skips the material during the sweep, so the end of the
                             // sweep has to restore it.
                             if (page) page->material() = {};
                         });
        }
    }
    // Copied now, because painting_ belongs to the latest rubbing and another could start before
    // the delayed call runs.
    const bool painted = painting_;
    DOVirtual::DelayedCall(
        0.1f,
        [self = Ref<Collections>(this), painted] {
            // Asks for the book open when the delay ends; if it has been closed by then, nothing
            // is redrawn or raised.
            Collection* book = self ? self->openBook() : nullptr;
            if (!book) return;
            self->ChangePage(*book);
            // Reaches UpdateCollectionProgress through the handler set in BuildShelf. With the
            // book now complete, that queues the next unlock for CloseBook.
            if (const CollectionProgress* record = CollectionsManager::GetOrAddProgress(*book))
                self->OnUpdateCollectionProgress.Raise(
                    *record, self->GetCoverByCollectionName(book->CollectionName), true);
            // Only a painting can make the fourth painted page; a drawing after it does not ask again.
            auto manager = CollectionsManager::Instance();
            if (painted && manager && manager->GetTotalRenderedPages() == 4)
                if (auto registry = ReferenceHolder::Instance()) registry->TryOpenRateUs();
        },
        true)
        .SetTarget(this);
}

// Shows or hides the close button and arrows together, but `shown` does not override the page
// limits: the cover still has no previous arrow and the last page no next one. With no open book
// both arrows stay hidden.
void Collections::ButtonStatus(bool shown) {
    CollectionBook* parts = _CollectionBook.get();
    if (!parts) return;
    Show(parts->_CloseButton, shown);
    Collection* book = openBook();
    const int p = book ? book->CurrentPage : 0;
    const int pages = book ? static_cast<int>(book->Sketches.size()) : 0;
    Show(parts->_PreviousButton, shown && p > 0);
    Show(parts->_NextButton, shown && p < pages);
}

void Collections::CloseBook() {
    // The queue is moved out before it runs, so a callback that queues another cannot disturb the
    // loop. The clear gives the moved-from list a definite empty state.
    auto unlocks = std::move(OnBookClosed);
    OnBookClosed.clear();
    for (auto& unlock : unlocks)
        if (unlock) unlock();
    // Reset last, after the unlocks. Hiding the book's view is left to the caller, as the play
    // button's handler does.
    openBook_ = -1;
}

}  // namespace Nilo::Collections
