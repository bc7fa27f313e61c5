/*
 * Builds the form body as parts are added, each one a delimiter line, its headers, a blank line
 * and the content. A part that could break the framing is skipped and marks the whole form invalid
 * for good, so isValid() has to be asked before body() is sent.
 */
#include "platform/net/MultipartFormData.h"

#include <algorithm>
#include <random>

namespace platform::net {
namespace {

void append(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Quotes and line breaks would end the header value early; replace them.
std::string headerSafe(const std::string& value) {
  // The replacement is lossy but keeps the length: `a"b.txt` becomes `a_b.txt`.
  std::string out = value;
  for (char& c : out) {
    if (c == '"' || c == '\r' || c == '\n') c = '_';
  }
  return out;
}

}  // namespace

MultipartFormData::MultipartFormData() {
  static const char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::random_device rd;
  boundary_ = "Boundary-";
  // The subtracted 1 keeps the string's terminating NUL out of the draw.
  for (int i = 0; i < 24; ++i) boundary_ += kChars[rd() % (sizeof(kChars) - 1)];
}

MultipartFormData::MultipartFormData(std::string boundary) : boundary_(std::move(boundary)) {}

void MultipartFormData::addField(const std::string& name, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos || value.find("--" + boundary_) != std::string::npos) {
    valid_ = false;
    return;
  }
  append(parts_, "--" + boundary_ + "\r\n");
  append(parts_, "Content-Disposition: form-data; name=\"" + headerSafe(name) + "\"\r\n\r\n");
  append(parts_, value);
  append(parts_, "\r\n");
}

void MultipartFormData::addFile(const std::string& name, const std::string& filename,
                                const std::string& contentType, const Bytes& content) {
  const std::string delimiter = "--" + boundary_;
  if (std::search(content.begin(), content.end(), delimiter.begin(), delimiter.end()) != content.end()) {
    // Checked before anything is appended, so a refused file leaves no half-written part in
    // `parts_`.
    valid_ = false;
    return;
  }
  append(parts_, "--" + boundary_ + "\r\n");
  append(parts_, "Content-Disposition: form-data; name=\"" + headerSafe(name) + "\"; filename=\"" +
                     headerSafe(filename) + "\"\r\n");
  append(parts_, "Content-Type: " + headerSafe(contentType) + "\r\n\r\n");
  parts_.insert(parts_.end(), content.begin(), content.end());
  append(parts_, "\r\n");
}

std::string MultipartFormData::contentType() const {
  return "multipart/form-data; boundary=" + boundary_;
}

Bytes MultipartFormData::body() const {
  // The closing line goes on a copy, so parts can still be added and body() called again. A form
  // without parts yields just that line.
  Bytes out = parts_;
  append(out, "--" + boundary_ + "--\r\n");
  return out;
}

}  // namespace platform::net
