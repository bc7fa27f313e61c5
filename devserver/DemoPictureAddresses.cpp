/*
 * Rewrites the forum picture prefix, wherever an answer has it, to the request's host.
 */
#include "devserver/DemoPictureAddresses.h"

#include "devserver/HttpMessage.h"

namespace devserver {

std::string withDemoPicturesOnRequestHost(std::string body, const HttpRequest& request) {
  const auto host = request.header("Host");
  if (!host || host->empty()) return body;
  const std::string from = kDemoForumPicturesPrefix;
  const std::string here = "https://" + *host + "/thumb/";
  // The search goes on after the inserted text, so a Host equal to the picture host cannot loop
  // for ever.
  for (size_t at = body.find(from); at != std::string::npos; at = body.find(from, at + here.size()))
    body.replace(at, from.size(), here);
  return body;
}

}  // namespace devserver
