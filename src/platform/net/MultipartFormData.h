#pragma once
// A multipart/form-data body: text fields and file parts, each part with its
// own headers, separated by a boundary. The boundary is drawn at random unless
// given.

#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"

namespace platform::net {

class MultipartFormData {
 public:
  MultipartFormData();
  explicit MultipartFormData(std::string boundary);

  // A field value may hold neither a line break nor the boundary, and file
  // content not the boundary: either would let the value end its part and
  // start parts of its own. Such a part is left out and the form is invalid.
  void addField(const std::string& name, const std::string& value);
  void addFile(const std::string& name, const std::string& filename, const std::string& contentType,
               const Bytes& content);
  // Every part added was accepted; an invalid form must not be sent.
  bool isValid() const { return valid_; }

  const std::string& boundary() const { return boundary_; }
  // "multipart/form-data; boundary=..."
  std::string contentType() const;
  // The parts and the closing boundary line.
  Bytes body() const;

 private:
  std::string boundary_;
  Bytes parts_;
  bool valid_ = true;
};

}  // namespace platform::net
