#pragma once
// The editor of a tag's name, for a new tag and for a rename: one line, not
// empty, at most the messenger's tag name length in UTF-8 bytes, starting in
// edit mode with "ky_bt_done"; a name equal (exactly) to one of the user's
// tags is refused with "ky_tag_name_conflict_msg" (so is an unchanged one).
// An accepted name goes to `onAccept` with the editor.

#include <functional>
#include <memory>
#include <string>

namespace tolvan {

class KWClientStream;
class KWEditableTextViewController;

class KWTagNameEditor {
 public:
  using Accept = std::function<void(KWEditableTextViewController& editor, const std::string& name)>;
  static std::shared_ptr<KWEditableTextViewController> make(std::weak_ptr<KWClientStream> hub,
                                                            const std::string& title, const std::string& text,
                                                            Accept onAccept);
};

}  // namespace tolvan
