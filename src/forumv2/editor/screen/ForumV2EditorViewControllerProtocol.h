#pragma once
// The editor screen as its listener sees it: what the controls' and the
// keyboard's events turn into, without the screen's logic type.

#include <memory>
#include <optional>
#include <vector>

#include "forumv2/ForumV2Attachment.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "media/model/KWImageOrAsset.h"
#include "rx/Result.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWContentCreateBottomBar;
class KWTextView;

// The shown keyboard's height; absent while no keyboard is up.
struct KeyboardInfo {
  double height = 0;
};

class ForumV2EditorViewControllerProtocol {
 public:
  virtual ~ForumV2EditorViewControllerProtocol() = default;
  virtual void updateSendState() = 0;
  virtual void relayout() = 0;
  virtual void insertImages(const std::vector<KWImageOrAsset>& images) = 0;
  virtual void insertTags(const std::vector<ForumV2EditorMentionUser>& users) = 0;
  // The inline pictures in text order.
  virtual size_t contentAttachmentCount() const = 0;
  // User-perceived characters of the content (a picture counts one).
  virtual size_t contentCharacterCount() const = 0;
  // A link replaces the one attached before: the link shown is the link sent.
  virtual void attachLink(const std::string& url) = 0;
  virtual KWContentCreateBottomBar& bottomBar() = 0;
  virtual const std::optional<KeyboardInfo>& keyboardInfo() const = 0;
  virtual void setKeyboardInfo(std::optional<KeyboardInfo> info) = 0;
  virtual void dismissKeyboard() = 0;
  virtual platform::ui::ViewController& presenter() = 0;
  virtual void send() = 0;
  // The mentioned users in text order.
  virtual std::vector<ForumV2EditorMentionUser> taggedUsers() const = 0;
  // After a change of the content: whether it was the user typing "@" (one
  // character, before the caret), which asks for the mention picker; the
  // mentions it then inserts take the place of that "@".
  virtual bool typedMentionTrigger() = 0;
  virtual const ForumV2EditorServices& services() const = 0;
};

}  // namespace tolvan
