#pragma once
#include <memory>

#include "lib/exception.h"
#include "lib/types.h"

// Exceptions of the business-object framework: each carries its message, a few also what it
// is about.
namespace vix::opf {

class TBaseBO;

// A business object's own rules and state: validation, a deleted object, identity
// assignment, streams, property texts.
class EBOError : public vix::Exception {
 public:
  using Exception::Exception;
};

// Misuse of the business-object lists.
class EBOListError : public vix::Exception {
 public:
  using Exception::Exception;
};

// The framework and the class mapping: registration, unknown classes, dispatch.
class EOPFError : public vix::Exception {
 public:
  using Exception::Exception;
};

// A save on a server met a row that another connection changed or deleted since this one
// read it (or is changing right now): nothing of the save was stored. Raised with the
// object whose row was not there at all (deleted, or no longer among the rows the user's
// views show), it is Gone and Object answers that object.
class EOPFRowChangedError : public EOPFError {
 public:
  explicit EOPFRowChangedError(QString message) : EOPFError(std::move(message)) {}
  EOPFRowChangedError(QString message, std::shared_ptr<TBaseBO> gone)
      : EOPFError(std::move(message)), gone_(std::move(gone)) {}
  bool Gone() const { return gone_ != nullptr; }
  const std::shared_ptr<TBaseBO>& Object() const { return gone_; }

 private:
  std::shared_ptr<TBaseBO> gone_;
};

// A requested identity has no row. Raised for an object's load, it names the object's class
// and identity ("Ei ole sellise ID-ga objekti! (<class>: <ID>)"), which ClassName and ID
// answer; raised with a message alone they are empty and 0.
class EOPFErrorUnknownBOID : public EOPFError {
 public:
  explicit EOPFErrorUnknownBOID(QString message) : EOPFError(std::move(message)) {}
  EOPFErrorUnknownBOID(const QString& className, TBOID id)
      : EOPFError(QStringLiteral("Ei ole sellise ID-ga objekti! (%1: %2)").arg(className).arg(id)),
        className_(className),
        id_(id) {}
  const QString& ClassName() const { return className_; }
  TBOID ID() const { return id_; }

 private:
  QString className_;
  TBOID id_ = 0;
};

}  // namespace vix::opf
