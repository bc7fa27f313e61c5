#include "comments/screens/KWCommentElementCell.h"

#include <algorithm>

#include "comments/KWComment.h"
#include "comments/screens/KWCommentLikeButton.h"
#include "comments/screens/KWCommentScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"
#include "util/DateFormatting.h"
#include "util/PhraseLookup.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

namespace {

constexpr double kAvatarSide = 36;
constexpr double kMargin = 12;
constexpr double kTop = 16;
constexpr double kGap = 7;
constexpr double kDot = 2;

std::shared_ptr<platform::ui::View> makeDot() {
  auto dot = std::make_shared<platform::ui::View>();
  dot->layer()->setCornerRadius(1);
  dot->setUserInteractionEnabled(false);
  return dot;
}

std::shared_ptr<platform::ui::Button> makeTextButton(const std::string& title) {
  auto button = platform::ui::Button::make();
  button->setTitle(title);
  button->titleLabel()->setFont(KWTheme::fontOfSize(11));
  button->setHidden(true);
  return button;
}

Size naturalSize(const platform::ui::View& view) {
  return view.sizeThatFits(Size{0, 0});
}

// A frame of `size` whose centre line is `midY`, starting at `x`.
Rect centredOn(double x, double midY, Size size) {
  return Rect{x, midY - size.height / 2, size.width, size.height};
}

}  // namespace

