#pragma once
#include "lib/exception.h"

// Exceptions of the business-object framework. Each carries only its message.
namespace vix::opf {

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
// read it (or is changing right now): nothing of the save was stored.
class EOPFRowChangedError : public EOPFError {
 public:
  using EOPFError::EOPFError;
};

// A requested identity has no row.
class EOPFErrorUnknownBOID : public EOPFError {
 public:
  using EOPFError::EOPFError;
};

}  // namespace vix::opf
