#pragma once
// The one screen on which a Forum V2 thread or post is written or edited,
// driven by a logic object (ForumV2EditorLogic.h) that decides the title,
// the layout (EditorMode), what is loaded, how the content becomes a
// payload, how it is checked and sent and what leaving keeps.
//
// The screen owns the views: the title field (thread), the quoted post
// (postWithRefer), the content text with inline pictures and mentions, the
// link box and the poll panel beside the text, the category bar (a thread
// without a poll), the bottom bar with its counter and send button, and the
// keyboard. Its content becomes the stored form of a thread or post on
// request and is filled back from it (ForumV2EditorViewControllerContent.cpp),
// and it runs the send sequence (ForumV2EditorViewControllerSend.cpp): the
// payload is built and checked once, a rule broken is an alert, otherwise
// the request runs under a loading indicator and a failure is an alert that
// leaves the editor as it was. Whoever opened it closes it on the logic's
// first `didSend` value; the back button runs the logic's leaving step.
//
// Pictures stay paired with their placeholders: a loaded remote picture
// keeps its address while it downloads. One link at most: a new one
// replaces the old, so the link shown is the link sent.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forumv2/ForumV2Attachment.h"
#include "forumv2/ForumV2Category.h"
#include "forumv2/editor/ForumV2EditorLogic.h"
#include "forumv2/editor/screen/ForumV2EditorScreenLogic.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/editor/screen/ForumV2EditorViewControllerProtocol.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/TextAttributes.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class AttributedString;
class Image;
class ScrollView;
class TextField;
class View;
}  // namespace platform::ui

