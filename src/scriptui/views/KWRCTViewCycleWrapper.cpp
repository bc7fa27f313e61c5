/*
 * Turns the script's selected flag into appearance calls: setOpts walks the subviews on each
 * change from false to true, and the first layout repeats the walk if the flag is already set.
 */
#include "scriptui/views/KWRCTViewCycleWrapper.h"

#include "ui/screens/KWRCTViewCycle.h"

namespace tolvan {

void KWRCTViewCycleWrapper::setOpts(const KWRCTViewCycleOpts& opts) {
  opts_ = opts;
  // Only a change counts: true set twice walks once, and a return to false just readies the next
  // walk.
  if (opts.selected == viewAppeared_) return;
  viewAppeared_ = opts.selected;
  if (viewAppeared_) recursiveCheckViewCycleWithView(*this);
}

void KWRCTViewCycleWrapper::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  // Hosted views fill the wrapper.
  for (const auto& child : subviews()) child->setFrame(bounds());
  if (viewAppeared_ && !passedFirstLayout_) {
    // Set before the walk, so a hook that triggers another layout does not start it again.
    passedFirstLayout_ = true;
    for (const auto& child : subviews()) child->layoutIfNeeded();
    recursiveCheckViewCycleWithView(*this);
  }
  passedFirstLayout_ = true;
}

void KWRCTViewCycleWrapper::recursiveCheckViewCycleWithView(platform::ui::View& view) {
  // A copy: a hook may change the tree.
  const auto children = view.subviews();
  for (const auto& child : children) {
    if (!child) continue;
    if (auto* cycle = dynamic_cast<KWRCTViewCycleProtocol*>(child.get())) cycle->rctViewWillAppear();
    recursiveCheckViewCycleWithView(*child);
  }
}

}  // namespace tolvan
