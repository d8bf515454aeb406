/*
 * Checks how a field map ties an edit object to a reference field through a getter and a setter,
 * and what the resulting attribute answers. Values travel from SetValueBO through the setter into
 * the dialog's field and come back through the getter. Optional callbacks replace the class, the
 * list on offer and the disabled object; without a list callback the list comes from the data
 * manager passed in.
 */
#include "views/base/fieldmap.h"

#include <gtest/gtest.h>

#include <QObject>

#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "support/expect_throw.h"
#include "support/programmem.h"

namespace qor {
namespace {

using namespace vix::opf;

// A dialog's reference field of work types, bound by the table as a dialog binds it.
struct Dialog {
  IBOTooliik tooliik;
  QObject edit;
  TFieldMap map;
  // Both lambdas capture this, so a Dialog has to stay where it was built: a copy's map would
  // still read and write the first one's field.
  Dialog() {
    map.Add(&edit, TFieldMapAttribute::Of<TBOTooliik>(
                       QStringLiteral("FTooliik"), [this] { return tooliik; },
                       [this](IBOTooliik v) { tooliik = std::move(v); }));
  }
};

class FieldMap : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so rows saved by one test do not reach the list
  // counts of another.
  void SetUp() override { dm = qor::test::ProgramDataManager(db); }
  vix::opf::test::TMemDatabase db;
  std::shared_ptr<vix::opf::test::TMemDataManager> dm;
};

TEST_F(FieldMap, BindsTheFieldOfItsClass) {
  Dialog d;
  const TFieldMapAttribute* a = d.map.Find(&d.edit);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(d.map.Find(nullptr), nullptr);
  EXPECT_EQ(a->GetBOGUID(), BOClassGUID(cid::IBOTooliik));
  EXPECT_EQ(a->GetCurrentValue(), nullptr);
  EXPECT_EQ(a->GetDisabledBO(), nullptr);

  IBOTooliik work = NewBOOf<TBOTooliik>(*dm);
  a->SetValueBO(work);
  EXPECT_EQ(d.tooliik, work);
  EXPECT_EQ(a->GetCurrentValue(), work);
  // An object of another class stores nothing in the field, as the empty value does.
  a->SetValueBO(NewBOOf<TBOAmet>(*dm));
  EXPECT_EQ(d.tooliik, nullptr);
  // The field is filled again first, so that the null which follows has something to clear.
  a->SetValueBO(work);
  a->SetValueBO(nullptr);
  EXPECT_EQ(d.tooliik, nullptr);
}

TEST_F(FieldMap, CallbacksAnswerForTheClassId) {
  Dialog d;
  IBOTooliik disabled = NewBOOf<TBOTooliik>(*dm);
  IAnyBOList offered = std::make_shared<TBOList>(BOClassGUID(cid::IBOAmet));
  std::uint16_t listAsked = 0, disabledAsked = 0;
  QString classAsked;
  // The attribute is made for TBOTooliik, but WithClass answers IBOAmet. The list and disabled
  // callbacks must then be asked with the answered class id, not with that of the template
  // argument.
  TFieldMapAttribute a = TFieldMapAttribute::Of<TBOTooliik>(
                             QStringLiteral("FTooliik"), [&] { return d.tooliik; }, [&](IBOTooliik) {})
                             .WithClass([&](const QString& field) {
                               classAsked = field;
                               return BOClassGUID(cid::IBOAmet);
                             })
                             .WithList([&](std::uint16_t id) {
                               listAsked = id;
                               return offered;
                             })
                             .WithDisabled([&](std::uint16_t id) -> IBaseBO {
                               disabledAsked = id;
                               return disabled;
                             });
  EXPECT_EQ(a.GetBOGUID(), BOClassGUID(cid::IBOAmet));
  EXPECT_EQ(classAsked, QStringLiteral("FTooliik"));
  EXPECT_EQ(a.GetBOList(*dm), offered);
  EXPECT_EQ(listAsked, cid::IBOAmet);
  EXPECT_EQ(a.GetDisabledBO(), disabled);
  EXPECT_EQ(disabledAsked, cid::IBOAmet);
}

// Without a list callback the choice is the register list of the field's class, and a class
// that has no register list says so.
TEST_F(FieldMap, WithoutAListCallbackTheRegisterListOfTheClass) {
  Dialog d;
  for (const char* name : {"Öötöö", "Arvutus"}) {
    IBOTooliik work = NewBOOf<TBOTooliik>(*dm);
    work->Name.Set(QString::fromUtf8(name));
    work->Save();
  }
  const IAnyBOList list = d.map.Find(&d.edit)->GetBOList(*dm);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetElementGUID(), BOClassGUID(cid::IBOTooliik));
  EXPECT_EQ(list->GetCount(), 2);
  // Class id 47 appears in the message in hexadecimal: 2 * 16 + 15 = $2F.
  TFieldMapAttribute other = TFieldMapAttribute::Of<TBOTooliik>(
                                 QStringLiteral("FMuu"), [] { return IBOTooliik(); }, [](IBOTooliik) {})
                                 .WithClass([](const QString&) { return BOClassGUID(47); });
  EXPECT_THROW_MSG(other.GetBOList(*dm), vix::Exception, "Tundmatu BO class: TDummy.GetBOList($2F)");
}

}  // namespace
}  // namespace qor
