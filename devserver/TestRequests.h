#pragma once
// Requests the devserver's own tests hand straight to its router, as a
// client on one of its hosts would send them over https.

#include <string>

#include "devserver/HttpMessage.h"

namespace devserver {

// A GET of `path` with `query` (none when empty), named for `host`.
inline HttpRequest testHttpsGet(const std::string& host, const std::string& path,
                                const std::string& query = "") {
  HttpRequest request;
  request.service = "https";
  request.method = "GET";
  request.path = path;
  request.query = query;
  request.target = query.empty() ? path : path + "?" + query;
  request.headers.set("Host", host);
  return request;
}

}  // namespace devserver
