#pragma once
// Fills an area whose content failed to load: the caution icon, one line that
// says whether the network is missing ("hud_process_request_error") or the
// request failed ("ky_nonetwork_timeout"), following reachability while the
// view lives, and a round refresh button that only tells the delegate.
// Follows the theme.

#include <memory>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWNoNetworkView;

class KWNoNetworkViewDelegate {
 public:
  virtual ~KWNoNetworkViewDelegate() = default;
  virtual void networkViewDidTapDone(KWNoNetworkView& view) = 0;
};

class KWNoNetworkView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kSideInset = 25;
  static constexpr double kLabelGap = 20;
  static constexpr double kButtonGap = 40;

  // Built, observing reachability, registered with the theme manager and themed once.
  static std::shared_ptr<KWNoNetworkView> create(const platform::ui::Rect& frame);
  KWNoNetworkView();  // for make_shared; use create()
  std::string className() const override { return "KWNoNetworkView"; }

  void setDelegate(std::weak_ptr<KWNoNetworkViewDelegate> d) { delegate_ = std::move(d); }
  void updateText();
  void didTapRefresh();
  void configureTheme() override;

  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ui::Label>& noNetwork() const { return noNetwork_; }
  const std::shared_ptr<platform::ui::Button>& refreshButton() const { return refreshButton_; }

 private:
  void makeConstraints();

  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> noNetwork_;
  std::shared_ptr<platform::ui::Button> refreshButton_;
  std::shared_ptr<platform::ui::View> padding1_;
  std::shared_ptr<platform::ui::View> padding2_;
  std::weak_ptr<KWNoNetworkViewDelegate> delegate_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
