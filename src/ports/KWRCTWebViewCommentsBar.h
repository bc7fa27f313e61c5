#pragma once
// The comments bar under a commentable page of the script's web view
// ("show_comments", "hide_comments"): the web view asks the hub's maker for
// one when a page first shows it, and hands it the view the bar is shown in
// (its sheet and messages go there, and that view is laid out again when the
// bar's height changes). The comments feature implements both (the comment
// entry bar, comments/compose/KWRCTWebViewEntryBar) and its module provides
// the maker; a hub without it offers pages no comments bar.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWRCTWebViewCommentsBar {
 public:
  virtual ~KWRCTWebViewCommentsBar() = default;
  virtual std::shared_ptr<platform::ui::View> barView() = 0;
  virtual double requiredHeight() const = 0;
  virtual double keyboardHeight() const = 0;
  virtual void showForThread(const std::string& threadID, const std::optional<platform::URL>& shareURL,
                             std::optional<uint64_t> forumID) = 0;
  virtual void hide() = 0;
  virtual bool isInputActive() const = 0;
  virtual void saveDraftAndDismissInput() = 0;
};

class KWRCTWebViewCommentsBarMaker {
 public:
  virtual ~KWRCTWebViewCommentsBarMaker() = default;
  // Null when the bar cannot be made (a hub that has gone).
  virtual std::shared_ptr<KWRCTWebViewCommentsBar> makeCommentsBar(platform::ui::View& presenter) = 0;
};

}  // namespace tolvan
