/*
 * Builds the table and its datasource when the view loads, then acts as the link between that
 * datasource and the screen. Live channels flow down: the last known reply at load, and a fresh
 * fetch at each appearance or when the datasource asks for one. Taps flow up to the delegate. Both
 * the delegate and the source of live channels are held weakly, so each use locks them first and
 * does nothing, or returns nullopt, when they are gone.
 */
#include "videochannel/screens/KWZeltHomeViewController.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZRootElement.h"

namespace tolvan {

KWZeltHomeViewController::KWZeltHomeViewController(const KWZeltOpts& opts,
                                                   std::shared_ptr<KWZeltManager> manager)
    : opts_(opts), theme_(opts.theme), manager_(std::move(manager)) {}

KWZeltHomeViewController::~KWZeltHomeViewController() = default;

std::shared_ptr<KWZeltHomeViewController> KWZeltHomeViewController::initWithTVOpts(
    const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager,
    std::weak_ptr<KWZeltHomeViewControllerDelegate> delegate, std::weak_ptr<KWZeltLiveChannelDelegate> live) {
  auto vc = KWViewController::make<KWZeltHomeViewController>(opts, std::move(manager));
  // Both are in place before the caller gets the page, since viewDidLoad already reads live_.
  vc->delegate_ = std::move(delegate);
  vc->live_ = std::move(live);
  return vc;
}

void KWZeltHomeViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  tableView_ =
      std::make_shared<platform::ui::TableView>(view()->bounds(), platform::ui::TableViewStyle::Plain);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  if (theme_.colorBackground()) {
    tableView_->setBackgroundColor(*theme_.colorBackground());
    view()->setBackgroundColor(*theme_.colorBackground());
  }
  view()->addSubview(tableView_);
  // weakSelf needs the page to be owned by a shared_ptr, which is not yet so in the constructor.
  // The datasource takes its delegate weakly, so page and datasource do not keep each other alive.
  datasource_ = KWZeltHomeDatasource::initWithChannel(
      opts_.channelID, theme_, manager_,
      std::static_pointer_cast<KWZeltHomeDatasourceDelegate>(platform::weakSelf(this).lock()));
  datasource_->attachTableView(tableView_);
  // Handed over before the refresh below, so the first build can already show the live section
  // instead of adding it a moment later.
  if (auto live = live_.lock(); live && live->gameLiveChannel())
    datasource_->updateWithLiveChannel(live->gameLiveChannel());
  tableView_->setDataSource(datasource_);
  tableView_->setDelegate(datasource_);
  datasource_->refresh();
}

void KWZeltHomeViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // The table exists only from viewDidLoad on.
  if (tableView_) tableView_->setFrame(view()->bounds());
}

void KWZeltHomeViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  auto live = live_.lock();
  if (!live || !datasource_) return;
  std::weak_ptr<KWZeltHomeDatasource> weak = datasource_;
  // The reply reaches the datasource through a weak pointer, so a waiting fetch does not keep it
  // alive. An error is dropped and the channels already shown stay.
  lifetime_.add(live->fetchLiveChannel().subscribe(
      [weak](const KWZeltGameLiveChannel& map) {
        if (auto ds = weak.lock()) ds->updateWithLiveChannel(map);
      },
      [](const platform::Error&) {}));
}

std::optional<rx::Signal<KWZeltGameLiveChannel>> KWZeltHomeViewController::ZeltHomeDatasourceRequestFresh(
    KWZeltHomeDatasource&) {
  auto live = live_.lock();
  if (!live) return std::nullopt;
  return live->fetchLiveChannel();
}

void KWZeltHomeViewController::ZeltHomeDatasourceDidSelectChannel(KWZeltHomeDatasource&,
                                                                  const KWZeltChannel& channel) {
  if (auto d = delegate_.lock()) d->ZeltHomeViewControllerDidSelectChannel(*this, channel);
}

void KWZeltHomeViewController::ZeltHomeDatasourceDidSelectVideo(KWZeltHomeDatasource&,
                                                                const KWZeltVideo& video,
                                                                platform::ui::Point point) {
  auto d = delegate_.lock();
  if (!d) return;
  // Without a table there is nothing to convert from, and the point goes up as it came.
  d->ZeltHomeViewControllerDidSelectVideo(*this, video,
                                          tableView_ ? tableView_->convertPoint(point, view().get()) : point);
}

}  // namespace tolvan
