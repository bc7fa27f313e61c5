/*
 * Ties a view to one application run on the bridge. make builds the view and starts it, which
 * registers it for a tag and runs the module with the first layout; later layout passes send only
 * changed numbers. Content and failures come in through setContentView and showFailure, and both
 * take the loading view away. The destructor gives the tag back to the bridge.
 */
#include "platform/script/ScriptRootView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptUIManager.h"

namespace platform::script {

std::shared_ptr<ScriptRootView> ScriptRootView::make(std::shared_ptr<ScriptBridge> bridge,
                                                     std::string moduleName,
                                                     nlohmann::json initialProperties) {
  std::shared_ptr<ScriptRootView> root(
      new ScriptRootView(std::move(bridge), std::move(moduleName), std::move(initialProperties)));
  // Starting is kept out of the constructor because it needs a shared pointer to this view, which
  // exists only once root owns it.
  root->start();
  return root;
}

ScriptRootView::ScriptRootView(std::shared_ptr<ScriptBridge> bridge, std::string moduleName,
                               nlohmann::json props)
    : bridge_(std::move(bridge)), moduleName_(std::move(moduleName)), props_(std::move(props)) {}

ScriptRootView::~ScriptRootView() {
  // A zero tag means the view was never registered, so there is nothing to remove.
  if (bridge_ && rootTag_) bridge_->removeRootView(rootTag_);
}

void ScriptRootView::start() {
  if (!bridge_) {
    showFailure("no bridge");
    return;
  }
  rootTag_ = bridge_->addRootView(platform::sharedSelf(this));
  const auto insets = safeAreaInsets();
  const double layout[4] = {bounds().size.width, bounds().size.height, insets.top, insets.bottom};
  // Remembered as already sent, so a layout pass with the same numbers does not report them again.
  for (int i = 0; i < 4; ++i) lastLayout_[i] = layout[i];
  bridge_->runApplication(rootTag_, moduleName_, props_, layout);
}

void ScriptRootView::setLoadingView(std::shared_ptr<platform::ui::View> view) {
  if (loadingView_) loadingView_->removeFromSuperview();
  loadingView_ = std::move(view);
  // After content or a failure the view is only stored, not shown.
  if (loadingView_ && !content_ && !failed_) {
    addSubview(loadingView_);
    setNeedsLayout();
  }
}

void ScriptRootView::setContentView(std::shared_ptr<platform::ui::View> content) {
  if (content_ == content) return;
  if (content_) content_->removeFromSuperview();
  content_ = std::move(content);
  if (!content_) return;
  // Index 0 puts the content behind the other subviews, so a failure view already there stays on
  // top.
  insertSubview(content_, 0);
  // The module has drawn: the loading view has done its job.
  if (loadingView_) loadingView_->removeFromSuperview();
}

void ScriptRootView::showFailure(const std::string& message) {
  failed_ = true;
  if (loadingView_) loadingView_->removeFromSuperview();
  if (failure_) failure_->removeFromSuperview();
  failure_ = failureMaker_ ? failureMaker_(message) : nullptr;
  if (failure_) {
    addSubview(failure_);
    setNeedsLayout();
  }
}

void ScriptRootView::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  const auto b = bounds();
  if (loadingView_ && loadingView_->superview() == this) {
    const auto size = loadingView_->frame().size;
    // Centres the view at its own size: 40 wide in a root 320 wide gives x = 140.
    loadingView_->setFrame(platform::ui::Rect{(b.size.width - size.width) / 2,
                                              (b.size.height - size.height) / 2, size.width, size.height});
  }
  if (failure_) failure_->setFrame(b);
  reportLayout();
}

void ScriptRootView::reportLayout() {
  if (!bridge_ || !rootTag_) return;
  const auto insets = safeAreaInsets();
  const double layout[4] = {bounds().size.width, bounds().size.height, insets.top, insets.bottom};
  bool changed = false;
  for (int i = 0; i < 4; ++i) changed = changed || layout[i] != lastLayout_[i];
  if (!changed) return;
  // Stored before the bridge is told, so a layout pass set off by that call finds nothing new and
  // stops.
  for (int i = 0; i < 4; ++i) lastLayout_[i] = layout[i];
  bridge_->layoutRoot(rootTag_, layout);
}

}  // namespace platform::script
