#pragma once
// The script UI's native view "KWForum": it makes the forum screen for the
// options the script sets and lets the screen's view fill it. Options equal
// to the last ones keep the screen and its state; any difference (a single
// field, the nest level too) replaces the screen with a new one on its
// first tab. The screen is not a child screen; its appearance follows the
// wrapper's place in a window.
//
// kwForumScriptOptsFields is the one conversion of the script's dictionary,
// the view manager's "opts" and the portal's own forum view alike: "forumID"
// and "gameID" whole numbers in range (anything else refuses the whole
// dictionary), "listItemBgColor" a "#" hex colour text (anything else: no
// colour), "nestLevel" "subtab" 1 and anything else 0.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWScreenContext.h"
#include "platform/ui/View.h"
#include "ports/KWForumOpts.h"
#include "util/KWJSONFields.h"

namespace tolvan {

class KWForumViewController;

const KWJSONFields<KWForumOpts>& kwForumScriptOptsFields();
// The dictionary read by those fields; none when it is refused.
std::optional<KWForumOpts> kwForumOptsFromScriptProps(const nlohmann::json& props);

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
