#pragma once
// What a game shares into a chat: formatted (title, detail and a thumbnail),
// a picture, or a link with the page's preview when the game already has it.
// The fields of the other kinds are left empty. The sharing feature builds
// these (from a game's share request, or for a link or picture the app
// shares itself); the image message sender turns them into app messages.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace tolvan {

class RZWebInfoExtractionItem;

struct KWGameShareItem {
  enum Type : int { Formatted = 1, Image = 2, URL = 3 };
  int type = 0;
  int32_t gameId = 0;
  // The game's URL scheme, for the call back with the share's result.
  std::string redirectURI;
  std::string fromOpenId, mediaTagName, messageExt;
  // 0: pick a chat and send; 1: any other scene.
  int32_t scene = 0;
  // Formatted.
  std::string title, detail;
  std::shared_ptr<platform::ui::Image> thumbnail;
  // Picture.
  std::shared_ptr<platform::ui::Image> image;
  // Link: the page and, when already fetched, its preview.
  std::string shareURL;
  std::shared_ptr<const RZWebInfoExtractionItem> fetchedInfo;

  // The picture a formatted card or a picture share carries (null for the others).
  const std::shared_ptr<platform::ui::Image>& imageToUpload() const {
    static const std::shared_ptr<platform::ui::Image> none;
    return type == Formatted ? thumbnail : type == Image ? image : none;
  }
};

}  // namespace tolvan
