#pragma once
// The attributes of one run of text. The well-known ones are typed fields;
// any other attribute is a name with a JSON value (custom attributes that
// features put on runs, such as fixed text or tag bindings). An unset field
// means "not present", as a missing key in the phone's attribute dictionary.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"

namespace platform::ui {

class TextAttachment;

// Names of the well-known attributes, for removing and enumerating by name.
inline constexpr std::string_view kFontAttributeName = "NSFont";
inline constexpr std::string_view kForegroundColorAttributeName = "NSColor";
inline constexpr std::string_view kBackgroundColorAttributeName = "NSBackgroundColor";
inline constexpr std::string_view kUnderlineStyleAttributeName = "NSUnderline";
inline constexpr std::string_view kParagraphStyleAttributeName = "NSParagraphStyle";
inline constexpr std::string_view kAttachmentAttributeName = "NSAttachment";
inline constexpr std::string_view kLinkAttributeName = "NSLink";

enum class UnderlineStyle { None = 0, Single = 1, Thick = 2, Double = 9 };

class TextAttributes {
 public:
  TextAttributes();
  ~TextAttributes();
  TextAttributes(const TextAttributes&);
  TextAttributes& operator=(const TextAttributes&);
  TextAttributes(TextAttributes&&) noexcept;
  TextAttributes& operator=(TextAttributes&&) noexcept;

  std::optional<Font> font;
  std::optional<Color> foregroundColor;
  std::optional<Color> backgroundColor;
  std::optional<UnderlineStyle> underline;
  std::optional<ParagraphStyle> paragraphStyle;
  std::shared_ptr<TextAttachment> attachment;
  std::optional<std::string> link;  // a URL string

  // Custom attributes by name; values are compared by value.
  bool hasCustom(std::string_view name) const;
  // nullptr when absent.
  const nlohmann::json* custom(std::string_view name) const;
  void setCustom(std::string name, const nlohmann::json& value);
  void removeCustom(std::string_view name);
  const std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>>& customs() const {
    return custom_;
  }

  // By name: well-known attributes and custom ones alike.
  bool has(std::string_view name) const;
  void remove(std::string_view name);
  // Every attribute that `other` sets replaces the one here.
  void merge(const TextAttributes& other);
  bool empty() const;

  bool operator==(const TextAttributes& other) const;

 private:
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> custom_;
};

}  // namespace platform::ui
