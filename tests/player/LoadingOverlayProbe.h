#pragma once

namespace player_test {

// The loading overlay as the player sees it. Apart from the tests that use it because the
// overlay's header cannot share a file with the system's text helpers.
void CreateLoadingOverlay();
bool LoadingOverlayShown();

}  // namespace player_test
