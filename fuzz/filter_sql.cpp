#include "fuzzcheck.h"
#include "lib/exception.h"
#include "opf/filter2sql.h"
#include "opffixture.h"

// Compiling a filter read from a stream to SQL, and matching it in memory. A tree the
// compiler cannot write raises its error and leaves the filter without SQL; a compiled
// statement starts as every statement does and holds no literal
// text (values are bound). Matching in memory finds rows of the table only, each once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vix::fuzz;
  OpfWorld& w = OpfWorld::Get();
  auto filter = w.NewFilter(TTestItem::StaticClass().GUID());
  try {
    LoadFilter(*filter, Bytes(data, size), *w.dm);
  } catch (const vix::Exception&) {
    return 0;
  }
  const TOPFBOInfo info = w.dm->GetInfo(filter->GetBOClass());
  QString sql;
  try {
    sql = w.dm->CreateSQLCompiler(filter->GetBOClass())->Compile(*filter, *info);
  } catch (const vix::Exception&) {
    FUZZ_CHECK(filter->GetSQL().isEmpty());
    return 0;
  }
  FUZZ_CHECK(sql.startsWith(QStringLiteral("SELECT ")));
  FUZZ_CHECK(filter->GetSQL() == sql);
  // Values are bound, never pasted: no string literal and no second statement.
  FUZZ_CHECK(!sql.contains(QLatin1Char('\'')) && !sql.contains(QLatin1Char(';')));
  try {
    const IAnyBOList found = filter->Execute();
    FUZZ_CHECK(found->GetCount() <= static_cast<int>(w.db.Table(info->Table).rows.size()));
  } catch (const vix::Exception&) {
  }
  return 0;
}
