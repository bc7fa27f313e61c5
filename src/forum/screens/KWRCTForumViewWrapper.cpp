/*
 * Hosts a forum screen's view and passes on appearance calls by hand. setOpts swaps the screen
 * when the options differ, layoutSubviews keeps its view at the wrapper's size, and
 * didMoveToWindow reports entering or leaving a window. Until the first setOpts there is no
 * screen, and the other two skip it.
 */
#include "forum/screens/KWRCTForumViewWrapper.h"

#include "forum/screens/KWForumViewController.h"
#include "scriptui/views/KWRCTOptsConversion.h"

namespace tolvan {

const KWJSONFields<KWForumOpts>& kwForumScriptOptsFields() {
  // The table is built once, on the first call, so the returned reference stays valid.
  static const auto fields =
      KWJSONFields<KWForumOpts>()
          .field("gameID", &KWForumOpts::gameID)
          .field("forumID", &KWForumOpts::forumID)
          .field("listItemBgColor", &KWForumOpts::listItemBgColor, kwRCTLenientColorField)
          .field("nestLevel", &KWForumOpts::nestLevel, kwRCTNestLevelField);
  return fields;
}

std::optional<KWForumOpts> kwForumOptsFromScriptProps(const nlohmann::json& props) {
  return kwForumScriptOptsFields().read(props);
}

KWRCTForumViewWrapper::KWRCTForumViewWrapper(KWScreenContext context, const platform::ui::Rect& frame)
    : context_(std::move(context)) {
  setFrame(frame);
}

KWRCTForumViewWrapper::~KWRCTForumViewWrapper() = default;

void KWRCTForumViewWrapper::setOpts(const KWForumOpts& opts) {
  if (opts_ && *opts_ == opts) return;
  opts_ = opts;
  if (forumVC_) {
    // The old screen gets its disappearance calls around the removal, before the last reference
    // held here is dropped.
    forumVC_->beginAppearanceTransition(false, false);
    forumVC_->view()->removeFromSuperview();
    forumVC_->endAppearanceTransition();
    forumVC_.reset();
  }
  forumVC_ = KWForumViewController::create(context_, opts);
  forumVC_->view()->setFrame(bounds());
  // Outside a window the new screen is not told that it appears; didMoveToWindow does that later.
  if (window()) forumVC_->beginAppearanceTransition(true, false);
  addSubview(forumVC_->view());
  if (window()) forumVC_->endAppearanceTransition();
}

void KWRCTForumViewWrapper::layoutSubviews() {
  View::layoutSubviews();
  // The four edges on the wrapper's.
  if (forumVC_) forumVC_->view()->setFrame(bounds());
}

void KWRCTForumViewWrapper::didMoveToWindow() {
  View::didMoveToWindow();
  if (!forumVC_) return;
  forumVC_->beginAppearanceTransition(window() != nullptr, false);
  forumVC_->endAppearanceTransition();
}

}  // namespace tolvan
