#pragma once
// The edit menu of a text input: cut, copy, paste and select all as the
// selection and the pasteboard allow, over the input's bounds. `allows`, when
// given, may refuse actions by name ("cut:", "copy:", "paste:", "selectAll:");
// with none left no menu shows.

#include <functional>
#include <string_view>

namespace platform::ui {

class TextEditor;
class View;

void showTextEditMenu(View& input, TextEditor& editor, bool editable,
                      const std::function<bool(std::string_view action)>& allows = {});

}  // namespace platform::ui
