#pragma once
// The full-screen reply composer: the reply tag as fixed text, mentions
// from the contact picker (three at most), one picture with a preview and
// the image editor, the counter against the options' limit. Send hands the
// params to the options' send block, which sends and closes the screen; the
// screen sends nothing itself, and neither restores nor saves drafts (the
// send block clears the options' draft on success). Leaving with text asks
// first. The bottom bar's tutorial shows on a user's first composer only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/KWCommentRequestParams.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/compose/KWCommentCreateOpts.h"
#include "comments/compose/KWCommentsBaseViewController.h"
#include "forum/video/KWForumCreateImagePreview.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWTextView.h"

namespace platform {
class Notification;
}
namespace platform::ui {
class ScrollView;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace tolvan {

class KWCommentCreateViewController : public KWCommentsBaseViewController,
                                      public KWTextViewDelegate,
                                      public KWContentCreateBottomBarDelegate,
                                      public KWForumCreateImagePreviewDelegate {
 public:
  static constexpr const char* kTutorialFile = "com.quorvalen.comment.create.bottombar.tutorial";
  static constexpr size_t kMaxTags = 3;

  KWCommentCreateViewController(KWScreenContext context, KWCommentCreateOptsPtr opts);
  std::string className() const override { return "KWCommentCreateViewController"; }

  const KWCommentCreateOptsPtr& opts() const { return opts_; }
  KWCommentCreateParams params() const;
  std::string textToSend() const;
  std::vector<KWCommentTemplateUser> taggedUsers() const;
  double keyboardH() const { return keyboardH_; }

  void didTapAddTag();
  void didAddUserTags(const std::vector<KWCommentMentionUser>& users);
  void setSelectedImage(std::optional<KWImageOrAsset> image);
  const std::optional<KWImageOrAsset>& selectedImage() const { return selectedImage_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  // KWTextViewDelegate
  void textViewDidChangeText(KWTextView&) override;
  // KWContentCreateBottomBarDelegate
  void contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) override;
  void contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&, int64_t type) override;
  // KWForumCreateImagePreviewDelegate
  void forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) override;
  void forumCreateImagePreviewDidTapDelete(KWForumCreateImagePreview&) override;

  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<KWTextView>& textView() const { return textView_; }
  const std::shared_ptr<KWForumCreateImagePreview>& imagePreview() const { return imagePreview_; }
  const std::shared_ptr<KWContentCreateBottomBar>& bottomBar() const { return bottomBar_; }

 protected:
  void backTapped() override;

 private:
  void populateTextView();
  void updateWordCount();
  void updateBottomEnabledElems();
  void layOut();
  void keyboardWillShow(const platform::Notification& n);
  void keyboardWillDisappear(const platform::Notification& n);
  std::shared_ptr<KWContentCreateBottomBarConfig> barConfig() const;
  void presentAlert(const std::shared_ptr<platform::ui::ViewController>& alert);

  KWScreenContext context_;
  std::shared_ptr<KWCommentComposeServices> services_;
  KWCommentCreateOptsPtr opts_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<KWTextView> textView_;
  std::shared_ptr<KWForumCreateImagePreview> imagePreview_;
  std::shared_ptr<KWContentCreateBottomBar> bottomBar_;
  std::optional<KWImageOrAsset> selectedImage_;
  uint64_t imageGeneration_ = 0;
  double keyboardH_ = 0;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToDismiss_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
