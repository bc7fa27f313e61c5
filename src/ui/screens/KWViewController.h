#pragma once
// The base of nearly every screen: registration with the UI manager and the
// theme, a themed background, life-cycle logging and screen-view analytics,
// a back button above the root of a stack, a per-screen choice of showing
// the navigation bar (applied on every transition), status-bar control that
// a playing video can override, presentations that wait until the screen
// has appeared, a signal at every appearance, and a search mode around one
// search bar and one result table with keyboard-aware insets.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Forward.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {

class KWAnalyticsService;

// A navigation controller that shows badge counts of its screens.
class KWNavigationViewControllerProtocol {
 public:
  virtual ~KWNavigationViewControllerProtocol() = default;
  virtual void childVCNeedsUpdateBadgeCount() = 0;
};

// Where the search bar lived before the search mode moved it to the top of
// the screen's view: its superview and its frame there.
struct KWSearchBarContext {
  std::weak_ptr<platform::ui::View> superView;
  platform::ui::Rect frame;
};

class KWViewController : public platform::ui::ViewController,
                         public KWThemeable,
                         public KWAnalyticsProtocol,
                         public platform::ui::SearchBarDelegate {
 public:
  static constexpr const char* kVideoPlayingNotification = "KWVideoPlayingNotification";
  static constexpr const char* kVideoPlayingNotificationKey = "KWVideoPlayingNotificationKey";

  // Made, registered with the theme manager, then started (see start). The
  // only way to make a screen: debug builds stop at the first load of a
  // screen made otherwise (it would never follow a theme switch).
  template <class T, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto vc = std::make_shared<T>(std::forward<Args>(args)...);
    vc->registerWithTheme();
    static_cast<KWViewController&>(*vc).beginObserving();
    return vc;
  }

  KWViewController();
  ~KWViewController() override;
  std::string className() const override { return "KWViewController"; }

  // --- Screen choices (overridden by screens) ------------------------------------
  // defaultShowNavigationBar when set, else true exactly when the search text is empty.
  virtual bool showNavigationBar() const;
  virtual bool shouldCustomizeBackButton() const { return true; }
  virtual bool allowFullScreenMode() const { return false; }
  virtual bool allowPanToPopGesture() const { return true; }
  void configureTheme() override;

  // --- Language ----------------------------------------------------------------------
  // The title as a phrase: shown in the current language, and again in the
  // new one after a change of language.
  void setTitlePhrase(std::string key);
  const std::string& titlePhraseKey() const { return titlePhraseKey_; }
  // A change of language while the screen is on a stack: it shows its words
  // in the new language where it stands (the title given as a phrase here;
  // screens with words of their own set them again).
  virtual void languageDidChange();

  // --- Life cycle -------------------------------------------------------------------
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  bool hasViewAppeard() const { return hasViewAppeard_; }
  // The analytics of the hub whose window shows this screen; null outside
  // such a window (a screen records nothing there).
  std::shared_ptr<KWAnalyticsService> analytics() const;
  // One value at every viewDidAppear; completes when the screen goes away.
  rx::Signal<rx::Unit> viewAppeared() const { return viewAppeared_.signal(); }
  const std::optional<bool>& defaultShowNavigationBar() const { return defaultShowNavigationBar_; }
  void setDefaultShowNavigationBar(std::optional<bool> v) { defaultShowNavigationBar_ = v; }

  // --- Navigation -------------------------------------------------------------------
  void customizeBackButton();
  void refreshBackButton() { customizeBackButton(); }
  bool hasPreviousPage() const;
  void didTapBackButton();
  void viewControllerNeedsPopBack(platform::ui::ViewController& controller);
  bool isModal() const;
  // Tells a navigation controller that shows badge counts to update them.
  void needsUpdateBadgeCount();
  // A clear, hairline-free, translucent bar over a clear navigation view.
  void makeNavBarTransparent();
  void resetNavBar();

  // --- Presentation -------------------------------------------------------------------
  // Dropped (no completion) while this screen presents another; at once when
  // the screen has appeared; otherwise at the next appearance (the latest
  // request, with the first waiting request's flag and completion). A wait
  // that finds another controller presented stays armed for the appearance
  // after.
  void presentViewController(const std::shared_ptr<platform::ui::ViewController>& vc, bool animated,
                             Completion completion = {});
  void clearPresentVC() { toPresentVC_.reset(); }
  const std::shared_ptr<platform::ui::ViewController>& toPresentVC() const { return toPresentVC_; }
  void enableFullScreenMode();

  // --- Status bar ---------------------------------------------------------------------
  void updateStatusBarAppearanceHidden(bool hidden, platform::ui::StatusBarAnimation animation);
  bool shouldHideStatusBar() const { return shouldHideStatusBar_; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
  // Screens that decide their own style answer true (the navigation
  // controller then asks them instead of reading its bar's colour).
  virtual bool overridesStatusBarStyle() const { return false; }
  bool prefersStatusBarHidden() const override;
  platform::ui::StatusBarAnimation preferredStatusBarUpdateAnimation() const override {
    return statusBarAnimation_;
  }
  void playerPlayed(const platform::Notification& notification);
  // 0 no override, 1 hide, 2 show; only while listenToStatusBarDelegate.
  void notifyPIPVideoNeedsStatusBarHide(uint64_t state);
  void notifyPIPVideoNeedsStatusBarStyle(std::optional<platform::ui::StatusBarStyle> style);
  bool listenToStatusBarDelegate() const { return listenToStatusBarDelegate_; }
  // The last style the picture-in-picture player asked for, none before one.
  const std::optional<platform::ui::StatusBarStyle>& playerStatusBarStyle() const {
    return playerStatusBarStyle_;
  }
  void setListenToStatusBarDelegate(bool v) { listenToStatusBarDelegate_ = v; }
  const std::optional<bool>& playerNeedsStatusBarHide() const { return playerNeedsStatusBarHide_; }
  // The status bar's frame changed while the screen is on screen: toggles the
  // hidden state twice without animation so the bar is laid out anew.
  void statusBarOrientationChanged(const platform::Notification& notification);

  // --- Search mode ----------------------------------------------------------------------
  void setSearchBarGeneric(const std::shared_ptr<platform::ui::SearchBar>& bar);
  const std::shared_ptr<platform::ui::SearchBar>& searchBarGeneric() const { return searchBarGeneric_; }
  void setSearchTableViewGeneric(const std::shared_ptr<platform::ui::TableView>& table);
  const std::shared_ptr<platform::ui::TableView>& searchTableViewGeneric() const {
    return searchTableViewGeneric_;
  }
  int32_t searchState() const { return searchState_; }
  const std::optional<KWSearchBarContext>& searchContext() const { return searchContext_; }
  bool transitionalDismissSearchBar() const { return transitionalDismissSearchBar_; }
  bool ignoreBaseSearchDelegates() const { return ignoreBaseSearchDelegates_; }
  void setIgnoreBaseSearchDelegates(bool v) { ignoreBaseSearchDelegates_ = v; }
  const platform::ui::Rect& keyboardFrame() const { return keyboardFrame_; }
  void layoutSearchTableContentInsets();
  void keyboardDidShowNotification(const platform::Notification& notification);
  void keyboardDidHideNotification(const platform::Notification& notification);
  void searchTableViewTapCancel();
  virtual void cancelSearch();

  // Hooks of a screen with a search mode (empty by default).
  virtual void searchBarTextDidBeginEditingBlock() {}
  virtual void searchBarTextDidBeginEditingBeforeAnimationBlock() {}
  virtual void searchBarTextDidBeginEditingAnimationBlock() {}
  virtual void searchBarTextDidChange(const std::string& /*text*/) {}
  virtual void searchBarDidCancelBlock() {}
  virtual void searchBarDidCancelBackgroundBlock() {}
  virtual void searchBarDidEndEditingAnimationBlock() {}
  virtual void searchBarDidEndEditingAnimationCompletionBlock() {}
  virtual bool searchTableViewTapCancelShouldCancel() { return false; }

  void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
  void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
  bool searchBarShouldEndEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;
  void cancelButtonClicked(platform::ui::SearchBar& bar) override;

 protected:
  void registerWithTheme();
  // Once, right after make, when the screen is owned and has a weak self: a
  // screen subscribes here (to its managers, the store, notifications),
  // binding each callback to platform::weakSelf(this), never to `this`: a
  // late signal after the screen is gone then does nothing. The constructor
  // has no weak self yet.
  virtual void start() {}
  void log(const char* step) const;

 private:
  void beginObserving();
  bool forBaseSearch(const platform::ui::SearchBar& bar) const;
  bool searchHoldsText() const;
  void armPresentationWait();
  void moveSearchBar(platform::ui::SearchBar& bar, platform::ui::View* target,
                     const platform::ui::Rect& frame, bool keepEditing);

  // Tells the hub of the screen's window that its view has loaded, once: at
  // load when a holder's window is known, else at its first appearance.
  void announceLoad();

  bool registeredWithTheme_ = false;
  bool loadAnnounced_ = false;
  std::string titlePhraseKey_;
  bool hasViewAppeard_ = false;
  rx::Subject<rx::Unit> viewAppeared_;
  std::shared_ptr<platform::ui::ViewController> toPresentVC_;
  bool presentWaitArmed_ = false;
  bool keptAnimated_ = false;
  Completion keptCompletion_;
  platform::Subscription presentWait_;
  std::optional<bool> defaultShowNavigationBar_;
  bool shouldHideStatusBar_ = false;
  platform::ui::StatusBarAnimation statusBarAnimation_ = platform::ui::StatusBarAnimation::Fade;
  std::optional<bool> playerNeedsStatusBarHide_;
  std::optional<platform::ui::StatusBarStyle> playerStatusBarStyle_;
  bool listenToStatusBarDelegate_ = false;
  std::shared_ptr<platform::ui::SearchBar> searchBarGeneric_;
  std::shared_ptr<platform::ui::TableView> searchTableViewGeneric_;
  int32_t searchState_ = 0;
  bool allowDismissSearchBar_ = true;
  bool transitionalDismissSearchBar_ = false;
  bool useSearchContentOffset_ = false;
  platform::ui::Point searchContentOffset_;
  bool ignoreBaseSearchDelegates_ = false;
  std::optional<KWSearchBarContext> searchContext_;
  bool movingSearchBar_ = false;
  platform::ui::Rect keyboardFrame_;
  platform::Subscription videoObserver_;
  platform::Subscription keyboardShowObserver_;
  platform::Subscription keyboardHideObserver_;
  platform::Subscription statusBarFrameObserver_;
};

}  // namespace tolvan
