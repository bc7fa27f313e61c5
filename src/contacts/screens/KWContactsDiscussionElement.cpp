/*
 * Fills the discussion row, which is the group row plus a mute mark after the member count. The
 * element carries the discussion and a muted flag given at creation and passes both to the cell
 * each time the table asks for one. The flag is a snapshot: nothing here looks it up or follows
 * it, so a change has to be handed in anew.
 */
#include "contacts/screens/KWContactsDiscussionElement.h"

#include "contacts/screens/KWContactAvatarSources.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "store/KWDiscussionVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;

KWContactsDiscussionElementCell::KWContactsDiscussionElementCell(platform::ui::TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier)
    : KWContactsGroupElementCell(style, reuseIdentifier) {
  auto mute = platform::ui::ImageAssets::shared().named("chat_nav_ic_msg_mute");
  // Template rendering makes the image take the tint set in configureTheme. If the image is not
  // found, the view stays without one.
  muteIcon_ = std::make_shared<platform::ui::ImageView>(
      mute ? mute->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr);
  muteIcon_->setHidden(true);
  contentView().addSubview(muteIcon_);
  // Tints the mark now that it exists. The class is named because a constructor cannot reach a
  // subclass's override anyway.
  KWContactsDiscussionElementCell::configureTheme();
}

void KWContactsDiscussionElementCell::setDiscussion(std::shared_ptr<KWDiscussionVM> discussion, bool muted) {
  discussion_ = std::move(discussion);
  muted_ = muted;
  updateView();
}

void KWContactsDiscussionElementCell::updateView() {
  if (discussion_) {
    avatarThumbnail().setDiscussion(std::make_shared<KWContactAvatarDiscussion>(discussion_));
  } else {
    avatarThumbnail().setType(KWAvatarView::Discussion);
  }
  nameLabel().setText(discussion_ ? discussion_->displayName() : std::string());
  const size_t members = discussion_ ? discussion_->memberIDArr().size() : 0;
  countLabel().setText(formatPhrase("(%@)", {members}));
  // The mark shows only with both a discussion and the flag, so a reused cell without a discussion
  // hides it even if muted_ is true.
  muteIcon_->setHidden(!(discussion_ && muted_));
  setNeedsLayout();
}

void KWContactsDiscussionElementCell::configureTheme() {
  KWContactsGroupElementCell::configureTheme();
  if (muteIcon_) muteIcon_->setTintColor(kwAppThemeOf(this)->chat()->colorIconTint());
}

void KWContactsDiscussionElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  // Without an image the size is zero, and only the gap is reserved.
  const auto mute = muteIcon_->image() ? muteIcon_->image()->size() : platform::ui::Size{};
  // The mark's room is kept whether or not it shows.
  const Rect count = layoutGroupRow(kGap + mute.width);
  muteIcon_->setFrame(
      {count.x() + count.width() + kGap, (bounds().height() - mute.height) / 2, mute.width, mute.height});
}

std::shared_ptr<KWContactsDiscussionElement> KWContactsDiscussionElement::create(
    std::shared_ptr<KWDiscussionVM> discussion, bool muted) {
  auto e = std::make_shared<KWContactsDiscussionElement>();
  e->setDiscussion(std::move(discussion));
  e->muted_ = muted;
  return e;
}

std::shared_ptr<RZElementCell> KWContactsDiscussionElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactsDiscussionElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                              reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWContactsDiscussionElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // Runs for reused cells too, replacing the former row's discussion and mute state together.
  if (auto* row = dynamic_cast<KWContactsDiscussionElementCell*>(cell.get()))
    row->setDiscussion(discussion_, muted_);
  return cell;
}

double KWContactsDiscussionElement::requiredHeightForWidth(double) {
  return KWTheme::contactsHeight();
}

}  // namespace tolvan
