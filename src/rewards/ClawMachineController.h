#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class BoneAnimation;
class Text;
}  // namespace engine

namespace Nilo {

class Toy;

// The claw machine: a ticket a toy the player does not own yet, or a multi roll of 2 to 5 tickets
// for as many. The toys are drawn, added and saved at the roll; the claw's catch only shows them.
class ClawMachineController : public engine::Component {
public:
    static constexpr int MaxMultiRoll = 5;
    static constexpr std::string_view AnimationsFile = "claw/claw_animations.json";

    engine::Ref<engine::GameObject> _BackBtn;
    engine::Ref<engine::GameObject> _ToyBtn;
    std::array<engine::Ref<engine::Button>, 2> _RollBtns;  // single, multi
    engine::Ref<engine::Text> _RollSingleBtn;
    engine::Ref<engine::Text> _RollMultiBtn;
    engine::Ref<engine::GameObject> _ToyCollection;
    engine::Ref<engine::GameObject> _NonAvailable;
    engine::Ref<engine::GameObject> _HandTutorial;
    engine::Ref<engine::GameObject> _BuyTickets;
    int tickets = -1;

    // min(tickets held, 5, toys not owned), then at least 2 and at most 5.
    static int MultiRollSize(int ticketsHeld, int toysNotOwned);
    int MultiRollSize() const;

    void Roll(int amount);
    void EnableButtons(bool on);
    void SetMultiRollText();
    bool rolling() const { return rolling_; }

    // The screen under `parent`, hidden; the toy shelf it opens is built beside it.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimationComplete(const std::string& name);
    // Shows the roll buttons while a toy is left to win, else the all-won notice.
    void ShowAvailability();

    engine::Ref<engine::BoneAnimation> skeleton_;
    engine::Subscription completed_;
    std::vector<std::shared_ptr<const Toy>> won_;
    bool rolling_ = false;
};

// The ticket purchase panel: a quantity at the ticket price in gold notes each (content/boxes.json),
// paid out as a premium gift box.
class BuyTickets : public engine::Component {
public:
    int ticketPrice = 200;

    engine::Ref<engine::Button> _BuyBtn, _PlusBtn, _MinusBtn;
    engine::Ref<engine::Text> _BuyText, _QuantityText;
    engine::Ref<engine::Image> _BuyImage;
    int quantity = 1;

    void Plus();
    void Minus();
    void Refresh();
    void Buy();

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Subscription currency_;
};

}  // namespace Nilo
