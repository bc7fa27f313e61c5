#pragma once
// The older forum's thread editor: a title, a body, up to nine pictures and
// one link. It creates a thread, updates a published one, or edits and
// publishes a draft; leaving it with unsaved writing keeps a draft. It does
// no network work itself: what is on screen becomes a thread builder that
// the session's forum manager uploads and sends.
//
// Its one outcome is `threadCreatedOrUpdated`: the thread id after every
// send, the forum's cancel error when the user leaves with the back button
// (or asks for a draft while opened from the drafts list), completion when
// the screen goes. The opener pops it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/video/KWForumCreateImagePreview.h"
#include "forum/video/KWForumCreateVideoPreview.h"
#include "hub/KWScreenContext.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/video/KWVideoEditorViewController.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "ports/KWForumOpts.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "sharing/model/KWVideoSharingResult.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"

namespace tolvan {

class KWCloseButton;
class KWForumManager;
class KWPlaceholderTextView;
class KWThemedNavigationBar;

// What the editor opens elsewhere, bound by the forum's navigation over the
// UI stack. Each is required: a debug build stops at an editor made without
// one.
struct KWForumCreateThreadServices {
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts&)> presentImageSelect;
  std::function<rx::Signal<std::vector<ImagePtr>>()> presentCamera;
  // The image review with the list and the limit: every list it publishes, until it goes.
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(std::vector<KWImageOrAsset>, uint64_t)> reviewImages;
  // The drafts list of the forum: the full draft picked.
  std::function<rx::Signal<KWForumThread>(const KWForumOpts&)> pickDraft;
};

// The keyboard while it is shown: the height of its end frame as the
// will-show notification reports it.
struct KWForumCreateKeyboardInfo {
  double keyboardHeight = 0;
};

enum KWForumCreateThreadMode : uint32_t {
  KWForumCreateThreadModeCreate = 0,
  KWForumCreateThreadModeUpdate = 1,
  KWForumCreateThreadModeDraft = 2,
};

