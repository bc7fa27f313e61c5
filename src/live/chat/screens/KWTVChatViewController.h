#pragma once
// The chat tab of a live channel: the room's lines over an input bar (a
// rounded text field with the emoji button and Send, then the subscription
// and gift buttons). Guests are led to the login instead of typing. The
// screen shows and sends; joining and leaving the room is its owner's.
// Subscriptions (the button's icon and its expiry, the flag that words a
// spam refusal), gifts (the gift keyboard and banners, through the screen's
// services, KWTVChatScreenServices) are in KWTVChatViewControllerControls.cpp; the
// channel card that invites a viewer who does not follow the channel
// (ChannelInfoOverlay) is in KWTVChatViewControllerOverlay.cpp.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "hub/KWScreenContext.h"
#include "input/screens/KWKeyboardView.h"
#include "live/KWTVChannel.h"
#include "live/KWTVGiftModels.h"
#include "live/channel/ChannelInfoOverlay.h"
#include "live/chat/KWTVChatGiftPack.h"
#include "live/chat/screens/KWTVChatDatasource.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "ui/screens/KWRichTextView.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWActionlessTextView;
class KWEmoticonManager;
class KWTVScrollToBottomBtn;
class KWTVChatScreenServices;
class KWTVChatViewController;
class KWTVManager;

class KWTVChatViewControllerDelegate {
 public:
  virtual ~KWTVChatViewControllerDelegate() = default;
  virtual void tvChatViewControllerWillShowKeyboard(KWTVChatViewController&) {}
  virtual void tvChatViewControllerWillDisappearKeyboard(KWTVChatViewController&) {}
  virtual bool isTVChatViewControllerInStack(KWTVChatViewController&) = 0;
  virtual void tvChatViewControllerRequireBeingTopLayer(KWTVChatViewController&, bool topLayer) = 0;
};

