#pragma once
// Beside an outgoing bubble: the sending spinner (status 1) or the resend
// button (status 2); hidden once the message is sent. It follows the store's
// message updates by itself, so a bubble changes without a table reload.

#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWMessageUpdates;

class KWMessageStatusView;
class KWMessageVM;

class KWMessageStatusViewProtocol {
 public:
  virtual ~KWMessageStatusViewProtocol() = default;
  virtual void didTapStatusButton(KWMessageStatusView& /*view*/) {}
};

class KWMessageStatusView : public platform::ui::View {
 public:
  // Made hidden.
  static std::shared_ptr<KWMessageStatusView> create();
  KWMessageStatusView();
  std::string className() const override { return "KWMessageStatusView"; }

  const std::shared_ptr<KWMessageVM>& message() const { return message_; }
  // Shows `message` and follows its updates from `updates` (the updates port
  // of the list's screen; none follows nothing).
  void setMessage(std::shared_ptr<KWMessageVM> message, std::shared_ptr<KWMessageUpdates> updates);
  void updateWithMessage();
  void setDelegate(std::weak_ptr<KWMessageStatusViewProtocol> d) { delegate_ = std::move(d); }
  void didTapButton();

  platform::ui::Button& resendBtn() const { return *resendBtn_; }
  platform::ui::ActivityIndicatorView& sendingView() const { return *sendingView_; }
  void layoutSubviews() override;

 private:
  void followUpdates(std::shared_ptr<KWMessageUpdates> port);
  std::shared_ptr<KWMessageVM> message_;
  std::weak_ptr<KWMessageStatusViewProtocol> delegate_;
  std::shared_ptr<platform::ui::Button> resendBtn_;
  std::shared_ptr<platform::ui::ActivityIndicatorView> sendingView_;
  std::shared_ptr<KWMessageUpdates> updatesPort_;
  platform::Subscription updates_;
};

}  // namespace tolvan
