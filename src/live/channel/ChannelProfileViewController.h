#pragma once
// The profile page of a live channel (a tab of the channel's window): the
// channel's info strip, the "streamer panel" header and the streamer's
// panels in a two-column grid, or the empty state when the channel has none.
// The stored panels show at once, fresh ones replace them when they arrive
// (a reply for a channel the page has left is dropped). A panel's link opens
// the in-app web page when the web layer allows it; the follow button
// follows or unfollows (a guest is asked to log in, and the channel opens
// after the login); the avatar opens the channel's web profile page. The
// owner assigns each new channel through setChannel.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "live/KWTVChannel.h"
#include "live/KWTVContentModels.h"
#include "live/channel/ChannelProfileCollectionViewLayout.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class ChannelProfilePanelElement;
class KWCollElementDatasource;
class KWTVManager;
class KWTVStreamChannelInfoView;
class LiveEmptyView;
class PanelHeaderView;

class ChannelProfileViewController : public KWViewController,
                                     public ChannelProfileCollectionViewLayoutDelegate {
 public:
  static constexpr double kHeaderGap = 10;

  // Made and wired (the layout's delegate is the screen).
  static std::shared_ptr<ChannelProfileViewController> create(uint64_t channelID,
                                                              std::shared_ptr<KWTVManager> manager);
  ChannelProfileViewController(uint64_t channelID, std::shared_ptr<KWTVManager> manager);
  ~ChannelProfileViewController() override;
  std::string className() const override { return "ChannelProfileViewController"; }
  bool showNavigationBar() const override { return false; }

  const std::optional<KWTVChannel>& channel() const { return channel_; }
  // The info strip shows it (none clears the strip); another channel's id
  // asks for its panels.
  void setChannel(std::optional<KWTVChannel> channel);
  uint64_t channelID() const { return channelID_; }

  double heightForItem(const platform::ui::IndexPath& indexPath, double columnWidth) override;

  const std::vector<std::shared_ptr<ChannelProfilePanelElement>>& elements() const { return elements_; }
  const std::shared_ptr<KWTVStreamChannelInfoView>& streamInfoView() const { return streamInfoView_; }
  const std::shared_ptr<PanelHeaderView>& panelHeader() const { return panelHeader_; }
  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<ChannelProfileCollectionViewLayout>& layout() const { return layout_; }
  const std::shared_ptr<LiveEmptyView>& emptyView() const { return emptyView_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

 private:
  void setUpSignals();
  void loadPanels();
  void applyReply(const KWTVChannelProfilePanelListReply& reply);
  std::vector<std::shared_ptr<ChannelProfilePanelElement>> makePanelElements(
      const std::vector<KWTVChannelProfilePanelInfo>& panels);
  void didToggleFollow();
  void followUpdate(bool following);

  // Weakly: the manager is its hub's; a page outliving the hub asks nothing.
  std::weak_ptr<KWTVManager> manager_;
  uint64_t channelID_ = 0;
  std::optional<KWTVChannel> channel_;
  std::shared_ptr<KWTVStreamChannelInfoView> streamInfoView_;
  std::shared_ptr<PanelHeaderView> panelHeader_;
  std::shared_ptr<ChannelProfileCollectionViewLayout> layout_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<LiveEmptyView> emptyView_;
  std::shared_ptr<KWCollElementDatasource> datasource_;
  std::vector<std::shared_ptr<ChannelProfilePanelElement>> elements_;
  std::unique_ptr<platform::Lifetime> loadLifetime_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
