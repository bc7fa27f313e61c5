/*
 * Compares escapes, tags, decoded element lists, encoded bodies and built URLs with exact expected
 * values. Most tests use static calls or a codec with default services; the URL and prefetch tests
 * install services of their own. A decoded list is flattened by describe, so one short string
 * checks kinds, order and content together. The round trip feeds the encoder's image list back
 * through imageMap, since a body carries only part of an image's description.
 */
#include "protocol/body/KWMessageBodyCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tolvan {
namespace {

using Codec = KWMessageBodyCodec;

TEST(KWMessageBodyCodec, EscapesAndUnescapes) {
  struct Case {
    std::string plain, escaped;
  };
  // Each input character is escaped once: in the third row "&" becomes "&amp;" and ";" becomes
  // "&semi;", while "lt" passes through. Decoding must take a single pass too, since a second
  // would turn the recovered "&lt;" into "<".
  const Case cases[] = {
      {"a=b;c", "a&equal;b&semi;c"},
      {"<\"'&>", "&lt;&quot;&apos;&amp;&gt;"},
      {"&lt;", "&amp;lt&semi;"},
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},  // thumbs up, skin tone
      {"&\xCC\x81", "&amp;\xCC\x81"},  // a combining mark does not shield "&"
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Codec::encodeTextString(c.plain), c.escaped) << c.plain;
    EXPECT_EQ(Codec::decodeTextString(std::string_view(c.escaped)), c.plain) << c.escaped;
  }
  // An unknown entity, a bare ampersand and an entity without its semicolon come back as written.
  EXPECT_EQ(Codec::decodeTextString(std::string_view("&foo; & &amp")), "&foo; & &amp");
  EXPECT_EQ(Codec::decodeOptionalTextString(std::optional<std::string>()), std::nullopt);
  EXPECT_EQ(Codec::xmlEscapeTable().size(), 7u);
}

// Bodies are checked for UTF-8 in whole words of ASCII first: a bad or a
// good multi-byte sequence is seen wherever it falls, at every offset of a
// long ASCII body, also split across two words, and at the very end.
TEST(KWMessageBodyCodec, ChecksUTF8AtEveryOffsetOfALongBody) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  // The rejected rows break different rules: C0 AF would give 0x2F in two bytes where one is
  // enough, ED A0 80 gives U+D800, and F4 90 80 80 gives U+110000, one past the limit.
  const Case cases[] = {
      {"two-byte", "\xC3\xA9", true},          {"three-byte", "\xE2\x82\xAC", true},
      {"four-byte", "\xF0\x9F\x98\x80", true}, {"lone continuation", "\x80", false},
      {"overlong", "\xC0\xAF", false},         {"surrogate", "\xED\xA0\x80", false},
      {"cut short", "\xE2\x82", false},        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const auto& c : cases) {
    // Offsets up to 70 span several eight-byte words. At offset 6 a three-byte sequence fills
    // bytes 6 to 8 and so crosses the first boundary.
    for (size_t at = 0; at <= 70; ++at) {
      std::string body(at, 'a');
      body += c.bytes;
      EXPECT_EQ(KWMessageBodyCodec::isValidUTF8(body), c.valid) << c.name << " at " << at;
      body.append(40, 'b');
      EXPECT_EQ(KWMessageBodyCodec::isValidUTF8(body), c.valid) << c.name << " at " << at << ", text after";
    }
  }
  EXPECT_TRUE(KWMessageBodyCodec::isValidUTF8(std::string(100, 'z')));
}

