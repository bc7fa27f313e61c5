#include "clans/KWClanMessageWriter.h"

#include "chat/KWClanRecords.h"
#include "chat/KWMessageElementType.h"
#include "chat/KWMessageVM.h"
#include "protocol/MoxClientDataImageInfo.h"
#include "protocol/MoxClientDataRichTextInfo.h"
#include "protocol/MoxDataAppMessage.h"
#include "protocol/MoxDataClanMessageSendRequest.h"
#include "protocol/body/KWMessageBodyCodec.h"

namespace tolvan {

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

std::shared_ptr<MoxClientDataImageInfo> imageInfoOf(const KWImageInfo& i) {
  auto info = std::make_shared<MoxClientDataImageInfo>();
  info->setMd5(bytesOf(i.md5));
  if (!i.fileID.empty()) info->setFileId(bytesOf(i.fileID));
  info->setImageType(i.imageType);
  if (!i.fmt.empty()) info->setFmt(i.fmt);
  if (i.width) info->setWidth(i.width);
  if (i.height) info->setHeight(i.height);
  if (!i.url.empty()) info->setUrl(i.url);
  return info;
}

std::optional<std::string> nonEmpty(const std::string& t) {
  return t.empty() ? std::nullopt : std::optional<std::string>(t);
}

}  // namespace

std::shared_ptr<MoxDataClanMessageSendRequest> KWClanMessageWriter::messageInfoForMsg(const KWMessageVM& m) {
  if (m.elements().empty()) return nullptr;
  const KWMessageElement& e = m.elements().front();
  auto request = std::make_shared<MoxDataClanMessageSendRequest>();
  request->setClanId(m.messageID().chatID().chatID());
  request->setSequenceId(static_cast<int32_t>(m.messageID().seqID()));
  switch (e.type) {
    case KWMessageElement::RichText:
    case KWMessageElement::Sticker:
    case KWMessageElement::Image: {
      std::vector<KWImageInfo> images;
      auto body = KWMessageBodyCodec::encodeBody(e, images);
      if (!body) return nullptr;
      request->setMessageType(kMessageTypeRich);
      request->setMessage(bytesOf(*body));
      if (!images.empty()) {
        MoxClientDataRichTextInfo side;
        std::vector<std::shared_ptr<MoxClientDataImageInfo>> list;
        for (const auto& i : images) list.push_back(imageInfoOf(i));
        side.setImages(std::move(list));
        request->setData(side.convertToData());
      }
      return request;
    }
    case KWMessageElement::App: {
      MoxDataAppMessage app;
      app.setDisplayType(e.app->displayType);
      app.setAppId(e.app->appID);
      app.setOpenId(nonEmpty(e.app->openID));
      app.setTitle(e.app->title);
      app.setText(nonEmpty(e.app->text));
      app.setImage(nonEmpty(e.app->image));
      app.setUris(e.app->uris);
      app.setMessage(nonEmpty(e.app->message));
      app.setData(nonEmpty(e.app->data));
      app.setMediaTag(nonEmpty(e.app->mediaTag));
      request->setMessageType(kMessageTypeApp);
      request->setMessage(app.convertToData());
      return request;
    }
    default:
      return nullptr;
  }
}

void KWClanMessageWriter::populateElementsWithTextMsg(KWClanMessageBuilder& b, const std::string& text,
                                                      const SplitRuns& splitRuns) {
  std::vector<KWRichTextRun> runs;
  if (splitRuns) runs = splitRuns(text);
  if (runs.empty() && !text.empty()) runs.push_back(KWRichTextRun::plain(text));
  b.elements = {KWMessageElement::richText(std::move(runs))};
  b.messageType = kMessageTypeRich;
}

// The chat engine's own table, so clan chats store every type the others do.
uint32_t KWClanMessageWriter::messageTypeForForwardedElement(const KWMessageElement& e) {
  return static_cast<uint32_t>(kwStoredMessageTypeOf(e).value_or(0));
}

}  // namespace tolvan
