/*
 * Backs the channel page services with replaceable functions, so a test scripts the app's answers
 * and records the pages' requests by assigning them. The inherited openLink is not overridden: its
 * own checks run here, ask the scripted isAllowedWebPage and end in openWebPage. The functions are
 * read at the moment of a call, so a test can set or swap them after the object is made.
 */
#pragma once
// The channel pages' services of the live screens' tests: each call goes to
// the test's on* block; without one a question answers no (no game) and a
// step does nothing.

#include <functional>
#include <memory>
#include <optional>

#include "live/channel/KWTVChannelPageServices.h"

namespace tolvan::testing {

class KWTVTestChannelPageServices : public KWTVChannelPageServices {
 public:
  // The function is tested before it is called because calling an empty std::function throws
  // std::bad_function_call; the other overrides guard themselves the same way.
  bool isSignedIn() override { return onIsSignedIn && onIsSignedIn(); }
  void openLiveChannel(uint64_t channelID) override {
    if (onOpenLiveChannel) onOpenLiveChannel(channelID);
  }
  void openChannelVOD(uint64_t channelID, const KWTVPlaybackInfo& video) override {
    if (onOpenChannelVOD) onOpenChannelVOD(channelID, video);
  }
  void openChannelProfilePage(uint64_t channelID) override {
    if (onOpenChannelProfilePage) onOpenChannelProfilePage(channelID);
  }
  // Without a function this is false, so openLink returns false for every URL and never reaches
  // onOpenWebPage; a test that expects a page to open has to set this one too.
  bool isAllowedWebPage(const platform::URL& url) override {
    return onIsAllowedWebPage && onIsAllowedWebPage(url);
  }
  void openWebPage(const platform::URL& url) override {
    if (onOpenWebPage) onOpenWebPage(url);
  }
  void loginThenOpenLiveChannel(uint64_t channelID) override {
    if (onLoginThenOpenLiveChannel) onLoginThenOpenLiveChannel(channelID);
  }
  void presentShareSheet(int64_t orientation, uint64_t channelID,
                         std::weak_ptr<KWStreamShareViewControllerDelegate> delegate) override {
    // Passed on as a weak reference, so a function that wants the delegate has to lock it and
    // handle null.
    if (onPresentShareSheet) onPresentShareSheet(orientation, channelID, std::move(delegate));
  }
  std::optional<uint32_t> portalGameID() override { return onPortalGameID ? onPortalGameID() : std::nullopt; }
  bool isViewControllerInStack(const platform::ui::ViewController* viewController) override {
    return onIsViewControllerInStack && onIsViewControllerInStack(viewController);
  }

  std::function<bool()> onIsSignedIn;
  std::function<void(uint64_t)> onOpenLiveChannel;
  std::function<void(uint64_t, const KWTVPlaybackInfo&)> onOpenChannelVOD;
  std::function<void(uint64_t)> onOpenChannelProfilePage;
  std::function<bool(const platform::URL&)> onIsAllowedWebPage;
  std::function<void(const platform::URL&)> onOpenWebPage;
  std::function<void(uint64_t)> onLoginThenOpenLiveChannel;
  std::function<void(int64_t, uint64_t, std::weak_ptr<KWStreamShareViewControllerDelegate>)>
      onPresentShareSheet;
  std::function<std::optional<uint32_t>()> onPortalGameID;
  std::function<bool(const platform::ui::ViewController*)> onIsViewControllerInStack;
};

}  // namespace tolvan::testing
