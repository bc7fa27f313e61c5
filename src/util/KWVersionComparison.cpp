/*
 * Compares version strings piecewise, returning -1, 0 or 1: digit runs by numeric value, other
 * characters by byte.
 */
#include "util/KWVersionComparison.h"

namespace tolvan {
namespace {

bool versionComparisonIsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int kw_compareVersions(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (versionComparisonIsDigit(a[i]) && versionComparisonIsDigit(b[j])) {
      // Leading zeros do not count; a longer run is the larger number.
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      size_t ei = i, ej = j;
      while (ei < a.size() && versionComparisonIsDigit(a[ei])) ++ei;
      while (ej < b.size() && versionComparisonIsDigit(b[ej])) ++ej;
      // For "1.10" and "1.9" the runs are 2 and 1 digits long, so the first is larger. Comparing
      // digits as text also avoids overflow on long runs.
      if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
      if (int c = a.substr(i, ei - i).compare(b.substr(j, ej - j)); c != 0) return c < 0 ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  // One string is used up, so the longer ranks higher: "1.0" is above "1".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace tolvan
