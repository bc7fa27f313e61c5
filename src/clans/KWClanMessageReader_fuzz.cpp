// Clan messages come from other members and the history server. The input
// is split at its first 0xFF byte into the message text and the attachment
// text; reading must accept any bytes, always give at least one element, and
// every attachment line reader must accept any line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "chat/KWClanRecords.h"
#include "clans/KWClanMessageAttachment.h"
#include "clans/KWClanMessageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t cut = all.find('\xff');
  const std::string_view text = all.substr(0, cut);
  const std::string_view attachment =
      cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
  (void)tolvan::KWClanMessageAttachmentFactory::attachmentFromString(attachment);

  tolvan::KWClanMessageReader::Services services;
  services.emoticonTypeForMd5 = [](const std::string& md5) { return md5.front() < 'a' ? 2 : 0; };
  services.codec.emoticonBase = "https://cdn/";
  const tolvan::KWClanMessageReader reader(services);
  tolvan::KWClanMessageBuilder builder;
  reader.updateWithMessageData(builder, platform::Bytes(text.begin(), text.end()),
                               platform::Bytes(attachment.begin(), attachment.end()));
  if (builder.elements.empty()) std::abort();
  return 0;
}
