#pragma once
#include <cstddef>

namespace vix::res {

// A text compiled into the program from resources/ (database scripts and the like).
// Tables of them end with an entry whose name is null.
struct EmbeddedText {
  const char* name;  // file name without folder
  const char* data;  // bytes, followed by a terminating zero
  std::size_t size;  // number of bytes without the terminating zero
};

// The entry of `table` named `name`, or null.
const EmbeddedText* findEmbedded(const EmbeddedText* table, const char* name);

// The scripts that create a new database, in the order they are applied.
extern const EmbeddedText DatabaseScripts[];

}  // namespace vix::res
