// Message bodies come from other clients. Decoding must accept any bytes, and
// every rich-text, sticker or image element it yields must encode to a body
// that decodes to the same element again; the escape must round-trip any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/body/KWMessageBodyCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tolvan::KWMessageBodyCodec;
  using tolvan::KWMessageElement;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (KWMessageBodyCodec::decodeTextString(std::string_view(KWMessageBodyCodec::encodeTextString(text))) !=
      text)
    std::abort();
  (void)KWMessageBodyCodec::parseXMLText(text);
  (void)KWMessageBodyCodec::imageURL(text);

  tolvan::KWBodyCodecServices services;
  services.emoticonBase = "https://cdn/";
  const KWMessageBodyCodec codec(services);
  const auto images =
      KWMessageBodyCodec::imageMap({{"m", "f", 0, "", 0, 0, ""}, {"m", "f", 2, "", 0, 0, "u"}});
  const auto list = codec.decodeRichTextBody(text, images);
  if (list.empty()) std::abort();
  for (const auto& element : list) {
    if (element.type == KWMessageElement::RichText && element.runs.empty()) std::abort();
    std::vector<tolvan::KWImageInfo> used;
    auto body = KWMessageBodyCodec::encodeBody(element, used);
    if (!body) {
      if (element.type != KWMessageElement::Unknown) std::abort();
      continue;
    }
    const auto again = codec.decodeRichTextBody(*body, KWMessageBodyCodec::imageMap(used));
    if (again.size() != 1 || !(again[0] == element)) std::abort();
  }
  return 0;
}
