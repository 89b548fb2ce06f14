/*
 * Builds the library screen's object tree in code and wires it to the components that run it.
 * Build makes the background, the back button and the scrolling shelf, has BuildBook make the open
 * book, and only then adds the Collections component and hands it the finished pieces. BuildCover
 * is not called here but stored as the screen's cell template. Both the screen and the book are
 * left inactive, so nothing shows until they are switched on.
 */
#include "app/UIActivator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScratchCard.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ui/ButtonClickSound.h"
#include "ui/FullscreenActivator.h"
#include "ui/TypewriterText.h"
#include "ui/UiBuild.h"
#include "wardrobe/collections/CollectionBook.h"
#include "wardrobe/collections/CollectionCover.h"
#include "wardrobe/collections/Collections.h"

namespace Nilo::Collections {

using namespace engine;
using namespace UiBuild;

namespace {

constexpr Color kInk{0.29f, 0.21f, 0.28f, 1};
constexpr Vec2 kCoverSize{360, 480};
// Shared by the page picture and the scratch card, which must cover exactly the same area.
constexpr Vec2 kPageSize{560, 560};

// A see-through surface that still takes taps.
Button* TapArea(GameObject* parent, std::string name, Vec2 at, Vec2 size) {
    return TapSurface(Rect(parent, std::move(name), at, size)->gameObject())
        ->gameObject()
        ->AddComponent<Button>();
}

Text* InkText(GameObject* parent, std::string name, float size, Vec2 at, Vec2 box) {
    // The text starts empty and is filled in later, by a component field or by Localize.
    Text* text = Label(parent, std::move(name), "", size, at, box);
    text->SetColor(kInk);
    text->SetWrapping(true);
    return text;
}

Button* GreenButton(GameObject* parent, std::string name, Vec2 at, Vec2 size) {
    Button* button = PushButton(parent, std::move(name), "ui/button_green", at, size, " ");
    // Relies on PushButton giving its label a child named "Text"; the same name is used again when
    // the book's fields are bound.
    Text* label = button->gameObject()->Find("Text")->GetComponent<Text>();
    label->SetRichText(true);
    label->SetFontSize(46);
    ShrinkToFit(label, 30);
    // <sprite=7> is the pencil, <sprite=6> the paintbrush.
    std::vector<SpriteHandle> icons(8);
    // The position in the list is the number in the sprite tag, so the list needs eight entries to
    // reach 7. Entries 0 to 5 stay empty handles, and a label text must not refer to them.
    icons[6] = Sprite::Load("icons/paintbrush");
    icons[7] = Sprite::Load("icons/pencil");
    label->SetSprites(std::move(icons));
    return button;
}

// The open book: the cover on its own, or two pages, the left one for the words and the right one
// for the picture being rubbed in.
GameObject* BuildBook(GameObject* parent, CollectionBook*& parts, ScratchCard*& card,
                      TypewriterText*& typewriter, GameObject*& squiggle) {
    // The last four parameters are results: each is set as its piece is made, because the screen
    // component that needs them does not exist yet.
    GameObject* root = Fill(parent, "BigCollection")->gameObject();
    Cover(root, "Fade", Color::FromBytes(46, 32, 64, 170));
    Image* mainBook = Picture(root, "MainBook", "collections/book_open", {0, -20}, {1500, 900});
    mainBook->SetPreserveAspect(true);
    GameObject* open = Rect(root, "BookOpen", {0, -20}, {1500, 900})->gameObject();

    // The picture page.
    Image* background = Picture(open, "PagePicture", "collections/not_ready", {350, 10}, kPageSize);
    background->SetPreserveAspect(true);
    background->SetRaycastTarget(false);
    // Same position and size as the page picture, so what is rubbed in lines up with what lies
    // beneath.
    card = Rect(open, "ScratchCard", {350, 10}, kPageSize)->gameObject()->AddComponent<ScratchCard>();
    card->SetMode(ScratchCard::Mode::RubIn);
    // On a page 560 units wide, 28 columns give cells of 20 units. Changing the page size without
    // the grid changes how coarse the rubbing looks.
    card->SetGrid(28, 28);
    card->SetBrushRadius(46);
    // Touches do nothing on the card until a rubbing is started and turns input on.
    card->SetInputEnabled(false);
    squiggle = Picture(open, "PenSquiggle", "collections/squiggle", {350, 10}, {300, 120})->gameObject();
    // The squiggle and its icon lie over the middle of the card, so they must let touches through
    // or they would block the rubbing there.
    squiggle->GetComponent<Image>()->SetRaycastTarget(false);
    Image* icon = Picture(squiggle, "Icon", "icons/pencil", {140, 40}, {110, 110});
    icon->SetRaycastTarget(false);
    squiggle->SetActive(false);
    // At 640 units against the page's 560, the sparkles reach 40 units past the picture on each
    // side.
    GameObject* sparkles =
        Picture(open, "CompleteParticle", "ui/sparkles", {350, 10}, {640, 640})->gameObject();
    sparkles->GetComponent<Image>()->SetRaycastTarget(false);
    sparkles->SetActive(false);
    // The picture is centred at 10 and 560 high, so it ends at -270. This line of text is 60 high
    // around -350 and starts at -320, leaving a gap of 50.
    Text* page = InkText(open, "Page", 40, {350, -350}, {300, 60});

    // The words page: the story once painted, else what the next rubbing takes.
    GameObject* story = Rect(open, "Story", {-360, 20}, {560, 600})->gameObject();
    Text* storyText = InkText(story, "StoryDesc", 42, {0, 0}, {540, 580});
    typewriter = storyText->gameObject()->AddComponent<TypewriterText>();
    typewriter->_Text = storyText;

    GameObject* brushOrPaint = Rect(open, "BrushOrPaint", {-360, 0}, {560, 600})->gameObject();
    Text* brushDescription = InkText(brushOrPaint, "Description", 44, {0, 110}, {540, 300});
    Button* brushButton = GreenButton(brushOrPaint, "BrushOrPaintButton", {0, -170}, {380, 120});

    GameObject* buy = Rect(open, "Buy", {-360, 0}, {560, 600})->gameObject();
    Text* buyDescription = InkText(buy, "Description", 42, {0, 110}, {540, 300});
    Button* playGames = GreenButton(buy, "PlayGames", {0, -170}, {420, 120});
    playGames->gameObject()->AddComponent<ButtonClickSound>();

    GameObject* notReady = Rect(open, "NotReady", {-360, 0}, {560, 600})->gameObject();
    Localize(InkText(notReady, "Text", 44, {0, 40}, {540, 360}), "collection_not_ready");

    Button* previous = PushButton(root, "Previous", "collections/button_next", {-800, -20}, {130, 130});
    // The next arrow is reused and mirrored by a negative x scale. Anything added under this
    // button would be mirrored too.
    previous->gameObject()->transform.localScale = {-1, 1, 1};
    Button* next = PushButton(root, "Next", "collections/button_next", {800, -20}, {130, 130});
    Button* close = PushButton(root, "Close", "ui/button_close", {740, 420}, {110, 110});
    close->gameObject()->AddComponent<ButtonClickSound>();

    parts = root->AddComponent<CollectionBook>();
    parts->_BookOpen = open;
    parts->_Story = story;
    parts->_BrushOrPaint = brushOrPaint;
    parts->_Buy = buy;
    parts->_CloseButton = close->gameObject();
    parts->_NotReady = notReady;
    parts->_CompleteParticle = sparkles;
    parts->_Icon = icon;
    parts->_MainBook = mainBook;
    parts->_ScratchImageBackground = background;
    // The same picture the page starts with, kept so that it can be put back after another has
    // been shown.
    parts->_NotReadyImage = Sprite::Load("collections/not_ready");
    parts->_Page = page;
    parts->_StoryDesc = storyText;
    parts->_BrushPaintButtonText = Bind<Text>(*brushButton->gameObject(), "Text");
    parts->_BrushOrPaintDescription = brushDescription;
    parts->_BuyDescription = buyDescription;
    parts->_PlayGamesButtonText = Bind<Text>(*playGames->gameObject(), "Text");
    parts->_PreviousButton = previous;
    parts->_NextButton = next;
    parts->_BrushOrPaintButton = brushButton;
    parts->_PlayGamesButton = playGames;
    // Whoever opens the book has to activate this object; the close button set up in Build
    // switches it off again.
    root->SetActive(false);
    return root;
}

}  // namespace

GameObject* Collections::BuildCover(GameObject* parent) {
    // The same size as the coming soon cell, so that both line up in the row.
    GameObject* cell = Rect(parent, "Cover", {}, {400, 680})->gameObject();
    Image* picture = Picture(cell, "Picture", "", {0, 80}, kCoverSize);
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    // Both tap areas fill the picture's rectangle, so a locked and an unlocked cover can answer a
    // tap differently, depending on which area is enabled.
    Button* open = TapArea(cell, "Open", {0, 80}, kCoverSize);
    Button* locked = TapArea(cell, "Locked", {0, 80}, kCoverSize);
    locked->gameObject()->AddComponent<ButtonClickSound>();
    open->gameObject()->AddComponent<ButtonClickSound>();

    // The lock: the unlock burst first, the padlock second.
    Image* veil = Picture(cell, "Lock", "collections/lock_veil", {0, 80}, kCoverSize);
    // The veil covers both tap areas, so it must pass touches on or a locked cover could not be
    // tapped.
    veil->SetRaycastTarget(false);
    GameObject* burst =
        Picture(veil->gameObject(), "UnlockEffect", "map/unlock_effect", {0, 0}, {300, 300})->gameObject();
    burst->GetComponent<Image>()->SetRaycastTarget(false);
    burst->SetActive(false);
    Image* padlock = Picture(veil->gameObject(), "LockIcon", "map/lock", {0, 0}, {150, 170});
    padlock->SetRaycastTarget(false);

    Image* done = Picture(cell, "Completed", "collections/completed", {150, 290}, {120, 120});
    // The badge overlaps the picture's top right corner by 90 by 90 units, where it would
    // otherwise swallow taps.
    done->SetRaycastTarget(false);
    done->gameObject()->SetActive(false);

    Picture(cell, "TitleRibbon", "ui/title_ribbon", {0, -215}, {420, 100})->SetRaycastTarget(false);
    Text* title = Label(cell, "Title", "", 40, {0, -211}, {340, 80});
    title->SetAutoSize(true);
    title->SetAutoSizeRange(22, 40);
    title->SetWrapping(true);

    // Centred at -300 and 80 high, the banner ends at -340, exactly the bottom edge of the
    // 680-high cell.
    Image* banner = Picture(cell, "Progress", "collections/banner", {0, -300}, {320, 80});
    banner->SetRaycastTarget(false);
    Text* progress = Label(banner->gameObject(), "Text", "", 34, {0, 4}, {280, 60});
    ShrinkToFit(progress, 10);

    auto* cover = cell->AddComponent<CollectionCover>();
    cover->_Completed = done->gameObject();
    cover->_Progress = banner->gameObject();
    cover->_ProgressText = progress;
    cover->_Title = title;
    cover->_Button = open;
    cover->_LockedButton = locked;
    cover->_ButtonImg = picture;
    cover->_MainLockIcon = padlock->gameObject();
    // The burst gets no field of its own and is reached through the veil, so the order of the
    // veil's children matters.
    cover->_LockedParent = veil->gameObject();
    return cell;
}

GameObject* Collections::Build(GameObject* parent) {
    GameObject* root =
        Picture(parent, "Collections", "collections/background", {}, kReferenceResolution)->gameObject();
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    Picture(root, "Ribbon", "ui/title_ribbon", {0, 450}, {620, 120})->SetRaycastTarget(false);
    Text* heading = Label(root, "Title", "", 66, {0, 454}, {500, 100});
    Localize(heading, "collections_title");
    ShrinkToFit(heading, 10);
    Button* back = PushButton(root, "Back", "ui/button_close", {860, 460}, {120, 120});
    back->gameObject()->AddComponent<ButtonClickSound>();
    // The listener holds a Ref and tests it first, so it does nothing once the screen is gone.
    back->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) screen->SetActive(false);
    });

    // The shelf of covers, scrolled sideways.
    GameObject* viewport = Rect(root, "Shelf", {0, -40}, {1760, 760})->gameObject();
    TapSurface(viewport);  // catches drags between covers
    viewport->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::Create("Covers", viewport);
    // Anchor and pivot both sit at the left edge, so the row grows to the right as covers are
    // added and the first one stays in place.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 700});
    auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(40);
    row->SetPadding({.left = 60, .right = 60, .top = 0, .bottom = 0});
    row->SetChildAlignment(TextAnchor::MiddleLeft);
    // With control and expansion off, cells keep their own 400 by 680 size instead of being
    // stretched to fill the row.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // Sets the width that was left at 0 above. Three covers and the coming soon cell need 4 x 400
    // + 3 x 40 + 2 x 60 = 1840 units, more than the 1760 of the viewport, so the row scrolls.
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(RectTransform::Of(viewport));
    scroll->SetVertical(false);
    // Clamped stops the row dead at either end, with no overshoot.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);

    // This cell is the row's first child for now, and covers built later are appended after it, so
    // its final place depends on how the shelf orders them.
    GameObject* soon = Rect(content->gameObject(), "ComingSoon", {}, {400, 680})->gameObject();
    Picture(soon, "Picture", "collections/coming_soon", {0, 80}, kCoverSize)->SetRaycastTarget(false);
    Picture(soon, "Ribbon", "ui/title_ribbon", {0, -215}, {420, 100})->SetRaycastTarget(false);
    Text* soonText = Label(soon, "Title", "", 34, {0, -211}, {340, 80});
    Localize(soonText, "collection_coming_soon");
    ShrinkToFit(soonText, 4);

    CollectionBook* parts = nullptr;
    ScratchCard* card = nullptr;
    TypewriterText* typewriter = nullptr;
    GameObject* squiggle = nullptr;
    GameObject* book = BuildBook(root, parts, card, typewriter, squiggle);

    auto* screen = root->AddComponent<Collections>();
    screen->_CollectionTemplate = &BuildCover;
    screen->_CollectionContainer = content->gameObject();
    screen->_BookCollection = scroll;
    screen->_ComingSoonCollection = soon;
    screen->_BannerSprites = {Sprite::Load("collections/banner"), Sprite::Load("collections/banner_painted")};
    screen->_EmptyBookSprite = Sprite::Load("collections/book_open");
    // Order matters: pencil first, paintbrush second. The sprite tags in GreenButton run the other
    // way, with 6 for the paintbrush and 7 for the pencil.
    screen->_DrawingIcons = {Sprite::Load("icons/pencil"), Sprite::Load("icons/paintbrush")};
    screen->_PenSquiggle = squiggle;
    screen->_ShineMaterial.shader = "shine";
    screen->_BigCollection = book;
    screen->_CollectionBook = parts;
    screen->_ScratchCard = card;
    screen->_Typewriter = typewriter;
    // Connected here and not in BuildBook because the listener needs the screen component, which
    // has only just been added.
    if (parts->_CloseButton)
        if (auto* close = parts->_CloseButton->GetComponent<Button>())
            close->onClick.AddListener(*root,
                                       [screen = Ref<Collections>(screen), book = Ref<GameObject>(book)] {
                                           // The book is hidden before CloseBook runs, so whatever
                                           // CloseBook sets off finds it already inactive.
                                           if (book) book->SetActive(false);
                                           if (screen) screen->CloseBook();
                                       });
    root->SetActive(false);
    return root;
}

}  // namespace Nilo::Collections
