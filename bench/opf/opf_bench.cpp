// Identity map and list membership at the sizes of a large organisation.
#include <benchmark/benchmark.h>

#include <vector>

#include "opf/boclass_builder.h"
#include "opf/dm.h"
#include "opf/namedbo.h"
#include "support/size.h"

using namespace vix::opf;
using vix::TBOID;

namespace {

class TBenchBO : public TBaseNamedBO {
 public:
  static const TBOClass& StaticClass() {
    static const TBOClass cls =
        TBOClassBuilder<TBenchBO>(QStringLiteral("TBenchBO"), &TBaseNamedBO::StaticClass(), BOClassGUID(3))
            .Creatable()
            .Lists()
            .Build();
    return cls;
  }
  const TBOClass& GetBOClass() const override { return StaticClass(); }
};

// Registers the class with a load method that never runs (nothing is read).
class TBenchManager : public IOPFBOManager, public std::enable_shared_from_this<TBenchManager> {
 public:
  void GetMethod(const TBOClass&, TBOMethodKind, TOPFBOMethod& method, bool& isGeneric) override {
    method = [](const IPersistentBO&, TOPFBOInfoRec&) {};
    isGeneric = true;
  }
  void RegisterClasses(IOPFBOManagerService& service) override {
    service.RegisterBOClass(TBenchBO::StaticClass().GUID(),
                            NewBOInfo(shared_from_this(), TBenchBO::StaticClass(), QStringLiteral("Bench"),
                                      QStringLiteral("Name=Name"), QStringLiteral("TAB_Bench")));
  }
};

class TBenchDM : public TOPFBaseDataManager {
 public:
  TBenchDM() : TOPFBaseDataManager(nullptr) {}
  IOPFBOMetadataPtr GetMetadata(const TGUID&) override { return nullptr; }
  IFilterPtr CreateFilterFor(const TGUID&) override { return nullptr; }
  void LoadFilter(IFilterInternal&) override {}
  void LoadChildList(IChildsBOListInternal&) override {}
  void LoadBOData(const IAnyBOList&) override {}
  IBaseBO GetCurrentUser() override { return nullptr; }
  IBaseBO GetSystemSetup() override { return nullptr; }
  void RunSQLScript(QIODevice&, IProgressIndicator*) override {}
  int GetConnectionCount() override { return 1; }
  std::shared_ptr<IFilterSQLCompiler> CreateSQLCompiler(const TGUID&) override { return nullptr; }

 protected:
  void InitManagers() override { AddManager(std::make_shared<TBenchManager>()); }
};

const int kObjects = qor::bench::Sized(100000, 1000);
const int kListSize = qor::bench::Sized(10000, 100);

// The objects 1..count of the bench class, cached in `dm` and held.
std::vector<IBaseBO> Held(TBenchDM& dm, TBOID count) {
  const TGUID guid = TBenchBO::StaticClass().GUID();
  std::vector<IBaseBO> held;
  for (TBOID id = 1; id <= count; ++id) {
    IBaseBO bo;
    dm.GetBO(guid, id, bo);
    held.push_back(bo);
  }
  return held;
}

void BM_CreateAndCache100k(benchmark::State& state) {
  const TGUID guid = TBenchBO::StaticClass().GUID();
  for (auto _ : state) {
    auto dm = MakeDataManager<TBenchDM>();
    IBaseBO bo;
    for (TBOID id = 1; id <= kObjects; ++id) dm->GetBO(guid, id, bo);
    benchmark::DoNotOptimize(bo);
    state.PauseTiming();
    dm.reset();  // the sweep that frees them is not measured here
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CreateAndCache100k)->Unit(benchmark::kMillisecond);

void BM_LookUpCached100k(benchmark::State& state) {
  const TGUID guid = TBenchBO::StaticClass().GUID();
  auto dm = MakeDataManager<TBenchDM>();
  IBaseBO bo;
  for (TBOID id = 1; id <= kObjects; ++id) dm->GetBO(guid, id, bo);
  for (auto _ : state) {
    for (TBOID id = 1; id <= kObjects; ++id) dm->GetBO(guid, id, bo);
    benchmark::DoNotOptimize(bo);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LookUpCached100k)->Unit(benchmark::kMillisecond);

void BM_SweepHeld100k(benchmark::State& state) {
  const TGUID guid = TBenchBO::StaticClass().GUID();
  auto dm = MakeDataManager<TBenchDM>();
  const std::vector<IBaseBO> held = Held(*dm, kObjects);
  for (auto _ : state) dm->RefreshClass(guid);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SweepHeld100k)->Unit(benchmark::kMillisecond);

// Two lists of 10 000 objects overlapping by half, each added into the other.
void BM_AddListsIntoEachOther10k(benchmark::State& state) {
  auto dm = MakeDataManager<TBenchDM>();
  const std::vector<IBaseBO> objects = Held(*dm, kListSize + kListSize / 2);
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_shared<TBaseBOList<TBenchBO>>(kListSize);
    auto b = std::make_shared<TBaseBOList<TBenchBO>>(kListSize);
    for (int i = 0; i < kListSize; ++i) {
      a->AddBO(objects[i]);
      b->AddBO(objects[i + kListSize / 2]);
    }
    state.ResumeTiming();
    a->AddList(b);
    b->AddList(a);
    benchmark::DoNotOptimize(a->GetCount() + b->GetCount());
  }
}
BENCHMARK(BM_AddListsIntoEachOther10k)->Unit(benchmark::kMillisecond);

// For comparison: the same work as a scan calling IsSameBO for every pair.
void BM_AddListsByScan10k(benchmark::State& state) {
  auto dm = MakeDataManager<TBenchDM>();
  const std::vector<IBaseBO> objects = Held(*dm, kListSize + kListSize / 2);
  auto scanAdd = [](std::vector<IBaseBO>& into, const std::vector<IBaseBO>& from) {
    const size_t n = from.size();
    for (size_t i = 0; i < n; ++i) {
      bool found = false;
      for (auto it = into.rbegin(); it != into.rend() && !found; ++it) found = (*it)->IsSameBO(from[i]);
      if (!found) into.push_back(from[i]);
    }
  };
  for (auto _ : state) {
    std::vector<IBaseBO> a(objects.begin(), objects.begin() + kListSize);
    std::vector<IBaseBO> b(objects.begin() + kListSize / 2, objects.end());
    scanAdd(a, b);
    scanAdd(b, a);
    benchmark::DoNotOptimize(a.size() + b.size());
  }
}
BENCHMARK(BM_AddListsByScan10k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