KWCommentElementCell::KWCommentElementCell(platform::ui::TableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  auto& content = contentView();
  avatarView_ = std::make_shared<platform::ui::ImageView>();
  avatarView_->layer()->setCornerRadius(18);
  avatarView_->layer()->setBorderWidth(KWTheme::pixel());
  avatarView_->setClipsToBounds(true);
  avatarView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  avatarView_->setUserInteractionEnabled(true);
  avatarView_->setAccessibilityIdentifier("KWCommentElementCell.avatar");
  content.addSubview(avatarView_);

  usernameLabel_ = std::make_shared<platform::ui::Label>();
  usernameLabel_->setFont(KWTheme::fontOfSize(14));
  usernameLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  usernameLabel_->setUserInteractionEnabled(true);
  usernameLabel_->setAccessibilityIdentifier("KWCommentElementCell.username");
  content.addSubview(usernameLabel_);

  likeButton_ = KWCommentLikeButton::create();
  likeButton_->setIconType(0);
  likeButton_->setAccessibilityIdentifier("KWCommentElementCell.like");
  content.addSubview(likeButton_);

  timeLabel_ = std::make_shared<platform::ui::Label>();
  timeLabel_->setFont(KWTheme::fontOfSize(11));
  timeLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  content.addSubview(timeLabel_);

  messageLabel_ = std::make_shared<platform::ui::Label>();
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  messageLabel_->setClipsToBounds(true);
  content.addSubview(messageLabel_);

  readMoreLabel_ = std::make_shared<platform::ui::Label>();
  readMoreLabel_->setText(kwPhraseOf(this, "ky_label_read_more"));
  readMoreLabel_->setFont(timeLabel_->font());
  readMoreLabel_->setHidden(true);
  content.addSubview(readMoreLabel_);
  btnReadMore_ = platform::ui::Button::make();
  btnReadMore_->setHidden(true);
  btnReadMore_->setAccessibilityIdentifier("KWCommentElementCell.readMore");
  content.addSubview(btnReadMore_);
  readMoreSeperatorDot_ = makeDot();
  readMoreSeperatorDot_->setHidden(true);
  content.addSubview(readMoreSeperatorDot_);

  btnImageAttachment_ = std::make_shared<KWLayoutableButton>();
  btnImageAttachment_->layer()->setBorderWidth(KWTheme::pixel());
  btnImageAttachment_->layer()->setCornerRadius(2);
  btnImageAttachment_->setClipsToBounds(true);
  btnImageAttachment_->setHidden(true);
  btnImageAttachment_->setAccessibilityIdentifier("KWCommentElementCell.picture");
  pictureView_ = std::make_shared<platform::ui::ImageView>();
  pictureView_->setUserInteractionEnabled(false);
  pictureView_->setClipsToBounds(true);
  btnImageAttachment_->addSubview(pictureView_);
  content.addSubview(btnImageAttachment_);

  replyLabelContainer_ = std::make_shared<platform::ui::View>();
  replyLabelContainer_->setClipsToBounds(true);
  replyLabelContainer_->setHidden(true);
  replyLabelContainer_->setUserInteractionEnabled(false);
  replyLabel_ = std::make_shared<platform::ui::Label>();
  replyLabel_->setFont(timeLabel_->font());
  replyLabelContainer_->addSubview(replyLabel_);
  content.addSubview(replyLabelContainer_);
  replySeperatorDot_ = makeDot();
  replySeperatorDot_->setHidden(true);
  content.addSubview(replySeperatorDot_);

  btnDelete_ = makeTextButton(kwPhraseOf(this, "ky_action_delete"));
  btnDelete_->setAccessibilityIdentifier("KWCommentElementCell.delete");
  content.addSubview(btnDelete_);
  deleteBanDot_ = makeDot();
  content.addSubview(deleteBanDot_);
  btnBan_ = makeTextButton(kwPhraseOf(this, "ky_lbl_ban_user"));
  btnBan_->setAccessibilityIdentifier("KWCommentElementCell.ban");
  content.addSubview(btnBan_);

  dividerSeeOriginal_ = std::make_shared<platform::ui::View>();
  dividerSeeOriginal_->setHidden(true);
  content.addSubview(dividerSeeOriginal_);
  btnSeeOriginal_ = platform::ui::Button::make();
  btnSeeOriginal_->setTitle(kwPhraseOf(this, "ky_comment_original_content"));
  btnSeeOriginal_->setTitleColor(platform::Color::fromRGBHex(0x0086FF));
  btnSeeOriginal_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  btnSeeOriginal_->setImage(platform::ui::ImageAssets::shared().named("comment_nav_ic_original"));
  btnSeeOriginal_->setTitleEdgeInsets(platform::ui::EdgeInsets{0, 9, 0, -9});
  btnSeeOriginal_->setContentEdgeInsets(platform::ui::EdgeInsets{20, 0, 20, 29});
  btnSeeOriginal_->setHidden(true);
  btnSeeOriginal_->setAccessibilityIdentifier("KWCommentElementCell.seeOriginal");
  content.addSubview(btnSeeOriginal_);

  topReplyContainer_ = std::make_shared<platform::ui::View>();
  topReplyContainer_->layer()->setCornerRadius(2);
  topReplyContainer_->setClipsToBounds(true);
  topReplyContainer_->setUserInteractionEnabled(false);
  topReplyContainer_->setHidden(true);
  lblReadReply_ = std::make_shared<platform::ui::Label>();
  lblReadReply_->setFont(KWTheme::fontOfSize(14));
  lblReadReply_->setText(kwPhraseOf(this, "ky_read_all_reply"));
  topReplyContainer_->addSubview(lblReadReply_);
  content.addSubview(topReplyContainer_);

  applyReadMoreVisibility();
  configureTheme();
}

void KWCommentElementCell::wireActions() {
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWCommentElementCell> weak = self;
  using platform::ui::Control;
  auto on = [weak](platform::ui::Control& control, void (KWCommentElementCell::*method)()) {
    control.addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, method](Control&) {
      if (auto cell = weak.lock()) ((*cell).*method)();
    });
  };
  on(*likeButton_, &KWCommentElementCell::tappedLike);
  on(*btnReadMore_, &KWCommentElementCell::tappedReadMore);
  on(*btnImageAttachment_, &KWCommentElementCell::tappedImageAttachment);
  on(*btnDelete_, &KWCommentElementCell::didTapDelete);
  on(*btnBan_, &KWCommentElementCell::didTapBan);
  on(*btnSeeOriginal_, &KWCommentElementCell::tappedOriginalURL);
  auto avatarTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  avatarTap->addTarget<KWCommentElementCell>(
      self, [](KWCommentElementCell& cell, platform::ui::GestureRecognizer& g) {
        if (g.state() == platform::ui::GestureRecognizer::Recognized) cell.didTapAvatar();
      });
  avatarView_->addGestureRecognizer(avatarTap);
  auto nameTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  nameTap->addTarget<KWCommentElementCell>(
      self, [](KWCommentElementCell& cell, platform::ui::GestureRecognizer& g) {
        if (g.state() == platform::ui::GestureRecognizer::Recognized) cell.didTapUsername();
      });
  usernameLabel_->addGestureRecognizer(nameTap);
}

