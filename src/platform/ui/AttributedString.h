#pragma once
// Text with attributes over ranges, indexed in UTF-16 code units. Ranges that
// reach past the text are clipped to it (the phone would throw; a bad range
// from outside input must not end the program).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextRange.h"

namespace platform::ui {

class TextAttachment;

class AttributedString {
 public:
  struct Run {
    TextRange range;
    const TextAttributes* attributes;
  };

  AttributedString();
  explicit AttributedString(std::string_view utf8, const TextAttributes& attributes = {});
  static AttributedString fromUtf16(std::u16string text, const TextAttributes& attributes = {});
  // One attachment character carrying `attachment`.
  static AttributedString withAttachment(std::shared_ptr<TextAttachment> attachment,
                                         const TextAttributes& attributes = {});

  uint32_t length() const { return static_cast<uint32_t>(text_.size()); }
  bool empty() const { return text_.empty(); }
  const std::u16string& utf16() const { return text_; }
  std::string string() const;  // UTF-8

  // The attributes at `index` (the last character's for index == length, empty
  // for an empty text) and, when asked, the whole run they cover.
  const TextAttributes& attributesAt(uint32_t index, TextRange* effectiveRange = nullptr) const;
  // The runs of equal attributes that meet `range`, clipped to it, in order;
  // their attribute pointers are valid until the string changes.
  std::vector<Run> runs(TextRange range) const;
  std::vector<Run> runs() const { return runs({0, length()}); }
  // Calls `fn` for every run in `range`; it may stop by returning false.
  void enumerateRuns(TextRange range, const std::function<bool(const TextAttributes&, TextRange)>& fn) const;

  AttributedString substring(TextRange range) const;

  // Replaced characters' attributes go to new plain text: those of the first
  // replaced character, or of the character before an insertion point.
  void replace(TextRange range, std::string_view utf8);
  void replace(TextRange range, const AttributedString& text);
  void insert(uint32_t index, const AttributedString& text) { replace({index, 0}, text); }
  void append(const AttributedString& text) { replace({length(), 0}, text); }
  void deleteRange(TextRange range) { replace(range, AttributedString()); }
  // Appends `text` with `attributes` in time linear in `text` alone (a run
  // with the last run's attributes joins it), for building long texts piece
  // by piece; append() rewrites the run list each time.
  void appendRun(std::u16string_view text, const TextAttributes& attributes);

  void setAttributes(const TextAttributes& attributes, TextRange range);
  void addAttributes(const TextAttributes& attributes, TextRange range);
  void removeAttribute(std::string_view name, TextRange range);
  // Lets `fn` change the attributes of every run in `range` in place.
  void updateAttributes(TextRange range, const std::function<void(TextAttributes&)>& fn) {
    forEachSpan(range, fn);
  }

  bool operator==(const AttributedString& other) const;

 private:
  struct Span {
    uint32_t length;
    TextAttributes attributes;
  };

  // Splits the span containing `index` so that a span starts there; returns
  // that span's position (spans_.size() for index == length).
  size_t splitAt(uint32_t index);
  void forEachSpan(TextRange range, const std::function<void(TextAttributes&)>& fn);
  void coalesce();

  std::u16string text_;
  std::vector<Span> spans_;
};

}  // namespace platform::ui
