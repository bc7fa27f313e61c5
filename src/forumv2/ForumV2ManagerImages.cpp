/*
 * Turns a list of attachments into one the server can use, by swapping each device picture for a
 * remote one. uploadAttachments walks the list and hands each media value, and each picture of a
 * poll option, to uploadMedia, which finds the picture, uploads it and wraps the first address
 * that comes back. Storage, photo library and upload are reached through hooks_, so this code
 * holds no pictures itself. The results are zipped back in list order, so an attachment keeps its
 * position.
 */
#include "hub/KWClientStream.h"
// Pictures of what the user writes: pictures made in the app are saved
#include "hub/KWClientStream.h"
// under ad-hoc keys in the image manager's per-user storage, and every
#include "hub/KWClientStream.h"
// picture of the device (ad-hoc or from the photo library) is uploaded and
#include "hub/KWClientStream.h"
// replaced by its address before a thread, post or draft goes to the server.
#include "hub/KWClientStream.h"

#include "forumv2/ForumV2Error.h"
#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "rx/SignalProducerOperators.h"

namespace tolvan {

namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

rx::SignalProducer<ForumV2Media> invalid(const char* message) {
  return rx::SignalProducer<ForumV2Media>::error(ForumV2Error::invalidAttachment(message).toError());
}

}  // namespace

ForumV2AdhocImageKey ForumV2Manager::makeAdhocImageKey(const ImagePtr& image) {
  // The key is random for each call, so saving the same picture twice gives two keys and two
  // entries.
  ForumV2AdhocImageKey key{platform::UUID::random()};
  if (hooks_.saveImage) hooks_.saveImage(image, key.adhocImageStoreKey());
  return key;
}

ImagePtr ForumV2Manager::savedImage(const ForumV2AdhocImageKey& key) {
  return hooks_.savedImage ? hooks_.savedImage(key.adhocImageStoreKey()) : nullptr;
}

rx::SignalProducer<ForumV2Media> ForumV2Manager::uploadMedia(ForumV2Media media) {
  // A picture that is already remote passes through, so editing a thread does not upload its old
  // pictures again.
  if (media.type() == ForumV2MediaType::remoteImage) return rx::SignalProducer<ForumV2Media>::value(media);
  // The hook is copied so that the lambdas below can run later without the manager.
  auto upload = hooks_.uploadImages;
  auto send = [upload](const ImagePtr& image) -> rx::SignalProducer<ForumV2Media> {
    if (!upload) return invalid("No URLs after upload");
    // One picture goes up per call, which is why the first address is the one that belongs to it.
    return upload({image}).flatMap(rx::FlattenStrategy::concat, [](const std::vector<std::string>& urls) {
      if (urls.empty()) return invalid("No URLs after upload");
      return rx::SignalProducer<ForumV2Media>::value(ForumV2Media::remoteImage(urls.front()));
    });
  };
  if (const auto* key = media.adhocKey()) {
    ImagePtr image = savedImage(*key);
    if (!image) return invalid("saved Image not found");
    return send(image);
  }
  const std::string identifier = media.assetIdentifier() ? *media.assetIdentifier() : std::string();
  if (!hooks_.loadAsset) return invalid("KWAsset not found");
  return hooks_.loadAsset(identifier)
      .flatMap(rx::FlattenStrategy::concat,
               [send](const ImagePtr& image) -> rx::SignalProducer<ForumV2Media> {
                 // The asset lookup can succeed with a null picture; it must end here and not
                 // reach the upload.
                 if (!image) return invalid("KWAsset not found");
                 return send(image);
               });
}

rx::SignalProducer<ForumV2AttachmentList> ForumV2Manager::uploadAttachments(
    ForumV2AttachmentList attachments) {
  using List = rx::SignalProducer<ForumV2AttachmentList>;
  if (attachments.empty()) return List::value(attachments);
  auto self = shared_from_this();
  std::vector<rx::SignalProducer<ForumV2Attachment>> each;
  for (const ForumV2Attachment& attachment : attachments) {
    if (const ForumV2Media* media = attachment.mediaValue()) {
      each.push_back(
          self->uploadMedia(*media).map([](const ForumV2Media& m) { return ForumV2Attachment::media(m); }));
    } else if (const ForumV2VoteData* vote = attachment.voteData(); vote && !vote->options.empty()) {
      // A poll with no options takes the last branch unchanged, so this list is never empty when
      // it is zipped.
      std::vector<rx::SignalProducer<ForumV2VoteOption>> options;
      for (const ForumV2VoteOption& option : vote->options) {
        if (!option.media) {
          // An option without a picture becomes a ready value to hold its place: with pictures on
          // A and C only, the zip still gives A, B, C.
          options.push_back(rx::SignalProducer<ForumV2VoteOption>::value(option));
          continue;
        }
        options.push_back(self->uploadMedia(*option.media).map([option](const ForumV2Media& m) {
          ForumV2VoteOption uploaded = option;
          uploaded.media = m;
          return uploaded;
        }));
      }
      // A copy, because `vote` points into the parameter, which is gone by the time the uploads
      // end. It also carries the poll's other settings over.
      ForumV2VoteData shape = *vote;
      each.push_back(rx::zip(options).map([shape](const std::vector<ForumV2VoteOption>& uploaded) {
        ForumV2VoteData data = shape;
        data.options = uploaded;
        return ForumV2Attachment::vote(std::move(data));
      }));
    } else {
      each.push_back(rx::SignalProducer<ForumV2Attachment>::value(attachment));
    }
  }
  // The uploads run together; the first failure fails the whole.
  return rx::zip(each).map(
      [](const std::vector<ForumV2Attachment>& uploaded) { return ForumV2AttachmentList(uploaded); });
}

}  // namespace tolvan
