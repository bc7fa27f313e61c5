/*
 * Sets up a single-line text editor for tag names and returns it without presenting it. The two
 * blocks it installs split the work: one checks the typed name against the tags the user owns, the
 * other hands an accepted name to the caller. Both reach the editor through a weak pointer.
 */
#include "contacts/screens/KWTagNameEditor.h"

#include <algorithm>

#include "contacts/KWTagManager.h"
#include "contacts/screens/KWMessengerLimits.h"
#include "hub/KWClientStream.h"
#include "store/KWTagVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"

namespace tolvan {

std::shared_ptr<KWEditableTextViewController> KWTagNameEditor::make(std::weak_ptr<KWClientStream> hub,
                                                                    const std::string& title,
                                                                    const std::string& text,
                                                                    Accept onAccept) {
  auto editor = KWEditableTextViewController::create();
  editor->setTitle(title);
  // The floor of 1 is applied while the number is still signed: a limit of -1 cast directly to
  // uint64_t would become a huge one, and 0 would leave no room for a name.
  editor->setCharLimit(
      static_cast<uint64_t>(std::max<int64_t>(1, kwMessengerLimit(hub.lock(), "TAG_NAME_MAX_LENGTH"))));
  editor->setText(text);
  editor->setAllowEmptyInput(false);
  editor->setEditModeActionTitle(kwPhraseOf(editor.get(), "ky_bt_done"));
  editor->setMultilineEnabled(false);
  editor->setStartInEditMode(true);
  editor->setAllowEdit(true);
  // The editor stores the blocks below, so a strong pointer in them would make it own itself and
  // never be freed.
  std::weak_ptr<KWEditableTextViewController> weakEditor = editor;
  editor->setVerifyEditedTextBlock([weakEditor, hub](const std::string& name) {
    auto h = hub.lock();
    // With the hub or its tag manager gone there is nothing to compare with, and the name passes.
    if (!h || !h->manager<KWTagManager>()) return true;
    // The tags are read at each check, so one created while the editor is open counts too.
    for (const auto& tag : h->manager<KWTagManager>()->currentUserTagOwnedArr()) {
      if (!tag || tag->name() != name) continue;
      if (auto e = weakEditor.lock())
        e->setFailVerificationAlertText(kwPhraseOf(e.get(), "ky_tag_name_conflict_msg"));
      return false;
    }
    return true;
  });
  editor->setEditedCallback([weakEditor, onAccept](const std::string& name) {
    if (auto e = weakEditor.lock(); e && onAccept) onAccept(*e, name);
  });
  return editor;
}

}  // namespace tolvan
