// The forum manager's writing: what the thread editor builds goes on the
// service here. Local pictures are uploaded first and each is put back
// where it stood, so the order the writer chose is the order published;
// then a draft is published (its identity moves to the new thread), a
// published thread is updated, or a draft is saved on the service.

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "forum/KWForumManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;
using Attachments = std::vector<KWForumThreadAttachment>;

}  // namespace

// Each call makes a new key, so saving one picture twice gives two independent copies. The key
// comes back even when there is no picture or no saving hook, in which case nothing is stored
// under it.
std::string KWForumManager::keyAfterSavingImageForDraft(const ImagePtr& image) {
  std::string key = std::string(kDraftImageKeyPrefix) + platform::newUUIDString();
  if (hooks_.saveImage && image) hooks_.saveImage(image, key);
  return key;
}

// The prefix has to stand at the very start of the key. Any other key gives null before the store
// is asked, so this lookup reaches only pictures saved under draft keys.
ImagePtr KWForumManager::savedDraftImageForKey(const std::string& key) {
  if (key.rfind(kDraftImageKeyPrefix, 0) != 0 || !hooks_.savedImageForKey) return nullptr;
  return hooks_.savedImageForKey(key);
}

// Keeps the ratio between about 1.39 and 2.08. A 64 by 48 picture (1.33) is raised to 1.39, 1600
// by 900 (1.78) is unchanged, and 300 by 100 (3.0) is lowered to 2.08.
double KWForumManager::widthToHeightRatioForImageSize(platform::ui::Size size) {
  constexpr double kMin = 25.0 / 18.0;
  constexpr double kMax = 25.0 / 12.0;
  // A size without area gets the widest ratio; the test also keeps a zero height out of the
  // division.
  if (size.width <= 0 || size.height <= 0) return kMax;
  return std::clamp(size.width / size.height, kMin, kMax);
}

// Only the first picture decides. An empty list or a null first picture is passed on as a default
// size.
double KWForumManager::widthToHeightRatioForImages(const std::vector<ImagePtr>& images) {
  if (images.empty() || !images.front()) return widthToHeightRatioForImageSize({});
  return widthToHeightRatioForImageSize(images.front()->size());
}

// Turns one attachment into something an editor can show: a hosted picture is downloaded, a local
// one becomes the kept picture or a reference to its library asset. It uploads nothing and leaves
// the attachment as it was.
rx::Signal<KWImageOrAsset> KWForumManager::imageOrAssetFromAttachment(
    const KWForumThreadAttachment& attachment) {
  if (attachment.type == "image" && attachment.imageURL) {
    const std::string url = *attachment.imageURL;
    if (!hooks_.downloadImage) return rx::Signal<KWImageOrAsset>::error(KWErrorUtility::nilResultError());
    // Only the first picture the download delivers is used, and it keeps its address beside it.
    return hooks_.downloadImage(url).take(1).map(
        [url](const ImagePtr& image) { return KWImageOrAsset::withImage(image, url); });
  }
  // An "image" attachment without an address also falls through to this error, because the branch
  // above needs both.
  if (attachment.type != "local_image")
    return rx::Signal<KWImageOrAsset>::error(KWErrorUtility::wrongParamError());
  auto weak = platform::weakSelf(this);
  // The lookup waits until somebody subscribes, so a picture saved between this call and the
  // subscription is still found.
  return rx::Signal<KWImageOrAsset>::defer([weak, attachment]() -> rx::Signal<KWImageOrAsset> {
    auto self = weak.lock();
    if (!self) return rx::Signal<KWImageOrAsset>::error(KWErrorUtility::nilParamError());
    // A key settles the matter: if its picture is missing the result is an error, even when the
    // attachment also names an asset. Uploading below takes the two in the opposite order.
    if (attachment.localImageKey) {
      if (auto image = self->savedDraftImageForKey(*attachment.localImageKey))
        return rx::Signal<KWImageOrAsset>::just(KWImageOrAsset::withImage(image));
      return rx::Signal<KWImageOrAsset>::error(
          KWErrorUtility::nilResultErrorWithDescription("saved Image not found"));
    }
    if (attachment.assetIdentifier)
      return rx::Signal<KWImageOrAsset>::just(KWImageOrAsset::withAsset(*attachment.assetIdentifier));
    return rx::Signal<KWImageOrAsset>::error(KWErrorUtility::wrongParamError());
  });
}

