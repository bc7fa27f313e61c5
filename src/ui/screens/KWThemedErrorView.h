#pragma once
// Fills an area whose content failed to load: the network-error picture, the
// phrase of "hud_process_request_error" and a round refresh button, centred
// as one block. Taps on the button arrive on didTapRefresh (not remembered
// for later subscribers). Follows the theme.

#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemedErrorView : public platform::ui::View, public KWThemeable {
 public:
  // Built, registered with the theme manager and themed once.
  static std::shared_ptr<KWThemedErrorView> create(const platform::ui::Rect& frame);
  explicit KWThemedErrorView(const platform::ui::Rect& frame);
  ~KWThemedErrorView() override;
  std::string className() const override { return "KWThemedErrorView"; }

  rx::Signal<rx::Unit> didTapRefresh() const { return didTapRefresh_.signal(); }
  void configureTheme() override;

  const std::shared_ptr<platform::ui::ImageView>& errorIcon() const { return errorIcon_; }
  const std::shared_ptr<platform::ui::Label>& errorMessage() const { return errorMessage_; }
  const std::shared_ptr<platform::ui::Button>& refresh() const { return refresh_; }
  const std::shared_ptr<platform::ui::View>& container() const { return container_; }

 private:
  void configureConstraints();

  rx::Subject<rx::Unit> didTapRefresh_;
  std::shared_ptr<platform::ui::ImageView> errorIcon_;
  std::shared_ptr<platform::ui::Label> errorMessage_;
  std::shared_ptr<platform::ui::Button> refresh_;
  platform::Subscription refreshAction_;
  std::shared_ptr<platform::ui::View> container_;
};

}  // namespace tolvan
