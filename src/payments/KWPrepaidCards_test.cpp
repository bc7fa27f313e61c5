// The prepaid cards' records: the card type of a typed code, the channel
// kinds, the gateway read from a channels reply, its store file and the
// refresh rule, and the top-up reply.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "payments/KWPaymentChannel.h"
#include "payments/KWPaymentGateway.h"
#include "payments/KWPaymentManager.h"
#include "payments/KWWebTopupResponseItem.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

using nlohmann::json;

// The lengths 15 and 17 bracket the PIN's 16. Of the two accented rows, the first has 13 bytes and
// fails on length; the second has exactly 12 and is turned down by the letter test.
TEST(KWPrepaidCardTypeTest, TheFormOfATypedCodeNamesItsRoad) {
  const std::pair<std::string, KWPrepaidCardType> cases[] = {
      {"1234567890123456", KWPrepaidCardTypePin},
      {"123456789012345", KWPrepaidCardTypeUnknown},
      {"12345678901234567", KWPrepaidCardTypeUnknown},
      {"123456789012345a", KWPrepaidCardTypeUnknown},
      {"A1b2C3d4E5f6", KWPrepaidCardTypePassword},
      {"123456789012", KWPrepaidCardTypePassword},
      {"abcdefghijkl", KWPrepaidCardTypePassword},
      {"ABCDEF-12345", KWPrepaidCardTypeUnknown},
      {"abcdefghijk\xc3\xa9", KWPrepaidCardTypeUnknown},  // 12 characters, one not ASCII
      {"abcdefghij\xc3\xa9", KWPrepaidCardTypeUnknown},   // 11 characters in 12 bytes
      {"", KWPrepaidCardTypeUnknown},
      {"1234 5678 9012 3456", KWPrepaidCardTypeUnknown},
  };
  for (const auto& [text, type] : cases)
    EXPECT_EQ(KWPaymentManager::prepaidCardTypeFromPin(text), type) << text;
}

TEST(KWPaymentChannelTest, TheRemainderOfTheNumberTellsTheKind) {
  struct Case {
    int32_t id;
    bool prepaid, trueMoney;
  };
  // The remainder in C++ takes the sign of the dividend: -966 % 1000 is -966, where a remainder
  // rounded towards minus infinity would be 34 and make it TrueMoney. -3000 leaves 0 and stays
  // prepaid.
  for (const auto& c : {Case{0, true, false}, Case{1000, true, false}, Case{2000, true, false},
                        Case{-3000, true, false}, Case{34, false, true}, Case{1034, false, true},
                        Case{-966, false, false}, Case{-34, false, false}, Case{1001, false, false}}) {
    const KWPaymentChannel channel(c.id, "", "");
    EXPECT_EQ(channel.isPrepaidChannel(), c.prepaid) << c.id;
    EXPECT_EQ(channel.isTrueMoneyChannel(), c.trueMoney) << c.id;
  }
}

