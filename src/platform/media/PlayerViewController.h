#pragma once
// The media framework's full-screen player screen stand-in: the pictures of
// an HLSPlayer aspect-fit on black, a close button in the top-left corner
// (the screen dismisses itself) and a tap on the picture that pauses or
// resumes. It forwards the player's status and rate changes to its owner
// and tells it when the screen has appeared and disappeared. Main loop only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

namespace platform::media {

class HLSPlayer;

class PlayerViewController : public ui::ViewController {
 public:
  static constexpr const char* kCloseButtonID = "PlayerViewController.close";
  static constexpr const char* kPictureID = "PlayerViewController.picture";
  static constexpr double kCloseButtonSide = 44;

  struct Observer {
    std::function<void()> statusChanged;
    std::function<void()> rateChanged;
    std::function<void()> viewDidAppear;
    std::function<void()> viewDidDisappear;
  };

  // The screen for `player`, which then reports to it (and to no one else).
  static std::shared_ptr<PlayerViewController> create(std::shared_ptr<HLSPlayer> player);
  explicit PlayerViewController(std::shared_ptr<HLSPlayer> player);
  ~PlayerViewController() override;
  std::string className() const override { return "PlayerViewController"; }

  const std::shared_ptr<HLSPlayer>& player() const { return player_; }
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool prefersStatusBarHidden() const override { return true; }

  void togglePlayback();
  const std::shared_ptr<ui::ImageView>& pictureView() const { return pictureView_; }
  const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }

 private:
  void observePlayer();

  std::shared_ptr<HLSPlayer> player_;
  Observer observer_;
  std::shared_ptr<ui::ImageView> pictureView_;
  std::shared_ptr<ui::Button> closeButton_;
};

}  // namespace platform::media