platform::ui::TextAttributes KWCommentElementCell::defaultAttributes(const KWAppTheme* theme) {
  platform::ui::TextAttributes attributes;
  attributes.font = KWTheme::fontOfSizeFor320(14, 15, 15);
  if (theme) attributes.foregroundColor = theme->common()->primaryTextColor();
  return attributes;
}

bool KWCommentElementCell::userSession() const {
  auto hub = environment.hub.lock();
  return hub && hub->sessionType() == KWSessionTypeUser;
}

uint64_t KWCommentElementCell::currentUserID() const {
  auto hub = environment.hub.lock();
  return hub ? hub->currentUserID() : 0;
}

void KWCommentElementCell::setCommentContent(std::shared_ptr<KWCommentContent> content) {
  commentContent_ = std::move(content);
  // Read once per fill (a row's cell is filled on every reuse).
  const auto theme = kwAppThemeOf(this);
  const auto language = kwLanguageOf(this);
  const KWCommentContent* c = commentContent_.get();
  if (theme) {
    contentView().setBackgroundColor(c && c->type() == 1 ? theme->comment()->colorCommentReplyBG()
                                                         : theme->common()->bgColor());
  }
  if (!c) return;
  loadAvatar();
  usernameLabel_->setText(c->userDisplayName);
  std::string time = formattedTimeInterval(c->createdTime);
  if (c->editedTime != platform::WallTime{} && c->editedTime != c->createdTime)
    time += " - " + language->localizedPhrase("ky_label_edited");
  timeLabel_->setText(time);
  likeButton_->likeLabel().setText(c->likeCount == 0 ? std::string("0")
                                                     : formattedTextForUnsignedInt(c->likeCount));
  likeButton_->setLikeState(c->didSelfLike ? KWCommentLikeButton::kLiked : KWCommentLikeButton::kNotLiked);

  imageAttachment_.reset();
  for (const auto& attachment : c->attachments) {
    if (attachment.type == "image") {
      imageAttachment_ = attachment;
      break;
    }
  }
  loadPicture();

  const auto* comment = dynamic_cast<const KWComment*>(c);
  const bool pill = comment && !hideReply && comment->totalCommentReplyCount != 0;
  if (comment && !hideReply) {
    const auto count = comment->totalCommentReplyCount;
    replyLabel_->setText(
        formatPhrase(language->localizedPluralPhrase("ky_reply_count", static_cast<double>(count)),
                     {std::to_string(count)}));
  }
  replyLabelContainer_->setHidden(!pill);
  replySeperatorDot_->setHidden(!pill);

  const uint64_t me = currentUserID();
  const bool own = me != 0 && c->userID == me;
  btnDelete_->setHidden(!(own || isAdmin_));
  // An admin bans others; nobody is offered a ban of themselves.
  btnBan_->setHidden(!isAdmin_ || own);
  deleteBanDot_->setHidden(btnDelete_->isHidden() || btnBan_->isHidden());

  for (auto& label : topReplyArr_) {
    label->removeFromSuperview();
    topReplyReusableArr_.push_back(label);
  }
  topReplyArr_.clear();
  if (comment && showTopComments && !comment->topReplyComments.empty()) {
    topReplyContainer_->setHidden(false);
    if (auto d = lockedDelegate())
      topReplyArr_ = d->commentElementCellRequireTopReplyArr(*this, topReplyReusableArr_);
    for (auto& label : topReplyArr_) topReplyContainer_->addSubview(label);
  } else {
    topReplyContainer_->setHidden(true);
  }
  setNeedsLayout();
  likeButton_->setNeedsLayout();
}

