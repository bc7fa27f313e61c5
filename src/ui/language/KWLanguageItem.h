#pragma once
// One entry of the shipped language list (languages/langs.json): "lang",
// "display" and "notification".

#include <cstdint>
#include <string>

namespace tolvan {

struct KWLanguageItem {
  std::string displayName;     // "display"
  std::string filename;        // "lang": the code, and the base name of its phrase files
  std::string notificationID;  // "notification": a number or a string of digits
  // The integer value of notificationID (0 when it is not a number).
  int64_t notificationIntegerValue() const;
};

}  // namespace tolvan
