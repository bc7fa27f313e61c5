#pragma once
// The edit menu of a text input: cut, copy, paste and select all as the
// selection and the pasteboard allow, over the input's bounds.

namespace platform::ui {

class TextEditor;
class View;

void showTextEditMenu(View& input, TextEditor& editor, bool editable);

}  // namespace platform::ui
