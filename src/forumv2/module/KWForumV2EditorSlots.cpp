/*
 * Puts the forum's poll, link and category views behind the small interfaces and functions the
 * editor works with. Two adapters each own one view, pass calls down to it and pass its events
 * back up. The other two functions present a screen and bring back its answer, the category
 * through a signal and the link text through a callback. A poll adapter is made in two steps,
 * construction and then attach, and the factory function does both.
 */
#include "forumv2/module/KWForumV2EditorSlots.h"

#include <algorithm>

#include "forum/editor/KWForumLinkAlertController.h"
#include "forumv2/editor/link/ForumV2LinkView.h"
#include "forumv2/editor/poll/ForumV2VoteView.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/screens/ForumV2ThreadCategoryListViewController.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWCloseButton.h"

namespace tolvan {

namespace {

// The poll panel as the editor meets it; the panel's notifications go on
// to the editor without the panel itself.
class PollPanelSlot : public ForumV2EditorPollPanel, public ForumV2VoteViewDelegate {
 public:
  explicit PollPanelSlot(KWScreenContext context) : panel_(ForumV2VoteView::create(std::move(context))) {}
  // The panel's delegate is the slot itself, and a shared pointer to it does not exist until the
  // constructor has finished. Without this second step the panel would have no delegate and none
  // of the notifications below would reach the editor.
  void attach(const std::shared_ptr<PollPanelSlot>& self) {
    panel_->setDelegate(std::static_pointer_cast<ForumV2VoteViewDelegate>(self));
  }

  std::shared_ptr<platform::ui::View> view() override { return panel_; }
  // Held weakly, so the panel does not keep the editor alive; once the delegate is gone,
  // notifications are dropped.
  void setDelegate(std::weak_ptr<ForumV2EditorPollPanelDelegate> delegate) override {
    delegate_ = std::move(delegate);
  }
  ForumV2VoteData voteData() const override { return panel_->voteData(); }
  uint32_t categoryID() const override { return panel_->categoryID(); }
  void setCategoryID(uint32_t id) override { panel_->setCategoryID(id); }
  void setCategories(std::vector<ForumV2CategoryItem> categories) override {
    panel_->setCategories(std::move(categories));
  }
  // In the order the panel expects: options, switch, period, then the
  // option type (pictures when any stored option has one).
  void applyVoteData(const ForumV2VoteData& data) override {
    panel_->setVoteOptions(data.options);
    panel_->setMultipleChoiceEnabled(data.multipleChoice);
    panel_->setValidPeriod(data.validPeriod);
    // One stored option with a picture is enough to show pictures for the whole poll. Text only,
    // or no options at all, gives false.
    panel_->setOptionImageVisiable(
        std::any_of(data.options.begin(), data.options.end(),
                    [](const ForumV2VoteOption& o) { return o.media.has_value(); }));
  }
  // The panel is asked for its height without a width, so its frame must have the wanted width
  // first. A panel 375 wide asked about 320 is set to 320, keeps its origin and height, and is
  // then measured. The new width stays afterwards.
  double preferredHeight(double width) override {
    const auto f = panel_->frame();
    if (f.width() != width) panel_->setFrame({f.minX(), f.minY(), width, f.height()});
    return panel_->preferredHeight();
  }

  // The lock keeps the delegate alive for the length of the call, also in the two methods below.
  void voteViewNeedsLayout(ForumV2VoteView&) override {
    if (auto d = delegate_.lock()) d->voteViewNeedsLayout();
  }
  void voteViewDidChangeContent(ForumV2VoteView&) override {
    if (auto d = delegate_.lock()) d->voteViewDidChangeContent();
  }
  void voteViewDidChangeContentTextTo(ForumV2VoteView&, const std::string& text) override {
    if (auto d = delegate_.lock()) d->voteViewDidChangeContentTextTo(text);
  }

