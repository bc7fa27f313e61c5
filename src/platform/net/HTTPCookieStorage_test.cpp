/*
 * Checks the cookie rules at two levels: end to end through a URLSession against the devserver,
 * and directly on the Set-Cookie parser and the matching functions. The end-to-end tests load a
 * route that sets a cookie, then an echo route, and compare what the server received with what the
 * shared store holds. That store is process-wide and the tests count its contents, so each of them
 * needs it empty at the start. The parser test needs no server and passes in its own time.
 */
#include "platform/net/HTTPCookieStorage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "platform/net/URLParts.h"
#include "platform/net/URLSession.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

class CookieTest : public devserver::testing::NetTest {
 protected:
  // Loads `url` and returns the cookies the server saw.
  nlohmann::json cookiesSeenBy(const std::string& url) {
    // An optional tells a load that has not finished from one whose body was JSON null.
    std::optional<nlohmann::json> seen;
    session_
        .dataTask(URLRequest(url),
                  [&](auto&, auto& body, auto& error) {
                    // A failed assertion leaves only this callback, so `seen` stays empty and the
                    // check after the wait fails as well.
                    ASSERT_FALSE(error) << error->describe();
                    seen = nlohmann::json::parse(asStringView(body));
                  })
        ->resume();
    EXPECT_TRUE(runUntil([&] { return seen.has_value(); }));
    return seen.value_or(nlohmann::json());
  }
  // The body is still parsed, so a route loaded this way has to answer with JSON too.
  void load(const std::string& url) { (void)cookiesSeenBy(url); }

  URLSession session_;
};

TEST_F(CookieTest, CookiesRoundTripAndRespectDomainPathAndSecure) {
  // Points the foreign name at the same devserver port, so a leaked cookie would show up in its
  // echo.
  hostMap().add("other.example", 80, {"127.0.0.1", server().port("http")});
  load(http("/cookies/set?name=wide&value=1&domain=devserver.test"));
  load(http("/cookies/set?name=hostonly&value=2"));
  load(http("/cookies/set?name=deep&value=3&path=/cookies/echo"));
  load(https("/cookies/set?name=sid&value=4&secure=1"));

  // Cookies are listed in the order first stored, so index 3 is `sid`, from the fourth load.
  auto stored = HTTPCookieStorage::shared().cookies();
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[0].domain, ".devserver.test");
  EXPECT_EQ(stored[1].domain, "api.devserver.test");
  EXPECT_TRUE(stored[3].secure);

  // Same host over HTTPS: everything; the longest path comes first on the wire.
  EXPECT_EQ(cookiesSeenBy(https("/cookies/echo")),
            (nlohmann::json{{"wide", "1"}, {"hostonly", "2"}, {"deep", "3"}, {"sid", "4"}}));
  // JSON objects compare without regard to member order, so the wire order is checked on the raw
  // header: `deep` was stored third but has the longest path, and the other three keep their
  // stored order.
  EXPECT_EQ(server().requestLog().last("GET", "/cookies/echo")->header("Cookie"),
            "deep=3; wide=1; hostonly=2; sid=4");
  // Plain HTTP: not the secure cookie.
  EXPECT_EQ(cookiesSeenBy(http("/cookies/echo")),
            (nlohmann::json{{"wide", "1"}, {"hostonly", "2"}, {"deep", "3"}}));
  // A sibling host: only the domain cookie; a path outside /cookies/echo: not "deep".
  EXPECT_EQ(cookiesSeenBy("http://www.devserver.test/cookies/echo"), (nlohmann::json{{"wide", "1"}}));
  EXPECT_EQ(cookiesSeenBy(http("/echo"))["cookies"], (nlohmann::json{{"wide", "1"}, {"hostonly", "2"}}));
  // Another site: none.
  EXPECT_EQ(cookiesSeenBy("http://other.example/cookies/echo"), nlohmann::json::object());
}

TEST_F(CookieTest, AServerCannotSetCookiesForAnotherSite) {
  load(http("/cookies/set?name=evil&value=1&domain=example.com"));
  load(http("/cookies/set?name=tld&value=1&domain=test"));  // a whole top-level domain
  load(http("/cookies/set?name=parent&value=1&domain=devserver.test"));
  auto cookies = HTTPCookieStorage::shared().cookies();
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_EQ(cookies[0].name, "parent");
}