// Uploads run merged and may finish in any order, so each address travels with its attachment's
// position. For local A, hosted B and local C, the answers (2, c) and (0, a) still rebuild the
// list as a, B, c. If A cannot be read, the list is B, c. An upload that fails, unlike a picture
// that cannot be read, fails the whole signal.
rx::Signal<KWForumThreadBuilder> KWForumManager::uploadImageAttachmentsIfNeeded(
    const KWForumThreadBuilder& builder, const std::string& sessionKey) {
  using Placed = std::pair<size_t, std::string>;
  // A builder without a list is treated as one with an empty list. It then reaches the early
  // return below and comes back unchanged, its list still unset.
  const Attachments attachments = builder.attachments.value_or(Attachments{});
  const std::string region = stream().region();
  std::vector<rx::Signal<Placed>> uploads;
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < attachments.size(); ++i) {
    const auto& a = attachments[i];
    if (a.type != "local_image") continue;
    // The upload prefers the library asset and takes any kept picture's key.
    rx::Signal<ImagePtr> picture = rx::Signal<ImagePtr>::empty();
    if (a.assetIdentifier && hooks_.loadAsset) {
      picture = rx::toSignal(hooks_.loadAsset(*a.assetIdentifier)).take(1);
    } else if (a.localImageKey && hooks_.savedImageForKey) {
      if (auto image = hooks_.savedImageForKey(*a.localImageKey)) picture = rx::Signal<ImagePtr>::just(image);
    }
    uploads.push_back(picture.flattenMap([weak, i, sessionKey, region](const ImagePtr& image) {
      auto self = weak.lock();
      // Ending empty adds no position to the results, and that is how the rebuild below knows to
      // drop the picture.
      if (!self || !image) return rx::Signal<Placed>::empty();
      // The picture is fitted to the transfer size before it is sent, so a large original does not
      // go up at full size.
      auto bounded = kwResizeImageToFit(image, kwOptimalTransferSizeForSize(image->size()));
      return self->webService_->uploadThreadImage(bounded, sessionKey, region)
          .map([i](const std::string& url) {
            return Placed{i, url};
          });
    }));
  }
  // With nothing local to send, the builder passes through untouched and no request is made.
  if (uploads.empty()) return rx::Signal<KWForumThreadBuilder>::just(builder);
  return rx::Signal<Placed>::merge(uploads).collect().map(
      [builder, attachments](const std::vector<Placed>& placed) {
        std::map<size_t, std::string> urlAt(placed.begin(), placed.end());
        Attachments out;
        for (size_t i = 0; i < attachments.size(); ++i) {
          if (attachments[i].type != "local_image") {
            out.push_back(attachments[i]);
          } else if (auto it = urlAt.find(i); it != urlAt.end()) {
            out.push_back(KWForumThreadAttachment::imageWithURL(it->second));
          }  // a picture that could not be read is left out
        }
        KWForumThreadBuilder next = builder;
        next.attachments = std::move(out);
        return next;
      });
}

