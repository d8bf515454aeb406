#include "start/demoseed.h"

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/bokalender.h"
#include "model/boreport.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "reports/builtinreports.h"
#include "reports/noxreportmanager.h"

namespace qor {

namespace {

using vix::opf::GetBOOf;
using vix::opf::NewBOOf;

// The object of class C named `name` (without regard to case); nullptr when there is none.
template <class C>
std::shared_ptr<C> FindNamed(vix::opf::IOPF& dm, const QString& name) {
  const vix::opf::IAnyBOList all = dm.GetAllBOs(C::StaticClass().GUID());
  for (int i = 0; all && i < all->GetCount(); ++i)
    if (auto bo = std::dynamic_pointer_cast<C>(all->GetItem(i));
        bo && bo->Name().compare(name, Qt::CaseInsensitive) == 0)
      return bo;
  return nullptr;
}

// A public-holiday rule: its name, date rule (a fixed day and month, or days from Easter
// Sunday: Param -1 before, 1 after) and the shortening of the working day before it.
struct THoliday {
  const char* Name;
  TCalcAlgoLiik Algo;
  int Kuu, Paev, Param, Lyhendus;
};
constexpr int kThreeHours = 180;
constexpr THoliday kEstonianHolidays[] = {
    {"Uusaasta", calFixDate, 1, 1, 0, kThreeHours},
    {"Iseseisvuspäev", calFixDate, 2, 24, 0, kThreeHours},
    {"Suur reede", calEaster, 0, 2, -1, 0},
    {"Ülestõusmispühade 1. püha", calEaster, 0, 0, 0, 0},
    {"Kevadpüha", calFixDate, 5, 1, 0, 0},
    {"Nelipühade 1. püha", calEaster, 0, 49, 1, 0},
    {"Võidupüha", calFixDate, 6, 23, 0, kThreeHours},
    {"Jaanipäev", calFixDate, 6, 24, 0, 0},
    {"Taasiseseisvumispäev", calFixDate, 8, 20, 0, 0},
    {"Jõululaupäev", calFixDate, 12, 24, 0, kThreeHours},
    {"Esimene jõulupüha", calFixDate, 12, 25, 0, 0},
    {"Teine jõulupüha", calFixDate, 12, 26, 0, 0},
};

class TDemoSeed {
 public:
  TDemoSeed(const std::shared_ptr<TDataMngrFireBirdUIB>& dm, vix::TIntDate today) : dm_(dm), today_(today) {}

  QStringList Run() {
    Reports();
    const IBOKalender calendar = Calendar();
    NormMethod(calendar);
    const IBOTootundideLiik day = Named<TBOTootundideLiik>(QStringLiteral("töötundide liik"),
                                                           QStringLiteral("Päevatunnid"), QStringLiteral("PT"));
    const IBOTootundideLiik night =
        Named<TBOTootundideLiik>(QStringLiteral("töötundide liik"), QStringLiteral("Öötunnid"), QStringLiteral("ÖT"));
    HoursMethod(day, night);
    Named<TBOAllyksus>(QStringLiteral("allüksus"), QStringLiteral("Kontor"), QStringLiteral("K1"));
    Named<TBOAmet>(QStringLiteral("amet"), QStringLiteral("Spetsialist"), QStringLiteral("S1"));
    return added_;
  }

 private:
  // The program's reports, registered when the program has not done it yet, and the PDF
  // ones the administrator's role lacks.
  void Reports() {
    TVIXNOXReportManager manager(dm_);
    auto setup = std::dynamic_pointer_cast<TBOSysSetup>(dm_->GetSystemSetup());
    if (setup && RegisterBuiltInReportsOnce(manager, true, *setup)) added_ << QStringLiteral("programmi aruanded");
    const IBOSystemRole role = GetBOOf<TBOSysUserRole>(*dm_, AdministratorRoleId);
    const vix::opf::IAnyBOList granted = role->GetReports();
    const vix::opf::IAnyBOList all = dm_->GetAllBOsByName(TBONOXReport::StaticClass().GUID());
    int count = 0;
    for (int i = 0; all && i < all->GetCount(); ++i) {
      auto report = std::dynamic_pointer_cast<TBONOXReport>(all->GetItem(i));
      if (!report || report->Engine() != vix::rep::rePDF) continue;
      if (const auto category = report->Category(); category && category->Name() == QStringLiteral("Debug")) continue;
      if (granted->IndexOf(report) >= 0) continue;
      granted->AddBO(report);
      ++count;
    }
    if (count == 0) return;
    vix::opf::IAnyBOList roles = TBOSysUserRole::StaticClass().NewList();
    roles->AddBO(role);
    TSysCommandArgs params{roles}, results;
    dm_->ExecuteSysCommand(sckSetRoleReports, params, nullptr, results);
    added_ << QStringLiteral("administraatori rollile %1 PDF-aruannet").arg(count);
  }

