/*
 * Stateless helpers that turn counts, titles and dates into display text by handing them to the
 * shared formatters or to ICU.
 */
#include "videochannel/screens/KWZeltTexts.h"

#include <unicode/unistr.h>

#include "ui/language/KWLanguage.h"
#include "util/DateFormatting.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

std::string kwZeltCountText(KWLanguage& language, const char* phraseKey,
                            const std::optional<int64_t>& count) {
  if (!count) return "-";
  // The count is used twice: as a number to pick the plural form and as grouped text to fill the
  // phrase. A count of 0 also comes here, since only an empty optional gives the dash.
  return formatPhrase(language.localizedPluralPhrase(phraseKey, static_cast<double>(*count)),
                      {formattedCommaDelimitedNumber(static_cast<double>(*count))});
}

std::string kwZeltUppercased(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper().toUTF8String(out);
  return out;
}

std::string kwVODDateText(const std::optional<platform::WallTime>& date) {
  return date ? formattedYYYYDashMMDashDD(*date) : std::string();
}

std::string kwVODViewCountText(uint64_t count) {
  return roundFormattedTextForUnsignedInt(count);
}

}  // namespace tolvan
