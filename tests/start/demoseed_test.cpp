// The run command's demo database: the seed on a new database of the product's structure
// gives a calendar with Estonia's public holidays, the methods, hour kinds, a subunit and a
// position and the PDF reports of the administrator's role; an annex saves with them at
// once and a PDF report prints it; a typical day, a template schedule and a vacation save
// with what the dialogs offer; a second seed adds nothing.
#include "start/demoseed.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/bopiirangud.h"
#include "model/boreport.h"
#include "model/botnhmeetod.h"
#include "model/classtable.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "rep/outputroad.h"
#include "rep/reportsmenu.h"
#include "reports/noxreportmanager.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "start/upgrade.h"
#include "startdb.h"
#include "support/dmsession.h"
#include "support/items.h"
#include "support/pdfread.h"
#include "support/reportrun.h"
#include "support/testdb.h"
#include "views/base/fieldmap.h"
#include "views/people/absencedays.h"
#include "views/reports/reportlaunch.h"
#include "views/reports/repparamspdf.h"
#include "views/schedule/tyypgrpaev.h"
#include "views/schedule/tyyppaevfields.h"

namespace qor {
namespace {

using vix::lib::EncodeDate;
using vix::opf::NewBOOf;

// The row of `table` named `name` as an object of class C.
template <class C>
std::shared_ptr<C> Named(vix::opf::IOPF& dm, const QString& database, const char* table, const char* name) {
  const int id = test::QueryIntOn(
      database,
      QStringLiteral("SELECT UID FROM %1 WHERE Name = '%2'").arg(QLatin1String(table), QString::fromUtf8(name)));
  EXPECT_GT(id, 0) << table << " " << name;
  return vix::opf::GetBOOf<C>(dm, id);
}

// What a new user enters first: Mari Maasikas's contract L-1 from `from` with one annex of
// the seeded registers, a full-time norm day of 8 hours and monthly overtime periods.
IBOToolepinguLisa EnteredAnnex(vix::opf::IOPF& dm, const QString& database, vix::TIntDate from) {
  auto person = NewBOOf<TBOIsik>(dm);
  person->Eesnimi.Set(QStringLiteral("Mari"));
  person->Perenimi.Set(QStringLiteral("Maasikas"));
  person->Isikukood.Set(QStringLiteral("49403136515"));
  person->Save();
  auto contract = NewBOOf<TBOTooleping>(dm);
  contract->Isik.Set(person);
  contract->Kood.Set(QStringLiteral("L-1"));
  contract->Alates.Set(from);
  contract->Save();
  auto annex = NewBOOf<TBOToolepinguLisa>(dm);
  annex->Tooleping.Set(contract);
  annex->Alates.Set(from);
  annex->NormHMeetod.Set(Named<TBONormtundideMeetod>(dm, database, "TAB_NrmHMeetod", "Eesti tööpäevad"));
  annex->TooHMeetod.Set(Named<TBOTootundideMeetod>(dm, database, "TAB_TooHMeetod", "Päev ja öö"));
  annex->Allyksus.Set(Named<TBOAllyksus>(dm, database, "TAB_Allyksus", "Kontor"));
  annex->Amet.Set(Named<TBOAmet>(dm, database, "TAB_Amet", "Spetsialist"));
  annex->Koormus.Set(vix::Currency::fromRaw(10000));
  annex->NormpaevaH.Set(480);
  annex->YleHPeriood.Set(1);
  annex->YleHPerAlgkuu.Set(1);
  annex->Piirangud.Set(Named<TBOPiirangud>(dm, database, "TAB_Piirangud", "Töölepingu seadus"));
  EXPECT_EQ(test::Findings(*annex), QStringList());
  contract->GetChildList()->AddChild(annex);
  annex->Save();
  return annex;
}

// The rows the seed writes, table by table.
QString RowCounts(const QString& database) {
  QStringList counts;
  for (const char* table :
       {"TAB_Kalender", "TAB_Pyhad", "TAB_NrmHMeetod", "TAB_TooHLiik", "TAB_TooHMeetod", "TAB_TooHOsaPaevast",
        "TAB_Allyksus", "TAB_Amet", "TAB_Tooliik", "TAB_TyypPCategory", "TAB_TyypGrCategory", "TAB_Piirangud",
        "TAB_LisatasuLiik", "TAB_FilterCategory", "TAB_Filter", "TAB_CalcVar", "SYS_REP_Aruanne", "SYS_REP_Roles"})
    counts << QStringLiteral("%1 %2")
                  .arg(QLatin1String(table))
                  .arg(test::QueryIntOn(database, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
  return counts.join(u", ");
}

// What the seed adds after the registers its first version gave; a database that version
// made gets these on the next run.
const QStringList kReportPieces{QStringLiteral("vahetus Päev"),
                                QStringLiteral("vahetus Öö"),
                                QStringLiteral("puhkuseliik Põhipuhkus"),
                                QStringLiteral("tüüppäevade kategooria Üldine"),
                                QStringLiteral("tüüpgraafikute kategooria Üldine"),
                                QStringLiteral("tööaja piirang Töölepingu seadus"),
                                QStringLiteral("lisatasu liik Öötasu"),
                                QStringLiteral("filtrite kategooria Üldine"),
                                QStringLiteral("filter Kehtivad töölepingud"),
                                QStringLiteral("filter Kehtivad töölepingulisad"),
                                QStringLiteral("arvutatav suurus Öötunnid"),
                                QStringLiteral("administraatori summade nimekiri")};

TEST(DemoSeed, AnAnnexSavesAtOnceAndAPdfReportPrintsIt) {
  const QString database = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  {
    test::DmSession s(database);
    const QStringList added = SeedDemoDatabase(s.dm, EncodeDate(2024, 2, 10));
    EXPECT_EQ(added.size(), 9 + kReportPieces.size()) << added.join(u'\n').toStdString();
    EXPECT_EQ(added.mid(9), kReportPieces);
  }
  const QString seeded = RowCounts(database);
  {
    // A second run adds nothing.
    test::DmSession s(database);
    EXPECT_EQ(SeedDemoDatabase(s.dm, EncodeDate(2025, 6, 1)), QStringList());
  }
  EXPECT_EQ(RowCounts(database), seeded);
  // A database of the first version's seed gets the rest.
  for (const char* sql :
       {"DELETE FROM TAB_Filter", "DELETE FROM TAB_FilterCategory", "DELETE FROM TAB_CalcVar WHERE Name = 'Öötunnid'",
        "DELETE FROM TAB_Tooliik WHERE Name IN ('Päev', 'Öö', 'Põhipuhkus')", "DELETE FROM TAB_TyypPCategory",
        "DELETE FROM TAB_TyypGrCategory", "DELETE FROM TAB_Piirangud", "DELETE FROM TAB_LisatasuLiik",
        "UPDATE SYS_User SET Setup = NULL WHERE UID = 1"})
    test::ExecuteOn(database, QString::fromUtf8(sql));
  {
    test::DmSession s(database);
    EXPECT_EQ(SeedDemoDatabase(s.dm, EncodeDate(2025, 6, 1)), kReportPieces);
  }
  EXPECT_EQ(RowCounts(database), seeded);

  test::DmSession s(database);
  vix::opf::IOPF& dm = *s.dm;
  // The calendar of 2024 and 2025: Easter's holidays move with it, 2026 has none, and the
  // day before Independence Day is three hours short.
  const IBOKalender calendar = Named<TBOKalender>(dm, database, "TAB_Kalender", "Eesti");
  ASSERT_TRUE(calendar);
  for (const auto& [date, holiday] : {std::pair{EncodeDate(2024, 3, 29), true},
                                      {EncodeDate(2024, 3, 31), true},
                                      {EncodeDate(2024, 5, 19), true},
                                      {EncodeDate(2025, 4, 18), true},
                                      {EncodeDate(2025, 6, 8), true},
                                      {EncodeDate(2025, 12, 24), true},
                                      {EncodeDate(2024, 3, 28), false},
                                      {EncodeDate(2026, 1, 1), false}})
    EXPECT_EQ(calendar->IsPyha(date), holiday) << vix::lib::DayText(date).toStdString();
  EXPECT_EQ(calendar->GetLyhendusteSumma(EncodeDate(2024, 2, 23), EncodeDate(2024, 2, 23)), 180);

  // An employee with an annex of the seeded registers.
  const IBOToolepinguLisa annex = EnteredAnnex(dm, database, EncodeDate(2024, 1, 1));
  ASSERT_NE(annex->GetID(), 0);

  // The administrator's role holds the PDF reports (not the debugging one); "Kuu graafik"
  // prints March 2024 with its norm of 20 working days, Good Friday off.
  const IBOSystemRole role = vix::opf::GetBOOf<TBOSysUserRole>(dm, AdministratorRoleId);
  QList<vix::TBOID> granted;
  for (int i = 0; i < role->GetReports()->GetCount(); ++i)
    granted << std::dynamic_pointer_cast<TBONOXReport>(role->GetReports()->GetItem(i))->GetID();
  for (vix::TBOID id : {2, 3, 13, 14, 18}) EXPECT_TRUE(granted.contains(id)) << id;
  EXPECT_FALSE(granted.contains(1));
  auto report = vix::opf::GetBOOf<TBONOXReport>(dm, 2);
  test::report::ReportRun run(s.dm, report->SetupData());
  run.Window.Start = EncodeDate(2024, 3, 1);
  run.Window.End = EncodeDate(2024, 3, 31);
  auto rows = TBOToolepinguLisa::StaticClass().NewList();
  rows->AddBO(annex);
  run.Rows = rows;
  run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
  run.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
  run.Param(QStringLiteral("Summad"), QString::number(NormHCalcVarId));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  EXPECT_EQ(test::report::QpdfCheckErrors(run.Bytes), QString());
  const QStringList lines = test::report::PdfTextLines(run.Bytes);
  EXPECT_TRUE(test::report::HasLineWith(lines, {"Mari", "160"})) << lines.join(u'\n').toStdString();
}

// Questions nobody should ask.
class NoQuestions final : public vix::opf::IUserQuestions {
 public:
  bool Confirm(const QString& text) override {
    ADD_FAILURE() << text.toStdString();
    return false;
  }
  void Message(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
  void Error(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
};

// The one object of `list` named `name`; nullptr (a failure) when it is not there once.
vix::opf::IBaseBO Offered(const vix::opf::IAnyBOList& list, const QString& name) {
  vix::opf::IBaseBO found;
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (list->GetItem(i)->GetCaption() == name) {
      EXPECT_FALSE(found) << name.toStdString() << " twice";
      found = list->GetItem(i);
    }
  EXPECT_TRUE(found) << name.toStdString() << " not offered";
  return found;
}

// The category "Üldine" that a category edit made by `field` (TyyppaevCategoryField or
// TyypGrCategoryField) offers, chosen in it.
using TCategoryField = TFieldMapAttribute (*)(QString, std::function<vix::opf::IBaseBO()>,
                                              std::function<void(vix::opf::IBaseBO)>);
vix::opf::IBaseBO ChosenCategory(TCategoryField field, vix::opf::IOPF& dm) {
  vix::opf::IBaseBO chosen;
  const TFieldMapAttribute edit = field(
      QStringLiteral("FCateg"), [&] { return chosen; }, [&](vix::opf::IBaseBO bo) { chosen = std::move(bo); });
  edit.SetValueBO(Offered(edit.GetBOList(dm), QStringLiteral("Üldine")));
  EXPECT_TRUE(chosen);
  return chosen;
}

// The everyday things of a new user on the demo database, through the dialogs' rules: a
// typical day of the category its dialog offers, a template schedule of the category its
// dialog offers whose first day is that typical day, and a vacation of the annual-leave
// kind the vacation dialog offers, which lays its whole-day items into the schedule.
TEST(DemoSeed, ATypicalDayATemplateScheduleAndAVacationSave) {
  const QString database = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  test::DmSession s(database);
  SeedDemoDatabase(s.dm, EncodeDate(2026, 12, 16));
  vix::opf::IOPF& dm = *s.dm;
  const IBOToolepinguLisa annex = EnteredAnnex(dm, database, EncodeDate(2026, 12, 1));
  const auto shift = Named<TBOTooliik>(dm, database, "TAB_Tooliik", "Päev");

  // "Tüüppäev": the category edit's choice, one shift of "Päev".
  auto day = NewBOOf<TBOTyyppaev>(dm);
  SetTyyppaevFields(day, {QStringLiteral("Tavaline päev"), ChosenCategory(TyyppaevCategoryField, dm)});
  auto item = NewBOOf<TBOTyyppaevaItem>(dm);
  item->Tyyppaev.Set(day);
  item->Tooliik.Set(shift);
  item->AlgMinut.Set(shift->AlgMinut());
  item->Kestus.Set(shift->Kestus());
  day->Vahetused()->AddChild(item);
  EXPECT_EQ(test::Findings(*day), QStringList());
  day->Save();
  EXPECT_NE(day->GetID(), 0);

  // "Tüüpgraafik": Monday to Friday, working on holidays, its day 1 from the typical day.
  auto tyypgraafik = NewBOOf<TBOTyypgraafik>(dm);
  const std::array<bool, 7> weekdays{true, true, true, true, true, false, false};
  EXPECT_TRUE(TyypGrOKEnabled(QStringLiteral("Tööpäevad"), true, weekdays));
  SetTyypGrFields(tyypgraafik, {QStringLiteral("Tööpäevad"), ChosenCategory(TyypGrCategoryField, dm),
                                TyypGrFlags(weekdays, TPyhadeRule::Toimub)});
  const TTyypGrDays days(tyypgraafik);
  const TTyypGrDays::TItems items = TTyypGrDays::NewItems();
  NoQuestions questions;
  TTyypGrPaevTabs tabs(tyypgraafik, items, questions);
  ASSERT_TRUE(tabs.AddTyyppaev(day));
  tabs.Apply(1);
  days.SetItems(1, items);
  EXPECT_EQ(days.Text(1), QStringLiteral("Päev 8:00..16:00"));
  EXPECT_EQ(test::Findings(*tyypgraafik), QStringList());
  tyypgraafik->Save();
  EXPECT_NE(tyypgraafik->GetID(), 0);

  // "Puhkus": the kind from the dialog's list, four days of Mari's.
  auto vacation = NewBOOf<TBOPuhkus>(dm);
  vacation->Isik.Set(annex->Tooleping()->Isik());
  vacation->Tooliik.Set(
      std::dynamic_pointer_cast<TBOTooliik>(Offered(AbsenceKinds(dm, tlPuhkus), QStringLiteral("Põhipuhkus"))));
  vacation->Alates.Set(EncodeDate(2026, 12, 7));
  vacation->Kuni.Set(EncodeDate(2026, 12, 10));
  EXPECT_EQ(test::Findings(*vacation), QStringList());
  vacation->Save();
  EXPECT_NE(vacation->GetID(), 0);
  EXPECT_EQ(
      test::QueryIntOn(
          database,
          QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooliik = %1").arg(vacation->Tooliik()->GetID())),
      4);
}

// A report window as a user meets it the first time: it starts from the main window's month
// without a filter; the user takes the only stored filter its picker offers when the report
// asks for one, chooses the work types as the structure when the report asks for one (it
// has no first value), and presses OK. What it refuses is kept.
class FirstOpenedWindow final : public IReportLaunchWindow {
 public:
  FirstOpenedWindow(std::unique_ptr<TRepParamsGenericModel> model, vix::opf::IOPF& dm, QStringList& problems)
      : model_(std::move(model)), dm_(dm), problems_(problems) {}
  bool Execute() override {
    model_->InitWindow();
    model_->AfterFirstShow();
    if (model_->TabSFilterVisible && !model_->SavedFilter()) {
      const vix::opf::IAnyBOList offered = StoredFiltersFor(dm_, model_->BOClassID());
      if (offered->GetCount() != 1) problems_ << QStringLiteral("filters offered: %1").arg(offered->GetCount());
      if (offered->GetCount() > 0) model_->SetFilter(std::dynamic_pointer_cast<TBOFilter>(offered->GetItem(0)));
    }
    for (TRepParamControl& control : model_->Controls)
      if (control.Kind == TRepParamControlKind::CustomEdit && control.Required && control.Levels.empty())
        ChooseRepParamLevels(control, *model_->Report(), {std::uint8_t(gaiTooliik)});
    if (const std::optional<TRepParamsRefusal> refusal = model_->Ok()) {
      problems_ << refusal->Message;
      return false;
    }
    return true;
  }
  vix::rep::IReportParamWindow& Params() override { return *model_; }

 private:
  std::unique_ptr<TRepParamsGenericModel> model_;
  vix::opf::IOPF& dm_;
  QStringList& problems_;
};

// The launch's windows for the first opening: the parameter windows by their class names,
// the progress window keeping the run's errors, the questions and messages as problems.
class FirstOpening final : public IReportLaunchUI, public vix::opf::IUserQuestions {
 public:
  FirstOpening(vix::opf::IOPF& dm, TRepParamsEnvironment environment) : dm_(dm), environment_(std::move(environment)) {}
  vix::opf::IUserQuestions& Questions() override { return *this; }
  std::unique_ptr<IReportLaunchWindow> MakeParamWindow(const QString& name,
                                                       const std::shared_ptr<vix::rep::TBOReport>& report) override {
    std::unique_ptr<TRepParamsGenericModel> model;
    if (name.compare(QStringLiteral("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd"), Qt::CaseInsensitive) == 0)
      model = std::make_unique<TRepParamsGraafikModel>(report, environment_, dm_);
    else if (name.compare(QStringLiteral("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd"), Qt::CaseInsensitive) == 0)
      model = std::make_unique<TRepParamsPDFModel>(report, environment_, dm_);
    if (!model) return nullptr;
    return std::make_unique<FirstOpenedWindow>(std::move(model), dm_, Problems);
  }
  void RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& work) override {
    vix::opf::TLogProgress progress;
    try {
      work(progress);
    } catch (const vix::Exception& e) {
      Problems << e.message();
    }
  }
  bool Confirm(const QString& text) override {
    Problems << text;
    return false;
  }
  void Message(const QString& text) override { Problems << text; }
  void Error(const QString& text) override { Problems << text; }

  QStringList Problems;

 private:
  vix::opf::IOPF& dm_;
  TRepParamsEnvironment environment_;
};

// The identities of the reports of a menu, depth first.
void MenuReports(const std::vector<vix::rep::TReportsMenuEntry>& entries, std::vector<vix::TBOID>& ids) {
  for (const vix::rep::TReportsMenuEntry& e : entries) {
    if (e.ReportID != 0) ids.push_back(e.ReportID);
    MenuReports(e.Items, ids);
  }
}

// The PDF reports of the administrator's menu launched as a user does the first time on
// `today`, their files written to a folder of their own and opened on the desktop.
class FirstLaunches {
 public:
  FirstLaunches(std::shared_ptr<TDataMngrFireBirdUIB> dm, const QDate& today)
      : dm_(dm), manager_(std::move(dm)), today_(today) {
    services_.Environment = [this](const QString& name) {
      return name == QLatin1String("QORREPDIR") ? output_.path() : QString();
    };
    services_.Viewer = [](const QString&) { return QString(); };
    services_.OpenWithDesktop = [this](const QString& file) {
      opened_ = file;
      return true;
    };
  }

  // The menu's PDF reports, in its order.
  std::vector<IBOReport> Reports() {
    std::vector<vix::TBOID> menu;
    MenuReports(manager_.ReportsMenuModel().Items, menu);
    std::vector<IBOReport> reports;
    for (vix::TBOID id : menu) {
      const auto report = vix::opf::GetBOOf<TBONOXReport>(*dm_, id);
      if (report->Engine() != vix::rep::rePDF) continue;
      report->SetToday([today = vix::lib::FromQDate(today_)] { return today; });
      reports.push_back(report);
    }
    return reports;
  }

  // What a launch left: what the user was asked or told (errors too), and the file opened,
  // if any.
  struct TLaunched {
    QStringList Told;
    std::optional<QByteArray> Opened;
  };
  TLaunched Launch(const IBOReport& report) {
    FirstOpening ui(*dm_, {today_.year(), today_.month(), nullptr});
    TReportLaunch launch(manager_, ui, services_);
    opened_.clear();
    try {
      launch.H_LaunchReport(report->GetID());
    } catch (const vix::Exception& e) {
      ui.Problems << e.message();
    }
    TLaunched launched{ui.Problems, std::nullopt};
    QFile file(opened_);
    if (!opened_.isEmpty() && file.open(QIODevice::ReadOnly)) launched.Opened = file.readAll();
    return launched;
  }

 private:
  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  TVIXNOXReportManager manager_;
  QDate today_;
  vix::test::TempDir output_;
  QString opened_;
  vix::rep::TReportOutputServices services_ = vix::rep::TReportOutputServices::System();
};

// A first look: on the demo database a user enters an annex (with the seeded registers and
// limits), a week of the seeded shifts in the month (six days and then a night) and a
// night pay; every PDF report of the administrator's menu then runs with the values its
// window opens with and prints the week: a line of each matches its pattern (%1 the
// week's first day).
TEST(DemoSeed, EveryReportOfTheMenuPrintsTheWeekWithTheValuesItsWindowOpensWith) {
  const std::map<QString, QString> printed{
      {QStringLiteral("Kuu graafik"), QStringLiteral("^1 Mari 1 1 jaan (8 ){6}2 6( |$)")},
      {QStringLiteral("Kuude graafikud"), QStringLiteral("^1 Mari 1 1 jaan (8 ){6}2 6( |$)")},
      {QStringLiteral("Töölepingu kuu graafik"), QStringLiteral("^Töötunnid 56$")},
      {QStringLiteral("Perioodi summad"), QStringLiteral("^1 Mari 1 1 jaan \\d+ 48 8 56 -?\\d+$")},
      {QStringLiteral("Töölepingu perioodi summad"), QStringLiteral("^Spetsialist \\S+ \\d+ 48 8 56 -?\\d+$")},
      {QStringLiteral("Ületundide perioodi saldod"), QStringLiteral("^1 Mari 1 \\S+ \\d+ 56 48 8 -?\\d+$")},
      {QStringLiteral("Töölepingute töötundide tabel"), QStringLiteral("^Mari Maasikas 1 1 jaan 48 8 56$")},
      {QStringLiteral("Töölepingu töötundide struktuur"), QStringLiteral("^KOKKU 48 8 56$")},
      {QStringLiteral("Perioodi graafiku struktuuri koond"), QStringLiteral("^\\(P\\) Päev 48 48$")},
      {QStringLiteral("Allüksuses töötanud"), QStringLiteral("^Mari Maasikas 48 8 56 (\\d+ )?12,00$")},
      {QStringLiteral("Allüksuste tunnid päevadel"), QStringLiteral("^Kontor (8:00 ){6}2:00 6:00( |$)")},
      {QStringLiteral("Perioodi keskmine tööaeg"),
       QStringLiteral("^Mari Maasikas 1 1 jaan \\d\\d\\.\\d\\d\\.\\d{4} \\d+:\\d\\d$")},
      {QStringLiteral("Graafiku vastavus piirangutele"), QStringLiteral("^\\S+ %1 kuni \\S+$")},
      {QStringLiteral("Lisatasu saanud töölepingud"), QStringLiteral("^Mari Maasikas 1 1 jaan 12,00 8 1$")},
      {QStringLiteral("Allüksuse lisatasude koond"), QStringLiteral("^ÖT Öötasu 12,00 8 1$")},
      {QStringLiteral("Töölepingu lisatasude summad"), QStringLiteral("^ÖT Öötasu 12,00 8 1$")},
      {QStringLiteral("Töölepingute lisatasude koond"), QStringLiteral("^Mari Maasikas 12,00 12,00$")},
      {QStringLiteral("Kehtivad töölepingud"), QStringLiteral("^1 Mari Maasikas L-1 %1$")},
      {QStringLiteral("Vahetused ja tööliigid"), QStringLiteral("^P Päev$")}};
  // A fixed day, as the reports' date defaults follow it: its month's first week has no
  // public holiday, so the week's figures are the same whenever the test runs.
  const QDate today(2026, 12, 16);
  const vix::TIntDate first = EncodeDate(today.year(), today.month(), 1);
  const QString firstDay = QRegularExpression::escape(QDate(today.year(), today.month(), 1).toString(u"dd.MM.yyyy"));
  const QString database = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  test::DmSession s(database);
  SeedDemoDatabase(s.dm, vix::lib::FromQDate(today));
  vix::opf::IOPF& dm = *s.dm;
  const IBOTooleping contract = EnteredAnnex(dm, database, first)->Tooleping();
  auto week = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  for (int i = 0; i < 7; ++i) {
    const auto shift = Named<TBOTooliik>(dm, database, "TAB_Tooliik", i < 6 ? "Päev" : "Öö");
    week->Add(test::NewItem(*s.dm, contract->GetID(), first + i, shift->AlgMinut(), shift->Kestus(), shift->GetID()));
  }
  contract->SaveGraafik(week);
  auto pay = NewBOOf<TBOLisatasu>(dm);
  pay->Tooleping.Set(contract);
  pay->Kuupaev.Set(first + 6);
  pay->Tasuliik.Set(Named<TBOLisatasuLiik>(dm, database, "TAB_LisatasuLiik", "Öötasu"));
  pay->Summa.Set(vix::Currency::fromRaw(120000));
  pay->Tunnid.Set(8 * 60);
  pay->Save();

  FirstLaunches launches(s.dm, today);
  QStringList run;
  for (const IBOReport& report : launches.Reports()) {
    SCOPED_TRACE(report->Name().toStdString());
    run << report->Name();
    const FirstLaunches::TLaunched launched = launches.Launch(report);
    EXPECT_EQ(launched.Told.join(u'\n').toStdString(), "");
    if (!launched.Opened) {
      ADD_FAILURE() << "no file";
      continue;
    }
    const auto pattern = printed.find(report->Name());
    ASSERT_NE(pattern, printed.end());
    const QRegularExpression line(QString(pattern->second).replace(QStringLiteral("%1"), firstDay));
    const QStringList lines = test::report::PdfTextLines(*launched.Opened);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return line.match(l).hasMatch(); }))
        << line.pattern().toStdString() << "\n"
        << lines.join(u'\n').toStdString();
  }
  EXPECT_EQ(run.size(), int(printed.size())) << run.join(u'\n').toStdString();
}

// Every PDF report of the menu launched on the demo database before anyone is employed, then
// once an annex is entered (nothing scheduled, no extra pay), with the values its window
// opens with: each opens a sound file of pages, or opens nothing and tells why: its query
// found no one, or it found nothing to print.
TEST(DemoSeed, EveryReportOnANewDatabaseOpensPagesOrTellsWhyNot) {
  enum TOutcome { Pages, NoOne, NothingToPrint };
  const std::map<TOutcome, QString> told{
      {NoOne, QStringLiteral("Aruannet ei käivitata kuna päringule vastavad kirjed puuduvad.")},
      {NothingToPrint, QStringLiteral("Aruandes ei ole andmeid: valitud parameetritele vastavaid ridu ei leitud.")}};
  // Before anyone is employed, and with the annex.
  const std::map<QString, std::pair<TOutcome, TOutcome>> outcomes{
      {QStringLiteral("Kuu graafik"), {NoOne, Pages}},
      {QStringLiteral("Kuude graafikud"), {NoOne, Pages}},
      {QStringLiteral("Töölepingu kuu graafik"), {NoOne, Pages}},
      {QStringLiteral("Perioodi summad"), {NoOne, Pages}},
      {QStringLiteral("Töölepingu perioodi summad"), {NoOne, Pages}},
      {QStringLiteral("Ületundide perioodi saldod"), {NoOne, Pages}},
      {QStringLiteral("Töölepingute töötundide tabel"), {NoOne, Pages}},
      {QStringLiteral("Töölepingu töötundide struktuur"), {NoOne, NothingToPrint}},
      {QStringLiteral("Perioodi graafiku struktuuri koond"), {NoOne, NothingToPrint}},
      {QStringLiteral("Allüksuses töötanud"), {Pages, Pages}},
      {QStringLiteral("Allüksuste tunnid päevadel"), {Pages, Pages}},
      {QStringLiteral("Perioodi keskmine tööaeg"), {Pages, Pages}},
      {QStringLiteral("Graafiku vastavus piirangutele"), {NoOne, Pages}},
      {QStringLiteral("Lisatasu saanud töölepingud"), {NothingToPrint, NothingToPrint}},
      {QStringLiteral("Allüksuse lisatasude koond"), {NothingToPrint, NothingToPrint}},
      {QStringLiteral("Töölepingu lisatasude summad"), {NoOne, NothingToPrint}},
      {QStringLiteral("Töölepingute lisatasude koond"), {NoOne, Pages}},
      {QStringLiteral("Kehtivad töölepingud"), {NothingToPrint, Pages}},
      {QStringLiteral("Vahetused ja tööliigid"), {Pages, Pages}}};
  const QDate today(2026, 12, 16);
  const QString database = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  test::DmSession s(database);
  SeedDemoDatabase(s.dm, vix::lib::FromQDate(today));
  FirstLaunches launches(s.dm, today);
  const auto launchAll = [&](bool annex) {
    QStringList run;
    for (const IBOReport& report : launches.Reports()) {
      SCOPED_TRACE(report->Name().toStdString());
      run << report->Name();
      const auto expected = outcomes.find(report->Name());
      ASSERT_NE(expected, outcomes.end());
      const TOutcome outcome = annex ? expected->second.second : expected->second.first;
      const FirstLaunches::TLaunched launched = launches.Launch(report);
      const std::string toldText = launched.Told.join(u'\n').toStdString();
      if (outcome == Pages) {
        EXPECT_EQ(toldText, "");
        if (!launched.Opened) {
          ADD_FAILURE() << "no file";
          continue;
        }
        EXPECT_EQ(test::report::QpdfCheckErrors(*launched.Opened), QString());
        EXPECT_GT(test::report::PdfFile(*launched.Opened).PageCount(), 0);
      } else {
        EXPECT_EQ(toldText, told.at(outcome).toStdString());
        EXPECT_FALSE(launched.Opened) << "a file opened";
      }
    }
    EXPECT_EQ(run.size(), int(outcomes.size())) << run.join(u'\n').toStdString();
  };
  {
    SCOPED_TRACE("no one employed");
    launchAll(false);
  }
  EnteredAnnex(*s.dm, database, EncodeDate(today.year(), today.month(), 1));
  {
    SCOPED_TRACE("an annex entered");
    launchAll(true);
  }
}

// Every stored object of the demo database saved again over its own read by a session that
// checks the rows its saves replace, as every session on a server does: no save is refused,
// whatever way its class is read (generic rows, bulk loads, views, custom loads) and written
// (the class's UPDATE, custom statements, procedures). A read that recorded what it did not
// store, or a write that compares what it did not read, would refuse here.
TEST(DemoSeed, EveryStoredObjectSavesOverItsOwnReadWhereRowsAreChecked) {
  const QString database = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  {
    test::DmSession seed(database);
    SeedDemoDatabase(seed.dm, EncodeDate(2026, 12, 16));
    EnteredAnnex(*seed.dm, database, EncodeDate(2026, 12, 1));
  }
  test::DmSession s(database);
  s.dm->SetChecksStoredRows(true);
  int saved = 0;
  for (const BOClassRecord& rec : ClassTable()) {
    if (!hasColumnMap(rec)) continue;
    SCOPED_TRACE(rec.className.toString().toStdString());
    const vix::opf::TGUID guid = vix::opf::BOClassGUID(rec.id);
    std::vector<int> ids;
    {
      vix::fb::Transaction tr(s.dm->GetDatabase(), vix::fb::TrMode::ReadOnly);
      vix::fb::Statement st(tr, QStringLiteral("SELECT UID FROM ") + s.dm->GetInfo(guid)->Table);
      st.execute();
      while (st.fetch()) ids.push_back(st.asInt(0));
    }
    for (const int id : ids) {
      vix::opf::IBaseBO found;
      if (!s.dm->GetBO(guid, id, found)) continue;
      const auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(found);
      if (!bo) continue;
      SCOPED_TRACE(id);
      bo->EnsureLoaded();
      bo->Modified();
      try {
        bo->Save();
        ++saved;
      } catch (const vix::opf::EOPFRowChangedError& e) {
        ADD_FAILURE() << e.message().toStdString();
      } catch (const vix::Exception&) {  // a save the class refuses for reasons of its own
      }
    }
  }
  EXPECT_GT(saved, 30);
}

}  // namespace
}  // namespace qor