 private:
  std::shared_ptr<ForumV2VoteView> panel_;
  std::weak_ptr<ForumV2EditorPollPanelDelegate> delegate_;
};

class LinkPanelSlot : public ForumV2EditorLinkPanel {
 public:
  LinkPanelSlot() : box_(std::make_shared<ForumV2LinkView>()) {}
  std::shared_ptr<platform::ui::View> view() override { return box_; }
  void setLinkText(const std::string& text) override { box_->lbl()->setText(text); }
  double fittingHeight(double width) override {
    // Only the height of the fitted size is passed on; the width is the caller's own.
    return box_->systemLayoutSizeFittingSize({width, 0}, 1000).height;
  }
  void setOnClose(std::function<void()> onClose) override {
    // The subscription is kept in the slot, and calling this again replaces the stored one. An
    // empty function is accepted, and a tap then does nothing.
    close_ = box_->closeBtn()->addAction(platform::ui::ControlEventTouchUpInside,
                                         [onClose = std::move(onClose)](auto&&...) {
                                           if (onClose) onClose();
                                         });
  }

 private:
  std::shared_ptr<ForumV2LinkView> box_;
  platform::Subscription close_;
};

}  // namespace

std::shared_ptr<ForumV2EditorPollPanel> kwMakeForumV2PollPanel(KWScreenContext context) {
  auto slot = std::make_shared<PollPanelSlot>(std::move(context));
  slot->attach(slot);
  return slot;
}

std::shared_ptr<ForumV2EditorLinkPanel> kwMakeForumV2LinkPanel() {
  return std::make_shared<LinkPanelSlot>();
}

rx::Signal<ForumV2CategoryItem> kwChooseForumV2Category(std::function<platform::ui::ViewController*()> front,
                                                        std::vector<ForumV2CategoryItem> categories) {
  return rx::Signal<ForumV2CategoryItem>::create(
      [front = std::move(front),
       categories = std::move(categories)](const rx::Subscriber<ForumV2CategoryItem>& o) {
        // The screen is looked up inside the closure, so at the subscription and not when the
        // signal is made. With none, the signal completes at once without a value.
        auto* from = front ? front() : nullptr;
        if (!from) {
          o.sendCompleted();
          return rx::Disposable();
        }
        // The categories are copied, not moved, because the closure can run again for another
        // subscription, which gets its own list.
        auto list = ForumV2ThreadCategoryListViewController::create(categories);
        // The list is observed before it is presented. Failure and interruption both become a
        // plain completion, so the caller sees them just like a closed list.
        auto watch = list->didFinish().observe({.value =
                                                    [o](const ForumV2CategoryItem& item) {
                                                      // The value has to go out before the completion, as
                                                      // nothing is delivered after the signal has ended.
                                                      o.sendNext(item);
                                                      o.sendCompleted();
                                                    },
                                                .failed = [o](const platform::Error&) { o.sendCompleted(); },
                                                .completed = [o] { o.sendCompleted(); },
                                                .interrupted = [o] { o.sendCompleted(); }});
        from->presentViewController(KWNavigationViewController::create(list), true);
        // Returning the observation ties it to the subscription instead of to this scope, which
        // ends right after the list is presented.
        return watch.release();
      });
}

void kwPresentForumV2LinkAlert(platform::ui::ViewController& from, std::optional<std::string> title,
                               std::function<void(std::optional<std::string>)> onOK) {
  auto alert = KWForumLinkAlertController::initWithTitle(title);
  // Cancel gets an empty action, so onOK is not called on that path.
  alert->addCancelButtonOnTap({});
  // The text is read at the tap; the opener hears it once the dialog is gone.
  auto typed = std::make_shared<std::optional<std::string>>();
  // The alert stores the closure below; a strong pointer in it would make the alert own itself and
  // never be freed.
  std::weak_ptr<KWForumLinkAlertController> weak = alert;
  // The two closures run in the reverse of their written order: the second fills the shared value
  // at the tap, the first reads it later. If the alert were already gone at the tap, onOK would
  // get an absent text.
  alert->addOkButtonOnTap(
      [typed, onOK = std::move(onOK)] {
        if (onOK) onOK(*typed);
      },
      [typed, weak] {
        if (auto self = weak.lock()) *typed = self->text();
      });
  from.presentViewController(alert, true);
}

}  // namespace tolvan
