// The framework's filter load and list save against the plain access layer over the same rows.
#include <benchmark/benchmark.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "firebird/fbfixture.h"
#include "opf/basefilter.h"
#include "opf/firebird/fbquery.h"
#include "support/size.h"

using namespace vix;
using namespace vix::opf;
using namespace vix::opf::test;

namespace {

const int kRows = qor::bench::Sized(10000, 100);

void fill(fb::Attachment& raw) {
  static bool done = false;
  if (done) return;
  done = true;
  fb::Transaction tr(raw);
  fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_TItem(UID,Arv,Suur,Murd,Summa,Tekst,Kuupaev,Aeg,Lipp,Liik) "
                                       "VALUES(:U,:A,:S,:M,:Su,:T,:K,:Ae,:L,:Li)"));
  for (int i = 1; i <= kRows; ++i) {
    ins.setInt(u"U", 500000 + i);
    ins.setInt(u"A", 20000 + i);  // clear of the value the test trigger refuses
    ins.setInt64(u"S", i * 1000LL);
    ins.setDouble(u"M", i / 3.0);
    ins.setCurrency(u"Su", Currency::fromRaw(i * 125LL));
    ins.setText(u"T", QStringLiteral("Rida number %1").arg(i));
    ins.setInt(u"K", 45000 + i % 365);
    ins.setTimestamp(u"Ae", 45000.25 + i);
    ins.setText(u"L", i % 2 ? QStringLiteral("T") : QStringLiteral("F"));
    ins.setText(u"Li", QStringLiteral("tlTeine"));
    ins.execute();
  }
  tr.commit();
}

// Full-row filter load of 10 000 objects into a fresh data manager (nothing cached).
void BM_FilterLoad(benchmark::State& state) {
  fill(FBFixture::Database().attachment());
  for (auto _ : state) {
    FBFixture fx;
    auto f = fx.DM->CreateFilterFor(BOClassGUID(11));
    f->SetIDsOnly(false);
    f->GetRoot()->AddTermAND(BOClassGUID(11), QStringLiteral("ID"), ftoGT, TVariant(std::int32_t{500000}));
    auto list = f->Execute();
    if (list->GetCount() != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FilterLoad)->Unit(benchmark::kMillisecond);

// The same rows and columns read with the access layer into plain structs.
struct Row {
  int id, arv;
  std::int64_t suur;
  double murd;
  Currency summa;
  QString tekst;
  int kuupaev;
  double aeg;
  bool lipp;
  QString liik;
};
void BM_PlainFetch(benchmark::State& state) {
  fill(FBFixture::Database().attachment());
  for (auto _ : state) {
    FBFixture fx;
    std::vector<Row> rows;
    rows.reserve(kRows);
    fb::Transaction tr(fx.DM->GetDatabase());
    fb::Statement q(
        tr,
        QStringLiteral("SELECT UID,Aeg,Andmed,Arv,Kuupaev,Liik,Lipp,Murd,Omanik,Summa,Suur,Tekst,Viide FROM TAB_TItem "
                       "WHERE UID > 500000"));
    while (q.fetch())
      rows.push_back({q.asInt(0), q.asInt(3), q.asInt64(10), q.asDouble(7), q.asCurrency(9), q.asText(11), q.asInt(4),
                      q.asTimestamp(1), q.asBool(6), q.asText(5).trimmed()});
    tr.commit();
    if (rows.size() != static_cast<size_t>(kRows)) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainFetch)->Unit(benchmark::kMillisecond);

// 10 000 new objects written by one list save in one transaction (rolled back after).
void BM_ListSave(benchmark::State& state) {
  FBFixture fx;
  TOPFBOInfoRec& info = *fx.DM->GetInfo(BOClassGUID(11));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<IPersistentBO> list;
    for (int i = 0; i < kRows; ++i) {
      auto item = NewBOOf<TTestItem>(*fx.DM);
      item->Arv.Set(20000 + i);
      item->Tekst.Set(QStringLiteral("Uus %1").arg(i));
      item->Summa.Set(Currency::fromRaw(i));
      list.push_back(item);
    }
    state.ResumeTiming();
    TFBQuery q(fx.DM->GetDatabase());
    fx.DM->Manager->SaveList(list, info, nullptr, q);
    q.Rollback();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
