#pragma once
// The pull-to-refresh indicator: what any indicator offers (its height above
// the content and the refresh state) and the default one, a ring that turns
// while the state is Pulling or Loading.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

enum KWPullToRefreshState : int64_t {
  KWPullToRefreshStateNormal = 0,
  KWPullToRefreshStatePulling = 1,
  KWPullToRefreshStateLoading = 2,
};

// Base of every indicator the scroll view can carry.
class KWPullToRefreshIndicator : public platform::ui::View {
 public:
  using View::View;
  virtual double requiredHeight() const = 0;
  // Any value is stored; only the three states change what is shown.
  virtual int64_t state() const = 0;
  virtual void setState(int64_t state) = 0;
};

class KWPullToRefreshView : public KWPullToRefreshIndicator {
 public:
  static constexpr const char* kRotationKey = "rotationAnimation";
  static constexpr double kPadding = 20;

  explicit KWPullToRefreshView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWPullToRefreshView"; }

  // The indicator image's height plus 20.
  double requiredHeight() const override;
  int64_t state() const override { return state_; }
  void setState(int64_t state) override;

  const std::shared_ptr<platform::ui::ImageView>& ring() const { return ring_; }
  bool isAnimating() const;
  void layoutSubviews() override;

 private:
  void animateRing();
  void stopAnimating();

  std::shared_ptr<platform::ui::ImageView> ring_;
  double imageHeight_;
  int64_t state_ = KWPullToRefreshStateNormal;
};

}  // namespace tolvan
