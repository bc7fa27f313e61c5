/*
 * Builds the member grid's cell, places its header, tiles and buttons, and keeps the shown tiles
 * current. setUsers replaces the tiles and clears the tiles-per-row figure, which the next
 * layoutSubviews works out from the width. Two maps keyed by user id let a store change find the
 * user and the tile to redraw without a rebuild. Button taps go to a delegate that is held weakly,
 * so a tap after its end does nothing.
 */
#include "chat/screens/settings/KWChatSettingsMembersElementCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chat/screens/settings/KWChatSettingsMembersView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "store/KWUserVM.h"
#include "store/MoxUser.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

// At width 375, (375 - 20) / 68 is 5.2, which gives 5; at 47 it is below one and is raised to 1.
// The row's height and the cell's layout both use this figure, so they have to go on sharing it or
// the tiles will not fit the height.
int64_t kwMemberTilesPerRow(double width) {
  if (!std::isfinite(width)) return 1;
  const double slots = std::floor((width - KWChatSettingsMembersElementCell::kGridInsets) /
                                  KWChatSettingsMembersElementCell::kTileSlot);
  // The clamp comes before the cast, because converting a double outside the integer's range is
  // undefined.
  return std::max<int64_t>(1, static_cast<int64_t>(std::clamp(slots, 0.0, 1e6)));
}

KWChatSettingsMembersElementCell::KWChatSettingsMembersElementCell(platform::ui::TableViewCellStyle style,
                                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  infoLabel_ = std::make_shared<platform::ui::Label>();
  infoLabel_->setFont(KWTheme::fontOfSize(12));
  checkMoreLabel_ = std::make_shared<platform::ui::Label>();
  checkMoreLabel_->setText(kwPhraseOf(this, "ky_bt_details"));
  checkMoreLabel_->setFont(KWTheme::fontOfSize(12));
  disclosureImg_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("ele_nav_ic_arrow_right"));
  divider_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(infoLabel_);
  contentView().addSubview(checkMoreLabel_);
  contentView().addSubview(disclosureImg_);
  contentView().addSubview(divider_);
  addButton_ = platform::ui::Button::make();
  addButton_->setBackgroundImage(platform::ui::ImageAssets::shared().named("chat_nav_ic_add02"));
  addButton_->setAccessibilityIdentifier(kAddButtonID);
  kickButton_ = platform::ui::Button::make();
  kickButton_->setBackgroundImage(platform::ui::ImageAssets::shared().named("chat_nav_ic_delete"));
  kickButton_->setAccessibilityIdentifier(kKickButtonID);
  contentView().addSubview(addButton_);
  contentView().addSubview(kickButton_);
  // Comes last, since it colours the labels and the divider made above.
  configureTheme();
}

KWChatSettingsMembersElementCell::~KWChatSettingsMembersElementCell() = default;

// Old tiles are taken out of the content view first, or they would stay visible under the new
// ones. Null users are skipped. Of two entries with the same id both get a tile, but the maps keep
// the last, so only that one follows changes.
void KWChatSettingsMembersElementCell::setUsers(const std::vector<std::shared_ptr<KWUserVM>>& users) {
  for (const auto& tile : userViews_) tile->removeFromSuperview();
  userMap_.clear();
  userViewMap_.clear();
  std::vector<std::shared_ptr<KWChatSettingsMembersView>> tiles;
  for (const auto& user : users) {
    if (!user) continue;
    userMap_[user->userId] = user;
    auto tile = KWChatSettingsMembersView::create({});
    tile->setUser(user);
    contentView().addSubview(tile);
    tiles.push_back(tile);
    userViewMap_[user->userId] = tile;
  }
  userViews_ = std::move(tiles);
  numberPerRow_.reset();
  // The buttons' taps and the shown members' records are followed from the
  // first configuration on (the cell is shared by then, so it is held weakly).
  auto weak = platform::weakSelf(this);
  // setUsers runs on each configuration of the cell; the flag keeps the targets from being added
  // again.
  if (!buttonsWired_) {
    buttonsWired_ = true;
    addButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
      if (auto self = weak.lock()) self->didTapAddButton();
    });
    kickButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
      if (auto self = weak.lock()) self->didTapKickButton();
    });
  }
  // One subscription serves the cell for as long as it holds it. The handler looks ids up in the
  // maps as they are at that moment, so it also serves users set later, while a source set after
  // the subscription is not taken up. With no source yet, the next setUsers tries again.
  if (!userChanges_ && userChangesSource_) {
    userChanges_ = userChangesSource_().subscribeNext([weak](const KWIDChangeSet& changes) {
      auto self = weak.lock();
      if (!self) return;
      auto it = changes.find(KWStoreChangeKind::Updated);
      if (it == changes.end()) return;
      for (const auto& [id, object] : it->second) {
        auto user = self->userMap_.find(id);
        if (user == self->userMap_.end()) continue;
        // The user is updated before the tile is set again, because the tile reads name and avatar
        // from it.
        user->second->updateWithUser(MoxUser(object));
        if (auto tile = self->userViewMap_.find(id); tile != self->userViewMap_.end())
          tile->second->setUser(user->second);
      }
    });
  }
  setNeedsLayout();
}

