#pragma once
// One attachment of an older-forum thread: a picture on the server
// ("image"), a picture still on the device ("local_image", by photo-library
// identifier or by the key it was saved under), or a link ("link"). Videos
// ("video", "local_video") come with the thread editor.

#include <optional>
#include <string>

namespace tolvan {

struct KWForumThreadAttachment {
  std::string type;
  std::optional<std::string> imageURL;
  std::optional<std::string> linkURL;
  std::optional<std::string> localImageKey;
  std::optional<std::string> assetIdentifier;

  static KWForumThreadAttachment imageWithURL(std::string absoluteURL) {
    KWForumThreadAttachment a;
    a.type = "image";
    a.imageURL = std::move(absoluteURL);
    return a;
  }
  static KWForumThreadAttachment linkWithURL(std::string absoluteURL) {
    KWForumThreadAttachment a;
    a.type = "link";
    a.linkURL = std::move(absoluteURL);
    return a;
  }
  static KWForumThreadAttachment localImageWithAssetIdentifier(std::string identifier) {
    KWForumThreadAttachment a;
    a.type = "local_image";
    a.assetIdentifier = std::move(identifier);
    return a;
  }
  static KWForumThreadAttachment localImageWithKey(std::string key) {
    KWForumThreadAttachment a;
    a.type = "local_image";
    a.localImageKey = std::move(key);
    return a;
  }

  bool operator==(const KWForumThreadAttachment&) const = default;
};

}  // namespace tolvan