class KWForumCreateThreadViewController : public KWViewController,
                                          public KWContentCreateBottomBarDelegate,
                                          public KWForumCreateImagePreviewDelegate,
                                          public KWVideoEditorViewControllerDelgate,
                                          public KWNavigationChildViewController,
                                          public platform::ui::TextFieldDelegate,
                                          public platform::ui::TextViewDelegate {
 public:
  static constexpr size_t kMaxImages = 9;
  static constexpr size_t kTitleMin = 6;
  static constexpr size_t kTitleMax = 30;
  static constexpr size_t kBodyMax = 6000;
  static constexpr double kBottomBarHeight = 46;
  static constexpr double kMaxVideoSeconds = 60;
  static constexpr double kMinVideoSeconds = 3;
  static constexpr double kVideoPreviewHeight = 200;

  // Validation results.
  enum Validation { Valid = 0, TitleLength = 1, ContentLength = 2 };

  // A new thread (`thread` absent), or the thread or draft to edit.
  KWForumCreateThreadViewController(KWScreenContext context, KWForumOpts opts, std::string sessionKey,
                                    std::optional<KWForumThread> thread,
                                    KWForumCreateThreadServices services);
  ~KWForumCreateThreadViewController() override;
  std::string className() const override { return "KWForumCreateThreadViewController"; }

  uint64_t forumID() const { return forumID_; }
  uint32_t gameID() const { return static_cast<uint32_t>(opts_.gameID); }
  const std::string& sessionKey() const { return sessionKey_; }
  uint32_t mode() const { return mode_; }
  const std::optional<KWForumThread>& thread() const { return thread_; }
  bool popOnDraftImport() const { return popOnDraftImport_; }
  void setPopOnDraftImport(bool v) { popOnDraftImport_ = v; }
  rx::Signal<uint64_t> threadCreatedOrUpdated() const { return result_.signal(); }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  // --- what the screen does --------------------------------------------------
  void setThread(const KWForumThread& thread);
  void setSelectedImages(std::vector<KWImageOrAsset> images);
  const std::vector<KWImageOrAsset>& selectedImages() const { return selectedImages_; }
  // Trimmed; an empty text counts as none, and only an absolute http(s) address is kept.
  void setAttachedLink(const std::optional<std::string>& link);
  const std::optional<std::string>& attachedLink() const { return attachedLink_; }
  std::optional<bool> showDraftImport() const { return showDraftImport_; }
  void setShowDraftImport(bool show);

  void didTapCancel();
  void didTapImportDraft();
  void tappedPicture();
  void tappedCamera();
  void tappedLink();
  void tappedVideo();
  // Whether the video button is offered ("forum_video" when the screen was made).
  bool hasVideoUpload() const { return hasVideoUpload_; }
  void setSelectedVideo(std::optional<KWVideoTrimResult> video);
  const std::optional<KWVideoTrimResult>& selectedVideo() const { return selectedVideo_; }
  const std::optional<KWVideoSharingResult>& selectedVideoUpload() const { return selectedVideoUpload_; }
  void didTapToCreateOrUpdate();
  Validation validateThread(const KWForumThreadBuilder& builder) const;
  KWForumThreadBuilder threadBuilderFromView();
  bool isPopulatedWithData() const;
  bool isSending() const { return sending_; }
  void refreshSendButton();

  // --- delegates ---------------------------------------------------------------
  void contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) override;
  void contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&, int64_t type) override;
  void forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) override;
  void videoEditorViewControllerDidFinishEditWithResult(KWVideoEditorViewController&,
                                                        const KWVideoTrimResult& result) override;
  void navigationControllerDidPanToPopVC(platform::ui::NavigationController& nav) override;
  using KWViewController::shouldChangeTextInRange;
  bool textFieldShouldReturn(platform::ui::TextField&) override;
  void textFieldDidBeginEditing(platform::ui::TextField&) override;
  void textViewDidBeginEditing(platform::ui::TextView&) override;
  bool shouldChangeTextInRange(platform::ui::TextView&, platform::TextRange range,
                               const std::string& replacement) override;
  void textViewDidChange(platform::ui::TextView&) override;
  void textFieldDidChange();

  // --- views -------------------------------------------------------------------
  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return navBar_; }
  const std::shared_ptr<KWContentCreateBottomBar>& bottomBar() const { return bottomBarNew_; }
  const std::shared_ptr<platform::ui::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::shared_ptr<platform::ui::TextField>& titleTextView() const { return titleTextView_; }
  const std::shared_ptr<platform::ui::View>& titleContentSeparator() const { return titleContentSeparator_; }
  const std::shared_ptr<KWPlaceholderTextView>& contentTextView() const { return contentTextView_; }
  const std::shared_ptr<KWForumCreateImagePreview>& imagePreview() const { return imagePreview_; }
  const std::shared_ptr<KWForumCreateVideoPreview>& videoPreview() const { return videoPreview_; }
  const std::shared_ptr<KWCloseButton>& deleteVideo() const { return deleteVideo_; }
  const std::shared_ptr<platform::ui::View>& linkView() const { return linkView_; }
  const std::shared_ptr<platform::ui::Label>& linkLabel() const { return linkLabel_; }
  const std::shared_ptr<KWCloseButton>& closeLink() const { return closeLink_; }
  // Present only between a keyboard's will-show and the next will-hide.
  const std::optional<KWForumCreateKeyboardInfo>& keyboardInfo() const { return keyboardInfo_; }

  // The text's user-perceived characters.
  static size_t composedLength(const std::string& text);
  // The body rule applied after an edit: leading blanks (not line breaks)
  // gone, the part before the caret cut so the whole fits `kBodyMax` UTF-16
  // units without splitting a character. Text and caret (UTF-16 index).
  static std::pair<std::string, uint32_t> bodyAfterChange(const std::string& text, uint32_t caret);

 private:
  void populateWithThread();
  void manuallyLayoutViews();
  void updateWordCountForTitle(bool title);
  void keyboardWillShow(const platform::Notification& n);
  void keyboardWillDisappear(const platform::Notification& n);
  void saveDraftIfNeeded(bool withHUD, bool checkEquivalence);
  void refreshStrip();
  void appendImages(std::vector<KWImageOrAsset> images);
  std::shared_ptr<KWForumManager> forumManager() const;
  std::string currentTitle() const;
  std::string currentBody() const;

  KWScreenContext context_;
  KWForumOpts opts_;
  uint64_t forumID_ = 0;
  std::string sessionKey_;
  uint32_t mode_ = KWForumCreateThreadModeCreate;
  std::optional<KWForumThread> thread_;
  KWForumCreateThreadServices services_;
  std::string uuid_;
  std::vector<KWImageOrAsset> selectedImages_;
  // Each held picture's draft key, made once for the editor's life.
  std::vector<std::pair<std::shared_ptr<platform::ui::Image>, std::string>> savedKeys_;
  std::optional<std::string> attachedLink_;
  std::optional<KWVideoTrimResult> selectedVideo_;
  // What a broken-off upload of the selected video left: the next send or
  // draft save continues from it.
  std::optional<KWVideoSharingResult> selectedVideoUpload_;
  bool hasVideoUpload_ = false;
  std::optional<bool> showDraftImport_;
  bool popOnDraftImport_ = false;
  bool firstAppearance_ = true;
  bool sending_ = false;
  bool editingTitle_ = true;
  uint64_t stripGeneration_ = 0;
  uint64_t fillGeneration_ = 0;
  std::optional<KWForumCreateKeyboardInfo> keyboardInfo_;
  std::vector<std::shared_ptr<platform::ui::Image>> stripImages_;
  rx::Subject<uint64_t> result_;

  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<KWContentCreateBottomBar> bottomBarNew_;
  std::shared_ptr<KWForumCreateVideoPreview> videoPreview_;
  std::shared_ptr<KWCloseButton> deleteVideo_;
  std::shared_ptr<platform::ui::ScrollView> contentScrollView_;
  std::shared_ptr<platform::ui::TextField> titleTextView_;
  std::shared_ptr<platform::ui::View> titleContentSeparator_;
  std::shared_ptr<KWPlaceholderTextView> contentTextView_;
  std::shared_ptr<KWForumCreateImagePreview> imagePreview_;
  std::shared_ptr<platform::ui::View> linkView_;
  std::shared_ptr<platform::ui::Label> linkLabel_;
  std::shared_ptr<KWCloseButton> closeLink_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
