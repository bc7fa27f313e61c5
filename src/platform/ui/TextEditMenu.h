#pragma once
// The edit menu of a text input: cut, copy, paste and select all as the
// selection and the pasteboard allow, over the input's bounds. `allows`, when
// given, may refuse actions by name ("cut:", "copy:", "paste:", "selectAll:");
// with none left no menu shows. `perform`, when given, carries out the chosen
// action instead of the editor's own (a text view with copy and paste of its
// own); `allows` alone then decides whether paste is offered.

#include <functional>
#include <string_view>

namespace platform::ui {

class TextEditor;
class View;

void showTextEditMenu(View& input, TextEditor& editor, bool editable,
                      const std::function<bool(std::string_view action)>& allows = {},
                      const std::function<void(std::string_view action)>& perform = {});

}  // namespace platform::ui
