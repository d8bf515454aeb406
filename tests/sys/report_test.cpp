// Reports with their parts and the users' report settings over a real database.
#include <gtest/gtest.h>

#include "model/boreport.h"
#include "model/ids.h"
#include "support/expect_throw.h"
#include "sysfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::TBOID;

std::shared_ptr<TBONOXReportItem> NewPart(Session& s, const char* name, int flags) {
  auto part = NewBOOf<TBONOXReportItem>(*s.dm);
  part->Name.Set(QString::fromUtf8(name));
  part->Data.Set(QByteArray(name) + "-bytes");
  part->Flags.Set(flags);
  return part;
}

// The report's parts as "name:flags", sorted.
QStringList Parts(TBOReport& report) {
  QStringList out;
  for (int i = 0; i < report.ItemCount(); ++i)
    out << QStringLiteral("%1:%2").arg(report.ItemAt(i)->Name()).arg(report.ItemAt(i)->Flags());
  out.sort();
  return out;
}

std::shared_ptr<TBONOXReportSetup> SettingsOf(Session& s, TBOID report) {
  IBaseBO bo;
  s.dm->GetBO(BOClassGUID(36), report, bo);
  return std::dynamic_pointer_cast<TBONOXReportSetup>(bo);
}

TEST(Report, ReportWithPartsIsWrittenAndReadBack) {
  TBOID id = 0;
  {
    Session s;
    auto report = NewBOOf<TBONOXReport>(*s.dm);
    report->Name.Set(QStringLiteral("Ületunnid"));
    auto category = NewBOOf<TBONOXReportCategory>(*s.dm);
    category->Name.Set(QStringLiteral("Tööaeg"));
    report->Category.Set(category);
    report->SetSetupData(QByteArray("[uses]\r\na.osa"));
    report->AddItem(NewPart(s, "a.osa", 3));
    report->AddItem(NewPart(s, "b.osa", 0));
    auto shared = GetBOOf<TBONOXReportItem>(*s.dm, 850);
    shared->Flags.Set(5);
    report->AddItem(shared);
    report->Save();
    id = report->GetID();
    ASSERT_NE(id, 0);
    EXPECT_NE(category->GetID(), 0);
    EXPECT_NE(report->ItemAt(0)->GetID(), 0);
    EXPECT_EQ(report->ItemAt(0)->GetState(), boID);
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_REP_ITEMS WHERE Report = %1").arg(id)), 3);
  Session s;
  auto report = GetBOOf<TBONOXReport>(*s.dm, id);
  EXPECT_EQ(report->Name(), QStringLiteral("Ületunnid"));
  EXPECT_EQ(report->Category()->Name(), QStringLiteral("Tööaeg"));
  EXPECT_EQ(report->SetupData(), QByteArray("[uses]\r\na.osa"));
  EXPECT_EQ(Parts(*report), (QStringList{"a.osa:3", "b.osa:0", "pais.osa:5"}));

  // A part taken out of the list loses its link, and only it.
  for (int i = 0; i < report->ItemCount(); ++i)
    if (report->ItemAt(i)->Name() == u"b.osa") report->RemoveItem(i--);
  report->Save();
  Session again;
  EXPECT_EQ(Parts(*GetBOOf<TBONOXReport>(*again.dm, id)), (QStringList{"a.osa:3", "pais.osa:5"}));
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_REP_Shared WHERE Name = 'b.osa'")), 1);
}

TEST(Report, RefusedSaveLeavesNewReportAndPartsNew) {
  Session s;
  auto report = NewBOOf<TBONOXReport>(*s.dm);
  report->Name.Set(QString(101, u'x'));  // longer than the column takes
  auto part = NewPart(s, "c.osa", 1);
  report->AddItem(part);
  EXPECT_THROW(report->Save(), vix::Exception);
  EXPECT_EQ(report->GetID(), 0);
  EXPECT_EQ(part->GetID(), 0);
  EXPECT_EQ(part->GetState(), boNew);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_REP_Shared WHERE Name = 'c.osa'")), 0);

  report->Name.Set(QStringLiteral("Lühike"));
  report->Save();  // a retry inserts both
  EXPECT_NE(part->GetID(), 0);
}

TEST(Report, UsersSettingsOfAReportAreWrittenAndReadBack) {
  {
    Session s;
    auto settings = SettingsOf(s, 901);
    EXPECT_TRUE(settings->Data().isEmpty());  // never saved: nothing read
    EXPECT_EQ(settings->UserSetup()->GetInteger(QStringLiteral("Kuu"), -1), -1);
    settings->UserSetup()->SetInteger(QStringLiteral("Kuu"), 7);
    settings->UserSetup()
        ->GetSubStore(QStringLiteral("Veerud"))
        ->SetString(QStringLiteral("1"), QStringLiteral("Nimi"));
    settings->Save();
  }
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT TRIM(UserName) FROM SYS_REP_Params WHERE Report = 901")), "ZOVARERO");
  {
    Session s;
    auto settings = SettingsOf(s, 901);
    EXPECT_EQ(settings->UserSetup()->GetInteger(QStringLiteral("Kuu"), -1), 7);
    EXPECT_EQ(settings->UserSetup()->GetSubStore(QStringLiteral("Veerud"))->GetString(QStringLiteral("1"), {}),
              QStringLiteral("Nimi"));
    settings->UserSetup()->SetInteger(QStringLiteral("Kuu"), 8);
    settings->Save();  // replaces the stored settings
  }
  Session s;
  EXPECT_EQ(SettingsOf(s, 901)->UserSetup()->GetInteger(QStringLiteral("Kuu"), -1), 8);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_REP_Params WHERE Report = 901")), 1);
}

}  // namespace
}  // namespace qor::test
