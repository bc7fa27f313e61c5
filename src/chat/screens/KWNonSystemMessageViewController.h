#pragma once
// The conversation screen of one buddy chat, discussion or clan chat: the
// message table, the input toolbar, the new-message preview and the keyboard
// animator; the title (with the buddy's status or "is typing"), the settings
// button, sending from the toolbar, typing reports, drafts, the active chat
// and its read marks, and the single "no longer a member" alert. Message
// actions and the confirmations of forwarded content live in
// KWNonSystemMessageViewControllerActions.cpp.
//
// The portal keeps one screen for its whole life and gives it each chat:
// taking another chat while on screen first runs the leave steps (read mark,
// inactive chat, the unsent input saved as the old chat's draft).

#include <memory>
#include <optional>
#include <string>

#include "chat/screens/KWChatScreenPorts.h"
#include "chat/screens/KWMessageBaseDatasource.h"
#include "chat/screens/KWMessageProtocol.h"
#include "chat/screens/KWMessageViewKeyboardAnimator.h"
#include "chat/screens/KWNewMessagePreviewView.h"
#include "hub/KWScreenContext.h"
#include "input/screens/KWInputToolbar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "store/KWChatObjectID.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWAlertViewController;
class KWBarButtonItem;
class KWChatVM;
class KWMessageListSource;
class KWMessageTableView;
class KWNonSystemMessageDatasource;
class KWTitleView;
class KWUserVM;

