#pragma once
// The plural category a language gives a count ("one", "few", "many",
// "other", ...), by ICU's plural rules. Phrases that name a count keep one
// variant per category their language has ("key#one", "key#few"), so that
// "1 reply" and "21 комментарий" read right.

#include <string>
#include <string_view>

namespace tolvan {

// `localeId` is an ICU locale id ("en", "ru", "fil", "zh_Hant"); a locale ICU
// does not know counts by the root rules (everything "other").
std::string pluralCategory(std::string_view localeId, double count);

}  // namespace tolvan
