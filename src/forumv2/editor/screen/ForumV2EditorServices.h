#pragma once
// What the Forum V2 editor screen opens outside itself, and the views of the
// attachments that live beside its text: a port of the hub, an abstract
// class the forum's feature module implements over the UI stack in force
// (pickers, the camera, the contact picker, the image editor, the front-most
// screen), the session's user store and image cache, and the forum's own
// poll panel, link box, link dialog and category list
// (forumv2/module/KWForumV2EditorServicesBinding). It holds its hub weakly:
// once the hub is gone a picker or download answers nothing and no screen
// is found.
//
// The poll panel and the link view are made per editor: an editor that
// allows polls asks `makePollPanel` for its panel (null: the poll editor
// cannot send); a null `makeLinkView` gives the editor's own plain box.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forumv2/ForumV2Attachment.h"
#include "forumv2/ForumV2Category.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class Image;
class NavigationController;
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

// A user to mention: the id and the name shown after the at sign.
struct ForumV2EditorMentionUser {
  uint64_t userID = 0;
  std::string displayName;
};

class ForumV2EditorPollPanelDelegate {
 public:
  virtual ~ForumV2EditorPollPanelDelegate() = default;
  virtual void voteViewNeedsLayout() {}
  virtual void voteViewDidChangeContent() {}
  // The text of the option being edited.
  virtual void voteViewDidChangeContentTextTo(const std::string&) {}
};

// The poll editor as the editor screen meets it.
class ForumV2EditorPollPanel {
 public:
  virtual ~ForumV2EditorPollPanel() = default;
  virtual std::shared_ptr<platform::ui::View> view() = 0;
  virtual void setDelegate(std::weak_ptr<ForumV2EditorPollPanelDelegate> delegate) = 0;
  // Options, multiple choice and validity period as they stand.
  virtual ForumV2VoteData voteData() const = 0;
  virtual uint32_t categoryID() const = 0;
  virtual void setCategoryID(uint32_t id) = 0;
  virtual void setCategories(std::vector<ForumV2CategoryItem> categories) = 0;
  // A stored poll: its options, switch and period; option images shown when any option has one.
  virtual void applyVoteData(const ForumV2VoteData& data) = 0;
  virtual double preferredHeight(double width) = 0;
};

// The box that shows the attached link, with its close button.
class ForumV2EditorLinkPanel {
 public:
  virtual ~ForumV2EditorLinkPanel() = default;
  virtual std::shared_ptr<platform::ui::View> view() = 0;
  virtual void setLinkText(const std::string& text) = 0;
  virtual double fittingHeight(double width) = 0;
  // The close button's action.
  virtual void setOnClose(std::function<void()> onClose) = 0;
};

class ForumV2EditorServices {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  virtual ~ForumV2EditorServices() = default;

  virtual platform::ui::ViewController* frontMostPresentedViewController() const = 0;
  virtual platform::ui::NavigationController* frontMostNavigationController() const = 0;
  // A guest: the guest login over the front-most screen (one value once it has appeared).
  virtual rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const = 0;
  virtual rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(
      const KWCameraImageSelectOpts& opts) const = 0;
  virtual rx::Signal<std::vector<ImagePtr>> presentCamera() const = 0;
  // The contact picker with a limit and the ids it starts with selected: the chosen ids.
  virtual rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t limit,
                                                                 std::vector<uint64_t> initialUids) const = 0;
  // The users of the ids the user store knows, in order.
  virtual std::vector<ForumV2EditorMentionUser> usersForUserIDs(
      const std::vector<uint64_t>& userIDs) const = 0;
  // The edited picture; an error or nothing when cancelled.
  virtual rx::Signal<ImagePtr> navigateToImageEditor(const ImagePtr& image) const = 0;
  // The image cache's picture of a web address.
  virtual rx::Signal<ImagePtr> downloadImage(const std::string& url) const = 0;
  // The category list over the front-most screen: the item picked, then
  // completion; completion alone when it is closed.
  virtual rx::Signal<ForumV2CategoryItem> chooseCategory(std::vector<ForumV2CategoryItem> categories,
                                                         uint32_t currentID) const = 0;

  // --- the views beside the text -----------------------------------------------
  virtual std::shared_ptr<ForumV2EditorPollPanel> makePollPanel() const = 0;
  virtual std::shared_ptr<ForumV2EditorLinkPanel> makeLinkView() const = 0;
  // Presents the link dialog (its title, e.g. the video link's) over `from`;
  // `onOK` gets the typed text once the dialog is gone.
  virtual void presentLinkAlert(platform::ui::ViewController& from, std::optional<std::string> title,
                                std::function<void(std::optional<std::string>)> onOK) const = 0;
};

}  // namespace tolvan