TEST(KWMessageBodyCodec, ReadsTags) {
  auto t = Codec::parseXMLText("<img type=\"0\" path=\"p\" md5=\"m\" />");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, "img");
  EXPECT_EQ(*t->attribute("path"), "p");
  EXPECT_EQ(*t->attribute("md5"), "m");
  EXPECT_TRUE(Codec::parseXMLText("<lnk href='h' text=\"&lt;\"/>"));
  // Many attributes, and a repeat found past the first few.
  auto many =
      Codec::parseXMLText("<img a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" path=\"q\"/>");
  ASSERT_TRUE(many);
  EXPECT_EQ(many->attributes.size(), 8u);
  EXPECT_EQ(*many->attribute("g"), "7");
  EXPECT_EQ(*many->attribute("path"), "q");
  // Here the repeat directly follows its twin; the next case repeats the very first name, so a new
  // name has to be checked against all earlier ones.
  EXPECT_FALSE(Codec::parseXMLText("<img a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" g=\"8\"/>"));
  EXPECT_FALSE(Codec::parseXMLText("<img a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" a=\"8\"/>"));
  const Codec codec;
  EXPECT_EQ(codec
                .decodeRichTextBody(
                    "<img a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" type=\"1\" path=\"s/x\"/>", {})
                .front()
                .path,
            "s/x");
  // In order: no name, no closing bracket, an attribute without a value, an unquoted value, no
  // space between attributes, a name starting with a digit, a repeated attribute, a raw "<" in a
  // value, and text after the slash.
  for (const char* broken : {"<>", "<img", "<img a>", "<img a=b/>", "<img a=\"b\"c=\"d\"/>", "<1img/>",
                             "<img a=\"1\" a=\"2\"/>", "<img a=\"<\"/>", "<img / x>"}) {
    EXPECT_FALSE(Codec::parseXMLText(broken)) << broken;
  }
}

// Writes each element in brackets, type number first; t: is text, e: an emoticon path, l: a link's
// URL and text, s: a sticker path and k an image kind. A "+" means the image description was
// found, so "[3 k1+]" is a file-service image with its side data. Phone runs leave no trace.
std::string describe(const std::vector<KWMessageElement>& list) {
  std::string out;
  for (const auto& e : list) {
    out += "[" + std::to_string(e.type);
    for (const auto& r : e.runs) {
      if (r.type == KWRichTextRun::Text) out += " t:" + r.text;
      if (r.type == KWRichTextRun::Emoticon) out += " e:" + r.path + (r.imageInfo ? "+" : "");
      if (r.type == KWRichTextRun::Link) out += " l:" + r.url + "|" + r.text;
    }
    if (e.type == KWMessageElement::Image)
      out += " k" + std::to_string(e.imageKind) + (e.imageInfo ? "+" : "");
    if (e.type == KWMessageElement::Sticker) out += " s:" + e.path;
    out += "]";
  }
  return out;
}

TEST(KWMessageBodyCodec, DecodesBodies) {
  KWImageInfo emoticon{"m", "", 0, "", 0, 0, ""};
  KWImageInfo picture{"m", "f", 2, "", 0, 0, ""};
  // Both images share the MD5 text "m" and differ in type, so a lookup by MD5 alone could return
  // the wrong one.
  const auto images = Codec::imageMap({emoticon, picture});
  struct Case {
    std::string body, expected;
  };
  // An empty body gives a single space, not an empty list. An emoticon stays a run inside its rich
  // text, while a picture ends the element and later text starts another. A tag with an
  // unsupported type is dropped and the text around it joined before unescaping: "&am" and "p;"
  // meet as "&amp;" and give "&". If nothing remains, the result is the unknown element, type 8.
  const Case cases[] = {
      {"", "[1 t: ]"},
      {"\xFF\xFE", "[8]"},
      {"a\xED\xA0\x80", "[8]"},  // an encoded surrogate is not UTF-8
      {"hi<img type=\"0\" path=\"p\" md5=\"m\" />you", "[1 t:hi e:p+ t:you]"},
      {"hi<img type=\"2\" md5=\"m\" />you", "[1 t:hi][3 k1+][1 t:you]"},
      {"hi<img type=\"3\" md5=\"x\" />", "[1 t:hi][3 k0]"},
      {"<img path=\"p\" md5=\"q\" />", "[1 e:p]"},  // no type: an emoticon
      {"a<img type=\"4\" md5=\"m\" />b", "[1 t:ab]"},
      {"&am<img type=\"7\"/>p;", "[1 t:&]"},
      {"<img type=\"2x\" md5=\"m\" />", "[3 k1+]"},
      {"<img type=\"9\"/><img type=\"-1\"/>", "[8]"},
      {"<img type=\"1\" path=\"s/a.png\" md5=\"z\"/>", "[2 s:s/a.png]"},
      {"go <lnk href=\"http://x?a&equal;1\" text=\"X &amp; Y\"/>!", "[1 t:go  l:http://x?a=1|X & Y t:!]"},
      // What is not one of our tags stays as text.
      {"ab<cd", "[1 t:ab<cd]"},
      {"a>b", "[1 t:a>b]"},
      {"x<b>bold</b>", "[1 t:x<b>bold</b>]"},
      {"<img type=\"0\" <lnk/>", "[1 t:<img type=\"0\"  l:|]"},
      {"1 &lt; 2 &amp;&amp; <<img type=\"0\" path=\"p\"/>", "[1 t:1 < 2 && < e:p]"},
  };
  Codec codec;
  for (const auto& c : cases)
    EXPECT_EQ(describe(codec.decodeRichTextBody(c.body, images)), c.expected) << c.body;
}

