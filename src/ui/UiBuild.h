#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Forward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/system/Log.h"

// The small vocabulary the screen and popup builders are written in, so that each builder reads as
// the tree it makes. Pictures are named, not loaded: one that does not exist yet draws as a
// labelled placeholder.
namespace Nilo::UiBuild {

// The reference resolution every canvas of the game is laid out for (landscape).
inline constexpr engine::Vec2 kReferenceResolution{1920, 1080};

// A root overlay canvas scaled to the reference resolution, matching width and height equally.
engine::Canvas* RootCanvas(std::string name, int sortingOrder, engine::GameObject* parent = nullptr);
// A rect of `size` at `position` from the centre of its parent.
engine::RectTransform* Rect(engine::GameObject* parent, std::string name, engine::Vec2 position,
                            engine::Vec2 size);
// A rect that fills its parent.
engine::RectTransform* Fill(engine::GameObject* parent, std::string name);
engine::Image* Picture(engine::GameObject* parent, std::string name, std::string_view sprite,
                       engine::Vec2 position, engine::Vec2 size);
// A full-screen plain colour.
engine::Image* Cover(engine::GameObject* parent, std::string name, engine::Color color);
// Makes the object a surface that takes taps and drags without being seen: a clear image, which
// the renderer is not given at all (a tap hits the image's rectangle whatever its colour).
engine::Image* TapSurface(engine::GameObject* on);
engine::Text* Label(engine::GameObject* parent, std::string name, std::string text, float fontSize,
                    engine::Vec2 position, engine::Vec2 size);
// A picture that is a button, with a label child named "Text" when `label` is not empty.
engine::Button* PushButton(engine::GameObject* parent, std::string name, std::string_view sprite,
                           engine::Vec2 position, engine::Vec2 size, std::string label = {});

// The text shows its key's text in the current language, and follows language changes.
void Localize(engine::Text* text, std::string key);
// One line that shrinks (down to `minSize`) rather than spill out of its rectangle, kept `inset`
// clear of the rectangle's left and right edges: labels of buttons and plates, whose wording grows
// in other languages.
void ShrinkToFit(engine::Text* text, float inset = 0, float minSize = 22);
// Wrapped lines that shrink (down to `minSize`) rather than run out of the rectangle's height.
void ShrinkToFitLines(engine::Text* text, float minSize = 18);

// A popup's panel under `parent`: a full-screen root carrying the Popup marker, with a framed
// banner "Frame" of `frameSize` in its middle. The caller adds the contents and the animation,
// then hides the root (the presenter shows it).
engine::GameObject* PopupPanel(engine::GameObject* parent, std::string name, engine::Vec2 frameSize);

// The T on the object at `path` under `root`; an error line and null when it is missing, so a
// builder that lost a reference says so instead of failing later.
template <class T>
engine::Ref<T> Bind(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* go = path.empty() ? const_cast<engine::GameObject*>(&root) : root.Find(path);
    T* found = go ? go->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Error("UI build: nothing to bind at " + root.name + "/" + std::string(path));
    return engine::Ref<T>(found);
}

}  // namespace Nilo::UiBuild
