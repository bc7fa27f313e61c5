#include "forum/screens/KWRCTForumViewWrapper.h"

#include <nlohmann/json.hpp>

#include "forum/screens/KWForumViewController.h"
#include "util/JSONNumbers.h"

namespace tolvan {

KWForumOpts kwForumOptsFromScriptProps(const nlohmann::json& props) {
  KWForumOpts opts;
  if (!props.is_object()) return opts;
  if (const auto* forum = jsonMember(props, "forumID")) opts.forumID = jsonUInt64(*forum).value_or(0);
  if (const auto* game = jsonMember(props, "gameID")) opts.gameID = jsonInteger<uint32_t>(*game).value_or(0);
  if (const auto* color = jsonMember(props, "listItemBgColor"); color && color->is_string())
    opts.listItemBgColor = platform::Color::fromHex(color->get_ref<const std::string&>());
  const auto* level = jsonMember(props, "nestLevel");
  opts.nestLevel = level && level->is_string() && level->get_ref<const std::string&>() == "subtab"
                       ? KWGamePortalNestLevelSubtab
                       : KWGamePortalNestLevelTab;
  return opts;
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
    forumVC_->beginAppearanceTransition(false, false);
    forumVC_->view()->removeFromSuperview();
    forumVC_->endAppearanceTransition();
    forumVC_.reset();
  }
  forumVC_ = KWForumViewController::create(context_, opts);
  forumVC_->view()->setFrame(bounds());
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
