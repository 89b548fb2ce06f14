#include "app/DevTools.h"

#include "app/AccountConflictManagerStressTest.h"
#include "app/App.h"
#include "app/DevClock.h"
#include "app/Logs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "rewards/LuckyBox.h"
#include "ui/UiBuild.h"

namespace Nilo {

void DevTools::Start() {
    on = true;
    engine::Log::Info("developer tools on");
    using namespace UiBuild;
    auto* canvas = RootCanvas("DeveloperTools", 900);
    engine::GameObject* root = canvas->gameObject();
    engine::DontDestroyOnLoad(root);
    // A dark card in the lower-left corner with a warning-red banner: never mistaken for the game.
    auto* panel = Rect(root, "Panel", {-720, -220}, {440, 460});
    panel->gameObject()->AddComponent<engine::Image>()->SetColor({0.12f, 0.1f, 0.16f, 0.85f});
    auto* banner = Rect(panel->gameObject(), "Banner", {0, 205}, {440, 50});
    banner->gameObject()->AddComponent<engine::Image>()->SetColor({0.85f, 0.2f, 0.25f, 1});
    Label(banner->gameObject(), "Title", "DEVELOPER TOOLS", 30, {0, 0}, {420, 44});
    Label(panel->gameObject(), "StressKey", "S: merge stress test", 24, {0, 140}, {420, 36});
    Label(panel->gameObject(), "LogCount", "Logs: collecting", 24, {0, 95}, {420, 36});
    auto* copy = PushButton(panel->gameObject(), "CopyLogs", "", {0, 30}, {300, 70}, "Copy logs");
    copy->gameObject()->GetComponent<engine::Image>()->SetColor({0.3f, 0.52f, 0.88f, 1});
    root->AddComponent<AccountConflictManagerStressTest>();
    auto* logs = root->AddComponent<Logs>();
    engine::Ref<Logs> logsRef(logs);
    copy->onClick.AddListener([logsRef] {
        if (logsRef) logsRef->CopyToClipboard();
    });
    // The game's clock moved ahead, to try what a new hour or a new day brings.
    struct Jump {
        const char* name;
        const char* label;
        float x;
        double hours;
    };
    for (const Jump& jump :
         {Jump{"ClockHour", "Clock +1 h", -105, 1}, Jump{"ClockDay", "Clock +1 day", 105, 24}}) {
        auto* button = PushButton(panel->gameObject(), jump.name, "", {jump.x, -60}, {200, 70}, jump.label);
        button->gameObject()->GetComponent<engine::Image>()->SetColor({0.85f, 0.55f, 0.2f, 1});
        button->GetComponentInChildren<engine::Text>()->SetFontSize(26);
        button->onClick.AddListener(
            [hours = jump.hours] { DevClock::MoveAhead(engine::TimeSpan::FromHours(hours)); });
    }
}

}  // namespace Nilo
