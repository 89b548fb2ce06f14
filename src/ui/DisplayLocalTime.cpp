/*
 * Rewrites the text from the local clock on every Update, in a fixed 12-hour format.
 */
#include "ui/DisplayLocalTime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"

std::string DisplayLocalTime::Format(const engine::DateTime& local) {
    // Hours 0 and 12 both show as 12: 00:05 gives "12:05 AM", 12:05 gives "12:05 PM" and 15:05
    // gives "3:05 PM".
    const int hour = local.Hour() % 12 == 0 ? 12 : local.Hour() % 12;
    const int minute = local.Minute();
    return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) +
           (local.Hour() < 12 ? " AM" : " PM");
}

void DisplayLocalTime::Awake() {
    _Text = GetComponent<engine::Text>();
}

void DisplayLocalTime::Update() {
    if (_Text) _Text->SetText(Format(engine::Clock::LocalNow()));
}
