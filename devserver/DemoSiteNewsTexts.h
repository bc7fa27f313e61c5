#pragma once
// The news of the publisher's demo pages in the languages the app ships
// besides English (DemoSitePageTexts keeps the English, which is longer):
// per language the four news items of a game ("{game}" stands for its name,
// "{where}" for the region's), the finals preview, the pop-up banner's page
// and the forums' weekly topic, each a title, a lead, a paragraph and its
// last line, and how the language writes a day of December 2026.

#include <array>
#include <string>

namespace devserver {

struct DemoSiteNewsText {
  const char* title;
  const char* summary;
  const char* body;
  const char* closing;  // "" for the news items, which end with `signOff`
};

struct DemoSiteNewsTexts {
  std::array<const char*, 2> regions;  // Singapore, Malaysia as "{where}" reads
  const char* date;                    // "{d}": the day of December 2026
  std::array<DemoSiteNewsText, 4> items;
  const char* signOff;
  DemoSiteNewsText finals, promo, topic;
  const char* thisWeek;
};

// The news of a shipped language code; null for English and for a code the
// app does not ship.
const DemoSiteNewsTexts* demoSiteNewsTexts(const std::string& lang);

}  // namespace devserver
