#pragma once
// The script UI's native view "KWForum": it makes the forum screen for the
// options the script sets and lets the screen's view fill it. Options equal
// to the last ones keep the screen and its state; any difference (a single
// field, the nest level too) replaces the screen with a new one on its
// first tab. The screen is not a child screen; its appearance follows the
// wrapper's place in a window.
//
// kwForumOptsFromScriptProps is the view manager's conversion of the
// script's dictionary: "forumID" and "gameID" as whole numbers in range
// (anything else: 0), "listItemBgColor" as a hex colour string, "nestLevel"
// "subtab" 1 and anything else 0.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWScreenContext.h"
#include "platform/ui/View.h"
#include "ports/KWForumOpts.h"

namespace tolvan {

class KWForumViewController;

KWForumOpts kwForumOptsFromScriptProps(const nlohmann::json& props);

class KWRCTForumViewWrapper : public platform::ui::View {
 public:
  static constexpr const char* kNativeViewName = "KWForum";

  explicit KWRCTForumViewWrapper(KWScreenContext context, const platform::ui::Rect& frame = {});
  ~KWRCTForumViewWrapper() override;
  std::string className() const override { return "KWRCTForumViewWrapper"; }

  const std::optional<KWForumOpts>& opts() const { return opts_; }
  void setOpts(const KWForumOpts& opts);
  const std::shared_ptr<KWForumViewController>& forumVC() const { return forumVC_; }

  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  KWScreenContext context_;
  std::optional<KWForumOpts> opts_;
  std::shared_ptr<KWForumViewController> forumVC_;
};

}  // namespace tolvan
