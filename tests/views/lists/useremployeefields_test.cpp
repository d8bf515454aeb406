#include "views/lists/useremployeefields.h"

#include <gtest/gtest.h>

#include "model/ids.h"
#include "schedule/userrights.h"

namespace qor {
namespace {

QStringList Captions(const std::vector<TRegisterColumn>& columns) {
  QStringList captions;
  for (const TRegisterColumn& c : columns) captions << c.Caption;
  return captions;
}

// Every column of the tables of persons, contracts and annexes shows a field the list may
// show, so that none of them escapes the role's fields.
TEST(UserEmployeeFields, EveryEmployeeTableColumnIsAField) {
  for (int classId : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa}) {
    SCOPED_TRACE(classId);
    for (const TRegisterColumn& c : RegisterColumnsOfClassOrRaise(classId)) {
      const auto field = EmployeeFieldOfColumn(classId, c.PropName);
      ASSERT_TRUE(field.has_value()) << c.PropName.toStdString();
      EXPECT_TRUE(AllowedEmployeeFields(classId).contains(*field)) << c.PropName.toStdString();
    }
  }
  EXPECT_FALSE(EmployeeFieldOfColumn(cid::IBOAmet, QStringLiteral("Kood")).has_value());
}

// The columns a role keeps; no rights (the administrator's) keep every column, and other
// classes keep theirs whatever the role.
TEST(UserEmployeeFields, TablesKeepTheColumnsOfTheRolesFields) {
  struct Case {
    int classId;
    TToolepinguAndmevaljad fields;
    QStringList kept;
  };
  const Case cases[] = {
      {cid::IBOIsik, {coltNimi, coltPerenimi}, {"Perenimi"}},
      {cid::IBOIsik,
       {coltEesnimi, coltPerenimi, coltIsikukood, coltIsikExtID},
       {"Eesnimi", "Perenimi", "Isikukood", "Kood"}},
      {cid::IBOTooleping, {coltNimi, coltLepAlates}, {"Isik", "Alates"}},
      {cid::IBOToolepinguLisa, {coltLepKood, coltLisaKuni}, {"Kuni"}},
      {cid::IBOToolepinguLisa, {}, {}},
      {cid::IBOAllyksus, {}, {"Nimi", "Kood", "Alates", "Kuni"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classId);
    const TUserRights rights(false, 0, 0, c.fields);
    EXPECT_EQ(Captions(VisibleRegisterColumns(c.classId, RegisterColumnsOfClassOrRaise(c.classId), &rights)), c.kept);
  }
  const auto all = RegisterColumnsOfClassOrRaise(cid::IBOIsik);
  EXPECT_EQ(Captions(VisibleRegisterColumns(cid::IBOIsik, all, nullptr)), Captions(all));
  EXPECT_EQ(EmployeeFieldTextsOf(nullptr), nullptr);
}

}  // namespace
}  // namespace qor
