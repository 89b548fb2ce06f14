#pragma once

// The engine types by name, with the Ref handle complete: what a header needs that only names
// them (Ref<T> members, pointer and reference parameters). The file that calls into a type
// includes that type's own header.

#include "platform/engine/Object.h"

namespace engine {

// Objects and scenes
class Component;
class GameObject;
class Transform;
class Scene;
class Subscription;
class RoutineHandle;

// UI canvas
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class Graphic;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class InputField;
class LayoutElement;
class MeshGraphic;
class RectMask2D;
class RectTransform;
class ScrollRect;
class Selectable;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class UiParticleBurst;
class VerticalLayoutGroup;

// Rendering and audio
class AudioClip;
class AudioListener;
class AudioSource;
class Camera;
class Light2D;
class LineRenderer;
class ParticleSystem;
class Renderer;
class Sprite;
class SpriteRenderer;

// Physics
class Rigidbody2D;

// Tweens
class AnimationCurve;
class Sequence;
class TweenHandle;

// System values
class Culture;
class DateTime;
class TimeSpan;

}  // namespace engine