  IBOKalender Calendar() {
    const QString name = QStringLiteral("Eesti");
    if (IBOKalender found = FindNamed<TBOKalender>(*dm_, name)) return found;
    const IBOPyhaLiik daysOff = GetBOOf<TBOPyhaLiik>(*dm_, RiigipyhaLiikId);
    const int year = vix::lib::YearOf(today_);
    auto calendar = NewBOOf<TBOKalender>(*dm_);
    calendar->Name.Set(name);
    for (const THoliday& h : kEstonianHolidays) {
      auto rule = NewBOOf<TBOPyha>(*dm_);
      rule->Name.Set(QString::fromUtf8(h.Name));
      rule->Liik.Set(daysOff);
      rule->SetCalcAlgo(h.Algo);
      rule->SetKuu(h.Kuu);
      rule->SetPaev(h.Paev);
      rule->SetParam(h.Param);
      rule->SetLyhendus(h.Lyhendus);
      rule->SetAlgAasta(year);
      rule->SetLopAasta(year + 1);
      rule->Kalender.Set(calendar);
      calendar->GetPyhadList()->AddChild(rule);
    }
    calendar->Save();
    added_ << QStringLiteral("kalender %1 (riigipühad %2..%3)").arg(name).arg(year).arg(year + 1);
    return calendar;
  }

  void NormMethod(const IBOKalender& calendar) {
    const QString name = QStringLiteral("Eesti tööpäevad");
    if (FindNamed<TBONormtundideMeetod>(*dm_, name)) return;
    auto method = NewBOOf<TBONormtundideMeetod>(*dm_);
    method->Name.Set(name);
    method->Kalender.Set(calendar);
    method->Meetod.Set(nhmEkuniR);
    method->Save();
    added_ << QStringLiteral("normtundide meetod ") + name;
  }

  void HoursMethod(const IBOTootundideLiik& day, const IBOTootundideLiik& night) {
    const QString name = QStringLiteral("Päev ja öö");
    if (FindNamed<TBOTootundideMeetod>(*dm_, name)) return;
    auto method = NewBOOf<TBOTootundideMeetod>(*dm_);
    method->Name.Set(name);
    method->TooajaKuuluvus.Set(thkTapne);
    for (const auto& [kind, start, length] : {std::tuple{day, 6 * 60, 16 * 60}, {night, 22 * 60, 8 * 60}}) {
      auto part = NewBOOf<TBOTooHMaarang>(*dm_);
      part->SetMeetod(method);
      part->SetLiik(kind);
      part->SetAlgMinut(start);
      part->SetKestus(length);
      method->GetPaevaOsad()->AddChild(part);
    }
    method->Save();
    added_ << QStringLiteral("töötundide meetod ") + name;
  }

  // A register object (`what`) with a name and a code, made when none has the name.
  template <class C>
  std::shared_ptr<C> Named(const QString& what, const QString& name, const QString& code) {
    if (auto found = FindNamed<C>(*dm_, name)) return found;
    auto bo = NewBOOf<C>(*dm_);
    bo->Name.Set(name);
    bo->Kood.Set(code);
    bo->Save();
    added_ << what + u' ' + name;
    return bo;
  }

  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  vix::TIntDate today_;
  QStringList added_;
};

}  // namespace

QStringList SeedDemoDatabase(const std::shared_ptr<TDataMngrFireBirdUIB>& dm, vix::TIntDate today) {
  return TDemoSeed(dm, today).Run();
}

}  // namespace qor
