#pragma once
// Objects that can be written to a keyed archive (KeyedArchiver) and read back
// (KeyedUnarchiver).
//
// A class implements Archivable, gets a decoding constructor taking the
// unarchiver, and registers that constructor under its class name once, before
// the first decode (from a module's start-up function, or a static in its .cpp):
//
//   class KWFoo : public platform::Archivable {
//    public:
//     explicit KWFoo(platform::KeyedUnarchiver& coder)
//         : name_(coder.decodeString("name").value_or("")), count_(coder.decodeInt64("count")) {}
//     std::string archiveClassName() const override { return "KWFoo"; }
//     void encodeWithCoder(platform::KeyedArchiver& coder) const override {
//       coder.encodeString(name_, "name");
//       coder.encodeInt64(count_, "count");
//     }
//   };
//   platform::registerArchivable<KWFoo>("KWFoo");
//
// A static initialiser in the class's own .cpp only runs if the linker keeps
// that object file, which a static library does only when something else in it
// is used; a class that may be met first in an archive is safer registered
// from a start-up function that the app calls.
//
// Class names and property keys are keys of stored data: they are written
// exactly as given and must never change once archives exist.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class KeyedArchiver;
class KeyedUnarchiver;

class Archivable {
 public:
  virtual ~Archivable() = default;
  // The name the class is archived under (and registered under).
  virtual std::string archiveClassName() const = 0;
  // Writes the object's properties with coder.encode...(value, key).
  virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
};

// Makes an object from the unarchiver positioned on its properties. It may
// return null or call coder.failWithError() to refuse what it reads.
using ArchivableFactory = std::function<std::shared_ptr<Archivable>(KeyedUnarchiver& coder)>;

// Registers (or replaces) the decoder of `className`. Thread-safe.
void registerArchivableClass(const std::string& className, ArchivableFactory factory);
// The decoder registered for `className`, or an empty function.
ArchivableFactory archivableFactory(const std::string& className);

// One-line registration of a class with a constructor T(KeyedUnarchiver&).
// Returns true so that it can initialise a static.
template <class T>
bool registerArchivable(const std::string& className) {
  registerArchivableClass(className, [](KeyedUnarchiver& coder) -> std::shared_ptr<Archivable> {
    return std::make_shared<T>(coder);
  });
  return true;
}

}  // namespace platform
