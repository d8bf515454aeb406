#pragma once
#include <QBuffer>
#include <memory>

#include "opf/persistentbo.h"

// The stream of a blob-valued property (report definitions keep theirs in such streams):
// a memory stream whose writes mark the owning object changed (its Modified).
namespace vix::opf {

class TStreamProperty : public QBuffer {
 public:
  // `owner` is held without a count: the owner holds the stream.
  explicit TStreamProperty(std::weak_ptr<TBasePersistentBO> owner) : owner_(std::move(owner)) {}

 protected:
  // Writes like a memory stream, then runs the owner's Modified (which raises EBOError
  // "Kustutatud objekti ei saa muuta" for a deleted owner, after the bytes were written).
  qint64 writeData(const char* data, qint64 len) override;

 private:
  std::weak_ptr<TBasePersistentBO> owner_;
};

}  // namespace vix::opf
