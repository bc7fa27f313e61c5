#pragma once
// The comments sheet that slides up over the page that opened it (its
// entry bar): the comments view without an entry bar of its own (replies go
// to the page's bar). A downward drag that starts with the list at its top
// moves the sheet; let go beyond 150 points it slides out and tells its
// delegate once, otherwise it springs back. Scrolling the list to its top
// nudges the sheet down and back.

#include <memory>
#include <string>

#include "comments/screens/KWCommentsView.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class PanGestureRecognizer;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWCommentsFromBottomView;

class KWCommentsFromBottomViewDelegate {
 public:
  virtual ~KWCommentsFromBottomViewDelegate() = default;
  virtual void commentsBottomViewDidPanToDismiss(KWCommentsFromBottomView& sheet) = 0;
  virtual platform::ui::View* commentsBottomViewNeedsPresentorView(KWCommentsFromBottomView& sheet) = 0;
  virtual KWCommentEntryBar* commentsBottomAssociatedCommentEntryBar(KWCommentsFromBottomView& sheet) = 0;
};

class KWCommentsFromBottomView : public platform::ui::View,
                                 public platform::ui::GestureRecognizerDelegate,
                                 public KWCommentsViewDelegate,
                                 public KWThemeable {
 public:
  static constexpr double kDismissDistance = 150;
  static constexpr double kSlideSeconds = 0.3;

  static std::shared_ptr<KWCommentsFromBottomView> initWithThreadID(
      const std::string& threadID, const std::shared_ptr<platform::ui::ViewController>& fromViewController,
      KWScreenContext context);
  std::string className() const override { return "KWCommentsFromBottomView"; }

  const std::string& threadID() const { return threadID_; }
  std::weak_ptr<KWCommentsFromBottomViewDelegate> delegate;
  const std::shared_ptr<KWCommentsView>& commentsView();
  platform::ui::PanGestureRecognizer& panToDismiss() const { return *panToDismiss_; }

  void presentInView(platform::ui::View& view, const platform::ui::EdgeInsets& insets);
  void dismiss();
  // The pan's handling by state with its downward translation (tests drive it).
  void didPanToDismiss(platform::ui::GestureRecognizer::State state, double translationY);

  void commentsViewDidScrollToTop(KWCommentsView& view) override;
  platform::ui::NavigationController* navigationControllerForCommentsView(KWCommentsView& view) override;
  platform::ui::View* commentViewNeedsPresentorView(KWCommentsView& view) override;
  KWCommentEntryBar* commentsViewAssociatedEntryBar(KWCommentsView& view) override;

  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer&) override {
    return true;
  }
  bool shouldBeRequiredToFailBy(platform::ui::GestureRecognizer&, platform::ui::GestureRecognizer&) override {
    return true;
  }
  void configureTheme() override;

 private:
  void springBack();
  void dismissAndTell();

  std::string threadID_;
  KWScreenContext context_;
  std::weak_ptr<platform::ui::ViewController> fromViewController_;
  std::shared_ptr<KWCommentsView> commentsView_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> panToDismiss_;
  bool dismissing_ = false;
};

}  // namespace tolvan
