#pragma once
// Styling text from simple markup ("<b>name</b> liked it") and finding where
// one argument of a localized format lies in the formatted text, so that a
// screen can make a user name bold inside a notification sentence. Both read
// text from the server or from phrase files, so neither trusts it: a text
// that does not match yields the plain text or "not found".

#include <cstdint>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextRange.h"

namespace tolvan {

platform::ui::Font boldFontWithFont(const platform::ui::Font& font);

// Every <tag>inner</anything> becomes its inner text, bold (with the given
// font made bold) for the tag "b" and plain for any other tag. The font is
// not applied to the untagged text.
platform::ui::AttributedString attributedStringForStringWithTags(std::string_view text,
                                                                 const platform::ui::Font& normalFont);

// The range of `argument` inside `text`, where `text` is `format` with its
// positional placeholders (%1$@, %2$@, ...) filled and `argument` went into
// placeholder `position`; notFound when it cannot be found.
platform::ui::TextRange findSub(std::string_view text, std::string_view argument, std::string_view format,
                                unsigned position);

}  // namespace tolvan
