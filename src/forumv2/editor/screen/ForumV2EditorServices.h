#pragma once
// What the Forum V2 editor screen opens outside itself, and the views of the
// attachments that live beside its text. The forum's feature module provides
// one per hub as a port, bound to the UI stack in force (pickers, the camera,
// the contact picker, the image editor, the front-most screen) and to the
// session's user store and image cache. Unset entries offer nothing: the
// element does nothing, the picture stays as it is.
//
// The poll panel and the link view are slots: an editor that allows polls
// asks `makePollPanel` for its panel (none: the poll editor cannot send);
// the link view and the link alert come from `makeLinkView` and
// `presentLinkAlert` when set, else the editor's own plain ones.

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

struct ForumV2EditorServices {
  using ImagePtr = std::shared_ptr<platform::ui::Image>;

  std::function<platform::ui::ViewController*()> frontMostPresentedViewController;
  std::function<platform::ui::NavigationController*()> frontMostNavigationController;
  // A guest: the guest login over the front-most screen (one value once it has appeared).
  std::function<rx::Signal<rx::Unit>()> presentLoginViewControllerForGuest;
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts&)> presentImageSelect;
  std::function<rx::Signal<std::vector<ImagePtr>>()> presentCamera;
  // The contact picker with a limit and the ids it starts with selected: the chosen ids.
  std::function<rx::Signal<std::vector<uint64_t>>(int64_t limit, std::vector<uint64_t> initialUids)>
      presentContactSelect;
  // The users of the ids the user store knows, in order.
  std::function<std::vector<ForumV2EditorMentionUser>(const std::vector<uint64_t>& userIDs)> usersForUserIDs;
  // The edited picture; an error or nothing when cancelled.
  std::function<rx::Signal<ImagePtr>(const ImagePtr& image)> navigateToImageEditor;
  // The image cache's picture of a web address.
  std::function<rx::Signal<ImagePtr>(const std::string& url)> downloadImage;
  // The category list over the front-most screen: the item picked.
  std::function<rx::Signal<ForumV2CategoryItem>(std::vector<ForumV2CategoryItem> categories,
                                                uint32_t currentID)>
      chooseCategory;

  // --- the slots of the views beside the text -----------------------------------
  std::function<std::shared_ptr<ForumV2EditorPollPanel>()> makePollPanel;
  std::function<std::shared_ptr<ForumV2EditorLinkPanel>()> makeLinkView;
  // Presents the link alert (its title, e.g. the video link's) over `from`;
  // `onOK` gets the typed text.
  std::function<void(platform::ui::ViewController& from, std::optional<std::string> title,
                     std::function<void(std::optional<std::string>)> onOK)>
      presentLinkAlert;
};

}  // namespace tolvan
