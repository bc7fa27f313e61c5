#pragma once
// A font as screens ask for it: a family, a size in points, a weight and an
// italic flag. Names of the phone's fonts ("HelveticaNeue-Bold", the system
// font) are parsed here; which installed font draws them is FontTable's job.

#include <string>
#include <string_view>

namespace platform::ui {

enum class FontWeight { Light = 300, Regular = 400, Medium = 500, Semibold = 600, Bold = 700 };

class Font {
 public:
  static constexpr const char* kSystemFamily = ".SFUI";
  static constexpr const char* kHelveticaNeue = "Helvetica Neue";

  Font();  // the system font of 17 points, the platform's default for labels
  Font(std::string family, double size, FontWeight weight = FontWeight::Regular, bool italic = false);

  // A PostScript-style name: "HelveticaNeue", "HelveticaNeue-BoldItalic",
  // "HelveticaNeue-Light", ... An unknown family is kept as given, so that
  // FontTable can fall back for it.
  static Font named(std::string_view name, double size);
  static Font systemFont(double size, FontWeight weight = FontWeight::Regular);
  static Font boldSystemFont(double size) { return systemFont(size, FontWeight::Bold); }
  static Font italicSystemFont(double size);

  const std::string& family() const { return family_; }
  double size() const { return size_; }
  FontWeight weight() const { return weight_; }
  bool isItalic() const { return italic_; }
  bool isBold() const { return weight_ >= FontWeight::Semibold; }

  Font withSize(double size) const;
  Font withWeight(FontWeight weight) const;
  Font withItalic(bool italic) const;

  // "HelveticaNeue-BoldItalic 15" style, for debug dumps.
  std::string describe() const;

  bool operator==(const Font& other) const = default;

 private:
  std::string family_;
  double size_;
  FontWeight weight_;
  bool italic_;
};

struct FontHash {
  size_t operator()(const Font& f) const noexcept;
};

}  // namespace platform::ui
