#pragma once
// The baseline of the object loads: rows fetched through the access layer alone.
#include <cstdint>

#include "fb/statement.h"

namespace qor::bench {

// Fetches every row of `st`, counting them in `rows` and adding every integer it reads to
// `sum` (so that the fetch cannot be left out).
inline void FetchAndSum(vix::fb::Statement& st, std::int64_t& rows, std::int64_t& sum) {
  while (st.fetch()) {
    ++rows;
    for (int c = 0; c < st.columnCount(); ++c)
      if (!st.isNull(c) && st.columnType(c) == vix::fb::SqlType::Integer) sum += st.asInt(c);
  }
}

}  // namespace qor::bench
