#pragma once
// A multipart/form-data body: text fields and file parts, each part with its
// own headers, separated by a boundary. The boundary is drawn at random unless
// given.

#include <string>
#include <vector>

#include "platform/net/Bytes.h"

namespace platform::net {

class MultipartFormData {
 public:
  MultipartFormData();
  explicit MultipartFormData(std::string boundary);

  void addField(const std::string& name, const std::string& value);
  void addFile(const std::string& name, const std::string& filename, const std::string& contentType,
               const Bytes& content);

  const std::string& boundary() const { return boundary_; }
  // "multipart/form-data; boundary=..."
  std::string contentType() const;
  // The parts and the closing boundary line.
  Bytes body() const;

 private:
  std::string boundary_;
  Bytes parts_;
};

}  // namespace platform::net
