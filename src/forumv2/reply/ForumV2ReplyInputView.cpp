/*
 * Shows one post in brief above a comment input bar and passes what the bar sends to a stored
 * completion. `create` builds the subviews once and then registers the view for theme changes,
 * while the avatar comes in through its own load. Focus calls are forwarded to the bar, so a
 * holder can treat the whole view as the text field. Layout uses fixed offsets for the post's part
 * and gives the bar what is left below.
 */
#include "forumv2/reply/ForumV2ReplyInputView.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "comments/compose/KWCommentCreateOpts.h"
#include "comments/compose/KWCommentInputBar.h"
#include "forumv2/ForumV2Payloads.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/ImageLoading.h"

namespace tolvan {

std::shared_ptr<ForumV2ReplyInputView> ForumV2ReplyInputView::create(KWScreenContext context,
                                                                     KWJSBridgePost post) {
  auto view = std::make_shared<ForumV2ReplyInputView>(std::move(context), std::move(post));
  // Separate from the constructor because `weakSelf` needs a shared_ptr that already owns the
  // view. It also applies the first colours itself, before the view is registered for theme
  // changes.
  view->build();
  kwRegisterThemeable(view->context_, view);
  return view;
}

// `replyInputBar_` stays null until `build`; the focus calls and the layout use it unchecked, so
// they must not run before that.
ForumV2ReplyInputView::ForumV2ReplyInputView(KWScreenContext context, KWJSBridgePost post)
    : context_(std::move(context)),
      post_(std::move(post)),
      avatarImageView_(std::make_shared<platform::ui::ImageView>()),
      userNameLb_(std::make_shared<platform::ui::Label>()),
      contentLb_(std::make_shared<platform::ui::Label>()) {}

double ForumV2ReplyInputView::requiredHeight() {
  return kAvatarTop + kAvatarSide + kBarGap + KWCommentInputBar::requiredHeight();
}

void ForumV2ReplyInputView::build() {
  // The bar keeps these options for the view's life: no draft id (nothing is
  // loaded or saved), no reply tag, the send handed to `completion`.
  auto opts = std::make_shared<KWCommentCreateOpts>();
  opts->maxWordLimit = kMaxWordLimit;
  opts->maxTags = kMaxTags;
  auto weak = platform::weakSelf(this);
  // Looks up `completion_` at the time of the send, so it can be set or replaced after the bar is
  // built; with none set the send is dropped. The weak capture avoids a cycle, as the view owns
  // the bar that keeps these options.
  opts->sendBlock = [weak](const std::shared_ptr<platform::ui::View>&, const KWCommentCreateParams& params) {
    auto self = weak.lock();
    if (self && self->completion_) self->completion_(params);
  };
  replyInputBar_ = KWCommentInputBar::create(context_, opts, {}, false);
  replyInputBar_->setAccessibilityIdentifier("ForumV2ReplyInputView.bar");

  avatarImageView_->setClipsToBounds(true);
  avatarImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  avatarImageView_->layer()->setBorderWidth(KWTheme::pixel());
  loadAvatar();

  userNameLb_->setText(post_.userName.value_or(""));
  userNameLb_->setFont(KWTheme::fontOfSize(14));
  userNameLb_->setNumberOfLines(1);

  // `get` throws on JSON that is not an array, so any other value is treated as no attachments.
  std::optional<std::vector<nlohmann::json>> attachments;
  if (post_.attachments && post_.attachments->is_array())
    attachments = post_.attachments->get<std::vector<nlohmann::json>>();
  contentLb_->setText(plainTextOfBridgePost(post_.content, attachments));
  contentLb_->setFont(KWTheme::fontOfSize(16));
  contentLb_->setNumberOfLines(1);

  addSubview(replyInputBar_);
  addSubview(avatarImageView_);
  addSubview(userNameLb_);
  addSubview(contentLb_);
  // Only the height is known here; the width comes from the holder's later `setFrame`.
  setFrame({0, 0, 0, requiredHeight()});
  configureTheme();
}

void ForumV2ReplyInputView::loadAvatar() {
  // Without an avatar address no load starts, and the image view shows only its border.
  if (!post_.avatar) return;
  auto weak = platform::weakSelf(this);
  // A failed load leaves the round, bordered avatar empty.
  avatarLoad_ = imageProducerForURL(platform::webimage::WebImageManager::shared(), *post_.avatar)
                    .startWithResult([weak](const auto& result) {
                      auto self = weak.lock();
                      if (self && result.ok()) self->avatarImageView_->setImage(result.value());
                    });
}

bool ForumV2ReplyInputView::isFirstResponder() const {
  // The reply screen ignores keyboard notifications unless this is true, so it has to answer for
  // the bar, where the typing happens.
  return replyInputBar_->isFirstResponder();
}

bool ForumV2ReplyInputView::becomeFirstResponder() {
  return replyInputBar_->becomeFirstResponder();
}

bool ForumV2ReplyInputView::resignFirstResponder() {
  return replyInputBar_->resignFirstResponder();
}

void ForumV2ReplyInputView::configureTheme() {
  auto theme = kwAppThemeOf(context_);
  // Without a theme the current colours stay as they are.
  if (!theme) return;
  setBackgroundColor(theme->common()->bgColor());
  contentLb_->setTextColor(theme->common()->primaryTextColor());
  userNameLb_->setTextColor(theme->comment()->colorCommentUsername());
  avatarImageView_->layer()->setBorderColor(theme->avatar()->colorBorder());
}

void ForumV2ReplyInputView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  avatarImageView_->setFrame({kSide, kAvatarTop, kAvatarSide, kAvatarSide});
  const double barTop = kAvatarTop + kAvatarSide + kBarGap;
  // The bar starts at 15 + 36 + 15 = 66. A view 204 high leaves it 138; in a lower view it keeps
  // its required height and runs past the bottom edge.
  replyInputBar_->setFrame(
      {0, barTop, w, std::max(KWCommentInputBar::requiredHeight(), bounds().height() - barTop)});
  const double nameX = kSide + kAvatarSide + kNameGap;
  // At a width of 375 the text starts at 12 + 36 + 9 = 57 and gets 375 - 57 - 12 = 306. The clamp
  // covers narrow views, such as the zero width set in `build`, which would give -69.
  const double textW = std::max(0.0, w - nameX - kSide);
  const double nameH = userNameLb_->sizeThatFits({textW, 1e6}).height;
  userNameLb_->setFrame({nameX, kNameTop, textW, nameH});
  const double contentH = contentLb_->sizeThatFits({textW, 1e6}).height;
  contentLb_->setFrame({nameX, barTop - kContentGap - contentH, textW, contentH});
  // Half the side, 18, makes the square a circle; the image is cut to it because `build` turned
  // clipping on.
  avatarImageView_->layer()->setCornerRadius(kAvatarSide / 2);
}

}  // namespace tolvan
