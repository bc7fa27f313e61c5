#pragma once
// What the comment composers and the entry bar need of other subsystems,
// provided as a port of the hub (comments/compose/module binds them to the
// UI manager, the user manager and the older forum). Any member may be
// unset: the flow that needs it then does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/model/KWImageOrAsset.h"
#include "rx/Signal.h"

namespace platform::ui {
class Image;
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWCommentEntryBar;
struct KWCameraImageSelectOpts;

// A user picked for a mention: the id and the name shown after the "@".
struct KWCommentMentionUser {
  uint64_t userID = 0;
  std::string displayName;
};

// The comments sheet that the entry bar's comment button slides up over the
// host's view (the comment screens' feature makes it).
class KWCommentEntryBarSheet {
 public:
  virtual ~KWCommentEntryBarSheet() = default;
  virtual void presentInView(platform::ui::View& view) = 0;
  virtual void dismiss() = 0;
};

struct KWCommentComposeServices {
  // The screen alerts are presented on.
  std::function<platform::ui::ViewController*()> frontMostPresentedViewController;
  // The screen under a sheet (a navigation controller's top screen).
  std::function<platform::ui::ViewController*()> frontMostPresentedNonNavigationViewController;
  // The contact picker: the newly picked ids; an error or nothing when cancelled.
  std::function<rx::Signal<std::vector<uint64_t>>(int64_t limit, std::vector<uint64_t> initialUids,
                                                  uint32_t mode)>
      presentContactSelect;
  // The users of those ids, in the user manager's order.
  std::function<std::vector<KWCommentMentionUser>(const std::vector<uint64_t>& ids)> usersForIDs;
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts& opts)>
      presentImageSelect;
  std::function<rx::Signal<std::shared_ptr<platform::ui::Image>>(std::shared_ptr<platform::ui::Image>)>
      navigateToImageEditor;
  std::function<void()> presentLoginViewControllerForGuest;
  std::function<void(const std::string& url, uint32_t gameID)> presentShareViewControllerWithURL;

  // The older forum's favourites of a thread.
  std::function<bool(uint64_t threadID, uint64_t forumID)> cachedFavoriteStatus;
  std::function<rx::Signal<std::optional<bool>>(uint64_t threadID, uint64_t forumID)> favoriteStatus;
  // Completes (one value) when the service has taken the change, fails otherwise.
  std::function<rx::Signal<rx::Unit>(bool add, uint64_t threadID, uint64_t forumID)> updateFavorite;
  // The page of an older-forum thread, shared by the entry bar.
  std::function<std::optional<std::string>(uint64_t forumID, uint64_t threadID)> threadDetailURL;

  // The comments sheet of an object for the entry bar; null: the comment button does nothing.
  std::function<std::shared_ptr<KWCommentEntryBarSheet>(const std::string& objectID,
                                                        const std::shared_ptr<KWCommentEntryBar>& bar)>
      makeCommentsSheet;
};

}  // namespace tolvan
