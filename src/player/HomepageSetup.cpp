/*
 * Builds a row of currency counters from one table and opens the explaining popup when a counter's
 * button is pressed. BuildCounters adds the component to the parent, then makes a pill, a button
 * and an amount text for each table row. The button's listener calls the method named in its row,
 * which hands its text keys to the shared Explain. The hub registry is looked up at the press, not
 * while building, so the counters can be built before it exists.
 */
#include "player/HomepageSetup.h"

#include <string>

#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/CurrencyUpdate.h"
#include "ui/UiBuild.h"

namespace Nilo {

namespace {

void Explain(const char* title, const char* desc, const char* screen) {
    auto registry = ReferenceHolder::Instance();
    if (!registry) {
        engine::Log::Error(std::string("HomepageSetup: no hub registry; ") + screen + " was not shown");
        return;
    }
    registry->OpenGenericPopup(title, desc, "generic_okay", screen, nullptr, false);
}

struct Counter {
    const char* name;
    Enums::Currency currency;
    const char* icon;
    // A pointer to member, so the table can be constant and the component is supplied only at the
    // call.
    void (HomepageSetup::*explain)();
};

// The order here is the order of placement: GoldNotes at x 0, Clovers at 250, Tickets at 1000.
const Counter kCounters[] = {
    {"GoldNotes", Enums::Currency::GOLD_NOTES, "icons/gold_note", &HomepageSetup::CoinExplanation},
    {"Clovers", Enums::Currency::CLOVER, "icons/clover", &HomepageSetup::CloverExplanation},
    {"Pencils", Enums::Currency::PENCIL, "icons/pencil", &HomepageSetup::PencilExplanation},
    {"Paintbrushes", Enums::Currency::PAINTBRUSH, "icons/paintbrush", &HomepageSetup::PaintExplanation},
    {"Tickets", Enums::Currency::TICKETS, "icons/ticket", &HomepageSetup::TicketExplanation},
};

constexpr float kPillWidth = 210;
// Measured from one pill's position to the next, so it must stay above kPillWidth; 250 - 210
// leaves a gap of 40.
constexpr float kPillSpacing = 250;
constexpr engine::Color kInk{0.29f, 0.21f, 0.28f};

}  // namespace

void HomepageSetup::CoinExplanation() {
    Explain("gold_coin_explanation_title", "gold_coin_explanation_desc", "gold_coin_explanation");
}

void HomepageSetup::PencilExplanation() {
    Explain("pencil_explanation_title", "pencil_explanation_desc", "pencil_explanation");
}

void HomepageSetup::PaintExplanation() {
    Explain("paintbrush_explanation_title", "paintbrush_explanation_desc", "paintbrush_explanation");
}

void HomepageSetup::CloverExplanation() {
    Explain("clover_explanation_title", "clover_explanation_desc", "clover_explanation");
}

void HomepageSetup::TicketExplanation() {
    Explain("ticket_explanation_title", "ticket_explanation_desc", "ticket_explanation");
}

HomepageSetup* HomepageSetup::BuildCounters(engine::GameObject* parent) {
    using namespace UiBuild;
    engine::BuildScope scope;
    auto* setup = parent->AddComponent<HomepageSetup>();
    float x = 0;
    for (const auto& counter : kCounters) {
        engine::GameObject* pill =
            Picture(parent, counter.name, "ui/currency_pill", {x, 0}, {kPillWidth, 80})->gameObject();
        // The button sits near the pill's left end: -210 / 2 + 15 = -90.
        engine::Button* info = PushButton(pill, "Info", counter.icon, {-kPillWidth / 2 + 15, 0}, {96, 96});
        // The listener keeps its own copy of the method pointer and tests the component reference
        // before calling through it.
        info->onClick.AddListener(*setup,
                                  [setup = engine::Ref<HomepageSetup>(setup), explain = counter.explain] {
                                      if (setup) (setup.get()->*explain)();
                                  });
        engine::Text* amount = Label(pill, "Amount", "0", 40, {25, 0}, {120, 64});
        amount->SetAutoSize(true);
        amount->SetAutoSizeRange(20, 40);
        amount->SetColor(kInk);
        auto* display = amount->gameObject()->AddComponent<CurrencyUpdate>();
        // Set once AddComponent has returned, so the component cannot see its currency while it is
        // being added.
        display->_Type = counter.currency;
        x += kPillSpacing;
    }
    return setup;
}

}  // namespace Nilo
