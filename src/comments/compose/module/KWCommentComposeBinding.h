#pragma once
// The composers' port (comments/compose/KWCommentComposeServices.h) over a
// hub held weakly: the UI manager's front-most screen, pickers, image
// editor, guest login and share screen; the user manager's names; the older
// forum manager's favourites and thread pages. Each manager is read at the
// call, so a composer that outlives its hub gets an error or nothing and
// never reaches a freed manager.

#include <memory>

#include "comments/compose/KWCommentComposeServices.h"

namespace tolvan {

class KWClientStream;

class KWCommentComposeBinding : public KWCommentComposeServices {
 public:
  explicit KWCommentComposeBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  platform::ui::ViewController* frontMostPresentedViewController() const override;
  rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t limit, std::vector<uint64_t> initialUids,
                                                         uint32_t mode) const override;
  std::vector<KWCommentMentionUser> usersForIDs(const std::vector<uint64_t>& ids) const override;
  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(
      const KWCameraImageSelectOpts& opts) const override;
  rx::Signal<std::shared_ptr<platform::ui::Image>> navigateToImageEditor(
      std::shared_ptr<platform::ui::Image> image) const override;
  void presentLoginViewControllerForGuest() const override;
  void presentShareViewControllerWithURL(const std::string& url, uint32_t gameID) const override;
  bool cachedFavoriteStatus(uint64_t threadID, uint64_t forumID) const override;
  rx::Signal<std::optional<bool>> favoriteStatus(uint64_t threadID, uint64_t forumID) const override;
  rx::Signal<rx::Unit> updateFavorite(bool add, uint64_t threadID, uint64_t forumID) const override;
  std::optional<std::string> threadDetailURL(uint64_t forumID, uint64_t threadID) const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
