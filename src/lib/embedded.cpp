#include "lib/embedded.h"

#include <cstring>

namespace vix::res {

const EmbeddedText* findEmbedded(const EmbeddedText* table, const char* name) {
  for (const EmbeddedText* t = table; t && t->name; ++t)
    if (std::strcmp(t->name, name) == 0) return t;
  return nullptr;
}

}  // namespace vix::res
