/*
 * Shows a discussion or a clan in one kind of header row, with a type number telling the two
 * apart. The element keeps the view model and type given by its factory method, and passes the
 * model to the cell each time the table asks for one. The cell's setter then fills the avatar,
 * name and id line and sets the type, from which layoutSubviews decides whether the pencil gets
 * room. A type of 0 means nothing has been set yet, and such an element leaves its cell unfilled.
 */
#include "chat/screens/settings/KWGroupSettingProfileElement.h"

#include <algorithm>
#include <limits>

#include "chat/screens/chats/KWChatAvatarSubjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

KWGroupSettingProfileElementCell::KWGroupSettingProfileElementCell(platform::ui::TableViewCellStyle style,
                                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatar_ = KWAvatarView::create({0, 0, kAvatarSide, kAvatarSide});
  detailContainer_ = std::make_shared<platform::ui::View>();
  lblName_ = std::make_shared<platform::ui::Label>();
  lblName_->setNumberOfLines(1);
  lblName_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  lblName_->setFont(KWTheme::fontOfSize(18));
  lblGroupID_ = std::make_shared<platform::ui::Label>();
  lblGroupID_->setFont(KWTheme::fontOfSize(12));
  editIcon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("chat_ic_group_rename"));
  contentView().addSubview(avatar_);
  contentView().addSubview(detailContainer_);
  detailContainer_->addSubview(lblName_);
  detailContainer_->addSubview(lblGroupID_);
  detailContainer_->addSubview(editIcon_);
  // Comes last because it colours the labels made above. Called from a constructor, it runs this
  // class's version even for a derived cell.
  configureTheme();
}

// Null drops the stored discussion but leaves the texts, avatar and type as they were.
void KWGroupSettingProfileElementCell::setDiscussion(std::shared_ptr<KWDiscussionVM> discussion) {
  discussion_ = std::move(discussion);
  if (!discussion_) return;
  avatar_->setDiscussion(std::make_shared<KWChatAvatarDiscussion>(discussion_));
  lblName_->setText(discussion_->displayName());
  lblGroupID_->setText(
      formatPhrase(kwPhraseOf(this, "ky_label_profile_group_id"), {discussion_->discussionID()}));
  setType(kTypeDiscussion);
}

// Null is handled as in setDiscussion. An earlier discussion_ is not cleared; the layout goes by
// type_, not by which pointer is set.
void KWGroupSettingProfileElementCell::setClan(std::shared_ptr<KWClanVM> clan) {
  clan_ = std::move(clan);
  if (!clan_) return;
  avatar_->setClan(std::make_shared<KWChatAvatarClan>(clan_));
  lblName_->setText(clan_->displayName());
  lblGroupID_->setText(formatPhrase(kwPhraseOf(this, "ky_label_profile_group_id"), {clan_->clanID()}));
  setType(kTypeClan);
}

void KWGroupSettingProfileElementCell::setType(uint32_t type) {
  if (type == type_ || (type != kTypeDiscussion && type != kTypeClan)) return;
  type_ = type;
  setNeedsLayout();
}

void KWGroupSettingProfileElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& common = *kwAppThemeOf(this)->common();
  contentView().setBackgroundColor(common.bgColor());
  lblName_->setTextColor(common.primaryTextColor());
  lblGroupID_->setTextColor(common.primaryLighterTextColor());
}

void KWGroupSettingProfileElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  // In a row 89 high the avatar sits at y = (89 - 53) / 2 = 18. It ends at 16 + 53 = 69, so the
  // text starts at x = 85, and a content width of 320 leaves w = 320 - 16 - 85 = 219.
  avatar_->setFrame({kInset, (b.height() - kAvatarSide) / 2, kAvatarSide, kAvatarSide});
  const double x = avatar_->frame().maxX() + kInset;
  const double w = std::max(0.0, b.width() - kInset - x);
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  // Measured without a width limit, so the height is that of the name's single line however long
  // the name is.
  const double nameH = lblName_->sizeThatFits({kUnbounded, kUnbounded}).height;
  const double idH = lblGroupID_->sizeThatFits({w, kUnbounded}).height;
  const double h = nameH + kLineGap + idH;
  // Name and id line are centred as one block: heights of 22 and 15 with the gap of 4 make h = 41,
  // which puts the block at y = 24 in a row of 89.
  detailContainer_->setFrame({x, (b.height() - h) / 2, w, h});
  // The pencil takes no room for a clan (and before a type is set); for a
  // discussion it follows the name, which gives way to it.
  const bool pencil = type_ == kTypeDiscussion;
  const auto pencilSize = pencil && editIcon_->image() ? editIcon_->image()->size() : platform::ui::Size{};
  // With w = 219 and a pencil 16 wide, room is 219 - 16 - 28 = 175. A name 200 wide is cut to 175,
  // and the pencil runs from 187 to 203, still 16 short of the container's edge. A clan's name
  // gets the full 203. The lower bound of 0 keeps a very narrow row from giving a negative width.
  const double room = std::max(0.0, w - kInset - (pencil ? kPencilGap + pencilSize.width : 0));
  const double nameW = pencil ? std::min(lblName_->sizeThatFits({kUnbounded, nameH}).width, room) : room;
  lblName_->setFrame({0, 0, nameW, nameH});
  editIcon_->setHidden(!pencil);
  // Without a pencil the size is zero, so the frame collapses at the end of the name. Otherwise
  // the icon is centred on the name line, not on the block: a 16 high icon beside a name 22 high
  // gets y = 3.
  editIcon_->setFrame({nameW + (pencil ? kPencilGap : 0), nameH / 2 - pencilSize.height / 2, pencilSize.width,
                       pencilSize.height});
  lblGroupID_->setFrame({0, nameH + kLineGap, w, idH});
}

std::shared_ptr<KWGroupSettingProfileElement> KWGroupSettingProfileElement::initWithDiscussion(
    std::shared_ptr<KWDiscussionVM> d) {
  auto e = std::make_shared<KWGroupSettingProfileElement>();
  e->discussion_ = std::move(d);
  e->type_ = KWGroupSettingProfileElementCell::kTypeDiscussion;
  return e;
}

std::shared_ptr<KWGroupSettingProfileElement> KWGroupSettingProfileElement::initWithClan(
    std::shared_ptr<KWClanVM> clan) {
  auto e = std::make_shared<KWGroupSettingProfileElement>();
  e->clan_ = std::move(clan);
  e->type_ = KWGroupSettingProfileElementCell::kTypeClan;
  return e;
}

// The copy shares the view models and must carry type_ too, since cellForTableView goes by the
// type and would fill nothing at 0.
std::shared_ptr<RZElement> KWGroupSettingProfileElement::newInstance() const {
  auto e = std::make_shared<KWGroupSettingProfileElement>();
  e->type_ = type_;
  e->discussion_ = discussion_;
  e->clan_ = clan_;
  return e;
}

std::shared_ptr<RZElementCell> KWGroupSettingProfileElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWGroupSettingProfileElementCell>(platform::ui::TableViewCellStyle::Default,
                                                               reuseIdentifier);
}

// The cell is filled on each call, so one that showed another group before gets this element's
// data. A cell of another class is returned as the base made it.
std::shared_ptr<platform::ui::TableViewCell> KWGroupSettingProfileElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  auto* own = dynamic_cast<KWGroupSettingProfileElementCell*>(cell.get());
  if (!own) return cell;
  if (type_ == KWGroupSettingProfileElementCell::kTypeDiscussion)
    own->setDiscussion(discussion_);
  else if (type_ == KWGroupSettingProfileElementCell::kTypeClan)
    own->setClan(clan_);
  return cell;
}

}  // namespace tolvan