TEST_F(CookieTest, CodeSetsDeletesAndExpiresCookies) {
  auto& store = HTTPCookieStorage::shared();
  HTTPCookie a{"a", "1", ".devserver.test", "/", false, false, std::nullopt};
  HTTPCookie b{"b", "2", "api.devserver.test", "/", false, false, clock().now() + 10s};
  store.setCookies({a, b});
  EXPECT_EQ(cookiesSeenBy(http("/cookies/echo")), (nlohmann::json{{"a", "1"}, {"b", "2"}}));

  // The request's own Cookie header wins for its names; the store adds the rest.
  URLRequest own(http("/cookies/echo"));
  own.setHeader("Cookie", "a=mine");
  std::optional<nlohmann::json> seen;
  session_.dataTask(own, [&](auto&, auto& body, auto&) { seen = nlohmann::json::parse(asStringView(body)); })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return seen.has_value(); }));
  EXPECT_EQ(*seen, (nlohmann::json{{"a", "mine"}, {"b", "2"}}));

  // Passes the 10 s life of `b`; `a` has no expiry and stays.
  advance(11s);
  EXPECT_EQ(cookiesSeenBy(http("/cookies/echo")), (nlohmann::json{{"a", "1"}}));

  store.deleteCookie(a);
  EXPECT_EQ(cookiesSeenBy(http("/cookies/echo")), nlohmann::json::object());

  load(http("/cookies/set?name=x&value=1"));
  load(http("/cookies/set?name=y&value=1&max_age=100"));
  EXPECT_EQ(store.cookies().size(), 2u);
  load(http("/cookies/set?name=y&value=1&max_age=0"));  // deletes y
  EXPECT_EQ(store.cookies().size(), 1u);
  store.removeAll();
  EXPECT_TRUE(store.cookies().empty());
}

TEST(HTTPCookieParse, AttributesAndRejections) {
  auto url = *URLParts::parse("https://www.example.test/a/b/page");
  // A fixed time makes the Max-Age result exact; it falls in November 2023, after the 2015 date
  // below.
  const WallTime now = std::chrono::system_clock::from_time_t(1700000000);
  auto c =
      HTTPCookie::parseSetCookie("sid=\"q\"; Domain=Example.TEST; Secure; HttpOnly; Max-Age=60", url, now);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->value, "q");
  EXPECT_EQ(c->domain, ".example.test");
  EXPECT_EQ(c->path, "/a/b");  // default path: the request's directory
  EXPECT_TRUE(c->secure && c->httpOnly);
  EXPECT_EQ(*c->expiresDate, now + 60s);

  // A past date does not reject the field: the store needs the expired cookie to delete its match.
  auto dated = HTTPCookie::parseSetCookie("d=1; Expires=Wed, 21 Oct 2015 07:28:00 GMT", url, now);
  ASSERT_TRUE(dated);
  EXPECT_TRUE(dated->isExpired(now));
  // Past what the clock holds: the latest moment, never a wrapped one.
  for (const char* far : {"f=1; Max-Age=9223372036854775807", "f=1; Max-Age=100000000000",
                          "f=1; Expires=Fri, 31 Dec 9999 23:59:59 GMT"}) {
    // 100000000000 seconds is about 3,170 years, while a clock counting 64-bit nanoseconds ends in
    // 2262.
    auto lasting = HTTPCookie::parseSetCookie(far, url, now);
    ASSERT_TRUE(lasting) << far;
    EXPECT_EQ(lasting->expiresDate, WallTime::max()) << far;
  }

  EXPECT_FALSE(HTTPCookie::parseSetCookie("novalue", url, now));
  EXPECT_FALSE(HTTPCookie::parseSetCookie("=x", url, now));
  // `ample.test` is a plain suffix of `example.test` but does not start at a label boundary.
  EXPECT_FALSE(HTTPCookie::parseSetCookie("a=1; Domain=ample.test", url, now));
  EXPECT_FALSE(HTTPCookie::parseSetCookie("a=1; Domain=other.test", url, now));

  EXPECT_TRUE(pathMatches("/a/b", "/a"));
  // `/ab` begins with `/a`, but the next character is not a slash.
  EXPECT_FALSE(pathMatches("/ab", "/a"));
  EXPECT_TRUE(domainMatches("x.example.test", ".example.test"));
  EXPECT_FALSE(domainMatches("xexample.test", ".example.test"));
}

}  // namespace
}  // namespace platform::net