TEST(KWPaymentGatewayTest, AChannelsReplyGivesItsCurrencyAndTheObjectChannelsInOrder) {
  // The JSON library reads a braced list as an object when every element is a pair that starts
  // with a text, else as an array. The bare text at the head of "channels" is no such pair, so the
  // list is an array of four elements.
  const json reply = {{"currency", "SGD"},
                      {"currency_rate", 1.35},
                      {"currency_symbol", "S$"},
                      {"channels",
                       {"not a channel",
                        {{"channel", 1034}, {"name", "TrueMoney"}, {"icon", "https://x/tm.png"}},
                        {{"channel", 2.5}, {"name", 7}},
                        {{"channel", 1000}, {"name", "Card"}}}}};
  auto gateway = KWPaymentGateway::initWithDictionary(reply, "en-SG");
  EXPECT_EQ(gateway->locale(), "en-SG");
  EXPECT_EQ(gateway->currencyType(), "SGD");
  EXPECT_EQ(gateway->currencySymbol(), "S$");
  // The expected value is 1.35 narrowed to a float and widened again; comparing with the double
  // 1.35 would fail.
  EXPECT_EQ(gateway->currencyRate(), static_cast<double>(1.35f));
  // Of four elements only the bare text is dropped, so TrueMoney moves up to index 0. The object
  // with two unusable fields keeps its place.
  ASSERT_EQ(gateway->channels().size(), 3u);
  EXPECT_EQ(gateway->channels()[0]->channelId(), 1034);
  EXPECT_EQ(gateway->channels()[0]->displayName(), "TrueMoney");
  EXPECT_EQ(gateway->channels()[0]->iconUrl(), "https://x/tm.png");
  // A number that is not whole, a name that is not a text: absent, not cast.
  EXPECT_EQ(gateway->channels()[1]->channelId(), 0);
  EXPECT_EQ(gateway->channels()[1]->displayName(), "");
  EXPECT_EQ(gateway->channels()[2]->channelId(), 1000);
  // The reply itself never sets the fetch time; that is left to whoever fetched it.
  EXPECT_FALSE(gateway->lastUpdatedDate());

  // No list, a text where the list belongs, and a reply that is not an object: each still gives a
  // gateway that can be dereferenced.
  for (const json& other : {json{{"currency", "SGD"}}, json{{"channels", "none"}}, json::array()}) {
    auto empty = KWPaymentGateway::initWithDictionary(other, std::nullopt);
    EXPECT_TRUE(empty->channels().empty()) << other.dump();
    EXPECT_FALSE(empty->locale());
  }
  // 1e300 fits a double but lies far above the largest float, about 3.4e38, so it reads as no
  // rate.
  EXPECT_EQ(KWPaymentGateway::initWithDictionary({{"currency_rate", 1e300}}, "en-SG")->currencyRate(), 0);
}

// The fixture's clock is the one the refresh rule reads, so the tests can move time instead of
// waiting.
class KWPaymentGatewayStoreTest : public platform::testing::PlatformTest {};

TEST_F(KWPaymentGatewayStoreTest, TheStoreFileKeepsEveryFieldAndTheRateToSinglePrecision) {
  // The symbol is a three-byte UTF-8 character, which checks that text outside ASCII survives the
  // archive. The second channel has a number alone, so its name and icon are stored empty.
  auto gateway = KWPaymentGateway::initWithDictionary(
      {{"currency", "THB"},
       {"currency_rate", 0.1},
       {"currency_symbol", "\xe0\xb8\xbf"},
       {"channels", {{{"channel", 2000}, {"name", "Card"}, {"icon", "i"}}, {{"channel", 34}}}}},
      "en-TH");
  gateway->setLastUpdatedDate(clock().now());
  auto data = gateway->convertToData();
  ASSERT_TRUE(data) << data.error().describe();
  auto back = KWPaymentGateway::loadFromData(*data);
  ASSERT_TRUE(back) << back.error().describe();
  const auto& read = **back;
  EXPECT_EQ(read.locale(), "en-TH");
  EXPECT_EQ(read.currencyType(), "THB");
  EXPECT_EQ(read.currencySymbol(), "\xe0\xb8\xbf");
  // 0.1 has no exact float, so these two checks together show that precision drops to single and
  // no further. The narrowing already happened when the reply was read; storing adds no second
  // loss.
  EXPECT_NE(read.currencyRate(), 0.1);
  EXPECT_EQ(read.currencyRate(), static_cast<double>(0.1f));
  EXPECT_EQ(read.lastUpdatedDate(), gateway->lastUpdatedDate());
  ASSERT_EQ(read.channels().size(), 2u);
  EXPECT_EQ(read.channels()[0]->channelId(), 2000);
  EXPECT_EQ(read.channels()[0]->displayName(), "Card");
  EXPECT_EQ(read.channels()[0]->iconUrl(), "i");
  // 34 % 1000 is 34, so the kind, which is not stored itself, follows from the number read back.
  EXPECT_TRUE(read.channels()[1]->isTrueMoneyChannel());

  // Without a locale or a date the file still reads, with both absent.
  auto bare = KWPaymentGateway::initWithDictionary(json::object(), std::nullopt);
  // An empty object and no locale leave both optional fields unset, so encodeWithCoder writes them
  // as nulls.
  auto bareBack = KWPaymentGateway::loadFromData(*bare->convertToData());
  ASSERT_TRUE(bareBack);
  EXPECT_FALSE((*bareBack)->locale());
  EXPECT_FALSE((*bareBack)->lastUpdatedDate());
}

