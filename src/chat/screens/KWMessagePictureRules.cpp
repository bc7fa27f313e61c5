/*
 * Stateless helpers that turn what a message supplies (a picture's dimensions, an address, a phone
 * number) into a bubble size or a link the rows can use.
 */
#include "chat/screens/KWMessagePictureRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tolvan {

using platform::ui::Size;

Size kwThumbSizeForOriginalSize(Size original, bool forTransfer) {
  const double w = original.width, h = original.height;
  // The negated comparisons also catch NaN, which compares false with everything, so it is refused
  // along with zero and negatives before any division.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return {};
  const double f = forTransfer ? 2 : 1;
  if (w > 3.5 * h) return {245 * f, 70 * f};
  if (h > 3.5 * w) return {80 * f, 280 * f};
  const double longer = 150 * f, minShort = 80 * f;
  if (w >= h) {
    double nw = longer, nh = h * longer / w;
    // 300 × 100 first becomes 150 × 50, then both sides grow by 80 / 50 to 240 × 80. Ratios above
    // 3.5 have already returned, so the longer side stays within 280.
    if (nh < minShort) {
      nw *= minShort / nh;
      nh = minShort;
    }
    return {nw, nh};
  }
  double nh = longer, nw = w * longer / h;
  if (nw < minShort) {
    nh *= minShort / nw;
    nw = minShort;
  }
  return {nw, nh};
}

Size kwFitBubbleSize(Size size, double maxWidth, double maxHeight) {
  double w = size.width, h = size.height;
  if (w > maxWidth && w > 0) {
    h *= maxWidth / w;
    w = maxWidth;
  }
  if (h > maxHeight && h > 0) {
    w *= maxHeight / h;
    h = maxHeight;
  }
  // The floor comes last and works per side, so it can change the proportions: 400 × 20 within 200
  // × 200 shrinks to 200 × 10 and ends as 200 × 40.
  return {std::max(w, 40.0), std::max(h, 40.0)};
}

std::optional<platform::URL> kwWebURL(const std::string& text) {
  if (text.empty()) return std::nullopt;
  auto url = platform::URL::parse(text);
  if (!url) return std::nullopt;
  std::string scheme = url->scheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return std::nullopt;
  if (url->host().empty()) return std::nullopt;
  return url;
}

std::optional<std::string> kwCallURLForPhoneNumber(const std::string& phoneNumber) {
  std::string out = "tel:";
  bool any = false;
  for (size_t i = 0; i < phoneNumber.size(); ++i) {
    const char c = phoneNumber[i];
    if (c >= '0' && c <= '9') {
      out += c;
      any = true;
    } else if (c == '*') {
      out += '*';
    } else if (c == '#') {
      out += "%23";
    } else if (c == '+' && !any && out.size() == 4) {
      // Size 4 is the bare "tel:", so a plus must come before any digit, star or hash: "1+2" and
      // "*+1" give none.
      out += '+';
    } else if (c == ' ' || c == '-' || c == '.' || c == '(' || c == ')') {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  return out;
}

}  // namespace tolvan
