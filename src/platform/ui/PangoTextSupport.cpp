/*
 * Turns attributed text into pango layouts for measuring and drawing. context() sets up the one
 * shared pango context, fontDescription() caches a description per font, and buildLayout()
 * converts a UTF-16 range to UTF-8 and attaches its attributes. shapedLayout() holds on to recent
 * unstyled layouts so that equal text is not built twice, and keep() lets a layout outlive its
 * place there. The caches are function statics without a lock, so calls must not overlap on
 * different threads.
 */
#include "platform/ui/PangoTextSupport.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/ui/AttributedString.h"
#include "platform/ui/FontConfiguration.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/Utf16.h"

// fontconfig, pango, cairo (and SDL with X) keep their font caches for the life of the
// process, so the leak checker of sanitizer builds would report them at exit.
// Weak, so that another part of the program may define the list instead.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\nleak:libcairo.so\nleak:libharfbuzz.so\n"
         "leak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
         // The desktop window's SDL and X libraries keep theirs too.
         "leak:libSDL2-2.0.so\nleak:libX11.so\nleak:libxcb.so\nleak:libdbus-1.so\n";
}

namespace platform::ui::pangotext {

namespace {

PangoWeight pangoWeight(FontWeight w) {
  switch (w) {
    case FontWeight::Light:
      return PANGO_WEIGHT_LIGHT;
    case FontWeight::Regular:
      return PANGO_WEIGHT_NORMAL;
    case FontWeight::Medium:
      return PANGO_WEIGHT_MEDIUM;
    case FontWeight::Semibold:
      return PANGO_WEIGHT_SEMIBOLD;
    case FontWeight::Bold:
      return PANGO_WEIGHT_BOLD;
  }
  return PANGO_WEIGHT_NORMAL;
}

// Scales a 0 to 1 channel to 16 bits, rounding to the nearest: 0.5 gives 32768. The clamp keeps an
// out-of-range value from overflowing the cast.
guint16 pangoTextSupportChannel(double v) {
  return static_cast<guint16>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

// start and end are byte offsets into the layout's UTF-8 text, end exclusive. The list takes
// ownership of attr, so the caller must not free it.
void pangoTextSupportInsert(PangoAttrList* list, PangoAttribute* attr, uint32_t start, uint32_t end) {
  attr->start_index = start;
  attr->end_index = end;
  pango_attr_list_insert(list, attr);
}

}  // namespace

PangoContext* context() {
  static PangoContext* ctx = [] {
    // The app's own font configuration (FontConfiguration.h), so that every
    // glyph comes from the first family of a font's list that has it.
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // The FreeType map is null when cairo lacks that backend. The default map then steps in, and
    // the type check below skips the configuration if that map is not a fontconfig one.
    if (!map) map = pango_cairo_font_map_new();
    if (FcConfig* config = fontConfiguration(); config && PANGO_IS_FC_FONT_MAP(map))
      pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    PangoContext* c = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting and the rounding of glyph positions are off so that advances stay fractional and
    // scale with the font size instead of snapping to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(c, FALSE);
    return c;
  }();
  return ctx;
}

// The cache owns each description and never drops one, so callers may hold the pointer but must
// not free it.
const PangoFontDescription* fontDescription(const Font& font) {
  static std::unordered_map<Font, PangoFontDescription*, FontHash> cache;
  auto it = cache.find(font);
  if (it != cache.end()) return it->second;
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, installedFamilies(font.family()).c_str());
  pango_font_description_set_weight(d, pangoWeight(font.weight()));
  pango_font_description_set_style(d, font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // An absolute size is in device units, so the context's resolution does not change it. Sizes
  // below 1 are raised to 1.
  pango_font_description_set_absolute_size(d, std::max(1.0, font.size()) * PANGO_SCALE);
  cache.emplace(font, d);
  return d;
}

// The returned layout carries one reference, which the caller must release.
BuiltLayout buildLayout(const AttributedString& text, TextRange range, bool styled) {
  range = range.clampedTo(text.length());
  std::u16string_view units(text.utf16());
  units = units.substr(range.location, range.length);
  BuiltLayout out;
  // Maps each UTF-16 unit, and the end, to its byte in the UTF-8 text: "中a" gives 0, 3, 4, so a
  // run over the "a" covers bytes 3 to 4.
  out.byteOffsets = utf8OffsetsOfUtf16(units);
  std::string utf8 = utf16ToUtf8(units);

  PangoLayout* layout = pango_layout_new(context());
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  static const Font defaultFont;
  pango_layout_set_font_description(layout, fontDescription(defaultFont));

  PangoAttrList* list = pango_attr_list_new();
  text.enumerateRuns(range, [&](const TextAttributes& a, TextRange r) {
    uint32_t start = out.byteOffsets[r.location - range.location];
    uint32_t end = out.byteOffsets[r.end() - range.location];
    if (a.font) pangoTextSupportInsert(list, pango_attr_font_desc_new(fontDescription(*a.font)), start, end);
    if (a.attachment) {
      Rect b = a.attachment->bounds();
      // The bounds' y points up from the baseline and pango's points down, hence the minus: y -3
      // with height 20 puts the top 17 above the baseline and the bottom 3 below it.
      PangoRectangle logical{0, static_cast<int>(-(b.y() + b.height()) * PANGO_SCALE),
                             static_cast<int>(b.width() * PANGO_SCALE),
                             static_cast<int>(b.height() * PANGO_SCALE)};
      pangoTextSupportInsert(list, pango_attr_shape_new(&logical, &logical), start, end);
    }
    if (styled) {
      Color fg = a.foregroundColor.value_or(Color::black());
      pangoTextSupportInsert(
          list,
          pango_attr_foreground_new(pangoTextSupportChannel(fg.r), pangoTextSupportChannel(fg.g),
                                    pangoTextSupportChannel(fg.b)),
          start, end);
      if (fg.a < 1.0)
        pangoTextSupportInsert(list, pango_attr_foreground_alpha_new(pangoTextSupportChannel(fg.a)), start,
                               end);
      if (a.underline && *a.underline != UnderlineStyle::None) {
        PangoUnderline u =
            *a.underline == UnderlineStyle::Double ? PANGO_UNDERLINE_DOUBLE : PANGO_UNDERLINE_SINGLE;
        pangoTextSupportInsert(list, pango_attr_underline_new(u), start, end);
      }
    }
    return true;
  });
  pango_layout_set_attributes(layout, list);
  // The layout holds its own reference to the list, so the local one is dropped.
  pango_attr_list_unref(list);
  out.layout = layout;
  return out;
}

namespace {

// What shaping depends on: the characters, and per run the font and attachment size.
struct ShapeKey {
  std::u16string text;
  std::vector<std::pair<uint32_t, Font>> fonts;  // run start, font
  std::vector<std::pair<uint32_t, Rect>> attachments;
  bool operator==(const ShapeKey&) const = default;
};

ShapeKey shapeKey(const AttributedString& text, TextRange range) {
  ShapeKey key;
  key.text.assign(std::u16string_view(text.utf16()).substr(range.location, range.length));
  static const Font defaultFont;
  text.enumerateRuns(range, [&](const TextAttributes& a, TextRange r) {
    const Font& f = a.font ? *a.font : defaultFont;
    // Neighbouring runs with an equal font are merged, so texts that differ only in colour get the
    // same key and share a layout. Starts are relative to the range, so the same words elsewhere
    // in a text match too.
    if (key.fonts.empty() || !(key.fonts.back().second == f))
      key.fonts.emplace_back(r.location - range.location, f);
    if (a.attachment) key.attachments.emplace_back(r.location - range.location, a.attachment->bounds());
    return true;
  });
  return key;
}

struct ShapedEntry {
  ShapeKey key;
  BuiltLayout built;
};

constexpr size_t kShapedLayouts = 16;

}  // namespace

// Adds a reference that the handle's deleter drops, so the layout survives eviction from the cache
// until the last copy of the handle is gone.
std::shared_ptr<const void> keep(PangoLayout* layout) {
  g_object_ref(layout);
  return std::shared_ptr<const void>(layout, [](const void* l) { g_object_unref(const_cast<void*>(l)); });
}

// Lends the pointer without adding a reference: it is valid while the handle lives, and null for
// an empty handle.
PangoLayout* kept(const std::shared_ptr<const void>& handle) {
  return static_cast<PangoLayout*>(const_cast<void*>(handle.get()));
}

// The result refers into the cache, and the next call may move or evict that entry. Finish with it
// before calling again, or keep() the layout.
const BuiltLayout& shapedLayout(const AttributedString& text, TextRange range) {
  static std::vector<ShapedEntry> cache;  // most recent last
  range = range.clampedTo(text.length());
  ShapeKey key = shapeKey(text, range);
  for (size_t i = cache.size(); i-- > 0;) {
    if (cache[i].key == key) {
      // A hit moves to the back and the rest keep their order: A B C with a hit on A becomes B C
      // A. The front is therefore the least recently used entry.
      if (i + 1 != cache.size())
        std::rotate(cache.begin() + static_cast<ptrdiff_t>(i), cache.begin() + static_cast<ptrdiff_t>(i) + 1,
                    cache.end());
      return cache.back().built;
    }
  }
  if (cache.size() >= kShapedLayouts) {
    // Releases the cache's own reference; handles from keep() still have theirs.
    g_object_unref(cache.front().built.layout);
    cache.erase(cache.begin());
  }
  cache.push_back({std::move(key), buildLayout(text, range, false)});
  return cache.back().built;
}

}  // namespace platform::ui::pangotext
