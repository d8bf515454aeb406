#include "start/demoseed.h"

#include <functional>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/bokalender.h"
#include "model/bopiirangud.h"
#include "model/boreport.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "reports/builtinreports.h"
#include "reports/noxreportmanager.h"
#include "schedule/botyyppaev.h"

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
    Shift(QStringLiteral("Päev"), QStringLiteral("P"), 8 * 60);
    Shift(QStringLiteral("Öö"), QStringLiteral("Ö"), 22 * 60);
    AnnualLeave();
    Made<TBOTyypaevaKategooria>(QStringLiteral("tüüppäevade kategooria"), QStringLiteral("Üldine"));
    Made<TBOTyypgraafikuCategory>(QStringLiteral("tüüpgraafikute kategooria"), QStringLiteral("Üldine"));
    Restriction();
    Named<TBOLisatasuLiik>(QStringLiteral("lisatasu liik"), QStringLiteral("Öötasu"), QStringLiteral("ÖT"));
    Filters();
    SumList(NightHours(night));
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
    Made<TBONormtundideMeetod>(QStringLiteral("normtundide meetod"), QStringLiteral("Eesti tööpäevad"),
                               [&](TBONormtundideMeetod& method) {
                                 method.Kalender.Set(calendar);
                                 method.Meetod.Set(nhmEkuniR);
                               });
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

  // A shift of eight hours from `start` (minutes from midnight) that gives worked hours.
  void Shift(const QString& name, const QString& code, int start) {
    Named<TBOTooliik>(QStringLiteral("vahetus"), name, code, [start](TBOTooliik& shift) {
      shift.Liik.Set(tlVahetus);
      shift.AlgMinut.Set(start);
      shift.Kestus.Set(8 * 60);
    });
  }

  // The annual leave: a whole-day vacation kind that gives no worked hours and lowers the
  // norm, as the absence register makes a new one, in the register's vacation colour. The
  // program's own work types hold no annual leave (only care leave), and a vacation needs
  // a kind.
  void AnnualLeave() {
    Named<TBOTooliik>(QStringLiteral("puhkuseliik"), QStringLiteral("Põhipuhkus"), QStringLiteral("PP"),
                      [](TBOTooliik& leave) {
                        leave.Liik.Set(tlPuhkus);
                        leave.AnnabTooH.Set(false);
                        leave.VahendabNormH.Set(true);
                        leave.AlgMinut.Set(0);
                        leave.Kestus.Set(24 * 60);
                        leave.Color.Set(0xC0DCC0);
                      });
  }

  // The working-time limits of the employment contracts act with summarised working time:
  // 11 hours of rest in 24 hours, 36 in 7 days, a break of 30 minutes after 6 hours of work
  // and on average 48 hours in 7 days over 4 months.
  void Restriction() {
    Made<TBOPiirangud>(QStringLiteral("tööaja piirang"), QStringLiteral("Töölepingu seadus"), [](TBOPiirangud& limits) {
      limits.NoutavPaus24h.Set(11 * 60);
      limits.NoutavPaus7d.Set(36 * 60);
      limits.MaxPidevToovahetus.Set(6 * 60);
      limits.MaxPidevTooVahPaus.Set(30);
      limits.MaxPerLKTHPerLen.Set(4);
      limits.MaxPerLKTHPerDays.Set(7);
      limits.MaxPerLubatudKeskmineTooH.Set(48 * 60);
    });
  }

  // A filter of every contract and one of every annex: the month window and the reports
  // limit them to their period, so they choose the contracts and annexes valid in it.
  void Filters() {
    const QString categoryName = QStringLiteral("Üldine");
    IBOFilterCategory category = FindNamed<TBOFilterCategory>(*dm_, categoryName);
    for (const auto& [name, classId] : {std::pair{QStringLiteral("Kehtivad töölepingud"), cid::IBOTooleping},
                                        {QStringLiteral("Kehtivad töölepingulisad"), cid::IBOToolepinguLisa}}) {
      if (FindNamed<TBOFilter>(*dm_, name)) continue;
      if (!category) category = Made<TBOFilterCategory>(QStringLiteral("filtrite kategooria"), categoryName);
      Made<TBOFilter>(QStringLiteral("filter"), name, [&](TBOFilter& filter) {
        filter.Category.Set(category);
        filter.BOClassID.Set(classId);
        filter.SetFilterExpression(dm_->CreateFilterFor(vix::opf::BOClassGUID(classId))->GetRoot());
      });
    }
  }

  // The calculated variable of the night hours: the worked minutes of the hour kind.
  IBOCalcVariable NightHours(const IBOTootundideLiik& night) {
    return Made<TBOCalcVar>(QStringLiteral("arvutatav suurus"), QStringLiteral("Öötunnid"), [&](TBOCalcVar& variable) {
      variable.Liik.Set(cvkMinutes);
      variable.Source.Set(cvsGraafik);
      variable.TooHLiik.Set(night);
    });
  }

  // The administrator's list of sums (the month window's details), when it is empty: worked
  // hours, norm hours, the month's overtime and the night hours.
  void SumList(const IBOCalcVariable& nightHours) {
    const auto user = dm_->CurrentUser();
    if (!user || user->Options().SumList()->GetCount() > 0) return;
    vix::opf::IAnyBOList sums = TBOCalcVar::StaticClass().NewList();
    for (const vix::TBOID id : {vix::TBOID{TootunnidCalcVarId}, vix::TBOID{NormHCalcVarId}, vix::TBOID{YleHCalcVarId}})
      sums->AddBO(GetBOOf<TBOCalcVar>(*dm_, id));
    sums->AddBO(nightHours);
    user->Options().SetSumList(sums);
    user->Save();
    added_ << QStringLiteral("administraatori summade nimekiri");
  }

  // The object of class C (`what`) named `name`, made with what `fill` sets and saved when
  // none has the name.
  template <class C>
  std::shared_ptr<C> Made(const QString& what, const QString& name, const std::function<void(C&)>& fill = nullptr) {
    if (auto found = FindNamed<C>(*dm_, name)) return found;
    auto bo = NewBOOf<C>(*dm_);
    bo->Name.Set(name);
    if (fill) fill(*bo);
    bo->Save();
    added_ << what + u' ' + name;
    return bo;
  }

  // A register object with a name and a code (and what `fill` sets), as Made.
  template <class C>
  std::shared_ptr<C> Named(const QString& what, const QString& name, const QString& code,
                           const std::function<void(C&)>& fill = nullptr) {
    return Made<C>(what, name, [&](C& bo) {
      bo.Kood.Set(code);
      if (fill) fill(bo);
    });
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
