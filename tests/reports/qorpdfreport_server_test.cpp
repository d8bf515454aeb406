// The working-time report bases as a program user who is not the administrator, on a real
// server: his role hides the personal code and extra pay, so the personal code prints empty
// under its caption and the extra-pay sum is dropped, while the administrator sees both.
#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "schedule/botleplisa.h"
#include "sys/serverfixture.h"
#include "tlrowsreport.h"

namespace qor::test {
namespace {

using namespace vix::opf;

// Anna (801, personal code 48001010000) with contract 901 and annex 1001 from 1 January
// 2024; the extra-pay variable 1030.
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (801, 'Anna', 'Aru', '48001010000')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 801, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, YHPeriood, YHPAlgKuu) VALUES (1001, 901, 45292, 3, 2)",
    "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1030, 'Lisatasusumma', 8, 0, 'cvsLisatasu')",
};

class ReportRights : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("reportrights.fdb"));
    if (!db->why.isEmpty()) return;
    db->Run(kSeed);
    auto admin = db->Admin();
    auto role = NewBOOf<TBOSysUserRole>(*admin->dm);
    role->Name.Set(QStringLiteral("Planeerija"));
    role->opf_URFlags.Set(1 << 3);  // enters schedules; sees no extra pay
    TToolepinguAndmevaljad fields((1U << 21) - 1);
    fields.erase(coltIsikukood);
    role->SetTootajaValjad(fields);
    role->Save();
    sysName = role->SysName();
    auto user = NewBOOf<TBOSysUser>(*admin->dm);
    user->UserName.Set(kUser);
    user->Password.Set(kPassword);
    user->Role.Set(role);
    user->Save();
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  // The report over annex 1001 in March 2024 with the personal code and the overtime
  // period's start month, and the sums "1030,1".
  static std::unique_ptr<TLRowsRun> Run(TDataMngrFireBirdUIB& dm) {
    auto annexes = std::make_shared<TBaseBOList<TBOToolepinguLisa>>();
    annexes->Add(GetBOOf<TBOToolepinguLisa>(dm, 1001));
    auto run =
        std::make_unique<TLRowsRun>(dm, annexes, vix::lib::EncodeDate(2024, 3, 1), vix::lib::EncodeDate(2024, 3, 31),
                                    TLRowsDefinition(QStringLiteral("coltIsikukood,coltYleHPerAlgkuu"), false));
    run->report->Sums = QStringLiteral("1030,1");
    run->Execute();
    return run;
  }

  static inline const QString kUser = QStringLiteral("Planeerija");
  static inline const QString kPassword = QStringLiteral("plan'eeri");
  static ProgramServer* db;
  static QString sysName;
};
ProgramServer* ReportRights::db = nullptr;
QString ReportRights::sysName;

TEST_F(ReportRights, TheRoleHidesThePersonalCodeAndTheExtraPaySum) {
  const struct {
    bool administrator;
    const char* code;
    std::vector<int> sums;
  } cases[] = {{true, "48001010000", {1030, 1}}, {false, "", {1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.administrator);
    std::unique_ptr<Login> login =
        c.administrator ? db->Admin() : std::make_unique<Login>(db->database, kUser, kPassword, sysName);
    ASSERT_TRUE(login->dm) << login->error.toStdString();
    const std::unique_ptr<TLRowsRun> run = Run(*login->dm);
    TTLRowsTestReport& r = *run->report;
    EXPECT_EQ(r.FieldTexts[coltIsikukood], std::vector<QString>{QString::fromUtf8(c.code)});
    EXPECT_EQ(r.FieldTexts[coltYleHPerAlgkuu], std::vector<QString>{QStringLiteral("veebr")});
    EXPECT_EQ(r.TextLines.at(0), (TOrderOfToolepinguAndmevaljad{coltIsikukood, coltYleHPerAlgkuu}));
    // A hidden field prints empty under its caption, which keeps it as wide as itself.
    EXPECT_EQ(r.FieldWidths[coltIsikukood],
              std::max(r.Font->TextWidth(QString::fromUtf8(c.code), r.FontSize),
                       r.CaptionFont->TextWidth(QStringLiteral("Isikukood"), r.CaptionFontSize)) +
                  3);
    const QByteArray content = r.Pages.at(0).at(0)->Page->ContentBytes();
    const QByteArray caption = r.Font->Encode(QStringLiteral("Isikukood")).first;
    EXPECT_TRUE(content.contains(caption + "Tj"));
    std::vector<int> sums;
    for (const TCalcVarColumn& column : r.SumColumns) sums.push_back(column.CalcVar->GetID());
    EXPECT_EQ(sums, c.sums);
  }
}

}  // namespace
}  // namespace qor::test