namespace tolvan {

class ForumV2EditorFunctionBar;
class ForumV2EditorPostView;
class ForumV2EditorViewControllerListener;
class ForumV2ImageAttachmentView;
class ForumV2Manager;
class KWContentCreateBottomBar;
class KWTextBinding;
class KWTextView;
class KWThemedNavigationBar;
class KWViewAttachment;

class ForumV2EditorViewController : public KWViewController,
                                    public ForumV2EditorHost,
                                    public ForumV2EditorViewControllerProtocol,
                                    public ForumV2EditorPollPanelDelegate {
 public:
  static constexpr double kLRPadding = 15;
  static constexpr double kFunctionBarHeight = 40;
  static constexpr double kBottomBarHeight = 49;
  static constexpr double kTitleHeight = 52;
  static constexpr int64_t kVoteOptionLimit = 30;
  static constexpr const char* kTitleFieldID = "ForumV2EditorViewController.title";
  static constexpr const char* kContentID = "ForumV2EditorViewController.content";
  static constexpr const char* kImportDraftID = "ForumV2EditorViewController.importDraft";
  static constexpr const char* kLinkCloseID = "ForumV2EditorViewController.linkClose";

  template <class Logic>
  static std::shared_ptr<ForumV2EditorViewController> create(
      KWScreenContext context, std::shared_ptr<Logic> logic,
      std::set<ForumV2AttachmentType> validAttachmentTypes) {
    return KWViewController::make<ForumV2EditorViewController>(
        std::move(context), forumV2EditorScreenLogic(std::move(logic)), std::move(validAttachmentTypes));
  }
  ForumV2EditorViewController(KWScreenContext context, std::shared_ptr<ForumV2EditorScreenLogic> logic,
                              std::set<ForumV2AttachmentType> validAttachmentTypes);
  ~ForumV2EditorViewController() override;
  std::string className() const override { return "ForumV2EditorViewController"; }
  bool showNavigationBar() const override { return false; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  EditorMode mode() const { return logic_->mode(); }
  const std::set<ForumV2AttachmentType>& validAttachmentTypes() const { return validAttachmentTypes_; }
  bool allows(ForumV2AttachmentType type) const { return validAttachmentTypes_.count(type) > 0; }

  // --- the views ---------------------------------------------------------------------
  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return navBar_; }
  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::TextField>& titleTextField() const { return titleTextField_; }
  const std::shared_ptr<platform::ui::View>& titleContentSeparator() const { return titleContentSeparator_; }
  const std::shared_ptr<ForumV2EditorPostView>& postView() const { return postView_; }
  const std::shared_ptr<KWTextView>& contentTextView() const { return contentTextView_; }
  const std::shared_ptr<ForumV2EditorLinkPanel>& linkView() const { return linkView_; }
  const std::shared_ptr<ForumV2EditorPollPanel>& voteView() const { return voteView_; }
  const std::shared_ptr<ForumV2EditorFunctionBar>& functionBar() const { return functionBar_; }
  bool shouldHideVoteView() const { return shouldHideVoteView_; }
  const std::vector<ForumV2Attachment>& nonInterleavedAttachments() const { return nonInterleaved_; }
  void setNonInterleavedAttachments(std::vector<ForumV2Attachment> attachments);
  void removeLinkAttachments();
  // The inline pictures' views in text order.
  std::vector<std::shared_ptr<ForumV2ImageAttachmentView>> imageViews() const;

  // --- content (ForumV2EditorViewControllerContent.cpp) ------------------------------------
  struct ContentAndAttachments {
    std::string content;
    std::vector<ForumV2Attachment> attachments;
  };
  rx::Result<ContentAndAttachments, platform::Error> contentAndAttachments();
  void load(const std::string& title, const std::string& content, const ForumV2AttachmentList& attachments);
  void loadThreadPayload(const ForumV2ThreadPayload& payload);
  void loadPostPayload(const ForumV2PostPayload& payload);
  // The counter of the first field (the title of a thread, else the
  // content) against its limit, for what the field holds now.
  void showLeadingFieldCount();
  rx::Result<ForumV2ThreadPayload, platform::Error> makeThreadPayload();
  rx::Result<ForumV2PostPayload, platform::Error> makePostPayload(
      uint64_t parentPostID, std::optional<ForumV2ReferredPost> referredPost);
  bool isSendEnabled() const;
  // The poll as it stands: the panel's, else (no panel yet) the one loaded.
  ForumV2VoteData currentVoteData() const;

  // --- ForumV2EditorHost ---------------------------------------------------------------
  void loadCategories(uint64_t forumID) override;
  void setImportDraftButton(bool visible, std::function<void()> onTap) override;
  void hideVoteView() override;
  bool allowsVoteAttachment() const override {
    return validAttachmentTypes_.count(ForumV2AttachmentType::vote) > 0;
  }
  rx::Result<ForumV2ThreadPayload, platform::Error> makeThreadPayloadFromEditor() override {
    return makeThreadPayload();
  }
  void applyThreadPayloadToEditor(const ForumV2ThreadPayload& payload) override {
    loadThreadPayload(payload);
  }
  rx::Result<ForumV2PostPayload, platform::Error> makePostPayloadFromEditor(
      uint64_t parentPostID, std::optional<ForumV2ReferredPost> referredPost) override {
    return makePostPayload(parentPostID, std::move(referredPost));
  }
  void applyPostPayloadToEditor(const ForumV2PostPayload& payload) override { loadPostPayload(payload); }
  std::function<void(const std::optional<platform::Error>&)> draftSaveReporter() override;

  // --- ForumV2EditorViewControllerProtocol ------------------------------------------------
  void updateSendState() override;
  void relayout() override;
  void insertImages(const std::vector<KWImageOrAsset>& images) override;
  void insertTags(const std::vector<ForumV2EditorMentionUser>& users) override;
  size_t contentAttachmentCount() const override;
  // Counted once per text: an edit's counter and send state share one count.
  size_t contentCharacterCount() const override;
  void attachLink(const std::string& url) override;
  KWContentCreateBottomBar& bottomBar() override { return *bottomBar_; }
  const std::shared_ptr<KWContentCreateBottomBar>& bottomBarView() const { return bottomBar_; }
  const std::optional<KeyboardInfo>& keyboardInfo() const override { return keyboardInfo_; }
  void setKeyboardInfo(std::optional<KeyboardInfo> info) override { keyboardInfo_ = info; }
  void dismissKeyboard() override;
  platform::ui::ViewController& presenter() override { return *this; }
  void send() override;
  std::vector<ForumV2EditorMentionUser> taggedUsers() const override;
  bool typedMentionTrigger() override;
  const ForumV2EditorServices& services() const override { return *services_; }

  // --- the poll panel's delegate ----------------------------------------------------------
  void voteViewNeedsLayout() override { relayout(); }
  void voteViewDidChangeContent() override { updateSendState(); }
  void voteViewDidChangeContentTextTo(const std::string& text) override;

  const platform::ui::TextAttributes& tagAttributes() const { return tagAttributes_; }
  const std::shared_ptr<ForumV2EditorViewControllerListener>& listener() const { return listener_; }

 private:
  std::shared_ptr<ForumV2Manager> forumManager() const;
  void buildViews();
  void bindNavigationActions();
  void applyNonInterleavedAttachments();
  void configureImageAttachmentView(const std::shared_ptr<ForumV2ImageAttachmentView>& view,
                                    const std::shared_ptr<KWViewAttachment>& attachment);
  std::shared_ptr<KWViewAttachment> makeImageAttachment(const std::optional<KWImageOrAsset>& image,
                                                        platform::ui::Size imageSize, double width);
  void appendTag(platform::ui::AttributedString& text, const ForumV2EditorMentionUser& user);
  void resizeImageView(const std::shared_ptr<ForumV2ImageAttachmentView>& view,
                       const std::shared_ptr<KWViewAttachment>& attachment, double width,
                       platform::ui::Size size);
  double contentWidth() const;

  KWScreenContext context_;
  std::shared_ptr<ForumV2EditorScreenLogic> logic_;
  std::set<ForumV2AttachmentType> validAttachmentTypes_;
  std::shared_ptr<const ForumV2EditorServices> services_;
  std::shared_ptr<ForumV2EditorViewControllerListener> listener_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::TextField> titleTextField_;
  std::shared_ptr<platform::ui::View> titleContentSeparator_;
  std::shared_ptr<ForumV2EditorPostView> postView_;
  std::shared_ptr<KWTextView> contentTextView_;
  std::shared_ptr<ForumV2EditorLinkPanel> linkView_;
  std::shared_ptr<ForumV2EditorPollPanel> voteView_;
  bool shouldHideVoteView_ = false;
  std::shared_ptr<ForumV2EditorFunctionBar> functionBar_;
  std::shared_ptr<KWContentCreateBottomBar> bottomBar_;
  std::vector<ForumV2Attachment> nonInterleaved_;
  std::optional<KeyboardInfo> keyboardInfo_;
  platform::ui::TextAttributes tagAttributes_;
  // The mentions' bindings live as long as the screen.
  std::vector<std::shared_ptr<KWTextBinding>> bindings_;
  // The content's length before its last change, and where a typed "@" that
  // asked for the mention picker stands (until the picked mentions replace it).
  uint32_t lastContentLength_ = 0;
  std::optional<uint32_t> mentionTrigger_;
  // The device's keys of new pictures, one per picture for the screen's life.
  std::vector<std::pair<std::shared_ptr<platform::ui::Image>, ForumV2AdhocImageKey>> adhocKeys_;
  bool sending_ = false;
  mutable std::u16string countedText_;
  mutable size_t countedCharacters_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
