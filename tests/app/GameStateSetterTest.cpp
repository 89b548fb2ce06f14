/*
 * Plays sequences of screen moves against a small hub and checks which game state results and
 * whether the map is shown. The fixture builds a registry, a controller and a stack with four
 * authored entries; Play turns each action text into calls on them and then steps the engine once.
 * The stack writes its result to the registry, which is where the tests read it. Most sequences
 * are data for one parameterized test, while the two plain tests at the end work on the stack
 * directly.
 */
#include <map>
#include <string>
#include <vector>

#include "app/GameStateSetter.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "app/UIController.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using Nilo::GameStateSetter;
using Nilo::ReferenceHolder;
using Nilo::UIActivator;
using Nilo::UIController;
using Nilo::Enums::GameState;

// One move of the player or the game, and what the hub should be in afterwards.
struct Move {
    std::string action;  // "show x", "hide x", "destroy x" (without DestroyUIPrefab), "push x",
                         // "release x" (DestroyUIPrefab), "quit"
    GameState state;
    // Compared with the map's own active flag. Some states leave the map as it was, so the
    // expected value can depend on the moves before this one.
    bool mapShown;
};

struct StackCase {
    std::string name;
    std::vector<Move> moves;
    // Entries left in the stack at the end (the four authored ones are base, selector, shop, studio).
    int entriesLeft = 4;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failing case would be shown as raw bytes.
void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

// The hub's registry and map, with a stack authored as the hub's is: the home base, the game
// selector, the shop, and the studio inside a panel of its own. Run-time screens are the capsule
// machine ("gacha", state Gachapon) and its win screen ("win", GachaponWin).
class GameStateSetterTest : public testing_support::EngineTest,
                            public ::testing::WithParamInterface<StackCase> {
protected:
    // The stack is made last because its entries refer to activators that must exist by then.
    GameStateSetterTest() {
        GameObject* hub = GameObject::Create("Hub");
        hub->AddComponent<UIController>();
        registry = hub->AddComponent<ReferenceHolder>();
        registry->_Map = GameObject::Create("Map", hub);
        registry->_MainGroup = GameObject::Create("Main", hub);
        screens["selector"] = Screen("Selector", hub);
        screens["shop"] = Screen("Shop", hub);
        // The panel itself stays active while the studio inside it starts hidden. Hiding the panel
        // later makes the studio invisible without touching the studio's own flag, which is what
        // one of the cases relies on.
        GameObject* studioPanel = GameObject::Create("StudioPanel", hub);
        screens["studio"] = Screen("Studio", studioPanel);
        screens["studio panel"] = studioPanel;
        registry->_GameSelector = screens["selector"];
        registry->_IAPShop = screens["shop"];

        stack = GameObject::Create("GameStateSetter")->AddComponent<GameStateSetter>();
        // Entries run from bottom to top, so a later visible one wins over an earlier one. The
        // first has no activator and stands for the home base, the state left when no other screen
        // is visible.
        stack->uiHierarchy = {{{}, GameState::Home},
                              {Activator("selector"), GameState::GameSelector},
                              {Activator("shop"), GameState::IAPShop},
                              {Activator("studio"), GameState::Studio}};
        // Enabled again, as the hub scene wakes it with its list in place.
        stack->gameObject()->SetActive(false);
        stack->gameObject()->SetActive(true);
        Step();
    }

    // The object is switched off before it gets its activator, so authored screens begin hidden.
    // Run-time screens made in Play stay active from the start.
    static GameObject* Screen(const char* name, GameObject* parent) {
        GameObject* screen = GameObject::Create(name, parent);
        screen->SetActive(false);
        screen->AddComponent<UIActivator>();
        return screen;
    }
    // The name must already be in the map: operator[] would insert an empty reference for an
    // unknown one, and the call would then go through it.
    UIActivator* Activator(const std::string& name) { return screens[name]->GetComponent<UIActivator>(); }

    void Play(const std::string& action) {
        // Only the first blank separates verb and name, so "hide studio panel" acts on "studio
        // panel". "quit" has no blank; find then returns npos and substr takes the whole text as
        // the verb.
        const auto space = action.find(' ');
        const std::string verb = action.substr(0, space);
        const std::string name = space == std::string::npos ? "" : action.substr(space + 1);
        if (verb == "show" || verb == "hide") {
            screens[name]->SetActive(verb == "show");
        } else if (verb == "destroy") {
            // Destroys the object straight away through the engine, without telling the
            // controller, so the stack has to learn of it from the screen's own end.
            Destroy(screens[name].get());
        } else if (verb == "push") {
            // The factory takes the name by copy and returns an active screen under the parent it
            // is handed. The state passed along is the one the stack should report while that
            // screen is on top.
            GameObject* made = UIController::Instance()->CreateUIPrefab(
                [name](GameObject* parent) {
                    GameObject* screen = GameObject::Create(name, parent);
                    screen->AddComponent<UIActivator>();
                    return screen;
                },
                name == "gacha" ? GameState::Gachapon : GameState::GachaponWin);
            // Known to the stack before the caller has it back.
            pushedState = registry->_GameState;
            screens[name] = made;
        } else if (verb == "release") {
            UIController::Instance()->DestroyUIPrefab(Activator(name));
        } else if (verb == "quit") {
            ReferenceHolder::isQuitting = true;
        }
        // One step follows each action, so a requested destruction has taken place before the test
        // looks at the state.
        Step();
    }

    Ref<ReferenceHolder> registry;
    Ref<GameStateSetter> stack;
    std::map<std::string, Ref<GameObject>> screens;
    // The state read right after a push, before the engine steps. It shows that the stack is
    // updated during CreateUIPrefab and not on a later frame.
    GameState pushedState = GameState::Home;
};

// The checks run after each move and not only at the end, so a wrong state in between cannot be
// hidden by a later move that puts it right. The action text in the message tells which move
// failed.
TEST_P(GameStateSetterTest, TheTopmostVisibleScreenSetsTheStateAndTheMapFollows) {
    EXPECT_EQ(registry->_GameState, GameState::Home);
    for (const Move& move : GetParam().moves) {
        Play(move.action);
        EXPECT_EQ(registry->_GameState, move.state) << "after " << move.action;
        EXPECT_EQ(registry->_Map->activeSelf(), move.mapShown) << "after " << move.action;
        if (move.action.starts_with("push")) {
            EXPECT_EQ(pushedState, move.state) << "when " << move.action << " returned";
        }
    }
    // Hidden screens keep their entry and destroyed ones lose it: two pushes onto the four
    // authored entries leave 6, and destroying one of the two leaves 5.
    EXPECT_EQ(static_cast<int>(stack->uiHierarchy.size()), GetParam().entriesLeft);
}

// The studio case shows the map's memory: the studio leaves the map visible when opened from home,
// the selector hides it, and opening the studio again keeps it hidden until home brings it back.
// In the quitting case the destroyed selector still leaves the list, giving 3 entries, but neither
// the state nor the map changes any more. Where no count is given, the stack must end with the
// default 4, so released screens have to be gone by then.
INSTANTIATE_TEST_SUITE_P(
    Moves, GameStateSetterTest,
    ::testing::Values(
        StackCase{"ShopOverTheSelector",
                  {{"show selector", GameState::GameSelector, false},
                   {"show shop", GameState::IAPShop, false},
                   {"hide shop", GameState::GameSelector, false},
                   {"hide selector", GameState::Home, true}}},
        StackCase{"AStateThatLeavesTheMapAsItIs",
                  {{"show studio", GameState::Studio, true},
                   {"show selector", GameState::Studio, true},  // the studio is higher
                   {"hide studio", GameState::GameSelector, false},
                   {"show studio", GameState::Studio, false},
                   {"hide selector", GameState::Studio, false},
                   {"hide studio", GameState::Home, true}}},
        StackCase{"AScreenUnderAHiddenPanelIsNotVisible",
                  {{"hide studio panel", GameState::Home, true},
                   {"show studio", GameState::Home, true},
                   {"show shop", GameState::IAPShop, false},
                   {"show studio panel", GameState::Studio, false},
                   {"hide studio panel", GameState::IAPShop, false}}},
        StackCase{"RunTimeScreensGoOnTop",
                  {{"show selector", GameState::GameSelector, false},
                   {"push gacha", GameState::Gachapon, false},
                   {"push win", GameState::GachaponWin, false},
                   {"hide gacha", GameState::GachaponWin, false},
                   {"hide win", GameState::GameSelector, false},
                   {"show gacha", GameState::Gachapon, false}},
                  6},
        StackCase{"ADestroyedRunTimeScreenLeavesTheStack",
                  {{"show selector", GameState::GameSelector, false},
                   {"push gacha", GameState::Gachapon, false},
                   {"push win", GameState::GachaponWin, false},
                   {"destroy win", GameState::Gachapon, false},
                   {"destroy gacha", GameState::GameSelector, false},
                   {"hide selector", GameState::Home, true}}},
        StackCase{"DestroyedUnderTheTopItChangesNothing",
                  {{"push gacha", GameState::Gachapon, true},
                   {"push win", GameState::GachaponWin, true},
                   {"destroy gacha", GameState::GachaponWin, true},
                   {"hide win", GameState::Home, true}},
                  5},
        StackCase{"AReleasedScreenLeavesTheStack",
                  {{"push gacha", GameState::Gachapon, true},
                   {"release gacha", GameState::Gachapon, true},  // its destruction is what tells
                   {"show shop", GameState::IAPShop, false}}},
        StackCase{"AnAuthoredScreenDestroyedLeavesToo",
                  {{"show shop", GameState::IAPShop, false}, {"destroy shop", GameState::Home, true}},
                  3},
        StackCase{"NothingChangesWhileQuitting",
                  {{"show selector", GameState::GameSelector, false},
                   {"quit", GameState::GameSelector, false},
                   {"hide selector", GameState::GameSelector, false},
                   {"destroy selector", GameState::GameSelector, false}},
                  3}),
    [](const auto& info) { return info.param.name; });

// A screen that tells only of its showing still leaves when it is destroyed, and a stack left
// without entries puts the hub home.
TEST_F(GameStateSetterTest, AQuietScreenLeavesOnDestructionAndAnEmptyStackIsHome) {
    // Even the home entry is removed, so the pushed screen is the only entry and the end of the
    // test really is an empty stack.
    stack->uiHierarchy.clear();
    GameObject* made = UIController::Instance()->CreateUIPrefab(
        [](GameObject* parent) {
            GameObject* screen = GameObject::Create("Quiet", parent);
            // Switches off the announcement of hiding, so the stack keeps the old state after
            // SetActive(false) and only the destruction can correct it.
            screen->AddComponent<UIActivator>()->_IncludeDeactivate = false;
            return screen;
        },
        GameState::ClawMachine);
    Step();
    EXPECT_EQ(registry->_GameState, GameState::ClawMachine);
    made->SetActive(false);
    Step();
    EXPECT_EQ(registry->_GameState, GameState::ClawMachine);  // hiding it is not announced
    Destroy(made);
    Step();
    EXPECT_TRUE(stack->uiHierarchy.empty());
    EXPECT_EQ(registry->_GameState, GameState::Home);
}

TEST_F(GameStateSetterTest, ADisabledStackNeitherFollowsScreensNorTakesNewOnes) {
    stack->gameObject()->SetActive(false);
    Play("show selector");
    EXPECT_EQ(registry->_GameState, GameState::Home);
    // The screen itself is still created, but a disabled stack does not add an entry for it, so
    // the count stays at the four authored ones.
    Play("push gacha");
    EXPECT_EQ(static_cast<int>(stack->uiHierarchy.size()), 4);
    EXPECT_EQ(registry->_GameState, GameState::Home);

    // Enabling resumes the following of screens. The gacha screen pushed in between has no entry,
    // so it cannot cover the shop.
    stack->gameObject()->SetActive(true);
    Play("hide selector");
    Play("show shop");
    EXPECT_EQ(registry->_GameState, GameState::IAPShop);
}

}  // namespace
