/*
 * Builds one row for a followed forum user and the list element that supplies it. The element
 * holds the user and hands it to its cell each time the table asks for a row, so a reused cell is
 * refilled from scratch. Filling sets the texts and a default picture first, then requests the
 * avatar, whose callback checks that the row still shows the same address. Frames depend on the
 * measured texts, so each fill ends by asking for a new layout.
 */
#include "forum/screens/KWForumUserElement.h"

#include <algorithm>

#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

constexpr double kForumUserElementAvatar = 45;
constexpr double kLeading = 16;
// Both the cell's text column and the element's bottom separator start here, so changing the
// avatar size or the leading moves the two together.
constexpr double kTextX = kLeading + kForumUserElementAvatar + 10;  // 71

std::shared_ptr<Label> rowLabel(double size) {
  auto label = std::make_shared<Label>();
  label->setFont(KWTheme::fontOfSize(size));
  return label;
}

}  // namespace

// The theme is applied last because configureTheme colours every view built here, yet tests only
// nameLbl_ for null.
KWForumUserElementCell::KWForumUserElementCell(platform::ui::TableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatarView_ = std::make_shared<platform::ui::ImageView>();
  avatarView_->setClipsToBounds(true);
  // Half the side, 22.5, turns the clipped square picture into a circle.
  avatarView_->layer()->setCornerRadius(kForumUserElementAvatar / 2);
  avatarView_->layer()->setBorderWidth(KWTheme::pixel());
  detailContainer_ = std::make_shared<platform::ui::View>();
  nameLbl_ = rowLabel(15);
  sigLbl_ = rowLabel(12);
  detailContainer_->addSubview(nameLbl_);
  detailContainer_->addSubview(sigLbl_);
  auto clock = platform::ui::ImageAssets::shared().named("forum_user_active_time_ic");
  // Template rendering draws the icon in the view's tint colour, which configureTheme sets. If the
  // asset isn't found the view has no image, and layout then gives it zero width and height.
  activeIcon_ = std::make_shared<platform::ui::ImageView>(
      clock ? clock->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr);
  activeLbl_ = rowLabel(10);
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           avatarView_, detailContainer_, activeIcon_, activeLbl_})
    contentView().addSubview(v);
  configureTheme();
}

// Absent values become empty text instead of being skipped, since a reused cell would otherwise
// keep the previous user's name, signature or time.
void KWForumUserElementCell::setFollowee(const KWForumUser& followee) {
  followee_ = followee;
  nameLbl_->setText(followee.name.value_or(""));
  sigLbl_->setText(followee.signature.value_or(""));
  activeLbl_->setText(followee.activeTimestamp ? formattedTimeInterval(*followee.activeTimestamp) : "");
  auto theme = kwAppThemeOf(this);
  // Replaces the earlier user's picture before the request starts; the same image is then passed
  // on as the placeholder.
  if (theme) avatarView_->setImage(theme->avatar()->iconDefault());
  // The callback keeps its own copy of the address and compares it with that of the user then
  // shown. The test is on the address and not on the user, so two users sharing one address accept
  // the same picture.
  const auto address = followee.avatar;
  auto url = address ? platform::URL::parse(*address) : std::nullopt;
  if (url) {
    // A weak reference lets the cell go while a picture is still loading; the callback then does
    // nothing.
    auto weak = platform::weakSelf(this);
    kw_setImageWithURLPlaceholderImageCompleted(
        avatarView_, url, avatarView_->image(),
        [weak, address](const std::shared_ptr<platform::ui::Image>& image,
                        const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                        const std::optional<platform::URL>&) {
          auto self = weak.lock();
          // A row reused for another user meanwhile keeps that user's picture.
          if (!self || !image || !self->followee_ || self->followee_->avatar != address) return;
          self->avatarView_->setImage(image);
        });
  }
  setNeedsLayout();
}

void KWForumUserElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  if (!theme || !nameLbl_) return;
  const auto& common = *theme->common();
  contentView().setBackgroundColor(common.bgColor());
  nameLbl_->setTextColor(common.primaryTextColor());
  avatarView_->layer()->setBorderColor(common.separatorColor());
  sigLbl_->setTextColor(common.primaryLighterTextColor());
  activeIcon_->setTintColor(common.primaryLighterTextColor());
  activeLbl_->setTextColor(common.primaryLighterTextColor());
}

// Works from the right edge inwards, because the time and its icon keep their full width and the
// text column gets what is left. With a width of 375, a time 40 wide and an icon 10 wide, the time
// starts at 319, the icon at 305, and the container is 305 - 5 - 71 = 229 wide.
void KWForumUserElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = contentView().bounds();
  avatarView_->setFrame(Rect{kLeading, (b.height() - kForumUserElementAvatar) / 2, kForumUserElementAvatar,
                             kForumUserElementAvatar});
  const Size active = activeLbl_->sizeThatFits(Size{1e6, 1e6});
  const Size name = nameLbl_->sizeThatFits(Size{1e6, 1e6});
  const Size sig = sigLbl_->sizeThatFits(Size{1e6, 1e6});
  const double activeRight = b.width() - 16;
  const double iconW = activeIcon_->image() ? activeIcon_->image()->size().width : 0;
  const double iconH = activeIcon_->image() ? activeIcon_->image()->size().height : 0;
  const double activeX = activeRight - active.width;
  const double iconX = activeX - 4 - iconW;
  const double containerW = std::max(0.0, iconX - 5 - kTextX);
  // Name, a gap of 5 and signature are centred as one block: heights of 18 and 15 give 38, which
  // starts at 19.5 in a row of 77.
  const double containerH = name.height + 5 + sig.height;
  const double containerY = (b.height() - containerH) / 2;
  detailContainer_->setFrame(Rect{kTextX, containerY, containerW, containerH});
  // The name gives way first; the signature may run under the active time
  // but never past its right edge.
  nameLbl_->setFrame(Rect{0, 0, std::min(containerW, name.width), name.height});
  // With the widths above, the limit here is 359 - 71 = 288, more than the container's 229, so a
  // long signature shows in full only while the container doesn't clip its subviews.
  sigLbl_->setFrame(Rect{0, name.height + 5, std::min(activeRight - kTextX, sig.width), sig.height});
  // The time and icon are placed in the content view, not in the container, so the name's middle
  // has to be shifted by containerY to line them up with it.
  const double nameMidY = containerY + name.height / 2;
  activeLbl_->setFrame(Rect{activeX, nameMidY - active.height / 2, active.width, active.height});
  activeIcon_->setFrame(Rect{iconX, nameMidY - iconH / 2, iconW, iconH});
}

KWForumUserElement::KWForumUserElement() {
  // The 87 is kTextX plus the right margin of 16: for a width of 375 the line runs from 71 to 359.
  // It lies just below the content, at y equal to the content's height.
  setLayoutBottomSeperator([](const Rect& content, platform::ui::View& separator) {
    separator.setFrame(Rect{kTextX, content.height(), std::max(0.0, content.width() - 87), KWTheme::pixel()});
  });
}

std::shared_ptr<RZElementCell> KWForumUserElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumUserElementCell>(platform::ui::TableViewCellStyle::Default,
                                                     reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWForumUserElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another type is returned as the base class supplied it, without a user.
  if (auto* own = dynamic_cast<KWForumUserElementCell*>(cell.get())) own->setFollowee(followee_);
  return cell;
}

// The constructor installs the separator layout again, so only the user has to be carried over.
std::shared_ptr<RZElement> KWForumUserElement::newInstance() const {
  auto copy = std::make_shared<KWForumUserElement>();
  copy->setFollowee(followee_);
  return copy;
}

}  // namespace tolvan
