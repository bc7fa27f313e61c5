/*
 * Builds the tabs under the player and sits between the chat and the tab container as the chat's
 * delegate. Channels come in through updateChannel, which forwards them to the chat and joins a
 * room when the room ID changes; the reply flows back to the chat as an input limit. Keyboard and
 * sheet callbacks go the other way, to the container's paging and layout. The two share
 * keyboardShown_, so that closing the sheet does not turn paging on under an open keyboard.
 */
#include "live/chat/screens/KWTVStreamChatPagesController.h"

#include "live/KWTVManager.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"
#include "platform/ui/Label.h"
#include "ui/screens/KWViewController.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

// The profile, suggestions and ranking pages are the live core's and the
// gift screens'; until they come, each tab shows its title.
class KWTVStreamChatPendingPage : public KWViewController {
 public:
  explicit KWTVStreamChatPendingPage(std::string title) { setTitle(std::move(title)); }
  std::string className() const override { return "KWTVStreamChatPendingPage"; }
  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override {
    KWViewController::viewDidLoad();
    label_ = std::make_shared<platform::ui::Label>();
    label_->setText(title());
    label_->setFont(KWTheme::fontOfSize(14));
    view()->addSubview(label_);
  }
  void viewWillLayoutSubviews() override {
    KWViewController::viewWillLayoutSubviews();
    if (label_) label_->setFrame({{16, 16}, {std::max(0.0, view()->bounds().size.width - 32), 20}});
  }

 private:
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace

std::shared_ptr<KWTVStreamChatPagesController> KWTVStreamChatPagesController::create(
    uint64_t channelID, std::shared_ptr<KWTVManager> manager, KWTVChatScreenHooks hooks) {
  // The constructor is private, which rules out make_shared. The object must already be owned by a
  // shared_ptr here because the next step passes it on as the chat's delegate.
  auto pages = std::shared_ptr<KWTVStreamChatPagesController>(new KWTVStreamChatPagesController(manager));
  pages->chatVC_ = KWViewController::make<KWTVChatViewController>(
      std::static_pointer_cast<KWTVChatViewControllerDelegate>(pages), channelID, manager, std::move(hooks));
  pages->chatVC_->setTitle(localizedPhrase("ky_title_chats"));
  pages->tabs_ = KWViewController::make<KWTVStreamChatSegmentedViewController>();
  // The order must match the Page enum: updateChannel selects the suggestions by SuggestedPage,
  // index 2.
  pages->tabs_->setSegmentVCs(
      {pages->chatVC_, KWViewController::make<KWTVStreamChatPendingPage>(localizedPhrase("ky_live_profile")),
       KWViewController::make<KWTVStreamChatPendingPage>(localizedPhrase("ky_suggested")),
       KWViewController::make<KWTVStreamChatPendingPage>(localizedPhrase("ky_label_rank"))});
  return pages;
}

KWTVStreamChatPagesController::~KWTVStreamChatPagesController() = default;

std::shared_ptr<platform::ui::View> KWTVStreamChatPagesController::view() {
  return tabs_->view();
}

void KWTVStreamChatPagesController::updateChannel(const KWTVChannel& channel) {
  // Only the first channel picks the tab; a stream that ends later does not move the viewer away
  // from the page in use.
  if (!gotFirstChannel_) {
    gotFirstChannel_ = true;
    if (!channel.isStreaming) tabs_->toggleSegment(SuggestedPage);
  }
  chatVC_->updateChannel(channel);
  // Updates for rooms 7, 7 and 9 join on the first and the third, while the chat still receives
  // all three. If joining 7 fails before the second update, that one joins again.
  if (!manager_ || (joinedRoomID_ && *joinedRoomID_ == channel.chatRoomID)) return;
  // Recorded before the reply, so updates that arrive while the join is pending do not start
  // another for the same room.
  joinedRoomID_ = channel.chatRoomID;
  std::weak_ptr<KWTVStreamChatPagesController> weak = weak_from_this();
  lifetime_.add(manager_->joinRoomWithChannel(channel, chatVC_.get())
                    .subscribe(
                        [weak](const KWTVChatRoomJoinRoomResponse& room) {
                          auto self = weak.lock();
                          // A limit of zero counts as none given and leaves the input's current
                          // limit alone.
                          if (self && room.messageSizeLimit)
                            self->chatVC_->setInputLimit(room.messageSizeLimit);
                        },
                        [weak](const platform::Error&) {
                          // The next channel update tries again.
                          if (auto self = weak.lock()) self->joinedRoomID_.reset();
                        }));
}

void KWTVStreamChatPagesController::dismiss() {
  if (manager_) manager_->disconnectChat();
}

void KWTVStreamChatPagesController::tvChatViewControllerWillShowKeyboard(KWTVChatViewController&) {
  keyboardShown_ = true;
  tabs_->setDisableScroll(true);
}

void KWTVStreamChatPagesController::tvChatViewControllerWillDisappearKeyboard(KWTVChatViewController&) {
  keyboardShown_ = false;
  tabs_->setDisableScroll(false);
}

void KWTVStreamChatPagesController::tvChatViewControllerRequireBeingTopLayer(KWTVChatViewController&,
                                                                             bool topLayer) {
  tabs_->setExtendContentViewBeyondBounds(topLayer);
  tabs_->setDisableScroll(topLayer || keyboardShown_);
  // Offsets the container's move: with a header of 41, the content's top goes up by 41 when it is
  // extended, and the chat gets 41 to add back, so the channel card, for one, keeps its place on
  // screen.
  chatVC_->setContentHeightFromTop(topLayer ? tabs_->headerHeight() : 0);
}

}  // namespace tolvan
