#include "support/GameStatics.h"

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Config.h"
#include "app/CoroutineRunner.h"
#include "app/MainThreadDispatcher.h"
#include "app/ReferenceHolder.h"
#include "app/SingletonComponent.h"
#include "app/TitleAnimation.h"
#include "app/UIController.h"
#include "hub/DayNightCycle.h"
#include "hub/MapController.h"
#include "player/AccountConflictManager.h"
#include "player/AccountController.h"
#include "player/CloudSaveFunctions.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/Guid.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLevels.h"
#include "player/SavedDate.h"
#include "player/TimeSensitiveStat.h"
#include "player/UserDelegates.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompleteWheel.h"
#include "services/AdManager.h"
#include "services/HapticController.h"
#include "services/RemoteConfigValues.h"
#include "ui/Border.h"
#include "ui/DeviceChange.h"
#include "ui/ScrollviewExtensions.h"
#include "wordgames/WordManager.h"

namespace testing_support {

void ResetGameStatics() {
    Nilo::ResetSingletonInstances();
    Nilo::CoroutineRunner::ResetStatics();
    Nilo::MainThreadDispatcher::ResetStatics();
    Nilo::Config::ResetRuntimeValues();
    Nilo::Guid::ResetSource();
    Nilo::SavedDate::ResetRegionalCulture();
    Nilo::TimeSensitiveStat::ResetAfterIncrementRule();
    Nilo::App::ResetStatics();
    Nilo::TitleAnimation::chosenFrameRate = 0;
    Nilo::PlayerLevels::_PlayerLevelsData.clear();
    Nilo::LocalSaveFunctions::Reset();
    Nilo::CloudSaveFunctions::ResetStatics();
    Nilo::EconomyFunctionsLocal::ResetStatics();
    Nilo::UserFunctions::ResetStatics();
    Nilo::UserDelegates::ResetStatics();
    Nilo::AccountConflictManager::ResetStatics();
    Nilo::AccountController::ResetStatics();
    Nilo::RemoteConfigValues = {};
    Nilo::HapticController::ResetStatics();
    Nilo::DayNightCycle::ResetStatics();
    Nilo::ReferenceHolder::ResetStatics();
    Nilo::UIController::ResetStatics();
    Nilo::MapController::ResetStatics();
    Nilo::LevelCompleteWheel::ResetStatics();
    DeviceChange::ResetStatics();
    Nilo::WordManager::ResetStatics();
    Services::Ads::AdManager::ResetStatics();
    ScrollviewExtensions::ResetStatics();
    Border::_BecameVisible = nullptr;
}

namespace {
// Outside every fixture, so no test starts with what another one left behind.
struct ResetAroundEachTest : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetGameStatics(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetGameStatics(); }
};
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
    return true;
}();
}  // namespace

}  // namespace testing_support