class KWTVChatViewController : public KWViewController,
                               public platform::ui::TextViewDelegate,
                               public KWKeyboardViewDelegate,
                               public KWTVChatDatasourceDelegate,
                               public ChannelInfoOverlayDelegate,
                               public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kBarHeight = 49;
  // The channel card: shown 3 s after the view loads (2 s after a channel
  // update), with a top inset of 92 for the list while it shows.
  static constexpr double kOverlayDelayAfterLoad = 3;
  static constexpr double kOverlayDelayAfterUpdate = 2;
  static constexpr double kOverlayInset = 92;
  static constexpr double kListTopInset = 10;
  static constexpr double kOverlayAnimation = 0.5;
  static constexpr uint32_t kDefaultInputLimit = 100;
  static constexpr double kEmojiKeyboardHeight = 237;

  // `context`: its hub's, whose theme its rows are built, measured and drawn in.
  KWTVChatViewController(KWScreenContext context, std::weak_ptr<KWTVChatViewControllerDelegate> delegate,
                         uint64_t channelID, std::shared_ptr<KWTVManager> manager,
                         std::shared_ptr<KWTVChatScreenServices> services);
  ~KWTVChatViewController() override;
  std::string className() const override { return "KWTVChatViewController"; }
  bool showNavigationBar() const override { return false; }

  // --- From the owner ---------------------------------------------------------
  void updateChannel(const KWTVChannel& channel);
  uint32_t inputLimit() const { return inputLimit_; }
  void setInputLimit(uint32_t limit);
  void setHeightWithHeader(double h) { heightWithHeader_ = h; }
  double heightWithHeader() const { return heightWithHeader_; }
  // The height of the stream's info panel above the tabs.
  void setInfoHeight(double h) { infoHeight_ = h; }
  double infoHeight() const { return infoHeight_; }
  // The theme's common background (the strip under the bar in the safe area).
  platform::Color bottomViewColor() const;
  void setContentHeightFromTop(double h);
  void updateChatForOrientation(int64_t orientation);
  bool isPortrait() const { return orientation_ == 1 || orientation_ == 2; }

  // --- Sending -----------------------------------------------------------------
  void sendMessage();
  // The input as runs: text as typed between emoji, the end trimmed.
  KWRichTextView::Elements inputElements() const;
  uint32_t channelColor() const { return channelColor_; }

  // --- Subscription, gifts, follow (KWTVChatViewControllerControls.cpp) ---------
  void setSubscriptionInfo(std::optional<KWTVChannelSubscriptionInfo> info);
  const std::optional<KWTVChannelSubscriptionInfo>& subscriptionInfo() const { return subscriptionInfo_; }
  bool promoteSubscription() const { return promoteSubscription_; }
  // True while the subscription button shows the subscribed icon.
  bool showsSubscribedIcon() const { return showsSubscribedIcon_; }
  void tappedSubscription();
  void tappedGift();
  // Gift banners: shown from the first call on (before it, packs wait).
  void setReadyToShowGiftBanner();
  bool readyToShowGiftBanner() const { return readyToShowGiftBanner_; }
  std::vector<KWTVChatGiftPack> stopGiftBanners();
  void continueGiftBanners(const std::vector<KWTVChatGiftPack>& packs);
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  uint64_t channelID() const { return channelID_; }
  // Whether the owner's screen is in the current UI stack.
  bool isInStack();
  // Lets the tab content cover the tab header (the sheet) or gives it back.
  void requireBeingTopLayer(bool topLayer);

  // --- Views (for the owner and tests) ----------------------------------------
  const std::shared_ptr<KWActionlessTextView>& inputTextView() const { return inputTextView_; }
  const std::shared_ptr<platform::ui::Button>& sendButton() const { return inputSendBtn_; }
  const std::shared_ptr<platform::ui::Button>& emojiButton() const { return inputEmoticonBtn_; }
  const std::shared_ptr<platform::ui::Button>& giftButton() const { return inputGiftBtn_; }
  const std::shared_ptr<platform::ui::Button>& subscriptionButton() const { return inputSubscriptionBtn_; }
  const std::shared_ptr<KWTVScrollToBottomBtn>& scrollToBottomButton() const { return scrollToBottomBtn_; }
  const std::shared_ptr<ChannelInfoOverlay>& channelInfoOverlay() const { return channelInfoOverlay_; }
  bool displayedChannelOverlay() const { return displayedChannelOverlay_; }
  bool dismissedChannelOverlay() const { return dismissedChannelOverlay_; }
  const std::shared_ptr<platform::ui::View>& inputBar() const { return inputView_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWTVChatDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWKeyboardView>& keyboardView() const { return keyboardView_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  void layoutMyself();
  void switchKeyboard();
  void dismissKeyboards();

  // --- gestures: the tap on the text view begins only while the emoji
  // keyboard is up; both taps recognise beside the table's own ---
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer&) override {
    return true;
  }

  // Text view.
  bool textViewShouldBeginEditing(platform::ui::TextView&) override;
  void textViewDidBeginEditing(platform::ui::TextView&) override;
  void textViewDidEndEditing(platform::ui::TextView&) override;
  using KWViewController::shouldChangeTextInRange;
  bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange range,
                               const std::string& replacement) override;
  void textViewDidChange(platform::ui::TextView&) override;
  // Emoji and sticker keyboard.
  void kwKeyboardViewDidTapEmoticon(KWKeyboardView&,
                                    const std::shared_ptr<KWRichTextElementEmoticon>&) override;
  void kwKeyboardViewDidTapSticker(KWKeyboardView&, const KWLiveSticker& sticker) override;
  // The list.
  void tvChatDatasourceDidAddMessage(KWTVChatDatasource&) override;
  void tvChatDatasourceShowScrollToBottom(KWTVChatDatasource&, bool show) override;
  void tvChatDatasourceDidReceiveGiftMessage(KWTVChatDatasource&,
                                             const std::vector<KWTVChatGiftPack>&) override;
  std::optional<bool> tvChatDatasourceShouldProcessGiftMessage() override { return isPortrait(); }
  // The channel card (KWTVChatViewControllerOverlay.cpp).
  void displayChannelOverlayIfNeeded();
  void dismissChannelOverlay();
  void channelInfoOverlayDidTapFollow(ChannelInfoOverlay&) override;
  void channelInfoOverlayDidTapClose(ChannelInfoOverlay&) override;
  void channelInfoOverlayDidTapAvatar(ChannelInfoOverlay&) override;

 private:
  bool isSignedIn() const;
  void presentLogin();
  void buildViews();
  void keyboardWillShow(double height);
  void keyboardWillHide();
  void applyInputRules();
  void startSubscriptionUpdates();
  void refreshSubscriptionIcon();
  void scheduleExpiryTimer();
  void scheduleChannelOverlay(double seconds);
  void layoutChannelOverlay();
  void overlayKeyboardWillShow();
  void overlayKeyboardWillHide();
  std::shared_ptr<platform::ui::Image> imageForEmoticon(const KWRichTextElementEmoticon& emoticon);

  KWScreenContext context_;
  std::weak_ptr<KWTVChatViewControllerDelegate> delegate_;
  // The live manager, held weakly: a chat a late callback keeps alive never
  // keeps the manager past its hub.
  std::shared_ptr<KWTVManager> manager() const { return manager_.lock(); }
  std::weak_ptr<KWTVManager> manager_;
  std::shared_ptr<KWTVChatScreenServices> services_;
  uint64_t channelID_ = 0;
  std::optional<KWTVChannel> channel_;
  int64_t orientation_ = 1;
  uint32_t inputLimit_ = kDefaultInputLimit;
  double heightWithHeader_ = 0;
  double infoHeight_ = 0;
  double contentHeightFromTop_ = 0;
  double keyboardHeight_ = 0;
  uint32_t channelColor_ = 0;
  std::map<std::string, std::shared_ptr<platform::ui::Image>> emoticonMap_;
  std::map<const platform::ui::Image*, std::shared_ptr<KWRichTextElementEmoticon>> emoticonHashMap_;

  std::shared_ptr<platform::ui::View> inputView_, inputViewTopBorder_, inputTextViewContainer_,
      sendButtonSeperator_;
  std::shared_ptr<KWActionlessTextView> inputTextView_;
  std::shared_ptr<platform::ui::Label> inputPlaceholder_;
  std::shared_ptr<platform::ui::Button> inputEmoticonBtn_, inputSendBtn_, inputSubscriptionBtn_,
      inputGiftBtn_;
  std::shared_ptr<KWTVScrollToBottomBtn> scrollToBottomBtn_;
  std::shared_ptr<KWKeyboardView> keyboardView_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<platform::ui::GestureRecognizer> tapTextView_;
  std::shared_ptr<platform::ui::View> tableViewMaskView_;
  std::shared_ptr<KWTVChatDatasource> datasource_;

  std::optional<KWTVChannelSubscriptionInfo> subscriptionInfo_;
  bool promoteSubscription_ = false;
  bool showsSubscribedIcon_ = false;
  platform::Disposable expiryTimer_;
  bool readyToShowGiftBanner_ = false;
  std::vector<KWTVChatGiftPack> waitingGiftPacks_;
  std::shared_ptr<ChannelInfoOverlay> channelInfoOverlay_;
  bool displayedChannelOverlay_ = false;
  bool dismissedChannelOverlay_ = false;
  platform::Disposable overlayTimer_;
  std::unique_ptr<platform::Lifetime> overlayLifetime_;
  platform::Lifetime lifetime_;
  std::unique_ptr<platform::Lifetime> subscriptionLifetime_;
};

}  // namespace tolvan