// Works by position like the picture upload, with two differences: the uploaded address must parse
// as a URL, and an upload that breaks off leaves its progress in the draft before the error goes
// on.
rx::Signal<KWForumThreadBuilder> KWForumManager::uploadVideoAttachmentsIfNeeded(
    const KWForumThreadBuilder& builder, const std::string& sessionKey) {
  // A trimmed video still on the device is exported and uploaded and put
  // back where it stood as the uploaded video; one already uploaded goes by
  // its address; one whose upload broke off continues from what it left.
  using Placed = std::pair<size_t, std::string>;
  const Attachments attachments = builder.attachments.value_or(Attachments{});
  std::vector<rx::Signal<Placed>> uploads;
  // Positions to drop are kept apart from positions that merely have no new address, since the
  // rebuild keeps the latter as they stand.
  std::set<size_t> leftOut;
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < attachments.size(); ++i) {
    const auto& a = attachments[i];
    if (a.type != "local_video") continue;
    rx::Signal<std::string> upload = rx::Signal<std::string>::empty();
    // The order of these branches saves work: a video that already has an address is not sent
    // again, a partial upload is continued, and only then is a fresh export and upload started.
    if (a.video && a.video->downloadVideoURL) {
      upload = rx::Signal<std::string>::just(a.video->downloadVideoURL->absoluteString());
    } else if (a.sharingResult && hooks_.continueVideoUpload) {
      upload = hooks_.continueVideoUpload(*a.sharingResult, sessionKey);
    } else if (a.video && hooks_.uploadTrimmedVideo) {
      upload = hooks_.uploadTrimmedVideo(*a.video, sessionKey);
    } else {
      leftOut.insert(i);  // nothing to send: the rest goes without it
      continue;
    }
    // Each upload counts for one address at most. On failure catchError first has
    // keepPartialVideoUpload store what was sent, then raises the original error, so the caller
    // still sees the failure while a later attempt can find the sharingResult.
    uploads.push_back(upload.take(1)
                          .map([i](const std::string& url) {
                            return Placed{i, url};
                          })
                          .catchError([weak, builder, i](const platform::Error& error) -> rx::Signal<Placed> {
                            auto self = weak.lock();
                            if (!self) return rx::Signal<Placed>::error(error);
                            return self->keepPartialVideoUpload(builder, i, error).then([error] {
                              return rx::Signal<Placed>::error(error);
                            });
                          }));
  }
  // Both must be empty: a video with nothing to send starts no upload, yet the list still has to
  // be rebuilt without it.
  if (uploads.empty() && leftOut.empty()) return rx::Signal<KWForumThreadBuilder>::just(builder);
  // When every local video was left out, one empty result is supplied so that the rebuild below
  // still runs once.
  auto placed = uploads.empty() ? rx::Signal<std::vector<Placed>>::just({})
                                : rx::Signal<Placed>::merge(uploads).collect();
  return placed.flattenMap(
      [builder, attachments, leftOut](const std::vector<Placed>& done) -> rx::Signal<KWForumThreadBuilder> {
        std::map<size_t, std::string> urlAt(done.begin(), done.end());
        Attachments out;
        for (size_t i = 0; i < attachments.size(); ++i) {
          if (leftOut.count(i)) continue;
          auto it = urlAt.find(i);
          // Pictures, links and other attachments without an upload result keep both their place
          // and their content.
          if (it == urlAt.end()) {
            out.push_back(attachments[i]);
            continue;
          }
          auto parsed = platform::URL::parse(it->second);
          // One address that does not parse fails the whole step, so no thread goes on with a
          // broken video in it.
          if (!parsed) return rx::Signal<KWForumThreadBuilder>::error(KWErrorUtility::wrongResultError());
          out.push_back(KWForumThreadAttachment::videoWithDownloadURL(*parsed));
        }
        KWForumThreadBuilder next = builder;
        next.attachments = std::move(out);
        return rx::Signal<KWForumThreadBuilder>::just(next);
      });
}

// Stores the progress of a broken upload in the attachment it belongs to, for
// uploadVideoAttachmentsIfNeeded to pick up through sharingResult. An error that carries no
// partial result, or an index outside the list, stores nothing.
rx::Signal<rx::Unit> KWForumManager::keepPartialVideoUpload(const KWForumThreadBuilder& builder, size_t index,
                                                            const platform::Error& error) {
  auto partial = KWVideoSharingResult::sharingResultFromError(error);
  if (!partial || !builder.attachments || index >= builder.attachments->size())
    return rx::Signal<rx::Unit>::just(rx::Unit{});
  // The change is made on a copy, so the caller's builder stays as it was.
  KWForumThreadBuilder kept = builder;
  auto& attachment = (*kept.attachments)[index];
  attachment.type = "local_video";
  attachment.sharingResult = std::move(*partial);
  // Only a draft is kept on the device: a published thread's identity in the
  // draft store would list it among the drafts.
  if (!kept.threadObjID.draft()) return rx::Signal<rx::Unit>::just(rx::Unit{});
  // A failed save is swallowed, because the caller is about to report the upload error and that
  // one must not be replaced.
  return saveDraft(KWForumThread(kept), false).catchReturn(rx::Unit{}).take(1);
}

// Videos go first and pictures only after all of them have succeeded, so a broken video upload
// stops the work before any picture is sent. The builder handed on has the video addresses already
// in place.
rx::Signal<KWForumThreadBuilder> KWForumManager::uploadAttachmentsIfNeededForThread(
    const KWForumThreadBuilder& builder, const std::string& sessionKey) {
  auto weak = platform::weakSelf(this);
  return uploadVideoAttachmentsIfNeeded(builder, sessionKey)
      .flattenMap([weak, sessionKey](const KWForumThreadBuilder& next) {
        auto self = weak.lock();
        if (!self) return rx::Signal<KWForumThreadBuilder>::error(KWErrorUtility::nilParamError());
        return self->uploadImageAttachmentsIfNeeded(next, sessionKey);
      });
}

