#include "chat/KWMessageVMCache.h"

#include <gtest/gtest.h>

#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageVM.h"
#include "store/MoxMessage.h"
#include "store/MoxStoreTestSupport.h"

namespace tolvan {
namespace {

class KWMessageVMCacheTest : public testing::MoxStoreTest {
 protected:
  // Stores a message of chat (5, 1) and reads it back on the main context.
  MoxMessage message(uint64_t messageID, uint64_t seqID, std::vector<KWMessageElement> elements = {},
                     int16_t status = 0, std::optional<std::string> rawArchive = std::nullopt) {
    write([&](platform::store::ObjectContext& ctx) {
      MoxMessage m = MoxMessage::fetchMessageWithMessageID(id(messageID, seqID), ctx);
      if (!m) m = MoxMessage(ctx.insertNewObject(MoxMessage::kEntityName));
      m.setChatIDValue(5);
      m.setChatTypeValue(1);
      m.setMessageIDValue(static_cast<int64_t>(messageID));
      m.setSeqIDValue(static_cast<int64_t>(seqID));
      m.setMessageTypeValue(1);
      m.setStatusValue(status);
      if (!elements.empty()) m.setMessageValue(kwArchiveElements(elements));
      if (rawArchive) m.setMessageValue(std::vector<uint8_t>(rawArchive->begin(), rawArchive->end()));
    });
    return MoxMessage::fetchMessageWithMessageID(id(messageID, seqID), main());
  }
  static KWMessageObjectID id(uint64_t messageID, uint64_t seqID) { return {{5, 1}, messageID, seqID}; }
};

TEST_F(KWMessageVMCacheTest, HandsOutOneObjectPerMessageAndUpdatesInPlace) {
  KWMessageVMCache cache(kUser);
  auto m = message(7, 0, {KWMessageElement::richText({KWRichTextRun::plain("hi")})});
  auto vm = cache.messageVMWithMoxMessage(m);
  ASSERT_TRUE(vm);
  EXPECT_EQ(vm, cache.messageVMWithMoxMessage(m));
  EXPECT_EQ(vm->elements().at(0).runs.at(0).text, "hi");
  EXPECT_EQ(vm->messageType(), 1u);

  m = message(7, 0, {}, 2);
  cache.processMessageChanges({m, message(8, 0)});  // the uncached one is skipped
  EXPECT_EQ(vm->status(), 2);
  EXPECT_EQ(cache.size(), 1u);

  cache.processDeletedMessage({vm->messageID()});
  auto rebuilt = cache.messageVMWithMoxMessage(m);
  EXPECT_NE(rebuilt, vm);
  EXPECT_TRUE(rebuilt->isEqual(*vm));
  EXPECT_FALSE(cache.messageVMWithMoxMessage(MoxMessage()));
}

TEST_F(KWMessageVMCacheTest, BoundedAndBoundToOneUser) {
  KWMessageVMCache cache(kUser, 2);
  auto first = cache.messageVMWithMoxMessage(message(1, 0));
  cache.messageVMWithMoxMessage(message(2, 0));
  cache.messageVMWithMoxMessage(message(3, 0));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_FALSE(cache.find(first->messageID()));  // the oldest went

  cache.bindToUser(kUser);
  EXPECT_EQ(cache.size(), 2u);
  cache.bindToUser(kUser + 1);
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(KWMessageVMCacheTest, DamagedArchiveReadsAsUnknown) {
  uint64_t n = 1;
  for (std::string bad :
       {"", "not json", "[{\"type\":4}]", "[{\"type\":1,\"runs\":[{\"text\":5}]}]", "[42]"}) {
    KWMessageVM vm(message(n++, 0, {}, 0, bad));
    ASSERT_EQ(vm.elements().size(), 1u) << bad;
    EXPECT_EQ(vm.elements()[0].type, KWMessageElement::Unknown) << bad;
  }
}

TEST(KWMessageElementArchive, KeepsEveryKind) {
  KWRichTextRun emo;
  emo.type = KWRichTextRun::Emoticon;
  emo.path = "p";
  emo.imageInfo = KWImageInfo{"m", "f", 0, "gif", 3, 4, "u"};
  KWMessageElement image;
  image.type = KWMessageElement::Image;
  image.imageKind = KWMessageElement::FileService;
  image.imageInfo = KWImageInfo{"m", "f", 2, "", 0, 0, ""};
  image.imageURL = "https://i";
  const std::vector<KWMessageElement> all = {
      KWMessageElement::richText({KWRichTextRun::plain("a"), emo}),
      image,
      KWMessageElement::ofEvent({769, 1, 2, {3, 4}, std::string("n")}),
      KWMessageElement::ofRequest({257, 1, 2, 77, 3}),
      KWMessageElement::ofNotification({"t", "c"}),
      KWMessageElement::ofApp({2, std::string("T"), "x", "y", {"u"}}, "cache"),
      KWMessageElement::ofApp({1, std::nullopt, "", "m", {}, 0u, "o", "tag", "d", "https://img"}),
      KWMessageElement::ofSticker({1, "n", "p", "f"}),
      KWMessageElement::unknownElement(),
  };
  EXPECT_EQ(kwUnarchiveElements(kwArchiveElements(all)), all);
  // Archives stored in the older JSON form still read.
  EXPECT_EQ(kwUnarchiveElements(kwArchiveElementsAsJSON(all)), all);

  // Every cut of a binary archive, and one with bytes after its end, reads
  // as the unknown element instead of a part of the list.
  const auto bytes = kwArchiveElements(all);
  const std::vector<KWMessageElement> unknown = {KWMessageElement::unknownElement()};
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_EQ(kwUnarchiveElements({bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)}), unknown) << cut;
  }
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_EQ(kwUnarchiveElements(longer), unknown);
  // A first-version archive (requests without id and answer) still reads.
  const std::vector<KWMessageElement> request = {KWMessageElement::ofRequest({257, 1, 2})};
  auto version1 = kwArchiveElements(request);
  version1.resize(version1.size() - 3);  // the id, the answer and the own words, one byte each
  version1[3] = 0x01;
  EXPECT_EQ(kwUnarchiveElements(version1), request);
  // A length far beyond the data is refused before anything is allocated.
  EXPECT_EQ(kwUnarchiveElements({0x00, 'K', 'E', 0x01, 0xff, 0xff, 0xff, 0xff, 0x0f}), unknown);
}

std::vector<uint8_t> fromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

TEST(KWMessageElementArchive, ReadsAndWritesTheStoredBytesUnchanged) {
  // Written by a version-1 build: rich text (plain, emoticon with its image,
  // link), sticker, event, request, notification, app and store sticker.
  const auto stored = fromHex(
      "004b45010701030103686920000000020008656d2f312e706e670001026d350166000370"
      "6e67ac02020175030178000b68747470733a2f2f612f6200020101640001000000000773"
      "2f322e6769661368747470733a2f2f63646e2f732f322e67696600000000048106050602"
      "07c80101045465616d058102090a0601740163070200027478036d736701027531056361"
      "6368650901016e01700166");
  KWRichTextRun emo;
  emo.type = KWRichTextRun::Emoticon;
  emo.path = "em/1.png";
  emo.imageInfo = KWImageInfo{"m5", "f", 0, "png", 300, 2, "u"};
  KWRichTextRun link;
  link.type = KWRichTextRun::Link;
  link.text = "x";
  link.url = "https://a/b";
  KWMessageElement sticker;
  sticker.type = KWMessageElement::Sticker;
  sticker.path = "s/2.gif";
  sticker.stickerURL = "https://cdn/s/2.gif";
  sticker.imageInfo = KWImageInfo{"d", "", 1, "", 0, 0, ""};
  const std::vector<KWMessageElement> all = {
      KWMessageElement::richText({KWRichTextRun::plain("hi "), emo, link}),
      sticker,
      KWMessageElement::ofEvent({769, 5, 6, {7, 200}, std::string("Team")}),
      KWMessageElement::ofRequest({257, 9, 10}),
      KWMessageElement::ofNotification({"t", "c"}),
      KWMessageElement::ofApp({2, std::nullopt, "tx", "msg", {"u1"}}, "cache"),
      KWMessageElement::ofSticker({1, "n", "p", "f"}),
  };
  EXPECT_EQ(kwUnarchiveElements(stored), all);
  // Written by a version-2 build: the same bytes with a request's id and
  // answer after its target.
  const auto version2 = fromHex(
      "004b45020701030103686920000000020008656d2f312e706e670001026d350166000370"
      "6e67ac02020175030178000b68747470733a2f2f612f6200020101640001000000000773"
      "2f322e6769661368747470733a2f2f63646e2f732f322e67696600000000048106050602"
      "07c80101045465616d058102090a00000601740163070200027478036d736701027531056361"
      "6368650901016e01700166");
  EXPECT_EQ(kwUnarchiveElements(version2), all);
  // Written by a version-3 build: an app element's game, player, tag, data
  // and picture URL after its cache URL (here none: absent, four empty texts).
  const auto current = fromHex(
      "004b45030701030103686920000000020008656d2f312e706e670001026d350166000370"
      "6e67ac02020175030178000b68747470733a2f2f612f6200020101640001000000000773"
      "2f322e6769661368747470733a2f2f63646e2f732f322e67696600000000048106050602"
      "07c80101045465616d058102090a00000601740163070200027478036d736701027531056361"
      "6368650000000000"
      "0901016e01700166");
  EXPECT_EQ(kwUnarchiveElements(current), all);
  // This build writes version 4: a request's own words after its answer, a
  // notification's links, link title and icon after its content (here none).
  const auto version4 = fromHex(
      "004b45040701030103686920000000020008656d2f312e706e670001026d350166000370"
      "6e67ac02020175030178000b68747470733a2f2f612f6200020101640001000000000773"
      "2f322e6769661368747470733a2f2f63646e2f732f322e67696600000000048106050602"
      "07c80101045465616d058102090a000000"
      "0601740163000000"
      "070200027478036d736701027531056361"
      "6368650000000000"
      "0901016e01700166");
  EXPECT_EQ(kwArchiveElements(all), version4);
  EXPECT_EQ(kwUnarchiveElements(version4), all);
  // A game share: the game id 300, its player, tag, data and picture URL.
  const std::vector<KWMessageElement> share = {
      KWMessageElement::ofApp({3, std::string("T"), "", "m", {"u"}, 300u, "o", "g", "d", "i"})};
  const auto shareBytes = fromHex("004b450401070301015400016d0101750001ac02016f016701640169");
  EXPECT_EQ(kwArchiveElements(share), shareBytes);
  EXPECT_EQ(kwUnarchiveElements(shareBytes), share);
}

}  // namespace
}  // namespace tolvan