TEST_F(KWPaymentGatewayStoreTest, ADamagedStoreFileIsNoGateway) {
  auto data = *KWPaymentGateway::initWithDictionary({{"currency", "SGD"}}, "en-SG")->convertToData();
  // The first two cases are an empty file and the first half of a good one, as an interrupted
  // write might leave.
  std::vector<platform::Bytes> damaged = {{}, platform::Bytes(data.begin(), data.begin() + data.size() / 2)};
  // Well-formed JSON whose root names another class: being readable is not enough to be a gateway.
  const std::string other = R"({"version":1,"root":{"class":"KWSomethingElse"}})";
  damaged.emplace_back(other.begin(), other.end());
  for (const auto& bytes : damaged) EXPECT_FALSE(KWPaymentGateway::loadFromData(bytes)) << bytes.size();
}

// Every step uses the same gateway and the same interval, so the changes in the answer come from
// the clock or the locale asked for.
TEST_F(KWPaymentGatewayStoreTest, AGatewayIsCurrentForADayAndOnlyForTheLocaleItWasFetchedFor) {
  auto gateway = KWPaymentGateway::initWithDictionary(json::object(), "en-SG");
  EXPECT_TRUE(gateway->shouldUpdatePaymentGatewayWithUpdateInterval(86400, "en-SG"));  // never fetched
  gateway->setLastUpdatedDate(clock().now());
  EXPECT_FALSE(gateway->shouldUpdatePaymentGatewayWithUpdateInterval(86400, "en-SG"));
  // No time has passed since the fetch, so this answer and the next come from the locale alone.
  EXPECT_TRUE(gateway->shouldUpdatePaymentGatewayWithUpdateInterval(86400, "en-TH"));
  EXPECT_TRUE(gateway->shouldUpdatePaymentGatewayWithUpdateInterval(86400, std::nullopt));
  clock().setWallTime(clock().now() + std::chrono::seconds(86400));
  EXPECT_FALSE(gateway->shouldUpdatePaymentGatewayWithUpdateInterval(86400, "en-SG"));  // strictly more
  // Added to the clock already moved by a day, which makes the age 86401 seconds, the first whole
  // second past the interval.
  clock().setWallTime(clock().now() + std::chrono::seconds(1));
  EXPECT_TRUE(gateway->shouldUpdatePaymentGatewayWithUpdateInterval(86400, "en-SG"));
  // The gateway is freshly fetched, so the missing locale is the sole reason for the refresh.
  auto noLocale = KWPaymentGateway::initWithDictionary(json::object(), std::nullopt);
  noLocale->setLastUpdatedDate(clock().now());
  EXPECT_TRUE(noLocale->shouldUpdatePaymentGatewayWithUpdateInterval(86400, "en-SG"));
}

TEST(KWWebTopupResponseItemTest, TheCreditedVornsAreAWholeNumberInRangeOrAbsent) {
  // A reply without "vorn_amount" is a success with 0 Vorns, not an error, while a value of the
  // wrong kind is refused below.
  EXPECT_EQ(KWWebTopupResponseItem::webResponseItemWithJsonDictionary({{"status", 0}})->numVorns, 0);
  EXPECT_EQ(KWWebTopupResponseItem::webResponseItemWithJsonDictionary({{"vorn_amount", 100}})->numVorns, 100);
  // A negative amount is passed on as it came, not clamped to 0.
  EXPECT_EQ(KWWebTopupResponseItem::webResponseItemWithJsonDictionary({{"vorn_amount", -5}})->numVorns, -5);
  // In order: a number sent as text, a fraction, 2 to the power of 32, which is whole but too
  // large for 32 bits, and a reply that is not an object.
  for (const json& bad : {json{{"vorn_amount", "100"}}, json{{"vorn_amount", 1.5}},
                          json{{"vorn_amount", 4294967296.0}}, json::array()})
    EXPECT_FALSE(KWWebTopupResponseItem::webResponseItemWithJsonDictionary(bad)) << bad.dump();
}

}  // namespace
}  // namespace tolvan
