// "VIX.Query" against C++: 100 000 vixDatabase.GetBObyHandle calls over 100 identities,
// answered from the run's object cache after the first 100, against 100 000 C++ lookups of
// the same keys in the same kind of cache. The data manager is a stand-in that knows no
// object: the cached script objects carry no business object, which the calls never read.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QPair>

#include "opf/bolist.h"
#include "opf/dm.h"
#include "rep/dwsquery.h"
#include "rep/script/classes.h"
#include "rep/script/script.h"

namespace {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using vix::opf::TGUID;

// Answers no object and no list: enough for look-ups that the cache answers.
class NoObjects final : public vix::opf::IOPF {
 public:
  IAnyBOList CreateListFor(const TGUID&) override { return nullptr; }
  vix::opf::IFilterPtr CreateFilterFor(const TGUID&) override { return nullptr; }
  bool NewBO(const TGUID&, IBaseBO& bo) override { return (bo = nullptr), false; }
  bool GetBO(const TGUID&, vix::TBOID, IBaseBO& bo) override { return (bo = nullptr), false; }
  void FindBO(const TGUID&, vix::TBOID, IBaseBO& bo) override { bo = nullptr; }
  vix::opf::IOPFBOMetadataPtr GetMetadata(const TGUID&) override { return nullptr; }
  QString GetClassCaption(const TGUID&) override { return {}; }
  IAnyBOList GetAllBOs(const TGUID&) override { return nullptr; }
  IAnyBOList GetAllBOsOrdered(const TGUID&, const QStringList&) override { return nullptr; }
  IAnyBOList GetAllBOsByName(const TGUID&) override { return nullptr; }
  void LoadBOData(const IAnyBOList&) override {}
  IBaseBO GetCurrentUser() override { return nullptr; }
  IBaseBO GetSystemSetup() override { return nullptr; }
  void RunSQLScript(QIODevice&, vix::opf::IProgressIndicator*) override {}
  int GetConnectionCount() override { return 0; }
};

class QueryUnit final : public vix::rep::TdwsVIXQueryUnit {
 public:
  QueryUnit() : TdwsVIXQueryUnit(std::make_shared<NoObjects>()) {
    AddBOClass(QStringLiteral("TBOKasutaja2"), QStringLiteral("TBaseBO"), 24);
  }
  QString ScriptClassName(int classID) const override {
    return classID == 24 ? QStringLiteral("TBOKasutaja2") : QString();
  }
};

void BM_ScriptGetBObyHandle(benchmark::State& state) {
  QueryUnit unit;
  vix::script::CompileOptions options;
  options.units = {unit.Unit()};
  const auto c = vix::script::Compile(
      {QStringLiteral("bench"),
       "uses VIX.Query; var n, i: Integer;\n"
       "for i := 1 to 100000 do if vixDatabase.GetBObyHandle(24, i mod 100 + 1) <> nil then Inc(n);\n"
       "Print(n);\n",
       vix::script::SourceKind::Code},
      options);
  if (!c.ok()) {
    state.SkipWithError(qPrintable(vix::script::MessagesText(c.messages)));
    return;
  }
  for (auto _ : state) {
    vix::script::OutputBuffer out;
    const auto r = vix::script::Run(*c.program, out);
    if (!r.ok()) state.SkipWithError(qPrintable(vix::script::MessagesText(r.messages)));
    benchmark::DoNotOptimize(out.bytes().constData());
  }
}
BENCHMARK(BM_ScriptGetBObyHandle)->Unit(benchmark::kMillisecond);

// The cache's lookups alone: 100 000 finds of (class key, identity) among 100 objects.
void BM_CppGetBObyHandle(benchmark::State& state) {
  const QString cls = QStringLiteral("#24");
  for (auto _ : state) {
    QHash<QPair<QString, std::int64_t>, vix::script::Value> cache;
    std::int64_t n = 0;
    for (std::int64_t i = 1; i <= 100000; ++i) {
      vix::script::Value& cell = cache[{cls, i % 100 + 1}];
      if (cell.kind() != vix::script::VKind::Object)
        cell = vix::script::Value::Heap(vix::script::VKind::Object, new vix::script::ArrayObj);
      if (cell.heap()) ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_CppGetBObyHandle)->Unit(benchmark::kMillisecond);

}  // namespace
