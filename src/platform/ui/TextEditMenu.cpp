/*
 * Collects the edit actions that fit the current selection and text, then shows them over the
 * input. With `perform`, each item only passes on its action name; without it, the items work on
 * the editor and the general pasteboard themselves. What is offered is decided when the menu is
 * built, but the items read the selection and pasteboard when chosen.
 */
#include "platform/ui/TextEditMenu.h"

#include "platform/foundation/PhraseLookup.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/View.h"

namespace platform::ui {

void showTextEditMenu(View& input, TextEditor& editor, bool editable,
                      const std::function<bool(std::string_view action)>& allows,
                      const std::function<void(std::string_view action)>& perform) {
  // An empty `allows` permits each action.
  auto allowed = [&](std::string_view action) { return !allows || allows(action); };
  // The editor is captured by plain reference and reached only after the lock succeeds, so it must
  // live as long as the input.
  std::weak_ptr<View> weak = platform::weakSelf(&input);
  // The actions hold the input weakly: the menu can outlive it.
  auto with = [weak, &editor](auto f) {
    return [weak, &editor, f] {
      if (auto keep = weak.lock()) f(editor);
    };
  };
  auto selectedText = [](TextEditor& e) { return e.storage().substring(e.selectedRange()).string(); };
  std::vector<MenuItem> items;
  if (perform) {
    auto action = [weak, perform](std::string_view name) {
      return [weak, perform, name] {
        if (auto keep = weak.lock()) perform(name);
      };
    };
    const bool selection = editor.selectedRange().length > 0;
    if (selection && editable && allowed("cut:"))
      items.push_back({phraseOr("ky_label_cut", "Cut"), action("cut:")});
    if (selection && allowed("copy:")) items.push_back({phraseOr("ky_label_copy", "Copy"), action("copy:")});
    if (editable && allowed("paste:"))
      items.push_back({phraseOr("ky_label_paste", "Paste"), action("paste:")});
    // Offered while some text is unselected: with 10 units of text, a selection of 4 gets the item
    // and one of 10 doesn't.
    if (editor.length() > 0 && editor.selectedRange().length < editor.length() && allowed("selectAll:"))
      items.push_back({phraseOr("ky_label_select_all", "Select All"), action("selectAll:")});
    if (items.empty()) return;
    auto& menu = MenuController::shared();
    menu.setStandardItems(std::move(items));
    menu.showMenu(input, input.bounds());
    return;
  }
  bool hasSelection = editor.selectedRange().length > 0;
  if (hasSelection && editable && allowed("cut:")) {
    items.push_back({phraseOr("ky_label_cut", "Cut"), with([selectedText](TextEditor& e) {
                       // Copy before replacing, since replace removes the text that selectedText
                       // reads.
                       Pasteboard::general().setString(selectedText(e));
                       e.replace(e.selectedRange(), "");
                     })});
  }
  if (hasSelection && allowed("copy:")) {
    items.push_back({phraseOr("ky_label_copy", "Copy"), with([selectedText](TextEditor& e) {
                       Pasteboard::general().setString(selectedText(e));
                     })});
  }
  if (editable && Pasteboard::general().hasStrings() && allowed("paste:")) {
    items.push_back({phraseOr("ky_label_paste", "Paste"), with([](TextEditor& e) {
                       // Read again here because the pasteboard may have changed since the menu
                       // opened.
                       if (auto s = Pasteboard::general().string()) e.replace(e.selectedRange(), *s);
                     })});
  }
  if (editor.length() > 0 && editor.selectedRange().length < editor.length() && allowed("selectAll:")) {
    items.push_back(
        {phraseOr("ky_label_select_all", "Select All"), with([](TextEditor& e) { e.selectAll(); })});
  }
  // Without `allows`, an empty list still goes on to the menu controller.
  if (items.empty() && allows) return;
  auto& menu = MenuController::shared();
  menu.setStandardItems(std::move(items));
  menu.showMenu(input, input.bounds());
}

}  // namespace platform::ui
