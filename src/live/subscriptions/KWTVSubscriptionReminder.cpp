#include "live/subscriptions/KWTVSubscriptionReminder.h"

#include <string>

#include "platform/ui/TextAttributes.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "util/DateFormatting.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {
constexpr auto kOncePerDay = std::chrono::seconds(86400);
}  // namespace

KWTVSubscriptionReminder KWTVSubscriptionReminder::forExpiry(platform::WallTime expiry,
                                                             platform::WallTime now,
                                                             std::optional<platform::WallTime> lastShown) {
  if (lastShown && now - *lastShown < kOncePerDay) return {};
  if (expiry <= now) {
    // Announced once: an alert recorded after the expiry already told it.
    if (lastShown && *lastShown > expiry) return {};
    return {Kind::expired, 0};
  }
  const int64_t d = currentTimeZoneDay(expiry) - currentTimeZoneDay(now);
  if (d <= 0) return {Kind::today, 0};
  if (d <= 3) return {Kind::days, d};
  return {};
}

platform::ui::AttributedString KWTVSubscriptionReminder::content() const {
  const auto& app = *KWThemeManager::sharedInstance()->app();
  platform::ui::TextAttributes base;
  base.foregroundColor = app.popover()->primaryLighterTextColor();
  std::string text;
  std::string highlight;
  switch (kind) {
    case Kind::none:
      return platform::ui::AttributedString();
    case Kind::expired:
      return platform::ui::AttributedString(localizedPhrase("ky_subscription_expired"), base);
    case Kind::today:
      highlight = localizedPhrase("ky_today_lowercase");
      text = formatPhrase(localizedPhrase("ky_expire_reminder_today"), {highlight});
      break;
    case Kind::days:
      highlight = std::to_string(days);
      text =
          formatPhrase(localizedPluralPhrase("ky_expire_reminder", static_cast<double>(days)), {highlight});
      break;
  }
  platform::ui::AttributedString out(text, base);
  if (highlight.empty()) return out;
  // The first occurrence of the inserted word or digits.
  const auto utf16 = out.utf16();
  const platform::ui::AttributedString needleText(highlight);
  const auto needle = needleText.utf16();
  const auto at = utf16.find(needle);
  if (at != std::u16string::npos) {
    platform::ui::TextAttributes action;
    action.foregroundColor = app.live()->actionColor();
    out.addAttributes(action, {static_cast<uint32_t>(at), static_cast<uint32_t>(needle.size())});
  }
  return out;
}

}  // namespace tolvan
