#pragma once
#include "lib/exception.h"

namespace vix::lib {

// A text could not be turned into a value, or a format string does not fit its
// arguments ("'x' is not a valid integer value", "Format '%d' invalid or incompatible
// with argument").
class EConvertError : public vix::Exception {
 public:
  using vix::Exception::Exception;
};

}  // namespace vix::lib
