#pragma once
// The port through which the forum-video window gets the comments under its
// player: the comment list of the video's thread with its entry bar, made by
// the comments' module (the comment screens sit above live TV, so the window
// never includes them). The window asks the maker once per window; the pane
// it gets lives as long as the window's provider.
//
//   auto maker = ports.get<KWTVForumCommentsPaneMaker>();
//   auto pane = maker->makeCommentsPane(request, [weak] { return presenterView(weak); });
//   provider bottom view = pane->view();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Color.h"
#include "platform/ui/Forward.h"

namespace tolvan {

// What the comment list under a forum video is made with.
struct KWTVForumCommentsPaneRequest {
  std::string commentObjectID;
  std::optional<uint64_t> forumID;
  // 2 for a thread of the newer forum, else 1 (the entry bar's mode).
  uint32_t entryBarMode = 1;
  // The link the entry bar shares; none for a forum thread.
  std::optional<std::string> shareURL;
};

class KWTVForumCommentsPane {
 public:
  virtual ~KWTVForumCommentsPane() = default;
  // The comment list with its entry bar: the window's bottom view.
  virtual std::shared_ptr<platform::ui::View> view() const = 0;
  // The colour under the list inside the bottom safe area.
  virtual platform::Color bottomBarColor() const = 0;
  // Keeps the entry bar's draft and closes its input.
  virtual void dismissActiveInput() = 0;
  virtual void setShowBottomBar(bool show) = 0;
};

class KWTVForumCommentsPaneMaker {
 public:
  virtual ~KWTVForumCommentsPaneMaker() = default;
  // `presenterView` answers, when asked, the view that hosts the pane's
  // pop-ups (the window's own view; null while it has none).
  virtual std::shared_ptr<KWTVForumCommentsPane> makeCommentsPane(
      const KWTVForumCommentsPaneRequest& request, std::function<platform::ui::View*()> presenterView) = 0;
  // Whether the portal on show runs the newer forum (decides the entry bar's mode).
  virtual bool useV2Forum() const = 0;
};

}  // namespace tolvan