// After the uploads, the identity decides the way: a draft goes through publishDraft and gets a
// new identity, anything else is updated under the one it has. The first failing step ends the
// chain, and the kept pictures are released only after success.
rx::Signal<KWForumThread> KWForumManager::createOrUpdateThreadWithBuilder(const KWForumThreadBuilder& builder,
                                                                          const std::string& sessionKey) {
  auto weak = platform::weakSelf(this);
  // Collected before the upload, because the uploaded list holds addresses in place of local
  // pictures and their keys could no longer be read from it.
  const auto localKeys = draftImageKeysOf(builder.attachments);
  return uploadAttachmentsIfNeededForThread(builder, sessionKey)
      .flattenMap([weak, sessionKey](const KWForumThreadBuilder& uploaded) -> rx::Signal<KWForumThread> {
        auto self = weak.lock();
        if (!self) return rx::Signal<KWForumThread>::error(KWErrorUtility::nilParamError());
        if (uploaded.threadObjID.draft()) return self->publishDraft(uploaded, sessionKey);
        auto params =
            KWForumThreadUpdateParams::paramsWithThreadBuilder(uploaded, self->stream().region(), sessionKey);
        // The service returns no thread for an update, so the result is built from what was just
        // sent.
        return self->webService_->requestUpdateThreadWithParams(params).map(
            [uploaded](const rx::Unit&) { return KWForumThread(uploaded); });
      })
      .doNext([weak, localKeys](const KWForumThread& sent) {
        // Its pictures are on the service now: the kept copies go.
        if (auto self = weak.lock())
          self->releaseDraftImages(localKeys, draftImageKeysOf(sent.attachments()));
      });
}

// Creates the published thread, drops the draft from the device, then deletes the draft on the
// service if it was ever there. Creation comes first: if it fails, nothing after it runs and the
// draft is still in place.
rx::Signal<KWForumThread> KWForumManager::publishDraft(const KWForumThreadBuilder& builder,
                                                       const std::string& sessionKey) {
  auto weak = platform::weakSelf(this);
  const std::string region = stream().region();
  auto params = KWForumThreadCreateParams::paramsWithThreadBuilder(builder, region, sessionKey);
  // The builder still carries a draft identity at this point, so the flag is set explicitly for a
  // published thread.
  params.draft = false;
  return webService_->requestCreateThreadWithParams(params).flattenMap([weak, builder, sessionKey,
                                                                        region](const uint64_t& newID)
                                                                           -> rx::Signal<KWForumThread> {
    auto self = weak.lock();
    if (!self) return rx::Signal<KWForumThread>::error(KWErrorUtility::nilParamError());
    const KWForumThreadObjectID old = builder.threadObjID;
    self->removeDraft(old, true, false);
    KWForumThreadBuilder published = builder;
    // Publishing draft 31 of forum 12 and getting 90 back gives the identity (12, 90, not a
    // draft). The forum stays; the number and the draft flag change.
    published.threadObjID = KWForumThreadObjectID(old.forumID(), newID, false);
    const KWForumThread thread(published);
    self->didCreateThread_.sendNext(rx::Unit{});
    // The drafts signal is held back until the deletion on the service has been tried, so
    // listeners that reload the drafts do so after that attempt. The thread is returned even if
    // the manager has gone by then.
    auto finish = [weak, thread](const rx::Unit&) {
      if (auto me = weak.lock()) me->didUpdateDrafts_.sendNext(rx::Unit{});
      return thread;
    };
    // A thread number of 0 marks a draft that the service never had, so there is nothing to delete
    // there.
    if (old.threadID() == 0) return rx::Signal<rx::Unit>::just(rx::Unit{}).map(finish);
    // Publishing a server draft also deletes it there; a failed deletion
    // never fails the publishing.
    KWForumThreadDeleteParams del;
    del.forumID = old.forumID();
    del.threadIDs = {old.threadID()};
    del.draft = true;
    del.sessionKey = sessionKey;
    del.region = region;
    return self->webService_->requestDeleteThreadWithParams(del).catchReturn(rx::Unit{}).take(1).map(finish);
  });
}

