#pragma once
// The first page of the video channel screen: one table filled by the home
// datasource (live channels, top videos, recent videos). Each time the page
// comes on screen it fetches the live channels again through the screen.
// Taps go up to the screen with points in this page's view.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/screens/KWZeltHomeDatasource.h"
#include "videochannel/screens/KWZeltLiveChannelDelegate.h"

namespace tolvan {

class KWZeltManager;

class KWZeltHomeViewController : public KWViewController, public KWZeltHomeDatasourceDelegate {
 public:
  static std::shared_ptr<KWZeltHomeViewController> initWithTVOpts(
      const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager,
      std::weak_ptr<KWZeltHomeViewControllerDelegate> delegate,
      std::weak_ptr<KWZeltLiveChannelDelegate> live);
  KWZeltHomeViewController(const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager);
  ~KWZeltHomeViewController() override;
  std::string className() const override { return "KWZeltHomeViewController"; }
  bool showNavigationBar() const override { return false; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;

  std::optional<rx::Signal<KWZeltGameLiveChannel>> ZeltHomeDatasourceRequestFresh(
      KWZeltHomeDatasource&) override;
  void ZeltHomeDatasourceDidSelectChannel(KWZeltHomeDatasource&, const KWZeltChannel& channel) override;
  void ZeltHomeDatasourceDidSelectVideo(KWZeltHomeDatasource&, const KWZeltVideo& video,
                                        platform::ui::Point point) override;

  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWZeltHomeDatasource>& datasource() const { return datasource_; }

 private:
  KWZeltOpts opts_;
  KWZeltTheme theme_;
  std::shared_ptr<KWZeltManager> manager_;
  std::weak_ptr<KWZeltHomeViewControllerDelegate> delegate_;
  std::weak_ptr<KWZeltLiveChannelDelegate> live_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWZeltHomeDatasource> datasource_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