TEST(KWMessageBodyCodec, EncodesElementsExactly) {
  KWImageInfo info{"m5", "f", 0, "", 1, 2, ""};
  KWRichTextRun emo;
  emo.type = KWRichTextRun::Emoticon;
  emo.path = "e/1.png";
  emo.imageInfo = info;
  KWRichTextRun link;
  link.type = KWRichTextRun::Link;
  link.url = "http://a?b=c";
  link.text = "<t>";
  std::vector<KWImageInfo> images;
  auto body =
      Codec::encodeBody(KWMessageElement::richText({KWRichTextRun::plain("a;b "), emo, link}), images);
  ASSERT_TRUE(body);
  EXPECT_EQ(*body,
            "a&semi;b <img type=\"0\" path=\"e/1.png\" md5=\"m5\" /><lnk href=\"http://a?b&equal;c\" "
            "text=\"&lt;t&gt;\"/>");
  ASSERT_EQ(images.size(), 1u);

  Codec codec;
  // encodeBody appends, so entries from an earlier call stay in the list unless it is cleared.
  images.clear();
  KWMessageElement sticker = codec.stickerElement(KWImageInfo{"s", "", 1, "", 0, 0, ""}, "p");
  EXPECT_EQ(*Codec::encodeBody(sticker, images), "<img type=\"1\" path=\"p\" md5=\"s\"/>");
  // Without a description the tag is still written, with an empty MD5; the kind alone picks the
  // type, 3 for an outside image and 2 for the local cache.
  EXPECT_EQ(*Codec::encodeBody(codec.imageElement(std::nullopt, KWMessageElement::OutsideURL), images),
            "<img type=\"3\" md5=\"\" />");
  EXPECT_EQ(*Codec::encodeBody(codec.imageElement(std::nullopt, KWMessageElement::LocalCache), images),
            "<img type=\"2\" md5=\"\" />");
  EXPECT_FALSE(Codec::encodeBody(KWMessageElement::unknownElement(), images));

  // Decoding the encoder's output gives the runs back.
  images.clear();
  KWMessageElement original = KWMessageElement::richText({KWRichTextRun::plain("x=\"1\" & <y>;"), emo, link});
  auto encoded = *Codec::encodeBody(original, images);
  // The body names the emoticon's image only by type and MD5; file name, width and height return
  // through this map, and the equality check covers them.
  auto decoded = codec.decodeRichTextBody(encoded, Codec::imageMap(images));
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0], original);
}

