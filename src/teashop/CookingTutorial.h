#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "teashop/ContainerType.h"

namespace Nilo {

class CustomerOrder;

// One lesson of the tea shop, on the object it teaches: whether it is still needed, what a tap on
// its cut-out does, and its key in the preference store ("boba_" + its id) once it is done.
class CookingTutorial : public engine::Component {
public:
    std::string id;
    std::string description;
    engine::Vec2 _CutoutPosition, _PopupPosition, _HandPosition, _CutoutSize{200, 200};
    ContainerType _Type = ContainerType::Cups;
    bool _FullscreenClick = false;
    bool _Highlight = true;
    bool _ShowHand = true;
    bool inTutorial = false;
    bool actionDoneOnce = false;
    std::function<void()> callback;

    virtual bool DoneTutorial();
    virtual void StartTutorial();
    virtual void Action(std::function<void()> c);
    void SetDone();
    bool InTutorial() const { return inTutorial; }
    // The lesson's action, ending with the day controller's end of the lesson.
    void DoCallback();
    bool ContainsContainerType(const CustomerOrder& order) const;

protected:
    void Update() override;

private:
    // The tap that started the lesson is not the tap that ends it.
    int startedFrame_ = -1;
};

// The lesson after wrong serves: the first ingredient the cup lacks against the nearest order
// whose hint was never shown ("Did you add any Milk?").
class CookingTutorialIngredient : public CookingTutorial {
public:
    std::vector<ContainerType> missingContainerTypes;

    bool DoneTutorial() override;
    void StartTutorial() override;
    void Action(std::function<void()> c) override;
    static std::string Question(ContainerType type);
};

// The dimmed backdrop under a lesson: a tap on it completes the running lesson.
class CookingOverlay : public engine::Component {
public:
    void Pressed();
};

}  // namespace Nilo
