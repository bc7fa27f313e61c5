#pragma once
// What the comment composers and the entry bar need of other subsystems: a
// port of the hub that the composers' module implements over the UI, user
// and older forum managers (comments/compose/module/KWCommentComposeBinding),
// holding the hub weakly. Once the hub is gone a picker or lookup answers an
// error or nothing, and nothing is presented. The comments sheet the entry
// bar's comment button opens is the comment screens' port
// (KWCommentEntryBarSheetMaker).

#include <cstdint>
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

class KWCommentComposeServices {
 public:
  virtual ~KWCommentComposeServices() = default;
  // The screen alerts are presented on.
  virtual platform::ui::ViewController* frontMostPresentedViewController() const = 0;
  // The contact picker: the newly picked ids; an error or nothing when cancelled.
  virtual rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t limit,
                                                                 std::vector<uint64_t> initialUids,
                                                                 uint32_t mode) const = 0;
  // The users of those ids, in the user manager's order.
  virtual std::vector<KWCommentMentionUser> usersForIDs(const std::vector<uint64_t>& ids) const = 0;
  virtual rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(
      const KWCameraImageSelectOpts& opts) const = 0;
  virtual rx::Signal<std::shared_ptr<platform::ui::Image>> navigateToImageEditor(
      std::shared_ptr<platform::ui::Image> image) const = 0;
  virtual void presentLoginViewControllerForGuest() const = 0;
  virtual void presentShareViewControllerWithURL(const std::string& url, uint32_t gameID) const = 0;

  // The older forum's favourites of a thread.
  virtual bool cachedFavoriteStatus(uint64_t threadID, uint64_t forumID) const = 0;
  virtual rx::Signal<std::optional<bool>> favoriteStatus(uint64_t threadID, uint64_t forumID) const = 0;
  // Completes (one value) when the service has taken the change, fails otherwise.
  virtual rx::Signal<rx::Unit> updateFavorite(bool add, uint64_t threadID, uint64_t forumID) const = 0;
  // The page of an older-forum thread, shared by the entry bar.
  virtual std::optional<std::string> threadDetailURL(uint64_t forumID, uint64_t threadID) const = 0;
};

// The comments sheet of an object for the entry bar's comment button, over
// the screen under the front-most sheet: a port the comment screens' module
// implements; null once its hub is gone (the button then stays as it is).
class KWCommentEntryBarSheetMaker {
 public:
  virtual ~KWCommentEntryBarSheetMaker() = default;
  virtual std::shared_ptr<KWCommentEntryBarSheet> makeCommentsSheet(
      const std::string& objectID, const std::shared_ptr<KWCommentEntryBar>& bar) const = 0;
};

}  // namespace tolvan
