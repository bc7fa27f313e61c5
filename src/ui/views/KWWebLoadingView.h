#pragma once
// A small loading view for content pages: three pictograms (news, picture,
// video) slide one after the other through a window above the loading text,
// one slide every 0.75 s while loading. Hidden while stopped. One chain of
// slide steps runs at a time: a stop ends the running chain, also when a
// start follows before its next step comes due.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWWebLoadingView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kSlideDuration = 0.25;
  static constexpr double kPause = 0.5;

  static std::shared_ptr<KWWebLoadingView> create(const platform::ui::Rect& frame = {});
  explicit KWWebLoadingView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWWebLoadingView"; }

  static platform::ui::Size desiredSize() { return {82, 114}; }
  static platform::ui::Rect onScreenFrame() { return {10, 15, 62, 49}; }
  static platform::ui::Rect offScreenLeftFrame() { return {-72, 15, 62, 49}; }
  static platform::ui::Rect offScreenRightFrame() { return {92, 15, 62, 49}; }

  void configureTheme() override;
  void startLoading();
  void stopLoading();

  bool isAnimating() const { return animating_; }
  size_t scrollIndex() const { return scrollIndex_; }
  const std::vector<std::shared_ptr<platform::ui::Image>>& imageArr() const { return imageArr_; }
  const std::shared_ptr<platform::ui::ImageView>& currentImageView() const { return currentImageView_; }
  const std::shared_ptr<platform::ui::ImageView>& nextImageView() const { return nextImageView_; }
  const std::shared_ptr<platform::ui::Label>& loadingLabel() const { return loadingLabel_; }

 private:
  void reset();
  void scheduleStep(uint64_t chain);
  void rotate(uint64_t chain);

  std::vector<std::shared_ptr<platform::ui::Image>> imageArr_;
  size_t scrollIndex_ = 1;
  std::shared_ptr<platform::ui::ImageView> currentImageView_;
  std::shared_ptr<platform::ui::ImageView> nextImageView_;
  std::shared_ptr<platform::ui::Label> loadingLabel_;
  bool animating_ = false;
  // Each start opens a new chain; steps of an older chain end themselves.
  uint64_t chain_ = 0;
  platform::ScheduledTask step_;
};

}  // namespace tolvan