TEST(KWMessageBodyCodec, JoinsOnlySafeURLs) {
  struct Case {
    std::string path, url;
  };
  const Case resources[] = {
      {"em/1.png", "https://cdn/em/1.png"},
      {"../etc/passwd", ""},
      {"/abs", ""},
      {"a//b", ""},
      {"http://evil/x", ""},
      {"a b", ""},
      {"a?x=1", ""},
      {"", ""},
  };
  for (const auto& c : resources) EXPECT_EQ(Codec::resourceURL("https://cdn/", c.path), c.url) << c.path;
  // A colon is ambiguous: "a.com:8080/b" reads as host and port and gets https, while "a.com:80x"
  // is neither a port nor an accepted scheme. An accepted scheme keeps its case.
  const Case images[] = {
      {"http://a/b.jpg", "http://a/b.jpg"},
      {"HTTPS://a/b", "HTTPS://a/b"},
      {"a.com/b.jpg", "https://a.com/b.jpg"},
      {"a.com:8080/b", "https://a.com:8080/b"},
      {"a.com:80x", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"/local/x", ""},
      {"http://", ""},
      {"a b", ""},
      {"", ""},
  };
  for (const auto& c : images) EXPECT_EQ(Codec::imageURL(c.path), c.url) << c.path;

  KWBodyCodecServices services;
  services.emoticonBase = "https://cdn/";
  services.fileDownloadURL = [](std::string_view id, bool thumb) {
    return "https://files/" + std::string(id) + (thumb ? "_tn" : "");
  };
  Codec codec(services);
  auto image = codec.imageElement(KWImageInfo{"", "abc", 2, "", 0, 0, ""}, KWMessageElement::FileService);
  EXPECT_EQ(image.imageURL, "https://files/abc");
  EXPECT_EQ(image.thumbnailURL, "https://files/abc_tn");
  // An outside image uses the URL of its own description, completed with https, and the same
  // address serves as its thumbnail.
  auto outside =
      codec.imageElement(KWImageInfo{"", "", 3, "", 0, 0, "pic.host/x.png"}, KWMessageElement::OutsideURL);
  EXPECT_EQ(outside.imageURL, "https://pic.host/x.png");
  EXPECT_EQ(outside.thumbnailURL, outside.imageURL);
  EXPECT_EQ(codec.stickerElement(std::nullopt, "../x").stickerURL, "");
  EXPECT_EQ(codec.stickerElement(std::nullopt, "s/1.gif").stickerURL, "https://cdn/s/1.gif");
}

// Answers from a fixed list and records requests. A prefetch does not add to the cached list, so a
// URL still counts as uncached after it was fetched.
class RecordingPrefetcher : public KWImagePrefetcher {
 public:
  std::vector<std::string> cached, fetched;
  bool hasCachedImage(const std::string& url) const override {
    return std::find(cached.begin(), cached.end(), url) != cached.end();
  }
  void prefetch(const std::string& url) override { fetched.push_back(url); }
};

TEST(KWMessageBodyCodec, PrefetchesStickersAndEmoticonsTheCacheLacks) {
  auto prefetcher = std::make_shared<RecordingPrefetcher>();
  prefetcher->cached = {"https://cdn/em/held.png"};
  KWBodyCodecServices services;
  services.emoticonBase = "https://cdn/";
  services.prefetcher = prefetcher;
  Codec codec(services);
  const auto elements = codec.decodeRichTextBody(
      "hi<img type=\"0\" path=\"em/1.png\" md5=\"a\" /><img type=\"0\" path=\"em/held.png\" md5=\"b\" />"
      "<img type=\"0\" path=\"../up.png\" md5=\"c\" /><img type=\"1\" path=\"st/2.gif\" md5=\"d\"/>"
      "<img type=\"3\" md5=\"e\" />",
      {});
  ASSERT_EQ(elements.size(), 3u);
  // Only the safe, uncached ones, in body order; outside images are not ours to prefetch.
  EXPECT_EQ(prefetcher->fetched, (std::vector<std::string>{"https://cdn/em/1.png", "https://cdn/st/2.gif"}));

  // Without a CDN base there is no URL, so nothing to fetch.
  services.emoticonBase.clear();
  prefetcher->fetched.clear();
  // The earlier codec holds its own copy of the services, so the cleared base takes effect only in
  // a new one.
  Codec(services).decodeRichTextBody("<img type=\"1\" path=\"st/2.gif\" md5=\"d\"/>", {});
  EXPECT_TRUE(prefetcher->fetched.empty());
}

}  // namespace
}  // namespace tolvan