class KWNonSystemMessageViewController : public KWViewController,
                                         private KWChatScreenPorts,
                                         public KWMessageProtocol,
                                         public KWMessageBaseDatasourceDelegate,
                                         public KWInputToolbarDelegate,
                                         public KWMessageViewKeyboardAnimatorDelegate,
                                         public KWNewMessagePreviewViewDelegate {
 public:
  static constexpr double kToolbarMaxHeight = 77.0;
  static constexpr uint64_t kMaxInputSize = 2000;
  static constexpr double kTypingReportInterval = 20.0;  // seconds
  static constexpr double kTypingShownFor = 5.0;         // seconds

  // The chat's ports come from the context's hub (KWChatScreenPorts).
  explicit KWNonSystemMessageViewController(KWScreenContext context);
  ~KWNonSystemMessageViewController() override;
  std::string className() const override { return "KWNonSystemMessageViewController"; }

  const std::shared_ptr<KWChatVM>& chat() const { return chat_; }
  void setChat(std::shared_ptr<KWChatVM> chat);
  // The shown chat's id, none before a chat is set.
  std::optional<uint64_t> chatID() const;

  void resetDatasource();
  void initializeRightBarButtonItem();
  void updateRightBarItem();
  void updateTitle();
  void updateOnlineStatus();
  void kickedOutWithMessage();
  void didTapTableView();
  void willSendImage(std::shared_ptr<platform::ui::Image> image);
  std::optional<std::string> analyticsDescription() const override;

  // --- parts, for the stacks and tests ---
  const std::shared_ptr<KWMessageTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWInputToolbar>& inputToolbar() const { return inputToolbar_; }
  const std::shared_ptr<KWNewMessagePreviewView>& preview() const { return preview_; }
  const std::shared_ptr<KWTitleView>& titleView();
  KWMessageViewKeyboardAnimator* keyboardAnimator() const { return keyboardAnimator_.get(); }
  const std::shared_ptr<KWNonSystemMessageDatasource>& messageDatasource() const {
    return messageDatasource_;
  }
  const std::shared_ptr<KWBarButtonItem>& rightBarButtonItem() const { return rightBarButtonItem_; }
  const std::shared_ptr<KWAlertViewController>& kickedOutAlert() const { return kickedOutAlert_; }
  bool isTyping() const { return isTyping_; }
  bool isDisplayingTyping() const { return isDisplayingTyping_; }

  // --- life cycle ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void willMoveToParentViewController(platform::ui::ViewController* parent) override;
  void configureTheme() override;

  // --- input toolbar ---
  void inputToolbarRequireFrameChange(KWInputToolbar&) override;
  void inputToolbarDidTapCamera(KWInputToolbar&) override;
  void inputToolbarDidTapSend(KWInputToolbar&) override;
  void inputToolbarDidTapPasteImage(KWInputToolbar&, const KWMessageElement& image) override;
  double safeAreaAdditionForInputToolbar(KWInputToolbar&) override;
  void inputToolbarDidChangeText(KWInputToolbar&) override;
  bool inputToolbarShouldBeginEditing(KWInputToolbar&) override;
  std::optional<bool> inputToolbarShouldEndEditing(KWInputToolbar&) override;
  void animatorNeedsUpdatedToolbarHeight(KWMessageViewKeyboardAnimator&) override;

  // --- new-message preview ---
  void showMessagePreviewForMessageElement(const KWMessageElementVM& element) override;
  void messageBaseDatasourceHideMessagePreview(KWMessageBaseDatasource&) override { hideMessagePreview(); }
  void hideMessagePreview() override;

  // --- message actions (KWNonSystemMessageViewControllerActions.cpp) ---
  void didTapStatusView(const KWMessageElementVM& element) override;
  void removeMessage(const KWMessageElementVM& element) override;
  void didTapImageMessage(const KWMessageElementVM& element) override;
  void didTapURL(const platform::URL& url) override;
  void didTapPhoneNumber(const std::string& number) override;
  void forwardMessage(const KWMessageElementVM& element) override;
  // Asks to confirm, then sends the element into this screen's chat.
  void showConfirmAlertForForwardMessageElement(const KWMessageElement& element);
  // On each subscription: one alert; YES for OK, NO for cancel.
  rx::Signal<bool> showConfirmAlert();

 private:
  KWScreenContext context_;
  void subscribeToChanges();
  void subscribeToTyping();
  void didUpdateDiscussions(const std::vector<uint64_t>& ids, bool deleted);
  void didUpdateUsers(const std::vector<uint64_t>& ids);
  void didTapMessageSettings();
  void scrollToBottomOncePerShowing();
  // The leave steps of the shown chat: inactive, read mark, draft, input cleared.
  void leaveChat();
  std::string groupTitle(const std::string& name, uint64_t memberCount) const;
  std::string senderName(uint64_t userID) const;
  std::shared_ptr<KWMessageListSource> listSource();

  std::shared_ptr<KWChatVM> chat_;
  std::shared_ptr<KWUserVM> userVM_;
  std::shared_ptr<KWMessageTableView> tableView_;
  std::shared_ptr<KWNonSystemMessageDatasource> messageDatasource_;
  std::shared_ptr<KWInputToolbar> inputToolbar_;
  std::shared_ptr<KWMessageViewKeyboardAnimator> keyboardAnimator_;
  std::shared_ptr<platform::ui::GestureRecognizerDelegate> tableTapDelegate_;  // the messages' tap
  std::shared_ptr<KWNewMessagePreviewView> preview_;
  std::shared_ptr<KWTitleView> titleView_;
  std::shared_ptr<KWBarButtonItem> rightBarButtonItem_;
  std::shared_ptr<KWAlertViewController> kickedOutAlert_;
  std::shared_ptr<KWMessageListSource> source_;
  bool isTyping_ = false;
  bool isDisplayingTyping_ = false;
  bool wasBuddy_ = false;
  std::optional<platform::MonoTime> typingSentTime_;
  platform::TimerId typingTimer_ = 0;
  double contentOffsetY_ = 0;
  bool shouldRestoreContentOffset_ = false;
  bool hasScrollToBottom_ = false;
  bool isShown_ = false;
  bool openKeyboardOnAppear_ = false;
  bool subscribed_ = false;
  // Set while the screen itself fills or clears the input (draft, leave,
  // send): those changes are not the user typing.
  bool changingOwnInput_ = false;
  platform::Lifetime lifetime_;
  std::shared_ptr<platform::Lifetime> typingLifetime_;
};

}  // namespace tolvan
