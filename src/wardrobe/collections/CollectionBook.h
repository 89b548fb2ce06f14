/*
 * Holds references and no behaviour: Collections.cpp finds these parts through _CollectionBook and
 * shows, hides and fills them as pages turn. Its code tests the references before use, so an unset
 * part is skipped.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Nilo::Collections {

// The open book's parts, for the collections screen to fill.
class CollectionBook : public engine::Component {
public:
    engine::Ref<engine::GameObject> _BookOpen;
    engine::Ref<engine::GameObject> _Story;
    // ChangePage shows this only while the player has the pencil or paintbrush the page needs;
    // otherwise _Buy takes its place.
    engine::Ref<engine::GameObject> _BrushOrPaint;
    engine::Ref<engine::GameObject> _Buy;
    engine::Ref<engine::GameObject> _CloseButton;
    engine::Ref<engine::GameObject> _NotReady;
    engine::Ref<engine::GameObject> _CompleteParticle;
    engine::Ref<engine::Image> _Icon;  // the hint's pencil or brush
    engine::Ref<engine::Image> _MainBook;
    // Hidden while a page is still undrawn; for painting it carries the finished sketch beneath
    // the scratch card.
    engine::Ref<engine::Image> _ScratchImageBackground;
    engine::SpriteHandle _NotReadyImage;
    engine::Ref<engine::Text> _Page;
    engine::Ref<engine::Text> _StoryDesc;
    engine::Ref<engine::Text> _BrushPaintButtonText;
    engine::Ref<engine::Text> _BrushOrPaintDescription;
    engine::Ref<engine::Text> _BuyDescription;
    engine::Ref<engine::Text> _PlayGamesButtonText;
    engine::Ref<engine::Button> _PreviousButton;
    engine::Ref<engine::Button> _NextButton;
    engine::Ref<engine::Button> _BrushOrPaintButton;
    engine::Ref<engine::Button> _PlayGamesButton;
};

}  // namespace Nilo::Collections