void KWChatSettingsMembersElementCell::didTapAddButton() {
  if (auto d = delegate_.lock()) d->chatSettingsMemebersElementCellDidTapAddButton(*this);
}

void KWChatSettingsMembersElementCell::didTapKickButton() {
  if (auto d = delegate_.lock()) d->chatSettingsMemebersElementCellDidTapKickButton(*this);
}

void KWChatSettingsMembersElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& common = *kwAppThemeOf(this)->common();
  contentView().setBackgroundColor(common.bgColor());
  infoLabel_->setTextColor(common.primaryLighterTextColor());
  checkMoreLabel_->setTextColor(common.primaryLighterTextColor());
  divider_->setBackgroundColor(common.cellSeparatorColor());
}

void KWChatSettingsMembersElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const double W = std::max(0.0, contentView().bounds().width());
  if (!numberPerRow_) numberPerRow_ = static_cast<double>(kwMemberTilesPerRow(W));
  const int64_t m = std::max<int64_t>(1, static_cast<int64_t>(*numberPerRow_));

  // The header is placed from right to left: the hint ends where the arrow begins, and the title
  // gets what is left, never less than zero. At width 375 the arrow starts at 375 - 16 - 10 = 349.
  disclosureImg_->setFrame({W - kArrowRight - kArrowSide, kArrowTop, kArrowSide, kArrowSide});
  const double s = checkMoreLabel_->sizeThatFits({std::numeric_limits<double>::max(), kHeaderHeight}).width;
  checkMoreLabel_->setFrame({disclosureImg_->frame().minX() - s, 0, s, kHeaderHeight});
  infoLabel_->setFrame(
      {kSideInset, 0, std::max(0.0, checkMoreLabel_->frame().minX() - kSideInset), kHeaderHeight});
  divider_->setFrame(
      {kSideInset, infoLabel_->frame().maxY(), std::max(0.0, W - 2 * kSideInset), KWTheme::pixel()});

  const double tileW = KWChatSettingsMembersView::kWidth;
  // The m tiles leave m + 1 equal gaps: at 375 with five tiles, (375 - 240) / 6 = 22.5. In a cell
  // narrower than a tile the gap is negative but finite, and the single tile is centred over the
  // edges.
  const double g = (W - tileW * static_cast<double>(m)) / static_cast<double>(m + 1);
  double y = divider_->frame().maxY() + kGridTop;
  double x = g;
  bool rowStarted = false;
  auto place = [&](platform::ui::View& view, double height) {
    // A row holds at least one tile, however narrow the cell.
    if (rowStarted && x + tileW + g > W) {
      y += kRowStep;
      x = g;
      rowStarted = false;
    }
    view.setFrame({x, y, tileW, height});
    x += tileW + g;
    rowStarted = true;
  };
  // The buttons continue the tiles' run, add before remove, so after five tiles at width 375 they
  // open the second row, 85 points lower.
  for (const auto& tile : userViews_) place(*tile, KWChatSettingsMembersView::kHeight);
  if (!addButton_->isHidden()) place(*addButton_, kButtonSide);
  if (!kickButton_->isHidden()) place(*kickButton_, kButtonSide);
}

}  // namespace tolvan
