#pragma once
// The window's view controller: its view holds the window view, which it
// creates when its view loads; it keeps the status bar in line with the
// window when it appears and disappears.

#include <functional>
#include <memory>

#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPipViewProvider.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWTVPIPViewController : public KWViewController {
 public:
  // `environment`: the hub's (a debug build stops without one).
  KWTVPIPViewController(std::shared_ptr<KWTVPipViewProvider> provider,
                        std::weak_ptr<KWTVPIPViewDelegate> delegate, uint32_t type,
                        std::shared_ptr<const KWTVPIPEnvironment> environment);
  std::string className() const override { return "KWTVPIPViewController"; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool showNavigationBar() const override { return false; }
  void configureTheme() override;

  const std::shared_ptr<KWTVPipViewProvider>& provider() const { return provider_; }
  // Nothing until the view has loaded.
  const std::shared_ptr<KWTVPIPView>& pipView() const { return pipView_; }
  uint32_t type() const { return type_; }

 private:
  std::shared_ptr<KWTVPipViewProvider> provider_;
  std::weak_ptr<KWTVPIPViewDelegate> delegate_;
  uint32_t type_;
  std::shared_ptr<const KWTVPIPEnvironment> env_;
  std::shared_ptr<KWTVPIPView> pipView_;
};

}  // namespace tolvan
