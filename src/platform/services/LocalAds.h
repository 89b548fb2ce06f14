#pragma once

#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "platform/services/AdMediation.h"

namespace engine::services {

// Ads for desktop runs: every load fills with a house ad. A shown ad reports displayed and
// revenue paid (0 US dollars), is put on screen by the presenter, and when closed reports, for a
// rewarded ad, the reward, then hidden. Like a real ad it takes the screen from the game: the
// notice hook hears true when it covers the game and false when the game has it back, and the
// host turns those into focus and pause notices. Callbacks are raised on the main thread.
class LocalAds final : public AdMediation, public std::enable_shared_from_this<LocalAds> {
public:
    // Puts a house ad on screen and calls `close` (from any thread) when the player is done.
    using Presenter = std::function<void(const AdInfo& ad, std::function<void()> close)>;
    using AppNoticeHook = std::function<void(bool adCoversGame)>;

    static constexpr double kDefaultSeconds = 5;
    // Without a presenter, nothing is drawn and the ad closes after `closeAfterSeconds` of real time.
    static std::shared_ptr<LocalAds> Create(double closeAfterSeconds = kDefaultSeconds);

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void SetAppNoticeHook(AppNoticeHook hook) { noticeHook_ = std::move(hook); }

    void Initialize(const AdSdkSettings& settings) override;
    bool isInitialized() const override { return initialized_; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;
    void ShowMediationDebugger() override;

private:
    explicit LocalAds(double closeAfterSeconds) : closeAfterSeconds_(closeAfterSeconds) {}
    void Later(std::function<void(LocalAds&)> work);
    void Finish(const AdInfo& ad);
    void Notice(bool adCoversGame) const;

    double closeAfterSeconds_;
    Presenter presenter_;
    AppNoticeHook noticeHook_;
    bool initialized_ = false;
    bool showing_ = false;
    std::set<std::pair<AdFormat, std::string>> ready_;
};

}  // namespace engine::services
