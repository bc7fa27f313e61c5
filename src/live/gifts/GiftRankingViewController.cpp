/*
 * Shows a channel's weekly and overall gift rankings in two tables behind a segmented header.
 * Cached results are taken in the constructor, and create then starts a load whose answer replaces
 * them and calls reload. Both tables draw from the one rankingInfo_: their datasources call
 * buildRows on each refresh, and applySegment decides which table or empty page is visible. An
 * answer may arrive before the view is loaded, so reload works without datasources, and
 * viewDidLoad later picks up the stored result.
 */
#include "live/gifts/GiftRankingViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "live/KWTVManager.h"
#include "live/channel/LiveEmptyView.h"
#include "live/gifts/GiftRankingElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWSegmentedControl.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// A missing list and an empty one count the same.
bool hasEntries(const std::optional<std::vector<KWTVGiftRankingInfo>>& list) {
  return list && !list->empty();
}

}  // namespace

std::shared_ptr<GiftRankingViewController> GiftRankingViewController::create(
    uint64_t channelID, std::shared_ptr<KWTVManager> manager) {
  auto screen = KWViewController::make<GiftRankingViewController>(channelID, std::move(manager));
  // Loading waits until the object has a shared owner, because the weak reference it captures
  // cannot be formed inside the constructor.
  screen->loadRanking();
  return screen;
}

GiftRankingViewController::GiftRankingViewController(uint64_t channelID, std::shared_ptr<KWTVManager> manager)
    : manager_(std::move(manager)),
      header_(KWSegmentedControl::create(
          {kwPhraseOf(this, "ky_weekly_gift_rank"), kwPhraseOf(this, "ky_overall_gift_rank")})),
      contentView_(std::make_shared<platform::ui::View>()),
      weeklyTable_(std::make_shared<platform::ui::TableView>()),
      overallTable_(std::make_shared<platform::ui::TableView>()),
      emptyPage_(LiveEmptyView::create(
          platform::ui::ImageAssets::shared().named("live_img_giftrank_placeholder"),
          kwPhraseOf(this, "ky_empty_live_gift_title"), kwPhraseOf(this, "ky_empty_live_gift_subtitle"))),
      channelID_(channelID) {
  emptyPage_->setHidden(true);
  emptyPage_->setAccessibilityIdentifier("GiftRankingViewController.empty");
  header_->setAccessibilityIdentifier("GiftRankingViewController.header");
  // A cached ranking lets the first display have rows without waiting for the load.
  if (const auto manager = manager_.lock(); channelID_ && manager)
    rankingInfo_ = manager->cachedGiftRankingForChannelID(channelID_);
}

void GiftRankingViewController::loadRanking() {
  // Replaced before the checks below, so a running request is dropped even when no new one can
  // start.
  loadLifetime_ = std::make_unique<platform::Lifetime>();
  const auto manager = manager_.lock();
  if (!channelID_ || !manager) return;
  auto weak = platform::weakSelf(this);
  // An error changes nothing; a ranking of an earlier channel that arrives
  // late is dropped with its lifetime.
  manager->giftRankingForChannelID(channelID_)
      .subscribe(
          *loadLifetime_,
          [weak](const KWTVGiftRankingInfoResults& ranking) {
            if (auto self = weak.lock()) {
              self->rankingInfo_ = ranking;
              self->reload();
            }
          },
          [](const platform::Error&) {});
}

void GiftRankingViewController::updateWithChannelID(uint64_t channelID) {
  // The same channel keeps its rows and any running load.
  if (channelID == channelID_) return;
  channelID_ = channelID;
  if (channelID_) loadRanking();
}

void GiftRankingViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  for (const auto& table : {weeklyTable_, overallTable_}) {
    table->setBackgroundColor(platform::ui::Color::clear());
    table->setTableFooterView(std::make_shared<platform::ui::View>());
  }
  overallTable_->setHidden(true);
  view()->addSubview(header_);
  view()->addSubview(contentView_);
  contentView_->addSubview(weeklyTable_);
  contentView_->addSubview(overallTable_);
  contentView_->addSubview(emptyPage_);
  auto weak = platform::weakSelf(this);
  // Reads the header instead of assuming the first segment, since a reload before the view loaded
  // may already have selected the second.
  applySegment(header_->selectedSegmentIndex());
  header_->selectedSegmentIndexChanged().subscribe(lifetime_, [weak](uint64_t index) {
    if (auto self = weak.lock()) self->applySegment(index);
  });
  // This object owns the datasources and they own these callbacks, so a strong capture would keep
  // all of them alive for good.
  weeklyDatasource_ = RZElementsDatasource::create(weeklyTable_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildRows(root, true);
  });
  overallDatasource_ = RZElementsDatasource::create(overallTable_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildRows(root, false);
  });
  weeklyDatasource_->refresh();
  overallDatasource_->refresh();
  configureTheme();
}

void GiftRankingViewController::buildRows(RZRootElement& root, bool weekly) {
  if (!rankingInfo_) return;
  const auto& list = weekly ? rankingInfo_->weeklyRanking : rankingInfo_->overallRanking;
  RZElement::Elements rows;
  // A missing list gives one section without rows. The list's order is the ranking: the entry at
  // index 2 gets rank 2 and so the third medal.
  if (list)
    for (size_t i = 0; i < list->size(); ++i)
      rows.push_back(std::make_shared<GiftRankingElement>((*list)[i], static_cast<int64_t>(i)));
  root.setSections({RZSectionElement::create(std::move(rows))});
}

void GiftRankingViewController::applySegment(uint64_t index) {
  // Index 0 is weekly and 1 is overall, matching the order of the header's titles.
  const bool weekly = index == 0;
  const bool filled =
      rankingInfo_ && hasEntries(weekly ? rankingInfo_->weeklyRanking : rankingInfo_->overallRanking);
  emptyPage_->setHidden(filled);
  weeklyTable_->setHidden(index != 0);
  overallTable_->setHidden(index != 1);
}

void GiftRankingViewController::reload() {
  if (weeklyDatasource_) weeklyDatasource_->refresh();
  if (overallDatasource_) overallDatasource_->refresh();
  const bool weeklyFilled = rankingInfo_ && hasEntries(rankingInfo_->weeklyRanking);
  const bool noData = !rankingInfo_ || (!weeklyFilled && !hasEntries(rankingInfo_->overallRanking));
  // The header's visibility decides where the content starts, so a change needs a new layout pass.
  // Comparing first avoids one when nothing changed.
  if (header_->isHidden() != noData) {
    header_->setHidden(noData);
    if (isViewLoaded()) view()->setNeedsLayout();
  }
  uint64_t index = 1;
  // Without weekly entries the overall list is selected. With them, the weekly list opens first,
  // but once the screen has appeared the user's current choice is kept.
  if (rankingInfo_ && weeklyFilled) index = hasViewAppeard() ? header_->selectedSegmentIndex() : 0;
  header_->setSelectedSegmentIndex(index);
  if (isViewLoaded()) applySegment(index);
  emptyPage_->setHidden(!noData && !(index == 0 && !weeklyFilled));
}

void GiftRankingViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // The header is at least 200 wide, but the 12-point margins win: a width of 375 with a wish of
  // 260 gives 260 at x 57.5, while a width of 210 gives 186.
  const double headerW =
      std::min(b.width() - 24, std::max(200.0, header_->sizeThatFits({b.width(), kHeaderHeight}).width));
  header_->setFrame({(b.width() - headerW) / 2, kHeaderTop, headerW, kHeaderHeight});
  const double top =
      header_->isHidden() ? kContentTopWithoutHeader : kHeaderTop + kHeaderHeight + kContentGap;
  contentView_->setFrame({0, top, b.width(), std::max(0.0, b.height() - top)});
  // The tables and the empty page are children of contentView_, so they take its bounds, which
  // start at 0, and not its frame.
  const auto inner = contentView_->bounds();
  weeklyTable_->setFrame(inner);
  overallTable_->setFrame(inner);
  emptyPage_->setFrame(inner);
}

void GiftRankingViewController::configureTheme() {
  KWViewController::configureTheme();
  const auto& common = *kwThemesOf(*this)->app()->common();
  // Only a loaded view is coloured here. viewDidLoad ends with this call, so a view loaded later
  // still gets its background.
  if (isViewLoaded()) view()->setBackgroundColor(common.bgColor());
}

}  // namespace tolvan
