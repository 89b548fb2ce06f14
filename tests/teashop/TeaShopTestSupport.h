#pragma once

// Driving a tea-shop day in the real game: opening it from the hub, and a stub serve that hands a
// waiting customer its whole order, so a day can be played without working the station.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/PlayerPrefs.h"
#include "player/GameLevelController.h"
#include "support/RealGame.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/KitchenContent.h"
#include "teashop/LevelController.h"

namespace teashop_test {

using testing_support::RealGame;

inline constexpr const char* kSelectorPlay =
    "HubCanvas/Screens/GameSelector/Cards/Kitchen/VodirivAdiro_Boba/Play";
inline constexpr const char* kScreen = "HubCanvas/TeaShop";

// The local back end's remote settings, written before the game starts.
inline void WriteRemoteSettings(const RealGame& game, const std::string& json) {
    std::ofstream(game.cloudDir() / "remote-settings.json") << json;
}

// Every lesson counts as seen, for days played without them.
inline void SkipLessons() {
    for (const auto& lesson : Nilo::KitchenContent::Lessons())
        engine::PlayerPrefs::SetInt("boba_" + lesson.id, 1);
}

// From the hub: the tea shop on the map, then its card. False when a step is not there to tap.
inline bool OpenTeaShop(RealGame& game) {
    if (!game.TapText("Tea Shop")) return false;
    game.StepSeconds(1);
    if (!game.ui().Tap(kSelectorPlay)) return false;
    game.StepSeconds(0.5);
    return Nilo::LevelController::Instance() != nullptr;
}

// Starts the day from the start panel; on day 1 the intro is closed too.
inline bool StartDay(RealGame& game) {
    if (!game.TapText("Start")) return false;
    game.StepSeconds(0.2);
    if (game.SeesText("Welcome to the tea shop!")) {
        if (!game.TapText("Okay")) return false;
        game.StepSeconds(0.2);
    }
    return true;
}

inline Nilo::Customer* WaitingCustomer() {
    auto manager = Nilo::CustomerManager::Instance();
    if (!manager) return nullptr;
    for (auto* customer : manager->GetAllCustomerObjects())
        if (customer->IsWaiting() && customer->IsSpeechBubbleActive()) return customer;
    return nullptr;
}

// Every item of the customer's order arrives at once.
inline void ServeWholeOrder(Nilo::Customer& customer) {
    const int items = static_cast<int>(customer.currentOrder.Items.size());
    for (int i = 0; i < items; ++i) {
        if (customer.IsItemAlreadyServed(i)) continue;
        customer.MarkItemAsServed(i);
        customer.ShowCheckmark(nullptr, customer._ItemPositions->gameObject()->GetChild(i));
    }
}

// Waits for a customer to sit down, lets `afterSeconds` pass, then serves its whole order. False
// when nobody comes within the limit.
inline bool StubServe(RealGame& game, double afterSeconds, double limitSeconds = 60) {
    if (!game.StepUntil([] { return WaitingCustomer() != nullptr; }, limitSeconds)) return false;
    Nilo::Customer* customer = WaitingCustomer();
    engine::Ref<Nilo::Customer> held(customer);
    game.StepSeconds(afterSeconds);
    if (!held || held->IsLeaving()) return false;
    ServeWholeOrder(*held);
    return true;
}

}  // namespace teashop_test