void KWCommentElementCell::loadAvatar() {
  const auto& text = commentContent_->avatarImage;
  auto url = text ? platform::URL::parse(*text) : std::nullopt;
  if (url && !url->isHTTP()) url.reset();
  platform::webimage::setImageWithURL(avatarView_, url, avatarPlaceholder,
                                      platform::webimage::WebImageRetryFailed);
}

void KWCommentElementCell::loadPicture() {
  pictureView_->setImage(nullptr);
  if (!imageAttachment_) {
    btnImageAttachment_->setHidden(true);
    return;
  }
  btnImageAttachment_->setHidden(false);
  auto url = platform::URL::parse(imageAttachment_->url);
  if (!url || !url->isHTTP()) return;
  std::weak_ptr<KWCommentElementCell> weak = platform::weakSelf(this);
  const std::string asked = imageAttachment_->url;
  platform::webimage::WebImageManager::shared()->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, asked](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
                    platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto cell = weak.lock();
        if (!cell || !image || !cell->imageAttachment_ || cell->imageAttachment_->url != asked) return;
        const Size size = image->size();
        cell->pictureView_->setContentMode(size.width < 90 && size.height < 90
                                               ? platform::ui::ContentMode::Center
                                               : platform::ui::ContentMode::ScaleAspectFill);
        cell->pictureView_->setImage(image);
      });
}

void KWCommentElementCell::setParams(const KWCommentSizingParams& params) {
  if (params == params_) return;
  params_ = params;
  applyReadMoreVisibility();
  setNeedsLayout();
}

void KWCommentElementCell::applyReadMoreVisibility() {
  const bool show = params_.needsReadMore() && !params_.isExpanded();
  readMoreLabel_->setHidden(!show);
  btnReadMore_->setHidden(!show);
  readMoreSeperatorDot_->setHidden(!show);
}

void KWCommentElementCell::setIsAdmin(bool admin) {
  isAdmin_ = admin;
  const uint64_t me = currentUserID();
  btnBan_->setHidden(!admin || (commentContent_ && me != 0 && commentContent_->userID == me));
  if (!admin) btnDelete_->setHidden(true);
  deleteBanDot_->setHidden(btnDelete_->isHidden() || btnBan_->isHidden());
}

void KWCommentElementCell::setOriginalURL(std::optional<std::string> url) {
  originalURL_ = std::move(url);
  dividerSeeOriginal_->setHidden(!originalURL_);
  btnSeeOriginal_->setHidden(!originalURL_);
  setNeedsLayout();
}

void KWCommentElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  layoutMyself();
}

void KWCommentElementCell::layoutMyself() {
  const double W = contentView().bounds().width();
  const double s10 = KWScale::scaleCGFloatWidth375(10);
  avatarView_->setFrame(Rect{kMargin, kTop, kAvatarSide, kAvatarSide});
  const double avatarRight = kMargin + kAvatarSide;
  Rect like{W - 60, 0, 60, 30};
  const double nameX = avatarRight + s10;
  const double nameMax = std::max(0.0, like.x() - avatarRight - s10);
  Size name = usernameLabel_->sizeThatFits(Size{nameMax, 0});
  name.width = std::min(name.width, nameMax);
  usernameLabel_->setFrame(Rect{nameX, kTop, name.width, name.height});
  like.origin.y = kTop + name.height / 2 - like.height() / 2;
  likeButton_->setFrame(like);

  const double textX = nameX;
  const double t = std::max(0.0, W - kMargin - textX);
  const double messageY = kTop + name.height + 6;
  const double messageH =
      messageLabel_->textRectForBounds(Rect{0, 0, t, 1e6}, params_.isExpanded() ? 0 : 2).height();
  messageLabel_->setFrame(Rect{textX, messageY, t, messageH});

  const double messageBottom = messageY + messageH;
  if (!btnImageAttachment_->isHidden()) {
    btnImageAttachment_->setFrame(Rect{textX, messageBottom + 8, 100, 100});
    pictureView_->setFrame(Rect{0, 0, 100, 100});
  } else {
    btnImageAttachment_->setFrame(Rect{textX, messageBottom, 0, 0});
  }
  layoutMetaLine(textX, W);
  layoutTopReplies(textX, t);

  const double timeBottom = timeLabel_->frame().maxY();
  dividerSeeOriginal_->setFrame(Rect{textX, timeBottom + 16, t, KWTheme::pixel()});
  const Size original = naturalSize(*btnSeeOriginal_);
  btnSeeOriginal_->setFrame(
      Rect{textX, dividerSeeOriginal_->frame().maxY(), original.width, original.height});
}

