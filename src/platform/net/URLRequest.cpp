/*
 * Compares two requests by their settings, headers, body and interception properties.
 */
#include "platform/net/URLRequest.h"

namespace platform::net {

// A missing body differs from an empty one, and a marked copy differs from its unmarked original.
// bodyFile is compared by path, not by contents.
bool URLRequest::operator==(const URLRequest& other) const {
  return url == other.url && method == other.method && headers == other.headers && body == other.body &&
         bodyFile == other.bodyFile && timeout == other.timeout && cachePolicy == other.cachePolicy &&
         shouldHandleCookies == other.shouldHandleCookies && followsRedirects == other.followsRedirects &&
         maxResponseBytes == other.maxResponseBytes && freshConnection == other.freshConnection &&
         properties == other.properties;
}

}  // namespace platform::net
