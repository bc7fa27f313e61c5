#pragma once
// The inline comment composer: a bordered box with a growing text view
// (fixed reply tag, mentions, typed text), a hint while empty and a square
// preview of the one picture, over the bottom bar with the picture and tag
// buttons, the counter and Send. Its host places it (requiredHeight 138:
// 12 above the box, the 80-point box, the 46-point bottom bar).
//
// Send hands the params to the options' send block with the view the
// delegate names; the bar neither clears nor saves anything then. The draft
// of the options' draft id is loaded on re-arming, saved when the bar goes,
// and the bar empties itself when the manager reports that draft deleted.
// A draft that arrives after the user has started typing is not laid over
// the text (the user's typing wins). Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/KWCommentDraft.h"
#include "comments/KWCommentRequestParams.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/compose/KWCommentCreateOpts.h"
#include "forum/video/KWForumCreateImagePreview.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWTextView.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWCommentInputBar;
class KWCommentManager;

class KWCommentInputBarDelegate {
 public:
  virtual ~KWCommentInputBarDelegate() = default;
  virtual std::shared_ptr<platform::ui::View> commentInputNeedsPresentorView(KWCommentInputBar&) {
    return nullptr;
  }
};

class KWCommentInputBar : public platform::ui::View,
                          public KWThemeable,
                          public KWContentCreateBottomBarDelegate,
                          public KWForumCreateImagePreviewDelegate,
                          public KWTextViewDelegate {
 public:
  static constexpr double kRequiredHeight = 138;
  static constexpr double kBoxHeight = 80;
  static constexpr double kBottomBarHeight = 46;
  static constexpr size_t kMaxMentions = 3;
  static constexpr const char* kPlaceholderKey = "ky_comment_bar_placeholder";

  static std::shared_ptr<KWCommentInputBar> create(KWScreenContext context, KWCommentCreateOptsPtr opts,
                                                   std::weak_ptr<KWCommentInputBarDelegate> delegate,
                                                   bool showPictureOption = true);
  KWCommentInputBar(KWScreenContext context, KWCommentCreateOptsPtr opts,
                    std::weak_ptr<KWCommentInputBarDelegate> delegate, bool showPictureOption);
  ~KWCommentInputBar() override;
  std::string className() const override { return "KWCommentInputBar"; }

  static double requiredHeight() { return kRequiredHeight; }
  void updateWithOpts(KWCommentCreateOptsPtr opts);
  const KWCommentCreateOptsPtr& opts() const { return opts_; }
  void setDelegate(std::weak_ptr<KWCommentInputBarDelegate> d) { delegate_ = std::move(d); }

  // Null without a draft id in the options.
  std::optional<KWCommentDraft> currentDraft() const;
  KWCommentCreateParams params() const;
  std::string textToSend() const;
  std::vector<KWCommentTemplateUser> taggedUsers() const;
  platform::ui::TextAttributes defaultAttributes() const;
  platform::ui::TextAttributes tagAttributes() const;

  bool isFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  void didTapAddTag();
  void didAddUserTags(const std::vector<KWCommentMentionUser>& users);
  void didTapAddPicture();
  void setSelectedImage(std::optional<KWImageOrAsset> image);
  const std::optional<KWImageOrAsset>& selectedImage() const { return selectedImage_; }

  // KWContentCreateBottomBarDelegate
  void contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) override;
  void contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&, int64_t type) override;
  // KWForumCreateImagePreviewDelegate
  void forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) override;
  void forumCreateImagePreviewDidTapDelete(KWForumCreateImagePreview&) override;
  // KWTextViewDelegate
  void textViewDidChangeText(KWTextView&) override;
  void textViewDidChangeContentWithPrediction(KWTextView&) override;

  void configureTheme() override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::View>& textViewContainer() const { return textViewContainer_; }
  const std::shared_ptr<platform::ui::Label>& placeholder() const { return placeholder_; }
  const std::shared_ptr<KWTextView>& textView() const { return textView_; }
  const std::shared_ptr<KWForumCreateImagePreview>& imagePreview() const { return imagePreview_; }
  const std::shared_ptr<KWContentCreateBottomBar>& bottomBar() const { return bottomBar_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }

 private:
  void build(bool showPictureOption);
  // The bar's own replacement of the whole text (cursor at the end); not the user's typing.
  void setText(const platform::ui::AttributedString& text);
  void updateWordCount();
  void updateBottomEnabledElems();
  void updatePlaceholder();
  KWTextViewOpts textViewOptsFor(const KWCommentCreateOptsPtr& opts) const;
  std::shared_ptr<KWCommentManager> manager() const;
  const KWCommentComposeServices* services() const { return services_.get(); }

  KWScreenContext context_;
  std::shared_ptr<KWCommentComposeServices> services_;
  KWCommentCreateOptsPtr opts_;
  std::weak_ptr<KWCommentInputBarDelegate> delegate_;
  std::shared_ptr<platform::ui::View> textViewContainer_;
  std::shared_ptr<platform::ui::Label> placeholder_;
  std::shared_ptr<KWTextView> textView_;
  std::shared_ptr<KWForumCreateImagePreview> imagePreview_;
  std::optional<KWImageOrAsset> selectedImage_;
  std::shared_ptr<KWContentCreateBottomBar> bottomBar_;
  std::shared_ptr<platform::ui::View> divider_;
  // Each re-arming starts a new writing; answers for an older one are dropped.
  uint64_t armGeneration_ = 0;
  uint64_t imageGeneration_ = 0;
  bool typedSinceArm_ = false;
  bool applying_ = false;
  platform::Lifetime lifetime_;
  std::unique_ptr<platform::Lifetime> draftLookup_;
};

}  // namespace tolvan
