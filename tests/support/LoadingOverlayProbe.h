#pragma once

namespace testing_support {

// The loading overlay as the player sees it. Kept apart from the tests because the
// overlay's header cannot share a file with the system's text helpers.
void CreateLoadingOverlay();
bool LoadingOverlayShown();

}  // namespace testing_support
