/*
 * Builds elements of one kind each: a new element starts as Unknown, and each factory sets the
 * type together with the payload that belongs to it.
 */
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

KWMessageElement KWMessageElement::richText(std::vector<KWRichTextRun> runs) {
  KWMessageElement e;
  e.type = RichText;
  e.runs = std::move(runs);
  return e;
}

KWMessageElement KWMessageElement::ofEvent(KWEventInfo event) {
  KWMessageElement e;
  e.type = Event;
  e.event = std::move(event);
  return e;
}

KWMessageElement KWMessageElement::ofRequest(KWRequestInfo request) {
  KWMessageElement e;
  e.type = Request;
  e.request = request;
  return e;
}

KWMessageElement KWMessageElement::ofNotification(KWNotificationInfo notification) {
  KWMessageElement e;
  e.type = Notification;
  e.notification = std::move(notification);
  return e;
}

KWMessageElement KWMessageElement::ofApp(KWAppInfo app, std::string cacheURL) {
  KWMessageElement e;
  e.type = App;
  e.app = std::move(app);
  e.cacheURL = std::move(cacheURL);
  return e;
}

KWMessageElement KWMessageElement::ofSticker(KWStickerInfo sticker) {
  KWMessageElement e;
  e.type = StoreSticker;
  e.sticker = std::move(sticker);
  return e;
}

bool KWMessageElement::supportsEventType() const {
  // On a const element the arrow reads without allocating, so an element with no event data sees
  // the default event type 0 and gives false. Accepted are 257 and 769 to 772.
  return event->eventType == 257 || (event->eventType >= 769 && event->eventType <= 772);
}

}  // namespace tolvan
