// The texts of user management and of the per-user views: identifiers, passwords, rule
// privileges, and a visibility filter written out with its values as literals.
#include "dm/usersql.h"

#include <gtest/gtest.h>

#include <limits>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/errors.h"
#include "opf/filternode.h"
#include "support/expect_throw.h"
#include "sysfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;

TEST(UserSql, IdentifiersPasswordsAndPrivileges) {
  EXPECT_EQ(UserNameIdentifier(QStringLiteral("mari")), QStringLiteral("\"mari\""));
  EXPECT_EQ(UserNameIdentifier(QStringLiteral("o'Mari \"x\"")), QStringLiteral("\"o'Mari \"\"x\"\"\""));
  EXPECT_THROW_MSG(UserNameIdentifier(QStringLiteral("a\u0001b")), EOPFError, "Kasutajanimes ei tohi olla juhtmärke");
  EXPECT_THROW_MSG(UserNameIdentifier(QStringLiteral("mari\"\n;DROP")), EOPFError,
                   "Kasutajanimes ei tohi olla juhtmärke");
  EXPECT_THROW_MSG(UserNameIdentifier(QStringLiteral(" ")), EOPFError, "Kasutajanimi puudub");
  EXPECT_EQ(PasswordLiteral(QStringLiteral("a'b''c")), QStringLiteral("'a''b''''c'"));
  EXPECT_EQ(HidePassword(QStringLiteral("x a'b y a''b z"), QStringLiteral("a'b")), QStringLiteral("x *** y *** z"));

  const std::pair<int, const char*> rules[] = {{2, "SELECT"},
                                               {6, "SELECT,INSERT"},
                                               {31, "ALL"},
                                               {32, "EXECUTE"},
                                               {63, "REFERENCES,SELECT,INSERT,UPDATE,DELETE,EXECUTE"}};
  for (const auto& [rule, text] : rules) EXPECT_EQ(RulePrivileges(rule), QString::fromLatin1(text)) << rule;
}

// The filter's values written into its text give the rows that binding them gives, a
// quote and a parameter-like text inside a value included.
TEST(UserSql, FilterLiteralsSelectWhatTheBoundFilterSelects) {
  Db().execute(QStringLiteral(
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (410, 'Ann', 'O''Neil :p2_', '1')"));
  Db().execute(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (510, 410, 45292)"));
  Db().execute(
      QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Amet) VALUES (610, 510, 45300, 700)"));
  Session s;
  auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(BOClassGUID(3)));
  auto root = filter->GetTootajaRoot();
  root->AddTerm(fmoIsik, fopNimi_2, TVariant(QStringLiteral("O'Neil :p2_")), ftoEq);
  root->AddTerm(fmoLepLisa, fopAmet, TVariant(IBaseBO(GetBOOf<TBOAmet>(*s.dm, 700))), ftoEq);
  root->AddTerm(fmoLepLisa, fopAlates, TVariant::OfDate(45300), ftoGTEq);
  filter->SetIDsOnly(true);
  std::vector<int> bound;
  const IAnyBOList found = filter->Execute();
  for (const IBaseBO& bo : found->Items()) bound.push_back(std::static_pointer_cast<TBasePersistentBO>(bo)->GetID());
  ASSERT_EQ(bound, (std::vector<int>{610}));

  const QString text = SubstituteFilterLiterals(filter->GetSQL(), *filter->GetSQLParams());
  EXPECT_TRUE(text.contains(QStringLiteral("'O''Neil :p2_'"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("45300"))) << text.toStdString();
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, text);
  std::vector<int> literal;
  while (st.fetch()) literal.push_back(st.asInt(0));
  EXPECT_EQ(literal, bound);
}

// Values the view text cannot hold are refused before anything is written; the edges of
// what it can hold are written.
TEST(UserSql, FilterLiteralsRefuseValuesTheTextCannotHold) {
  const auto text = [](const TVariant& value) {
    TFilterSQLParams params;
    params.Add(QStringLiteral("p1_"), std::make_shared<TFilterTermNode>(TGUID{}, QStringLiteral("X"), ftoEq, value));
    return SubstituteFilterLiterals(QStringLiteral("m.X = :p1_"), params);
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<TVariant, const char*> written[] = {
      {TVariant::OfDate(-693593.0), "m.X = -693593"},
      {TVariant::OfDate(2958465.75), "m.X = 2958465"},
      {TVariant(-9999999999999998.0), "m.X = -9999999999999998.00"},
      {TVariant::OfUInt64(9223372036854775807ull), "m.X = 9223372036854775807"},
      {TVariant(QStringLiteral("a\u0001b")), "m.X = 'a\u0001b'"},
  };
  for (const auto& [value, expected] : written) EXPECT_EQ(text(value), QString::fromUtf8(expected));
  const QString prefix = QStringLiteral("Filtri väärtust \"p1_\" ei saa vaate teksti kirjutada: ");
  const std::pair<TVariant, const char*> refused[] = {
      {TVariant::OfDate(nan), "kuupäev ei ole arv"},
      {TVariant::OfDate(1e300), "kuupäev on väljaspool vahemikku 01.01.0001 kuni 31.12.9999"},
      {TVariant::OfDate(-inf), "kuupäev on väljaspool vahemikku 01.01.0001 kuni 31.12.9999"},
      {TVariant::OfDate(-693594.0), "kuupäev on väljaspool vahemikku 01.01.0001 kuni 31.12.9999"},
      {TVariant(nan), "väärtus ei ole lõplik arv"},
      {TVariant::OfSingle(std::numeric_limits<float>::infinity()), "väärtus ei ole lõplik arv"},
      {TVariant(-1e16), "arv on väljaspool lubatud vahemikku"},
      {TVariant::OfUInt64(9223372036854775808ull), "arv on väljaspool lubatud vahemikku"},
      {TVariant(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), "tekstis on NUL-märk"},
  };
  for (const auto& [value, reason] : refused)
    EXPECT_THROW_MSG(text(value), EOPFError, prefix + QString::fromUtf8(reason));
}

TEST(StartUp, DefaultSnapshotNamesAreThePlanNamesOneAndTwo) {
  Session s;
  IBOSnapshotName plan, live;
  s.dm->LoadDefaultSnapshotNames(plan, live);
  ASSERT_TRUE(plan && live);
  EXPECT_EQ(plan->GetID(), ReservedPlanName1Id);
  EXPECT_EQ(plan->Name(), QStringLiteral("Plaan"));
  EXPECT_EQ(live->GetID(), ReservedPlanName2Id);
  EXPECT_EQ(live->Name(), QStringLiteral("Graafik"));
}

}  // namespace
}  // namespace qor::test
