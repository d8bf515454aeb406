#include "session.h"

#include "opf/namedbo.h"

namespace qor::test {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}

QStringList Names(const vix::opf::IAnyBOList& list) {
  QStringList out;
  for (const vix::opf::IBaseBO& bo : list->Items()) out << std::static_pointer_cast<vix::opf::TBaseNamedBO>(bo)->Name();
  return out;
}

}  // namespace qor::test
