/*
 * Builds the developer panel at run time and wires up its buttons. Start marks the tools as on,
 * makes a root canvas that outlives scene loads, hangs the stress tests and the log component on
 * it, then lays out a foldable card of controls and two test screens. The screen builders return
 * their screens inactive, and the card's buttons show them later through Open. Button handlers
 * hold Ref handles and test them first, so a press after the target is gone does nothing.
 * ToolKeyDown stands apart from the panel and decides whether a key press counts as a tool
 * command.
 */
#include "app/DevTools.h"

#include <functional>
#include <string>

#include "app/AccountConflictManagerStressTest.h"
#include "app/App.h"
#include "app/DevClock.h"
#include "app/GameTest.h"
#include "app/Logs.h"
#include "app/StressTest.h"
#include "app/audiotest.h"
#include "app/legtest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "rewards/LuckyBox.h"
#include "ui/UiBuild.h"

namespace Nilo {

bool DevTools::ToolKeyDown(engine::KeyCode key) {
    if (!engine::Input::GetKeyDown(key)) return false;
    // The key is tested first, so the scene is searched for text fields only on a frame in which
    // the key went down.
    for (const engine::InputField* field : engine::FindObjectsOfType<engine::InputField>())
        if (field->isFocused()) return false;
    return true;
}

using namespace engine;
using namespace UiBuild;

namespace {

constexpr Color kPanel{0.12f, 0.1f, 0.16f, 0.85f};
constexpr Color kBanner{0.85f, 0.2f, 0.25f, 1};
constexpr Color kBlue{0.3f, 0.52f, 0.88f, 1};
constexpr Color kOrange{0.85f, 0.55f, 0.2f, 1};
constexpr Color kGreen{0.3f, 0.66f, 0.35f, 1};
constexpr Color kPurple{0.5f, 0.38f, 0.78f, 1};
constexpr Color kDim{0.18f, 0.13f, 0.25f, 0.88f};
constexpr float kPanelWidth = 400;
constexpr float kLeanDegrees = 70;

Button* ToolButton(GameObject* parent, const char* name, const char* label, Vec2 position, Vec2 size,
                   Color color, float fontSize = 26) {
    Button* button = PushButton(parent, name, "", position, size, label);
    button->GetComponent<Image>()->SetColor(color);
    Text* text = button->GetComponentInChildren<Text>(true);
    text->SetFontSize(fontSize);
    ShrinkToFit(text, 10, 16);
    return button;
}

// A screen of its own over the game, hidden until its panel button opens it; Close hides it.
GameObject* TestScreen(GameObject* root, const char* name, const char* title) {
    GameObject* screen = Fill(root, name)->gameObject();
    screen->SetActive(false);  // its components wake when it first opens
    Cover(screen, "Dim", kDim);
    Label(screen, "Title", title, 56, {0, 440}, {900, 80});
    Button* close = ToolButton(screen, "Close", "Close", {0, -440}, {240, 80}, kBanner);
    Ref<GameObject> self(screen);
    close->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    return screen;
}

// The tile tray: a field of twelve tiles over a tray of slots.
GameObject* BuildGameTest(GameObject* root) {
    GameObject* screen = TestScreen(root, "GameTestScreen", "GameTest");
    RectTransform* field = Rect(screen, "Field", {0, 170}, {900, 300});
    auto* grid = field->gameObject()->AddComponent<GridLayoutGroup>();
    // Six columns of 130 with five gaps of 24 come to 900, the exact width of the field; the
    // twelve tiles make two rows, 284 high within its 300. A change to the cell size or spacing
    // needs the field resized too.
    grid->SetCellSize({130, 130});
    grid->SetSpacing({24, 24});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(6);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    // The remainder gives each of the six pictures to two tiles: Tile0 and Tile6 both show icon_0.
    for (int i = 0; i < 12; ++i)
        PushButton(field->gameObject(), "Tile" + std::to_string(i), "tilematch/icon_" + std::to_string(i % 6),
                   {}, {130, 130});

    RectTransform* tray = Rect(screen, "Tray", {0, -170}, {1400, 170});
    auto* row = tray->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // The row only places its children and leaves their size alone, so slots keep the 150 by 150
    // of the template. Eight of them with gaps of 16 take 1312 of the tray's 1400; a ninth would
    // run over.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // The template hangs under the screen and not under the tray, so it takes no place in the row.
    Image* slot = Picture(screen, "SlotTemplate", "ui/tray_slot", {}, {150, 150});
    slot->SetColor(GameTest::kEmpty);
    slot->gameObject()->SetActive(false);

    // The screen is still inactive here, so the fields below are filled in before the component
    // wakes.
    auto* test = screen->AddComponent<GameTest>();
    test->_FieldParent = field;
    test->_FieldLayout = grid;
    test->_Tray = tray;
    test->_SlotTemplate = slot->gameObject();
    Button* add = ToolButton(screen, "AddSlot", "Add slot", {-300, -440}, {240, 80}, kGreen);
    Ref<GameTest> testRef(test);
    add->onClick.AddListener([testRef] {
        if (testRef) testRef->AddSlot();
    });
    return screen;
}

// A leg that rights itself; each opening leans it over again.
GameObject* BuildLegTest(GameObject* root) {
    GameObject* screen = TestScreen(root, "LegTestScreen", "legtest");
    Image* leg = Picture(screen, "Leg", "ui/test_leg", {0, 0}, {120, 400});
    // With the pivot at the middle of the bottom edge the leg turns about its foot. The position
    // is set after it and so places the foot: the 400-unit leg stands from -260 up to 140.
    leg->rectTransform()->SetPivot({0.5f, 0});
    leg->rectTransform()->SetAnchoredPosition({0, -260});
    leg->gameObject()->AddComponent<legtest>();
    return screen;
}

// Brings a test screen to the front and shows it. The optional prepare step runs last, when the
// screen is active and its components have woken, so what it sets comes after their first set-up.
void Open(GameObject* screen, const std::function<void(GameObject&)>& prepare = {}) {
    if (!screen) return;
    screen->SetAsLastSibling();
    screen->SetActive(true);
    if (prepare) prepare(*screen);
}

// Raises the count to exactly the cadence, then refreshes the boxes found in the scene, because
// the profile is changed directly here. Without a loaded profile nothing happens.
void FillLuckyBox() {
    auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    profile->_LuckyBox.Count = profile->_LuckyBox.Cadence();
    for (LuckyBox* box : FindObjectsOfType<LuckyBox>(true)) box->Refresh();
    Log::Info("Developer tools: the lucky box is full");
}

}  // namespace

void DevTools::Start() {
    // Set before anything else: DebugOnly reads this flag once, as it wakes, so objects that woke
    // earlier do not follow a later change.
    on = true;
    Log::Info("developer tools on");
    auto* canvas = RootCanvas("DeveloperTools", 900);
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    root->AddComponent<AccountConflictManagerStressTest>();
    root->AddComponent<StressTest>();
    auto* logs = root->AddComponent<Logs>();

    // A dark card at the right edge with a warning-red banner: never mistaken for the game. The
    // banner folds the card away when it stands over something to tap.
    RectTransform* panel = Rect(root, "Panel", {-kPanelWidth / 2 - 20, -235}, {kPanelWidth, 590});
    // Anchored to the middle of the screen's right edge, the centre at x = -220 puts the card's
    // own right edge at -20, a gap of 20 units.
    panel->SetAnchors({1, 0.5f}, {1, 0.5f});
    Button* banner = ToolButton(panel->gameObject(), "Banner", "DEVELOPER TOOLS", {0, 270}, {kPanelWidth, 50},
                                kBanner, 30);
    // Banner and body share the 590 units of the panel: the banner covers 245 to 295 and the body
    // -295 to 245. The banner is a sibling of the body, so it stays in place to unfold the card
    // again.
    Image* body = Picture(panel->gameObject(), "Body", "", {0, -25}, {kPanelWidth, 540});
    body->SetColor(kPanel);
    GameObject* card = body->gameObject();
    Ref<GameObject> bodyRef(card);
    banner->onClick.AddListener([bodyRef] {
        if (bodyRef) bodyRef->SetActive(!bodyRef->activeSelf());
    });

    Label(card, "StressKey", "S: merge stress test", 24, {0, 232}, {380, 34});
    Label(card, "PrizeKey", "Space: prize-roll stress test", 24, {0, 198}, {380, 34});

    // The sound switch and where the listener stands.
    Image* sound = Picture(card, "Sound", "", {-125, 115}, {120, 60});
    sound->SetColor({0.25f, 0.22f, 0.3f, 1});
    Image* soundOn = Picture(sound->gameObject(), "On", "", {}, {120, 60});
    soundOn->SetColor(kGreen);
    // Neither the green overlay nor the label takes taps, so they reach the Toggle on the image
    // underneath.
    soundOn->SetRaycastTarget(false);
    Label(sound->gameObject(), "Text", "Sound", 26, {}, {110, 56})->SetRaycastTarget(false);
    auto* toggle = sound->gameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(soundOn);
    // Starts as on without telling listeners, since nobody has pressed it yet.
    toggle->SetIsOnWithoutNotify(true);
    Text* status = Label(card, "AudioStatus", "", 18, {65, 115}, {250, 100});
    status->SetAlignment(TextAnchor::MiddleLeft);
    auto* audio = card->AddComponent<audiotest>();
    audio->_Toggle = toggle;
    audio->_StatusText = status;

    Button* copy = ToolButton(card, "CopyLogs", "Copy logs", {0, 20}, {360, 64}, kBlue);
    Ref<Logs> logsRef(logs);
    copy->onClick.AddListener([logsRef] {
        if (logsRef) logsRef->CopyToClipboard();
    });

    // Both screens are children of the root and not of the card, so folding the card away leaves
    // an open screen up.
    GameObject* gameTest = BuildGameTest(root);
    GameObject* legTest = BuildLegTest(root);
    Ref<GameObject> gameTestRef(gameTest), legTestRef(legTest);
    ToolButton(card, "GameTest", "GameTest", {-92, -55}, {176, 64}, kPurple)
        ->onClick.AddListener([gameTestRef] { Open(gameTestRef.get()); });
    ToolButton(card, "LegTest", "legtest", {92, -55}, {176, 64}, kPurple)->onClick.AddListener([legTestRef] {
        Open(legTestRef.get(), [](GameObject& screen) {
            // The leg is looked up by name, which must stay the one BuildLegTest gives it. The
            // angle is set anew on each opening, wherever the leg had come to rest.
            if (GameObject* leg = screen.Find("Leg")) leg->transform.localEulerZ = kLeanDegrees;
        });
    });

    ToolButton(card, "FillLuckyBox", "Fill lucky box", {0, -130}, {360, 64}, kGreen)
        ->onClick.AddListener(FillLuckyBox);

    // The game's clock moved ahead, to try what a new hour or a new day brings.
    struct Jump {
        const char* name;
        const char* label;
        float x;
        double hours;
    };
    // Jumps add up, because MoveAhead adds to the amount already there: two days and one hour put
    // the clock 49 hours ahead.
    for (const Jump& jump :
         {Jump{"ClockHour", "Clock +1 h", -92, 1}, Jump{"ClockDay", "Clock +1 day", 92, 24}}) {
        // The hours are copied into the handler, since the list of jumps is gone once the loop
        // ends.
        ToolButton(card, jump.name, jump.label, {jump.x, -205}, {176, 64}, kOrange)
            ->onClick.AddListener([hours = jump.hours] { DevClock::MoveAhead(TimeSpan::FromHours(hours)); });
    }
}

}  // namespace Nilo
