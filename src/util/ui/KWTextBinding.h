#pragma once
// A range of editable text that stands for an object, such as a user tagged
// in a comment or a forum post: the attribute "KWTextBinding" over exactly
// the characters that show the object ("@name"), so that the range is one
// unit while editing (TextAttributeRuns) and reads back as that object. The
// attribute holds an id; the composer that made a binding keeps the binding
// alive, and one it has let go of reads as nothing.

#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/TextRange.h"

namespace tolvan {

class KWTextBinding {
 public:
  explicit KWTextBinding(std::shared_ptr<void> binding) : binding_(std::move(binding)) {}
  const std::shared_ptr<void>& binding() const { return binding_; }

 private:
  std::shared_ptr<void> binding_;
};

// Marks `range` of `text` as standing for `binding`.
void kwSetTextBinding(platform::ui::AttributedString& text, platform::ui::TextRange range,
                      const std::shared_ptr<KWTextBinding>& binding);
// The bindings of a text in text order, each range once.
std::vector<std::shared_ptr<KWTextBinding>> kwTextBindings(const platform::ui::AttributedString& text);

}  // namespace tolvan