// Saves a draft on the device, uploads its attachments, saves it on the service, and then stores
// the uploaded form on the device again. If an upload or the service fails, the first device copy
// remains. An identity that is not a draft is refused at once.
rx::Signal<KWForumThread> KWForumManager::createOrUpdateThreadDraftWithBuilder(
    const KWForumThreadBuilder& builder, const std::string& sessionKey) {
  if (!builder.threadObjID.draft())
    return rx::Signal<KWForumThread>::error(KWErrorUtility::wrongParamError());
  auto weak = platform::weakSelf(this);
  // Deferred so that a save is counted when it is subscribed to, not when it is merely prepared.
  return rx::Signal<KWForumThread>::defer([weak, builder, sessionKey]() -> rx::Signal<KWForumThread> {
    auto self = weak.lock();
    if (!self) return rx::Signal<KWForumThread>::error(KWErrorUtility::nilParamError());
    ++self->draftSavesRunning_;
    // Attached with doDisposed, so success, failure and a cancelled subscription all count down
    // once. With two overlapping saves the count goes 1, 2, 1, 0 and the settled signal is sent
    // once, at the end. The test for 0 keeps the counter from going below it.
    auto settled = [weak] {
      auto me = weak.lock();
      if (!me || me->draftSavesRunning_ == 0) return;
      if (--me->draftSavesRunning_ == 0) me->draftSavesSettled_.sendNext(rx::Unit{});
    };
    // The device copy first: the writing is kept whatever the service says.
    // The service's part waits for it, so a late device write can never
    // bring the draft back under the identity the service save retires.
    return self->saveDraft(KWForumThread(builder), false)
        .catchReturn(rx::Unit{})
        .take(1)
        .flattenMap([weak, builder, sessionKey](const rx::Unit&) -> rx::Signal<KWForumThreadBuilder> {
          auto me = weak.lock();
          if (!me) return rx::Signal<KWForumThreadBuilder>::error(KWErrorUtility::nilParamError());
          return me->uploadAttachmentsIfNeededForThread(builder, sessionKey);
        })
        .flattenMap([weak, sessionKey](const KWForumThreadBuilder& uploaded) -> rx::Signal<KWForumThread> {
          auto me = weak.lock();
          if (!me) return rx::Signal<KWForumThread>::error(KWErrorUtility::nilParamError());
          const std::string region = me->stream().region();
          // A number other than 0 means the service already holds this draft: it is updated and
          // keeps its identity. With 0 it is created there and takes the number the service
          // returns.
          if (uploaded.threadObjID.threadID() != 0) {
            auto params = KWForumThreadUpdateParams::paramsWithThreadBuilder(uploaded, region, sessionKey);
            return me->webService_->requestUpdateThreadWithParams(params).flattenMap(
                [weak, uploaded](const rx::Unit&) -> rx::Signal<KWForumThread> {
                  auto m = weak.lock();
                  if (!m) return rx::Signal<KWForumThread>::empty();
                  const KWForumThread thread(uploaded);
                  // This second save replaces the first device copy, which still listed the local
                  // pictures, with the one that holds their addresses. The flag is true here,
                  // unlike in the first save, because the service now has the same content.
                  return m->saveDraft(thread, true).take(1).map([thread](const rx::Unit&) { return thread; });
                });
          }
          auto params = KWForumThreadCreateParams::paramsWithThreadBuilder(uploaded, region, sessionKey);
          params.draft = true;
          return me->webService_->requestCreateThreadWithParams(params).flattenMap(
              [weak, uploaded](const uint64_t& newID) -> rx::Signal<KWForumThread> {
                auto m = weak.lock();
                if (!m) return rx::Signal<KWForumThread>::empty();
                const KWForumThreadObjectID old = uploaded.threadObjID;
                // The copy under the old identity goes before the new one is stored; otherwise the
                // same writing would be listed twice.
                m->removeDraft(old, true, false);
                KWForumThreadBuilder onService = uploaded;
                // Only the number changes. The last argument stays true because the thread is
                // still a draft, now known to the service.
                onService.threadObjID = KWForumThreadObjectID(old.forumID(), newID, true);
                const KWForumThread thread(onService);
                m->didCreateThread_.sendNext(rx::Unit{});
                return m->saveDraft(thread, true).take(1).map([thread](const rx::Unit&) { return thread; });
              });
        })
        .doNext([weak, localKeys = draftImageKeysOf(builder.attachments)](const KWForumThread& saved) {
          // The second list holds the keys the saved thread still uses, to set against those the
          // draft had before its upload.
          if (auto me = weak.lock()) me->releaseDraftImages(localKeys, draftImageKeysOf(saved.attachments()));
        })
        .doDisposed(settled);
  });
}

}  // namespace tolvan
