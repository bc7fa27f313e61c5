#pragma once
// The description and note lines of both congratulations dialogs: "-  "
// followed by the value, with one paragraph style over the whole text whose
// wrapped lines start 10.5 points in (a hanging indent after the hyphen).

#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttributes.h"

namespace tolvan {

inline constexpr double kLuckyDrawTextLineHeadIndent = 10.5;

platform::ui::AttributedString luckyDrawTextLine(const std::string& value,
                                                 const platform::ui::TextAttributes& attributes = {});

}  // namespace tolvan
