#pragma once

class QIODevice;

namespace vix {

// An object that writes itself as bytes into a stream and reads itself back. Both work at the
// stream's current position and leave it after what they wrote or read. Failures throw
// vix::Exception (or a subclass) and leave the object as it was.
class IStreamable {
 public:
  virtual ~IStreamable() = default;
  virtual void LoadFromStream(QIODevice& stream) = 0;
  virtual void SaveToStream(QIODevice& stream) = 0;
};

}  // namespace vix
