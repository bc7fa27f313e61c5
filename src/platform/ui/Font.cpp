/*
 * Turns PostScript-style font names into a family, size, weight and slant, and writes them back as
 * readable text. named splits the name at its first dash and looks the style up in a table; the
 * with methods return a changed copy and leave the font they are called on as it was.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <utility>

#include <functional>
#include <sstream>

namespace platform::ui {

namespace {

struct StyleSuffix {
  std::string_view suffix;
  FontWeight weight;
  bool italic;
};

// named compares the whole style text, so the order of the rows does not matter. Several styles
// share a weight, so the way back is lossy: Helvetica-Thin is described as Helvetica-Light, and
// CondensedBold keeps only its boldness.
constexpr StyleSuffix kSuffixes[] = {
    {"UltraLightItalic", FontWeight::Light, true},
    {"MediumItalic", FontWeight::Medium, true},
    {"LightItalic", FontWeight::Light, true},
    {"BoldItalic", FontWeight::Bold, true},
    // The heaviest weight the installed faces have stands in for black.
    {"BlackItalic", FontWeight::Bold, true},
    {"Black", FontWeight::Bold, false},
    {"UltraLight", FontWeight::Light, false},
    {"CondensedBold", FontWeight::Bold, false},
    {"Semibold", FontWeight::Semibold, false},
    {"Regular", FontWeight::Regular, false},
    {"Italic", FontWeight::Regular, true},
    {"Medium", FontWeight::Medium, false},
    {"Light", FontWeight::Light, false},
    {"Thin", FontWeight::Light, false},
    {"Bold", FontWeight::Bold, false},
};

// "HelveticaNeue" -> "Helvetica Neue": the PostScript name without spaces.
std::string familyFromPostScript(std::string_view base) {
  if (base == "HelveticaNeue") return Font::kHelveticaNeue;
  if (base == "Helvetica") return "Helvetica";
  return std::string(base);
}

std::string_view weightName(FontWeight w) {
  switch (w) {
    case FontWeight::Light:
      return "Light";
    // Empty, so that describe writes no dash for a regular upright font and just Italic for a
    // regular italic one.
    case FontWeight::Regular:
      return "";
    case FontWeight::Medium:
      return "Medium";
    case FontWeight::Semibold:
      return "Semibold";
    case FontWeight::Bold:
      return "Bold";
  }
  return "";
}

}  // namespace

Font::Font() : Font(kSystemFamily, 17) {}

// A negative size becomes 0, and so does NaN, because std::max keeps its first argument when the
// comparison is false.
Font::Font(std::string family, double size, FontWeight weight, bool italic)
    : family_(std::move(family)), size_(std::max(0.0, size)), weight_(weight), italic_(italic) {}

Font Font::named(std::string_view name, double size) {
  auto dash = name.find('-');
  // Without a dash the position is npos, and substr then takes the whole name.
  std::string_view base = name.substr(0, dash);
  std::string_view style = dash == std::string_view::npos ? "" : name.substr(dash + 1);
  for (const auto& s : kSuffixes) {
    if (style == s.suffix) return Font(familyFromPostScript(base), size, s.weight, s.italic);
  }
  // Families without a dash may still carry a style ("HelveticaNeueBold" is
  // not a real name, but keep what was asked for rather than guess).
  return Font(familyFromPostScript(style.empty() ? base : name), size);
}

Font Font::systemFont(double size, FontWeight weight) {
  return Font(kSystemFamily, size, weight);
}

Font Font::italicSystemFont(double size) {
  return Font(kSystemFamily, size, FontWeight::Regular, true);
}

Font Font::withSize(double size) const {
  return Font(family_, size, weight_, italic_);
}
Font Font::withWeight(FontWeight weight) const {
  return Font(family_, size_, weight, italic_);
}
Font Font::withItalic(bool italic) const {
  return Font(family_, size_, weight_, italic);
}

std::string Font::describe() const {
  // Bold italic Helvetica at size 12 gives "Helvetica-BoldItalic 12".
  std::string style = std::string(weightName(weight_)) + (italic_ ? "Italic" : "");
  std::ostringstream out;
  out << family_ << (style.empty() ? "" : "-") << style << ' ' << size_;
  return out.str();
}

size_t FontHash::operator()(const Font& f) const noexcept {
  size_t h = std::hash<std::string>()(f.family());
  h ^= std::hash<double>()(f.size()) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  // Weight and slant share one number: the factor 31 leaves room for the italic bit, so no two
  // pairs of them give the same value.
  h ^= static_cast<size_t>(f.weight()) * 31 + (f.isItalic() ? 1 : 0);
  return h;
}

}  // namespace platform::ui
