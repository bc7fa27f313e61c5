// Where a link from outside may lead: the one rule the web pages, message
// links, streamer links, banners and deep links share, so a scheme slipping
// through here would open from all of them at once.

#include <gtest/gtest.h>

#include <string>

#include "hub/KWLinkPolicy.h"

namespace tolvan {
namespace {

struct KWLinkPolicyCase {
  std::string url;
  KWLinkPolicy::Target target;
};

TEST(KWLinkPolicyTest, WebPagesAndTheAppsOwnDeepLinksOpenAndEveryOtherSchemeIsRefused) {
  const KWLinkPolicyCase cases[] = {
      {"https://www.example.com/news?id=1", KWLinkPolicy::Target::Web},
      {"HTTP://example.com", KWLinkPolicy::Target::Web},
      {"tolvan://deeplink?type=1", KWLinkPolicy::Target::AppDeeplink},
      {"zub://deeplink?type=1", KWLinkPolicy::Target::AppDeeplink},
      // The app's scheme with another host is not a deep link.
      {"tolvan://chat/s/1", KWLinkPolicy::Target::Refused},
      // Another app's scheme with the deep-link host is not the app's.
      {"otherapp://deeplink?type=1", KWLinkPolicy::Target::Refused},
      {"https:///path-without-host", KWLinkPolicy::Target::Refused},
      {"file:///etc/passwd", KWLinkPolicy::Target::Refused},
      {"javascript:alert(1)", KWLinkPolicy::Target::Refused},
      {"", KWLinkPolicy::Target::Refused},
      {"not a link", KWLinkPolicy::Target::Refused},
  };
  for (const auto& c : cases) EXPECT_EQ(KWLinkPolicy::classify(c.url), c.target) << c.url;
}

}  // namespace
}  // namespace tolvan
