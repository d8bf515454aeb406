#pragma once
#include <gtest/gtest.h>

#include <QBuffer>

#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"
#include "support/memopf.h"
#include "support/programmem.h"

// The program's classes in memory with the employee filters of persons, contracts and
// annexes, and the stream helpers of the filter tests.
namespace qor::test {

class EmployeeFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dm = ProgramDataManager(db);
    auto& f = dm->FilterFactories();
    f.RegisterFilter(1, [](std::weak_ptr<vix::opf::IOPFInternal> d) -> vix::opf::IFilterPtr {
      return std::make_shared<TTootajateFilter<TBOIsik>>(std::move(d));
    });
    f.RegisterFilter(2, [](std::weak_ptr<vix::opf::IOPFInternal> d) -> vix::opf::IFilterPtr {
      return std::make_shared<TTootajateFilter<TBOTooleping>>(std::move(d));
    });
    f.RegisterFilter(3, [](std::weak_ptr<vix::opf::IOPFInternal> d) -> vix::opf::IFilterPtr {
      return std::make_shared<TTootajateFilter<TBOToolepinguLisa>>(std::move(d));
    });
  }
  std::shared_ptr<TTootajateFilterCore> NewFilter(int classID = 1) {
    return std::dynamic_pointer_cast<TTootajateFilterCore>(dm->CreateFilterFor(vix::opf::BOClassGUID(classID)));
  }
  static QByteArray Save(vix::opf::IFilterInternal& filter) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    filter.SaveToStream(out);
    return bytes;
  }
  void Load(vix::opf::IFilterInternal& filter, const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    filter.LoadFromStream(in, *dm);
  }
  // A named register object kept in memory (saved, so that streams can name it).
  template <class C>
  std::shared_ptr<C> Named(const QString& name) {
    auto bo = vix::opf::NewBOOf<C>(*dm);
    bo->Name.Set(name);
    bo->Save();
    return vix::opf::GetBOOf<C>(*dm, bo->GetID());
  }

  vix::opf::test::TMemDatabase db;
  std::shared_ptr<vix::opf::test::TMemDataManager> dm;
};

}  // namespace qor::test
