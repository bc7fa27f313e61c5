#pragma once
// The bubble cell of a buddy, discussion or clan chat row: the sender's
// avatar, in group chats the sender's name, the themed bubble holding the
// content view, and beside an outgoing bubble the status view (sending
// spinner or resend button). A long press on the bubble shows the edit menu
// (Copy, Forward, and Delete for a failed message). The content cells derive
// from it and add a content view. The class metrics are static so that the
// rows size themselves without a cell; the layout reads them through the
// virtual forms, which the content cells override.

#include <memory>
#include <string>
#include <vector>

#include "chat/screens/KWMessageBaseCell.h"
#include "chat/screens/KWMessageStatusView.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/MenuController.h"

namespace tolvan {

class KWAvatarView;
class KWMessageVM;
class KWNonSystemMessageCell;
class KWOverrideNextResponderProtocol;
class KWUserVM;

class KWNonSystemMessageCellDelegate {
 public:
  virtual ~KWNonSystemMessageCellDelegate() = default;
  virtual void nonSystemMessageCellDidTapOnCustomView(KWNonSystemMessageCell&) {}
  virtual void nonSystemMessageCellDidTapStatusView(KWNonSystemMessageCell&) {}
  virtual void nonSystemMessageCellDidTapCopy(KWNonSystemMessageCell&) {}
  virtual void nonSystemMessageCellDidTapForward(KWNonSystemMessageCell&) {}
  virtual void nonSystemMessageCellDidTapDelete(KWNonSystemMessageCell&) {}
};

class KWNonSystemMessageCell : public KWMessageBaseCell,
                               public KWMessageStatusViewProtocol,
                               public platform::ui::GestureRecognizerDelegate {
 public:
  // --- Class metrics ---
  static platform::ui::EdgeInsets cellInset() { return {5, 5, 5, 5}; }
  static platform::ui::Size maximumBubbleSize();
  // The larger side inset lies on the side of the bubble's tail.
  static platform::ui::EdgeInsets contentInsetForMessage(bool outgoing);
  static platform::ui::Size maximumContentSizeForMessage(bool outgoing);
  static platform::ui::Size nameSize() { return {40, 15}; }
  static double nameLabelPadding() { return 7.5; }
  static platform::ui::Size avatarSize() { return {42, 42}; }
  static double avatarBubblePadding() { return 12.5; }

  KWNonSystemMessageCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~KWNonSystemMessageCell() override;
  std::string className() const override { return "KWNonSystemMessageCell"; }

  void setMessageElement(const KWMessageElementVM& element) override;
  void setNonSystemCellDelegate(std::weak_ptr<KWNonSystemMessageCellDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<KWNonSystemMessageCellDelegate> nonSystemCellDelegate() const { return delegate_.lock(); }
  void setResponderToBeOverriden(std::weak_ptr<KWOverrideNextResponderProtocol> r) {
    responder_ = std::move(r);
  }
  void setBubbleSize(platform::ui::Size s);
  platform::ui::Size bubbleSize() const { return bubbleSize_; }
  void setDisableCustomViewTap(bool v) { disableCustomViewTap_ = v; }

  const std::shared_ptr<KWMessageVM>& message() const { return message_; }
  bool isOutgoing() const { return outgoing_; }
  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  const std::shared_ptr<platform::ui::View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<platform::ui::View> view);
  platform::ui::ImageView& bubbleView() const { return *bubbleView_; }
  platform::ui::Label& nameLabel() const { return *nameLabel_; }
  KWAvatarView& avatarView() const { return *avatarView_; }
  KWMessageStatusView& statusView() const { return *statusView_; }

  void configureUserViews();
  virtual bool shouldHideBubbleView() const { return false; }
  // Built afresh on every call; subclasses give their own list.
  virtual std::vector<platform::ui::MenuItem> menuItems();
  void copyMessage();
  void forwardMessage();
  void deleteMessage();
  void didTapStatusButton(KWMessageStatusView&) override;
  void didLongPress(platform::ui::GestureRecognizer& recognizer);
  void willHideMenu();
  void didTapCustomView();
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer& other) override;

  void setSelected(bool selected, bool animated = false) override;
  void configureTheme() override;
  void layoutSubviews() override;
  void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

 protected:
  // The content insets of this cell's class for the shown message.
  virtual platform::ui::EdgeInsets contentInsets(bool outgoing) const {
    return contentInsetForMessage(outgoing);
  }
  virtual platform::ui::EdgeInsets insetsOfCell() const { return cellInset(); }
  // Puts the bubble artwork by direction (none when the bubble is hidden).
  void applyBubbleImage();

 private:
  void wireGestures();

  std::weak_ptr<KWNonSystemMessageCellDelegate> delegate_;
  std::weak_ptr<KWOverrideNextResponderProtocol> responder_;
  std::shared_ptr<KWMessageVM> message_;
  bool outgoing_ = false;
  bool needsName_ = false;
  std::shared_ptr<KWUserVM> user_;
  std::shared_ptr<platform::ui::View> customView_;
  std::shared_ptr<platform::ui::ImageView> bubbleView_;
  std::shared_ptr<platform::ui::Label> nameLabel_;
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<KWMessageStatusView> statusView_;
  platform::ui::Size bubbleSize_;
  bool disableCustomViewTap_ = false;
  bool gesturesWired_ = false;
  std::shared_ptr<platform::ui::LongPressGestureRecognizer> longPressGesture_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapGesture_;
  platform::Subscription menuObserver_;
  platform::ScheduledTask deselect_;
};

}  // namespace tolvan
