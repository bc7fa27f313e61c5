/*
 * Runs the portal screen around a script view that is made on first use and replaced when the held
 * link changes. After each batch of script UI changes an observer looks through the drawn views by
 * identifier, moves the native live entry and signals when the tab bar's frame has changed. Layout
 * and scrolling also place the live entry. The link is the source of the game and page, so it must
 * be updated before the script view is rebuilt.
 */
#include "scriptui/screens/KWReactGameDetailViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptRootView.h"
#include "platform/script/ScriptUIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "scriptui/screens/KWReactGameDetailView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

namespace {

// The tab numbers of the pages the portal script names.
int tabNumberOfPage(const std::string& id) {
  static const std::pair<const char*, int> pages[] = {
      {"portal.page.home", 0},       {"portal.page.me", 1},        {"portal.page.video", 2},
      {"portal.page.tournament", 3}, {"portal.page.luckydraw", 4}, {"portal.page.forum", 5},
      {"portal.page.guide", 6}};
  for (const auto& [name, number] : pages)
    if (id == name) return number;
  return -1;
}

// Searches depth first and returns the first visible view whose identifier starts with
// "portal.page.". A hidden child is skipped with everything under it, so a page inside a hidden
// container does not count as shown.
const platform::ui::View* findVisiblePage(const platform::ui::View& view) {
  for (const auto& child : view.subviews()) {
    if (!child || child->isHidden()) continue;
    if (child->accessibilityIdentifier().rfind("portal.page.", 0) == 0) return child.get();
    if (const auto* found = findVisiblePage(*child)) return found;
  }
  return nullptr;
}

// Unlike findVisiblePage, this also finds hidden views and views inside hidden ones. The raw
// pointer belongs to the view tree and should not be kept past the current call.
const platform::ui::View* findByIdentifier(const platform::ui::View& view, const std::string& id) {
  for (const auto& child : view.subviews()) {
    if (!child) continue;
    if (child->accessibilityIdentifier() == id) return child.get();
    if (const auto* found = findByIdentifier(*child, id)) return found;
  }
  return nullptr;
}

}  // namespace

KWReactGameDetailViewController::KWReactGameDetailViewController(uint32_t gameID,
                                                                 KWReactGameDetailServices services)
    : services_(std::move(services)), deeplink_(gameID) {
  commonSetUp();
}

KWReactGameDetailViewController::KWReactGameDetailViewController(const KWPortalPageLink& deeplink,
                                                                 KWReactGameDetailServices services)
    : services_(std::move(services)), deeplink_(deeplink) {
  commonSetUp();
}

KWReactGameDetailViewController::~KWReactGameDetailViewController() = default;

void KWReactGameDetailViewController::commonSetUp() {
  if (services_.registerLandingGame) services_.registerLandingGame(deeplink_.gameID);
}

// Creates the script view from the current link when there is none. Code that must not create one,
// such as the const lookups, reads reactView_ directly.
const std::shared_ptr<KWReactGameDetailView>& KWReactGameDetailViewController::reactView() {
  if (!reactView_)
    reactView_ = KWReactGameDetailView::initWithDeeplink(deeplink_, moduleName(), services_.react);
  return reactView_;
}

void KWReactGameDetailViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(reactView());
  auto weak = platform::weakSelf(this);
  liveEntry_ = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
  liveEntry_->setAccessibilityIdentifier(kLiveEntryID);
  liveEntry_->setTitle(kwPhraseOf(this, "ky_live_entry"));
  liveEntry_->setTitleColor(platform::ui::Color::whiteColor());
  liveEntry_->setBackgroundColor(platform::ui::Color::fromRGBHex(0xe72f2f));
  liveEntry_->layer()->setCornerRadius(18);
  // This also creates the script view if needed and watches its bridge, so later batches can move
  // the entry made above.
  followScriptView();
  liveEntry_->setHidden(!liveEntryAction_);
  liveEntryTap_ =
      liveEntry_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        auto self = weak.lock();
        if (self && self->liveEntryAction_) self->liveEntryAction_();
      });
  view()->addSubview(liveEntry_);
}

void KWReactGameDetailViewController::languageDidChange() {
  KWViewController::languageDidChange();
  if (liveEntry_) liveEntry_->setTitle(kwPhraseOf(this, "ky_live_entry"));
}

void KWReactGameDetailViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  if (reactView_) reactView_->setFrame(b);
}

void KWReactGameDetailViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto insets = view()->safeAreaInsets();
  // Both remembered lengths start at 0, so a first layout without insets reports nothing. A top
  // inset going from 0 to 44 reports once, and further layouts at 44 stay silent.
  if (insets.top != lastTopLayoutGuideLength_ || insets.bottom != lastBottomLayoutGuideLength_) {
    if (services_.portalUpdatedSafeAreaInsets) services_.portalUpdatedSafeAreaInsets();
  }
  lastTopLayoutGuideLength_ = insets.top;
  lastBottomLayoutGuideLength_ = insets.bottom;
  // The live entry: under the middle of the page until the home page has
  // drawn its heading, then at that heading's right end.
  if (liveEntry_) {
    const auto b = view()->bounds();
    // The fallback place is set first, since updateLiveEntry leaves the frame alone when it finds
    // no heading. On a 320 × 480 page this is x 100, y 300.
    liveEntry_->setFrame(platform::ui::Rect{(b.size.width - 120) / 2, b.size.height / 2 + 60, 120, 36});
    updateLiveEntry();
  }
  // The screen's title is the one the script's bar shows.
  if (auto bar = navBar(); bar && bar->title() != title()) setTitle(bar->title());
}

void KWReactGameDetailViewController::notifyPIPVideoNeedsStatusBarHide() {
  if (!isViewLoaded()) return;
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

// Callers set deeplink_ first, as both the landing game and the new script view are taken from it.
void KWReactGameDetailViewController::replaceReactView() {
  if (reactView_) reactView_->removeFromSuperview();
  reactView_.reset();
  if (services_.registerLandingGame) services_.registerLandingGame(deeplink_.gameID);
  // With the script view dropped there is no tab bar, so a frame noted earlier becomes null and
  // listeners hear of it before the new view draws.
  noteTabBarFrame();
  // Before the view loads nothing is rebuilt here; the next reactView() call makes the script view
  // from the new link.
  if (!isViewLoaded()) return;
  // Index 0 keeps the script view beneath the live entry, which would otherwise be covered.
  view()->insertSubview(reactView(), 0);
  followScriptView();
  view()->setNeedsLayout();
}

void KWReactGameDetailViewController::resetWithGameID(uint32_t gameID) {
  // Only the game is compared: with a link to game 7 held, asking for game 7 keeps its page.
  // resetWithDeeplink compares the whole link, so another page of game 7 does rebuild the view.
  if (deeplink_.gameID == gameID) return;
  deeplink_ = KWPortalPageLink(gameID);
  replaceReactView();
}

std::function<void()> KWReactGameDetailViewController::deeplinkOpener(const KWPortalPageLink& request) {
  auto weak = platform::weakSelf(this);
  // The closure owns a copy of the request and holds the screen weakly, so it can be kept and run
  // later; once the screen is gone it does nothing.
  return [weak, request] {
    if (auto self = weak.lock()) self->resetWithDeeplink(request);
  };
}

void KWReactGameDetailViewController::resetWithDeeplink(const KWPortalPageLink& request) {
  if (request == deeplink_) return;
  deeplink_ = request;
  replaceReactView();
}

std::shared_ptr<platform::ui::View> KWReactGameDetailViewController::hostedView(
    const std::string& component) const {
  if (!reactView_ || !reactView_->rootView()) return nullptr;
  const auto& root = reactView_->rootView();
  return root->bridge() ? root->bridge()->uiManager().firstView(root->rootTag(), component) : nullptr;
}

std::shared_ptr<platform::ui::View> KWReactGameDetailViewController::forumView() const {
  auto v2 = hostedView("KWForumV2");
  return v2 ? v2 : hostedView("KWForum");
}

std::shared_ptr<KWThemedNavigationBar> KWReactGameDetailViewController::navBar() const {
  return std::dynamic_pointer_cast<KWThemedNavigationBar>(hostedView("KWPortalBar"));
}

int KWReactGameDetailViewController::selectedTab() const {
  if (!reactView_ || !reactView_->rootView()) return -1;
  const auto* page = findVisiblePage(*reactView_->rootView());
  return page ? tabNumberOfPage(page->accessibilityIdentifier()) : -1;
}

// The bar's view can exist before it has been given a size, so a zero width still counts as not
// drawn.
bool KWReactGameDetailViewController::isPortalDrawn() const {
  const auto* bar = tabBarView();
  return bar && bar->frame().size.width > 0;
}

platform::ui::View* KWReactGameDetailViewController::tabBarView() const {
  if (!reactView_ || !reactView_->rootView()) return nullptr;
  const auto& content = reactView_->rootView()->contentView();
  if (!content) return nullptr;
  // Only direct children of the script's content view are examined; a tab bar nested deeper would
  // not be found.
  for (const auto& child : content->subviews())
    if (child->accessibilityIdentifier() == kTabBarID) return child.get();
  return nullptr;
}

void KWReactGameDetailViewController::setLiveEntryAction(std::function<void()> action) {
  liveEntryAction_ = std::move(action);
  updateLiveEntry();
}

void KWReactGameDetailViewController::followScriptView() {
  const auto& root = reactView()->rootView();
  if (!root || !root->bridge()) return;
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWReactGameDetailView> shown = reactView_;
  root->bridge()->uiManager().addBatchObserver([weak, shown] {
    auto self = weak.lock();
    // The observer serves only the script view it was added for and returns false once another has
    // taken its place. The expired test is needed because an expired pointer locks to null, which
    // would equal an empty reactView_.
    if (!self || shown.expired() || self->reactView_ != shown.lock()) return false;
    self->updateLiveEntry();
    self->noteTabBarFrame();
    return true;
  });
}

// A missing, hidden or zero-width bar counts as the null frame, so listeners also hear when the
// bar disappears. An unchanged frame sends nothing, which keeps ordinary script batches quiet.
void KWReactGameDetailViewController::noteTabBarFrame() {
  const auto* bar = tabBarView();
  auto frame = platform::ui::Rect::null();
  if (bar && !bar->isHidden() && bar->frame().size.width > 0)
    frame = bar->window() ? bar->convertRect(bar->bounds(), nullptr) : bar->frame();
  if (frame == tabBarFrame_) return;
  // Stored before the signal, so a listener that leads back here finds the frame equal and does
  // not set off a second signal.
  tabBarFrame_ = frame;
  tabBarChanged_.sendNext(rx::Unit());
}

// Decides visibility first, then position. A selected tab of -1 is not above 0, so with an action
// set the entry also shows while no known page is visible.
void KWReactGameDetailViewController::updateLiveEntry() {
  if (!liveEntry_) return;
  // Over the portal's home page only: the other pages are the app's own
  // screens, whose rows it would cover.
  liveEntry_->setHidden(!liveEntryAction_ || selectedTab() > 0);
  // At the right end of the home page's heading, which the page leaves free.
  const auto* root = reactView_ ? reactView_->rootView().get() : nullptr;
  const auto* heading = root ? findByIdentifier(*root, "portal.home.explore") : nullptr;
  if (!heading || !isViewLoaded()) return;
  platform::ui::ScrollView* scroll = nullptr;
  // Climbs from the heading to its nearest enclosing scroll view; without one the entry is still
  // placed but follows no scrolling.
  for (auto* v = heading->superview(); v && !scroll; v = v->superview())
    scroll = dynamic_cast<platform::ui::ScrollView*>(v);
  // Each scroll step calls this method again, so it subscribes only when the scroll view differs
  // from the one followed, as after the script view is replaced.
  if (scroll && followedScroll_.lock().get() != scroll) {
    followedScroll_ = platform::weakSelf(scroll);
    auto weak = platform::weakSelf(this);
    scrollObservation_.reset(scroll->addContentOffsetObserver([weak](platform::ui::Point) {
      if (auto self = weak.lock()) self->updateLiveEntry();
    }));
  }
  // On a view 320 wide the entry spans x 184 to 304, 16 points from the right edge. Subtracting
  // 18, half its height, centres it on the heading: a middle at 200 gives y 182.
  const auto at = heading->convertRect(heading->bounds(), view().get());
  liveEntry_->setFrame(platform::ui::Rect{view()->bounds().size.width - 136, at.midY() - 18, 120, 36});
  // Scrolled out of its page, the heading takes the entry with it.
  if (scroll) {
    const auto page = scroll->convertRect(scroll->bounds(), view().get());
    // Even a partly cut-off heading hides the entry: with the page from 100 to 500, a heading
    // starting at 95 is enough. Scrolling back shows it again, because each call sets the
    // visibility afresh above.
    if (at.minY() < page.minY() || at.maxY() > page.maxY()) liveEntry_->setHidden(true);
  }
}

}  // namespace tolvan
