#pragma once
// The panel at the bottom of the Forum V2 reply screen: the post being
// answered (the author's round avatar, name and the post's text on one line)
// above a comment input bar set up for short replies: at most 25 characters,
// one mentioned user, no picture, no draft. A send hands the bar's params to
// `completion`; the view itself sends nothing and keeps nothing. Its height
// is its own: 15 + the 36-point avatar + 15 + the bar's 138 points = 204.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWCommentRequestParams.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"
#include "web/bridge/KWJSBridgePost.h"

namespace tolvan {

class KWCommentInputBar;

class ForumV2ReplyInputView : public platform::ui::View, public KWThemeable {
 public:
  using Completion = std::function<void(const std::optional<KWCommentCreateParams>&)>;

  static constexpr uint64_t kMaxWordLimit = 25;
  static constexpr uint64_t kMaxTags = 1;
  static constexpr double kAvatarSide = 36;
  static constexpr double kAvatarTop = 15;
  static constexpr double kSide = 12;
  static constexpr double kNameTop = 13;
  static constexpr double kNameGap = 9;
  static constexpr double kContentGap = 13;
  static constexpr double kBarGap = 15;

  static std::shared_ptr<ForumV2ReplyInputView> create(KWScreenContext context, KWJSBridgePost post);
  ForumV2ReplyInputView(KWScreenContext context, KWJSBridgePost post);  // for make_shared; use create()
  std::string className() const override { return "ForumV2ReplyInputView"; }

  // 15 + 36 + 15 + the input bar's required height.
  static double requiredHeight();

  const Completion& completion() const { return completion_; }
  void setCompletion(Completion completion) { completion_ = std::move(completion); }
  const KWJSBridgePost& post() const { return post_; }

  bool isFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  const std::shared_ptr<KWCommentInputBar>& replyInputBar() const { return replyInputBar_; }
  const std::shared_ptr<platform::ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<platform::ui::Label>& userNameLb() const { return userNameLb_; }
  const std::shared_ptr<platform::ui::Label>& contentLb() const { return contentLb_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void build();
  void loadAvatar();

  KWScreenContext context_;
  Completion completion_;
  KWJSBridgePost post_;
  std::shared_ptr<KWCommentInputBar> replyInputBar_;
  std::shared_ptr<platform::ui::ImageView> avatarImageView_;
  std::shared_ptr<platform::ui::Label> userNameLb_;
  std::shared_ptr<platform::ui::Label> contentLb_;
  platform::Subscription avatarLoad_;
};

}  // namespace tolvan