void KWCommentElementCell::layoutMetaLine(double textX, double W) {
  const double m = btnImageAttachment_->frame().maxY() + 17;
  double x = textX;
  if (!params_.isExpanded() && params_.needsReadMore()) {
    const Rect label = centredOn(x, m, naturalSize(*readMoreLabel_));
    readMoreLabel_->setFrame(label);
    btnReadMore_->setFrame(label.inset(platform::ui::EdgeInsets{-kGap, -kGap, -kGap, -kGap}));
    readMoreSeperatorDot_->setFrame(Rect{label.maxX() + kGap, m - 1, kDot, kDot});
    x = readMoreSeperatorDot_->frame().maxX() + kGap;
  }
  const Rect time = centredOn(x, m, naturalSize(*timeLabel_));
  timeLabel_->setFrame(time);
  if (!replyLabelContainer_->isHidden()) {
    replySeperatorDot_->setFrame(Rect{time.maxX() + kGap, m - 1, kDot, kDot});
    const Size label = naturalSize(*replyLabel_);
    const Size pill{label.width + 20, label.height + 10};
    replyLabelContainer_->setFrame(centredOn(replySeperatorDot_->frame().maxX() + kGap, m, pill));
    replyLabel_->setFrame(Rect{10, 5, label.width, label.height});
    replyLabelContainer_->layer()->setCornerRadius(pill.height / 2);
  }
  const double right = W - kMargin;
  const Size del = naturalSize(*btnDelete_);
  btnDelete_->setFrame(centredOn(right - del.width, m, del));
  const Size ban = naturalSize(*btnBan_);
  if (!btnDelete_->isHidden()) {
    deleteBanDot_->setFrame(Rect{btnDelete_->frame().x() - kGap - kDot, m - 1, kDot, kDot});
    btnBan_->setFrame(centredOn(deleteBanDot_->frame().x() - kGap - ban.width, m, ban));
  } else {
    btnBan_->setFrame(centredOn(right - ban.width, m, ban));
  }
}

void KWCommentElementCell::layoutTopReplies(double textX, double t) {
  if (topReplyContainer_->isHidden()) {
    topReplyContainer_->setFrame(Rect{textX, timeLabel_->frame().maxY() + 14, t, 0});
    return;
  }
  const auto* comment = dynamic_cast<const KWComment*>(commentContent_.get());
  const double inner = std::max(0.0, t - 26);
  bool moreToRead = comment && comment->totalCommentReplyCount > comment->topReplyComments.size();
  double y = 5;
  for (size_t i = 0; i < topReplyArr_.size(); ++i) {
    auto& label = *topReplyArr_[i];
    const double h = label.textRectForBounds(Rect{0, 0, inner, 1e6}, 2).height();
    label.setFrame(Rect{13, y + (i == 0 ? 2 : 0), inner, h});
    y = label.frame().maxY() + 5;
    if (moreToRead || !comment || i >= comment->topReplyComments.size()) continue;
    if (!comment->topReplyComments[i]->attachments.empty())
      moreToRead = true;
    else if (label.textRectForBounds(Rect{0, 0, inner, 1e6}, 0).height() > h)
      moreToRead = true;
  }
  const double lastBottom = topReplyArr_.empty() ? 5 : topReplyArr_.back()->frame().maxY();
  if (moreToRead) {
    const Size read = lblReadReply_->sizeThatFits(Size{inner, 0});
    lblReadReply_->setFrame(Rect{13, lastBottom + 8, std::min(inner, read.width), read.height});
    lblReadReply_->setHidden(false);
  } else {
    lblReadReply_->setFrame(Rect{13, lastBottom, 0, 0});
    lblReadReply_->setHidden(true);
  }
  topReplyContainer_->setFrame(
      Rect{textX, timeLabel_->frame().maxY() + 14, t, lblReadReply_->frame().maxY() + 13});
}

void KWCommentElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  const auto& common = *theme->common();
  const auto& comment = *theme->comment();
  avatarView_->layer()->setBorderColor(theme->avatar()->colorBorder());
  usernameLabel_->setTextColor(comment.colorCommentUsername());
  timeLabel_->setTextColor(common.primaryLighterTextColor());
  readMoreLabel_->setTextColor(comment.colorLink());
  readMoreSeperatorDot_->setBackgroundColor(common.primaryLighterTextColor());
  btnImageAttachment_->layer()->setBorderColor(common.separatorColor());
  replyLabelContainer_->setBackgroundColor(comment.colorCommentReplyBtnBG());
  replyLabel_->setTextColor(common.primaryTextColor());
  replySeperatorDot_->setBackgroundColor(common.primaryLighterTextColor());
  btnDelete_->setTitleColor(common.primaryLighterTextColor());
  deleteBanDot_->setBackgroundColor(common.primaryLighterTextColor());
  btnBan_->setTitleColor(common.primaryLighterTextColor());
  dividerSeeOriginal_->setBackgroundColor(common.cellSeparatorColor());
  topReplyContainer_->setBackgroundColor(comment.colorCommentTopReplyBG());
  lblReadReply_->setTextColor(comment.colorCommentUsername());
  const auto attributes = defaultAttributes(theme.get());
  if (attributes.font) messageLabel_->setFont(*attributes.font);
  if (attributes.foregroundColor) messageLabel_->setTextColor(*attributes.foregroundColor);
  for (auto& label : topReplyArr_) {
    if (attributes.font) label->setFont(*attributes.font);
    if (attributes.foregroundColor) label->setTextColor(*attributes.foregroundColor);
  }
  if (commentContent_) setCommentContent(commentContent_);
}

void KWCommentElementCell::didTapAvatar() {
  if (auto d = lockedDelegate()) d->commentElementCellDidTapAvatar(*this);
}

void KWCommentElementCell::didTapUsername() {
  if (!commentContent_) return;
  if (auto d = lockedDelegate()) d->commentElementCellDidTapUsername(*this, commentContent_->userID);
}

void KWCommentElementCell::didTapBan() {
  if (auto d = lockedDelegate()) d->commentElementCellDidTapBan(*this);
}

void KWCommentElementCell::didTapDelete() {
  if (auto d = lockedDelegate()) d->commentElementCellDidTapDelete(*this);
}

void KWCommentElementCell::tappedReadMore() {
  if (auto d = lockedDelegate()) d->commentElementCellDidTapExpand(*this);
}

void KWCommentElementCell::tappedLike() {
  if (commentContent_ && userSession()) {
    auto& c = *commentContent_;
    c.didSelfLike = !c.didSelfLike;
    if (c.didSelfLike)
      ++c.likeCount;
    else if (c.likeCount > 0)
      --c.likeCount;
  }
  likeButton_->layoutIfNeeded();
  std::weak_ptr<KWCommentElementCell> weak = platform::weakSelf(this);
  likeButton_->animatePopWithCompletion([weak] {
    auto cell = weak.lock();
    if (!cell) return;
    if (auto d = cell->lockedDelegate()) d->commentElementCellDidTapLike(*cell);
  });
}

void KWCommentElementCell::tappedImageAttachment() {
  if (!imageAttachment_ || !kwCommentLinkIsOpenable(imageAttachment_->url)) return;
  const auto& services = environment.services;
  if (services) services->presentImageFullScreen(imageAttachment_->url);
}

void KWCommentElementCell::tappedOriginalURL() {
  if (!originalURL_ || !kwCommentLinkIsOpenable(*originalURL_)) return;
  const auto& services = environment.services;
  if (services) services->openWebPage(*originalURL_);
}

bool kwCommentLinkIsOpenable(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  return parsed && parsed->isHTTP() && !parsed->host().empty();
}

}  // namespace tolvan
