#pragma once
// Text layouts shared by every label. A list measures its rows' texts in a
// sizing cell and then lays the same texts out again in the cells it shows;
// both get the one layout, made (and shaped) once. Colour does not move
// text: a text of one colour takes the layout of the same text in another
// colour, recoloured (the shaping its lines keep is free of colour).
//
// Keyed by the text with its attributes and by the container; texts with
// attachments (whose bounds can change under the same attribute) are laid
// out afresh each time. Bounded by entries and bytes, the least recently
// used going first; emptied when the text measurer changes. Main thread only.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

class TextLayoutCache {
 public:
  static constexpr size_t kMaxEntries = 2048;
  static constexpr size_t kMaxBytes = size_t{6} << 20;

  TextLayoutCache();
  ~TextLayoutCache();
  static TextLayoutCache& shared();

  // The layout of `text` in `container`, with the current measurer.
  std::shared_ptr<const TextLayout> layout(const AttributedString& text, const TextContainer& container);
  void clear();

  struct Stats {
    uint64_t hits = 0;        // the same text, as it was
    uint64_t recoloured = 0;  // the same text in another colour
    uint64_t made = 0;        // laid out
  };
  const Stats& stats() const { return stats_; }
  size_t entries() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Key {
    // The text, its one colour taken out when it has one.
    AttributedString text;
    double width = 0;
    uint32_t lines = 0;
    std::optional<LineBreakMode> mode;
    bool operator==(const Key&) const = default;
  };
  static size_t hashOf(const Key& k);
  struct Entry {
    Key key;
    size_t hash = 0;
    // The colour the layout has (when the key's text had its colour taken out).
    bool oneColour = false;
    std::optional<Color> colour;
    std::shared_ptr<const TextLayout> layout;
    size_t bytes = 0;
  };
  using List = std::list<Entry>;

  void evict();

  List entries_;                                           // most recently used first
  std::unordered_multimap<size_t, List::iterator> index_;  // by the key's hash
  size_t bytes_ = 0;
  Stats stats_;
};

}  // namespace platform::ui
