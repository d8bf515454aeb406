#pragma once
// Objects for the tests of schedule items, matchers and extra pay: an in-memory data
// manager with the program's classes, registers made in memory, and a contract and a
// person that answer the schedule questions from tables the test fills in.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/validity.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grhooks.h"
#include "schedule/registerclasses.h"
#include "support/expect_throw.h"
#include "support/memopf.h"
#include "support/programmem.h"
#include "support/shorthand.h"

namespace qor::itest {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;
namespace mem = vix::opf::test;

constexpr TIntDate D15 = 45397;  // 15.04.2024
constexpr std::int32_t clNone = 0x1FFFFFFF;

using vix::test::s;

// A contract in force on Alates..Kuni with the annexes the test sets per day; it records
// every reset it is told of.
class FakeLeping : public TBOTooleping {  // the contract answers IGraafikuLeping itself
 public:
  TIntDate alates = NoDate, kuni = NoDate;
  std::map<TIntDate, IBOToolepinguLisa> lisad;
  std::vector<TIntDate> resetPaev, resetLisatasud;
  QString caption = s(u"L-1 kehtib alates 01.01.2024");

  bool IsValidOn(TIntDate d) override { return (alates == NoDate || alates <= d) && (kuni == NoDate || d <= kuni); }
  IBOToolepinguLisa GetLisaKuupaeval(TIntDate d) override {
    auto it = lisad.find(d);
    return it == lisad.end() ? nullptr : it->second;
  }
  void ResetPaev(TIntDate d) override { resetPaev.push_back(d); }
  void ResetPaevaLisatasud(TIntDate d) override { resetLisatasud.push_back(d); }
  QString GetCaption() override { return caption; }
};

// A person whose schedule answers IsItemVaba from `vaba` and `conflict`.
class FakeIsik : public TBOIsik {
 public:
  bool vaba = true;
  IBOGraafikuItem conflict;
  int asked = 0;
  bool IsItemVaba(const IBOGraafikuItem&, const IBOSnapshotName&, IBOGraafikuItem& conflicting) override {
    ++asked;
    conflicting = conflict;
    return vaba;
  }
};

class ItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dm = qor::test::ProgramDataManager(db);
    isik = std::make_shared<FakeIsik>();
    isik->Eesnimi.Set(s(u"Mari"));
    isik->Perenimi.Set(s(u"Maasikas"));
    lisa = std::make_shared<TBOToolepinguLisa>();
    leping = Contract(5);
    leping->Isik.Set(isik);
    leping->alates = 45292;  // 01.01.2024
    for (TIntDate d = D15 - 5; d <= D15 + 5; ++d) leping->lisad[d] = lisa;
  }

  // A contract with identity `id` that the data manager hands out for that identity.
  std::shared_ptr<FakeLeping> Contract(vix::TBOID id) {
    auto c = std::make_shared<FakeLeping>();
    c->InitWithID(id);
    c->SetLoaded();
    dm->GetInfo(BOClassGUID(2))->Cache->Add(c);
    return c;
  }

  static IBOTooliik Tooliik(const char16_t* name, TTegevuseLiik liik, bool annabTooH = true, vix::TBOID id = 0) {
    auto t = std::make_shared<TBOTooliik>();
    if (id) {
      t->InitWithID(id);
      t->SetLoaded();
    }
    t->Name.Set(s(name));
    t->Liik.Set(liik);
    t->AnnabTooH.Set(annabTooH);
    return t;
  }

  // A new item of the data manager (boNew), a root unless `parent` is given.
  IBOGraafikuItem Item(const IBOTooliik& tooliik, std::int32_t alg, std::int32_t kestus,
                       const IBOGraafikuItem& parent = nullptr, TIntDate kuupaev = D15) {
    auto item = NewBOOf<TBOGraafikuItem>(*dm);
    item->Tooliik.Set(tooliik);
    item->AlgMinut.Set(alg);
    item->Kestus.Set(kestus);
    item->SetTooleping(leping);
    if (parent) parent->AddChild(item);
    item->SetKuupaev(kuupaev);  // a child takes its parent's
    return item;
  }

  // An item known by identity and loaded as the loaders load it (boData).
  IBOGraafikuItem Loaded(vix::TBOID id, const IBOTooliik& tooliik, std::int32_t alg, std::int32_t kestus,
                         const IBOTooleping& contract, TIntDate kuupaev, std::int32_t flags = 0) {
    auto item = GetBOOf<TBOGraafikuItem>(*dm, id);
    item->InitWithData(nullptr, tooliik, nullptr, nullptr, alg, kestus, nullptr, contract, kuupaev, flags);
    return item;
  }

  static QStringList Messages(const IBOValidityInfoList& errors) {
    QStringList out;
    for (int i = 0; i < errors->GetCount(); ++i) out << errors->GetItem(i)->GetMessage();
    return out;
  }

  mem::TMemDatabase db;
  std::shared_ptr<mem::TMemDataManager> dm;
  std::shared_ptr<FakeIsik> isik;
  std::shared_ptr<FakeLeping> leping;
  IBOToolepinguLisa lisa;
};

}  // namespace qor::itest
