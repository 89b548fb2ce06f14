/*
 * Checks how often a UIActivator raises its toggle event as its screen is shown, hidden, shown
 * again and destroyed. The one test runs with _IncludeDeactivate on and off, and its listeners
 * share the toggle count, so the destruction notice can be placed among the toggles.
 */
#include <vector>

#include "app/UIActivator.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using Nilo::UIActivator;

class UIActivatorTest : public testing_support::EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIActivatorTest, ShownAlwaysCountsHiddenAndDestroyedOnlyWhenIncluded) {
    const bool includeDeactivate = GetParam();
    GameObject* screen = GameObject::Create("Screen");
    screen->SetActive(false);
    auto* activator = screen->AddComponent<UIActivator>();
    activator->_IncludeDeactivate = includeDeactivate;
    int toggles = 0;
    activator->OnUIToggled.AddListener([&] { ++toggles; });
    // The destruction notice comes once, whatever the setting, before the last toggle.
    std::vector<int> destroyedAfterToggles;
    activator->OnUIDestroyed.AddListener([&] { destroyedAfterToggles.push_back(toggles); });

    screen->SetActive(true);
    EXPECT_EQ(toggles, 1);
    screen->SetActive(false);
    EXPECT_EQ(toggles, includeDeactivate ? 2 : 1);
    screen->SetActive(true);
    // With hiding included the count goes 1, 2, 3, then 4 for the disabling and 5 after the
    // notice. Without it, it goes 1, 1, 2 and stays there.
    DestroyImmediate(screen);
    // Destroying an active screen disables it, then destroys it.
    EXPECT_EQ(toggles, includeDeactivate ? 5 : 2);
    EXPECT_EQ(destroyedAfterToggles, (std::vector<int>{includeDeactivate ? 4 : 2}));
}

INSTANTIATE_TEST_SUITE_P(IncludeDeactivate, UIActivatorTest, ::testing::Bool());

}  // namespace
