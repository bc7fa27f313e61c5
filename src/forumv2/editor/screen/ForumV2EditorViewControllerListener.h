#pragma once
// The editor screen's ears: the title field, the content text view, the
// bottom bar and the keyboard. Edits update the bottom bar's counter (the
// title against 40, the content against 6000, in user-perceived
// characters) and the send button, and the title is cut to 40 characters
// between graphemes; the bar's elements open the photo picker (for the 9
// pictures less those placed), the camera, the contact picker (for the 3
// mentions less those made; a user already mentioned is not mentioned
// again) and the link alerts (only an http(s) address with a host becomes
// the link, replacing an earlier one); at 9 pictures no element does
// anything. The keyboard's notifications set the screen's keyboard height
// and lay it out inside the keyboard's animation. Holds the screen weakly.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/TextField.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWTextView.h"

namespace platform {
class Notification;
}

namespace tolvan {

class ForumV2EditorViewControllerProtocol;

class ForumV2EditorViewControllerListener
    : public platform::ui::TextFieldDelegate,
      public KWTextViewDelegate,
      public KWContentCreateBottomBarDelegate,
      public std::enable_shared_from_this<ForumV2EditorViewControllerListener> {
 public:
  static constexpr int64_t kTitleLimit = 40;
  static constexpr int64_t kContentLimit = 6000;
  static constexpr size_t kMaxImages = 9;
  static constexpr size_t kMaxTags = 3;

  explicit ForumV2EditorViewControllerListener(std::weak_ptr<ForumV2EditorViewControllerProtocol> vc);

  // The title field's editing-changed event.
  void textFieldDidChange(platform::ui::TextField& field);
  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  void textViewDidChangeText(KWTextView& view) override;
  void textViewDidBeginEditing(KWTextView& view) override;
  void contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) override;
  void contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&, int64_t type) override;
  void keyboardWillShow(const platform::Notification& notification);
  void keyboardWillDisappear(const platform::Notification& notification);

  // Subscribes to the keyboard notifications for the listener's life.
  void observeKeyboard();

 private:
  void pickPhotos(size_t placed);
  void takePhoto();
  void mention();
  void askForLink(std::optional<std::string> title);

  std::weak_ptr<ForumV2EditorViewControllerProtocol> vc_;
  platform::Lifetime lifetime_;
};

// User-perceived characters of a text.
size_t forumV2EditorCharacterCount(const std::string& text);
// The first `limit` user-perceived characters of a text.
std::string forumV2EditorPrefix(const std::string& text, size_t limit);

}  // namespace tolvan
