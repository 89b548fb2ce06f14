#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/EventHandlers.h"
#include "wordgames/wordconnect/LevelSaveData.h"
#include "wordgames/wordconnect/ObjectPool.h"

namespace WordConnect {

class LetterUI;
class UILine;

// The wheel of a level's letters: press on one, drag across others, release to submit the word.
class LetterWheel : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    enum class State { Idle = 0, Selecting = 1 };

    struct ScaleInfo {
        int letterCount = 0;
        float letterScale = 1;
        float wheelSize = 400;
        float selectThreshold = 90;
    };

    engine::Ref<UILine> uiLine;
    // The first level's tutorial: one template per word to find, shown in the container.
    std::vector<engine::Prefab> futeTemplates;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> futeBox;
    engine::Ref<engine::GameObject> fute;
    engine::Prefab letterTemplate;
    float selectThreshold = 90;
    bool lineFollowsFinger = true;
    std::vector<ScaleInfo> scaleInfos;
    engine::Color normalTextColor = engine::Color::black();
    engine::Color selectedTextColor = engine::Color::white();

    std::optional<ObjectPool> letterUIPool;
    std::vector<engine::Ref<LetterUI>> letterUIs;
    std::vector<engine::Ref<LetterUI>> selectedLetterUIs;
    State state = State::Idle;
    bool isAnimatingLetters = false;
    std::optional<ActiveLevel> activeLevel;

    engine::Event<const std::string&> OnWordSelected;
    engine::Event<const std::string&> OnSelectedLettersUpdated;

    void Initialize();
    void Setup(const ActiveLevel& level);
    void Scramble() { Scramble(true); }
    void Scramble(bool animate);
    // Takes no input while off (a finished level).
    void SetInputEnabled(bool enabled);
    // Shows the tutorial step for the next word of the first level.
    void CreateFute();

    // Letter i of n on the circle: the first at the top, the others counter-clockwise.
    std::vector<engine::Vec2> GetLetterPositions(int n) const;
    std::string SelectedWord() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The same in the wheel's local space (tests and the pointer handlers).
    void PressAt(engine::Vec2 local);
    void DragTo(engine::Vec2 local);
    void Release();

private:
    void UpdateSelection(engine::Vec2 point);
    void Select(LetterUI& letter);
    void Unselect();
    void UpdateLine(std::optional<engine::Vec2> finger);
    void ClearSelection();
    engine::Vec2 LetterPosition(const LetterUI& letter) const;
    bool ToLocal(engine::Vec2 screen, engine::Vec2& local) const;
    engine::Routine EndAnimation();
    engine::Routine ShowFute(int index);

protected:
    void OnEnable() override;

private:
    int pointerId_ = -1;
    bool inputEnabled_ = true;
    engine::Color lineColor_ = engine::Color::white();
    engine::Color indicatorColor_ = engine::Color::white();
};

}  // namespace WordConnect
