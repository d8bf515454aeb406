/*
 * Decides what a user may do and see from four values that RightsOf reads out of the user and the
 * role, and that stay fixed in the TUserRights object. Permission questions combine the flags and
 * the days back. Field texts pass from annex to contract to person, and each step checks again
 * that the role shows the field. The list methods build database filters for owned or permitted
 * objects, and the functions at the end turn a refused date into the message for the user.
 */
#include "schedule/userrights.h"

#include <QDate>

#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/timefmt.h"
#include "model/administrator.h"
#include "model/boisik.h"
#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::TVariant;

namespace {

QString DayText(vix::TIntDate day) {
  return day == vix::NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), day);
}

// "%g" with the program's decimal separator.
QString LoadText(vix::Currency value) {
  // %g keeps six significant digits and drops trailing zeros, so a load of 0.50 becomes "0.5"
  // before the separator is swapped.
  QString text = QString::asprintf("%g", static_cast<double>(value.raw) / vix::Currency::Scale);
  return text.replace(u'.', vix::lib::FormatSettings().DecimalSeparator);
}

template <class Ref>
QString NameOf(const Ref& ref) {
  return ref ? ref->Name() : QString();
}

// The objects of `classID` the user owns, by name; with `unowned` also those stored without
// an owner (0 or none).
IAnyBOList OwnedByUser(vix::opf::IOPF& dm, int classID, vix::TBOID userID, bool unowned = false) {
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(classID);
  auto filter = dm.CreateFilterFor(cls);
  const vix::opf::IFilterNodePtr root = filter->GetRoot();
  if (unowned) {
    root->AddTermOR(cls, QStringLiteral("OwnerID"), vix::opf::ftoEq, TVariant(userID));
    // An owner of 0 and a NULL owner need separate terms, since an SQL comparison with 0 does not
    // match NULL.
    root->AddTermOR(cls, QStringLiteral("OwnerID"), vix::opf::ftoEq, TVariant(std::int32_t{0}));
    root->AddTermOR(cls, QStringLiteral("OwnerID"), vix::opf::ftoIsNULL, TVariant());
  } else {
    root->AddTermAND(cls, QStringLiteral("OwnerID"), vix::opf::ftoEq, TVariant(userID));
  }
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  return filter->Execute();
}

}  // namespace

bool TUserRights::HasRight(std::uint8_t op, const vix::opf::TGUID& classGUID) const {
  return HasRight(op, vix::opf::BOClassIDOfGUID(classGUID));
}

// Operation codes above roDelete are handled in two ways. Where a case tests `view`, they need the
// same right as a change; where it tests `op > roDelete`, they count as viewing. Code 4 is thus
// open to everyone on class 1 but needs GraafikuSisestamine on class 8. Check which form a case
// uses before adding an operation.
bool TUserRights::HasRight(std::uint8_t op, int classID) const {
  const bool view = op == roView;
  switch (classID) {
    case cid::IBOFilter:
    case cid::IBOFilterCategory:
      return true;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 48:
      return op == roView || op > roDelete ? true : TootajateHaldus();
    case cid::IBOTasuliik:
    case cid::IBOTooliik:
    case cid::IBOAnalyytikaKood:
    case cid::IBOAnalyytikaKlass:
      return view || TyypGraafikuteHaldus();
    case 8:
    case 12:
    case 22:
    case 39:
    case 40:
    case 41:
    case 42:
      return view || GraafikuSisestamine();
    case 9:
    case 10:
    case 11:
    case 26:
    case 27:
    case 32:
      // Viewing is granted by either of two rights, changing only by TyypGraafikuteHaldus.
      return view ? TyypGraafikuteHaldus() || GraafikuSisestamine() : TyypGraafikuteHaldus();
    case 28:
    case 29:
      // Even viewing needs a flag here, and the two flags are independent: LisatasudeSisestamine
      // alone does not let the user view.
      return op == roView || op > roDelete ? LisatasudeNagemine() : LisatasudeSisestamine();
    case 38:
      return view ? TyypGraafikuteHaldus() || LisatasudeSisestamine() || GraafikuSisestamine()
                  : TyypGraafikuteHaldus() || LisatasudeSisestamine();
    case cid::IBOGrupp:
      // No role flag is asked: deleting is open to every user, and the other operations are
      // refused.
      return op == roDelete;
    case cid::IBOSisestusRutiin:
    case 47:
      return GraafikuSisestamine();
    default:
      // The administrator status counts only in this branch. In the cases above, an administrator
      // needs the role's flags like anyone else.
      return op == roView || op > roDelete ? true : IsAdmin();
  }
}

bool TUserRights::CanEditDate(vix::TIntDate date, vix::TIntDate today) const {
  if (!GraafikuSisestamine()) return false;
  if (grEditDays_ == 0) return true;
  // The boundary day itself is editable, and later days have no upper limit. With today 1000 and 7
  // days back, 993 passes and 992 does not. FirstEditableDate computes the same boundary for the
  // messages, so the two must change together.
  return date >= today - grEditDays_;
}

QString TUserRights::PersonFieldText(TBOIsik& isik, TToolepinguAndmevali field) const {
  // Only the requested field is checked. A role that shows coltNimi gets both names even when
  // coltEesnimi and coltPerenimi are hidden.
  if (!Shown(field)) return {};
  switch (field) {
    case coltNimi:
      return isik.Eesnimi() + QLatin1Char(' ') + isik.Perenimi();
    case coltEesnimi:
      return isik.Eesnimi();
    case coltPerenimi:
      return isik.Perenimi();
    case coltIsikukood:
      return isik.Isikukood();
    case coltIsikExtID:
      return isik.Kood();
    default:
      return {};
  }
}

QString TUserRights::ContractFieldText(TBOTooleping& leping, TToolepinguAndmevali field) const {
  if (!Shown(field)) return {};
  switch (field) {
    case coltNimi:
    case coltEesnimi:
    case coltPerenimi:
    case coltIsikukood:
    case coltIsikExtID: {
      auto isik = leping.Isik();
      return isik ? PersonFieldText(*isik, field) : QString();
    }
    case coltLepKood:
      return leping.Kood();
    case coltLepAlates:
      return DayText(leping.Alates());
    case coltLepKuni:
      return DayText(leping.Kuni());
    case coltUksekood:
      return leping.Uksekood();
    default:
      return {};
  }
}

// Periods that divide 12 start in the same months every year, so those months are listed. The
// other periods drift from year to year, so only the first start is given, as a month and year.
QString TUserRights::YleHPerAlgkuuText(TBOToolepinguLisa& lisa) const {
  const int periood = lisa.YleHPeriood();
  const int algkuu = lisa.YleHPerAlgkuu();
  switch (periood) {
    case 1:
      return QStringLiteral("iga kuu alguses");
    case 2:
    case 3:
    case 4:
    case 6:
    case 12: {
      QStringList months;
      // Period 3 from month 2 lists months 2, 5, 8 and 11. The bounds also guard the array index:
      // a start month of 0 or above 12 gives an empty text.
      for (int m = algkuu; m >= 1 && m <= 12; m += periood)
        months << vix::lib::FormatSettings().ShortMonthNames[static_cast<std::size_t>(m - 1)];
      return months.join(QStringLiteral("; "));
    }
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: {
      const QDate start = vix::lib::ToQDate(lisa.Alates());
      if (!start.isValid()) return {};
      // Here the start month is counted from the annex's first day, with 1 meaning that same
      // month: an annex from 15 March 2021 with 3 gives May 2021. addMonths shortens a day that
      // the target month lacks, so 31 January plus one month stays in February.
      return vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), vix::lib::FromQDate(start.addMonths(algkuu - 1)));
    }
    default:
      return {};
  }
}

QString TUserRights::AnnexFieldText(TBOToolepinguLisa& lisa, TToolepinguAndmevali field) const {
  if (!Shown(field)) return {};
  switch (field) {
    case coltLisaKood:
      return lisa.Kood();
    case coltLisaAlates:
      return DayText(lisa.Alates());
    case coltLisaKuni:
      return DayText(lisa.Kuni());
    case coltAmet:
      return NameOf(lisa.Amet());
    case coltAllyksus:
      return NameOf(lisa.Allyksus());
    case coltTooHMeetod:
      return NameOf(lisa.TooHMeetod());
    case coltNormHMeetod:
      return NameOf(lisa.NormHMeetod());
    case coltPiirang:
      return NameOf(lisa.Piirangud());
    case coltNormpaev:
      return vix::lib::MinutesToText(lisa.NormpaevaH(), vix::lib::tfTime);
    case coltKoormus:
      return LoadText(lisa.Koormus());
    case coltYleHPeriood:
      return QString::number(lisa.YleHPeriood());
    case coltYleHPerAlgkuu:
      return YleHPerAlgkuuText(lisa);
    // Fields that are not the annex's own go on to the contract, which passes the personal ones to
    // its person. Without a contract the text is empty.
    default: {
      auto leping = lisa.Tooleping();
      return leping ? ContractFieldText(*leping, field) : QString();
    }
  }
}

TVariant TUserRights::AnnexFieldValue(TBOToolepinguLisa& lisa, TToolepinguAndmevali field) const {
  if (!Shown(field)) return {};
  // Unlike DayText, this does not blank NoDate: an open end comes out as the NoDate number, and
  // the reader of the value has to recognise it.
  auto dayValue = [](vix::TIntDate day) { return TVariant(std::int32_t{day}); };
  auto leping = lisa.Tooleping();
  switch (field) {
    case coltNimi:
    case coltEesnimi:
    case coltPerenimi:
    case coltIsikukood:
    case coltIsikExtID:
    case coltLepKood:
    case coltLisaKood:
    case coltUksekood:
      // Taken from the text method, so a missing contract or person gives an empty text here,
      // whereas the contract dates below give an empty TVariant.
      return TVariant(AnnexFieldText(lisa, field));
    case coltAmet:
      return lisa.Amet() ? TVariant(lisa.Amet()->Name()) : TVariant();
    case coltAllyksus:
      return lisa.Allyksus() ? TVariant(lisa.Allyksus()->Name()) : TVariant();
    case coltPiirang:
      return lisa.Piirangud() ? TVariant(lisa.Piirangud()->Name()) : TVariant();
    case coltTooHMeetod:
      return lisa.TooHMeetod() ? TVariant(lisa.TooHMeetod()->Name()) : TVariant();
    case coltNormHMeetod:
      return lisa.NormHMeetod() ? TVariant(lisa.NormHMeetod()->Name()) : TVariant();
    case coltLepAlates:
      return leping ? dayValue(leping->Alates()) : TVariant();
    case coltLepKuni:
      return leping ? dayValue(leping->Kuni()) : TVariant();
    case coltLisaAlates:
      return dayValue(lisa.Alates());
    case coltLisaKuni:
      return dayValue(lisa.Kuni());
    case coltNormpaev:
      // The cast keeps the low 16 bits as an unsigned number before widening: 480 stays 480, while
      // -1 would become 65535.
      return TVariant(std::int32_t{static_cast<std::uint16_t>(lisa.NormpaevaH())});
    case coltYleHPeriood:
      return TVariant(std::int32_t{static_cast<std::uint16_t>(lisa.YleHPeriood())});
    case coltYleHPerAlgkuu:
      return TVariant(std::int32_t{static_cast<std::uint16_t>(lisa.YleHPerAlgkuu())});
    case coltKoormus:
      return TVariant(lisa.Koormus());
    default:
      return {};
  }
}

// Each piece brings its own leading separator, so any selection of fields can be joined without
// knowing which came before. The surplus one at the front is cut off at the end.
QString TUserRights::ContractDescription(TBOTooleping& leping, TToolepinguAndmevaljad fields) const {
  auto used = [&](TToolepinguAndmevali f) { return fields.contains(f) && Shown(f); };
  QString text;
  auto isik = leping.Isik();
  if (isik) {
    if (used(coltIsikExtID)) text += QLatin1Char(' ') + isik->Kood();
    if (used(coltNimi)) text += QLatin1Char(' ') + isik->Taisnimi();
    if (used(coltEesnimi)) text += QLatin1Char(' ') + isik->Eesnimi();
    if (used(coltPerenimi)) text += QLatin1Char(' ') + isik->Perenimi();
    if (used(coltIsikukood)) text += QLatin1Char(' ') + isik->Isikukood();
  }
  if (used(coltLepKood)) text += QStringLiteral(", leping ") + leping.Kood();
  if (used(coltLepAlates)) {
    // The word "leping" normally comes with the code; without the code the start date has to bring
    // it, giving ", leping alates ...".
    if (!used(coltLepKood)) text += QStringLiteral(", leping");
    text += QStringLiteral(" alates ") + DayText(leping.Alates());
  }
  if (used(coltLepKuni) && leping.Kuni() != vix::NoDate) text += QStringLiteral(" kuni ") + DayText(leping.Kuni());
  if (used(coltUksekood)) text += QStringLiteral("; uksekood \"") + leping.Uksekood() + QLatin1Char('"');
  // Trimming comes first, because a leading space from the person's pieces would hide the
  // separator from the test. With only the contract code 12 requested, ", leping 12" becomes
  // "leping 12".
  text = text.trimmed();
  if (text.startsWith(u',') || text.startsWith(u';')) text.remove(0, 1);
  return text.trimmed();
}

QString TUserRights::AnnexDescription(TBOToolepinguLisa& lisa, TToolepinguAndmevaljad fields) const {
  auto used = [&](TToolepinguAndmevali f) { return fields.contains(f) && Shown(f); };
  auto leping = lisa.Tooleping();
  QString text = leping ? ContractDescription(*leping, fields) : QString();
  // `set` is passed apart from the name, so a referenced object with an empty name is not reported
  // as missing. The `missing` texts carry their own "; " and are decoded as UTF-8 for their
  // Estonian letters.
  auto nameOr = [](const QString& name, bool set, const char* missing) {
    return set ? QStringLiteral("; ") + name : QString::fromUtf8(missing);
  };
  if (used(coltLisaKood)) text += QLatin1Char(' ') + lisa.Kood();
  if (used(coltAmet)) text += nameOr(NameOf(lisa.Amet()), lisa.Amet() != nullptr, "; amet määramata");
  if (used(coltAllyksus)) text += nameOr(NameOf(lisa.Allyksus()), lisa.Allyksus() != nullptr, "; allüksus määramata");
  if (used(coltNormpaev))
    text += QStringLiteral("; normpäev ") + vix::lib::MinutesToText(lisa.NormpaevaH(), vix::lib::tfTime);
  if (used(coltKoormus)) text += QStringLiteral("; koormus ") + LoadText(lisa.Koormus());
  if (used(coltYleHPeriood) || used(coltYleHPerAlgkuu)) {
    text += QStringLiteral("; Üle.h.per. ");
    if (used(coltYleHPeriood)) {
      text += QString::number(lisa.YleHPeriood());
      // The start text is added only for periods above 1, as a monthly period has no start month
      // to choose. With both fields shown, period 1 gives just "1", and period 3 from month 2
      // gives "3" with the names of months 2, 5, 8 and 11 in brackets.
      if (used(coltYleHPerAlgkuu) && lisa.YleHPeriood() > 1)
        text += QStringLiteral(" (") + YleHPerAlgkuuText(lisa) + QLatin1Char(')');
    } else {
      text += YleHPerAlgkuuText(lisa);
    }
  }
  // An unset method leaves empty quotes here, unlike the references that go through nameOr.
  if (used(coltTooHMeetod)) text += QStringLiteral("; \"") + NameOf(lisa.TooHMeetod()) + QLatin1Char('"');
  if (used(coltPiirang)) text += nameOr(NameOf(lisa.Piirangud()), lisa.Piirangud() != nullptr, "; piirangud määramata");
  if (used(coltNormHMeetod)) text += QStringLiteral("; \"") + NameOf(lisa.NormHMeetod()) + QLatin1Char('"');
  text = text.trimmed();
  // Only ';' needs testing: ContractDescription has already removed its own leading separator, and
  // the annex pieces start with a space or "; ".
  if (text.startsWith(u';')) text.remove(0, 1);
  return text.trimmed();
}

TGrAnalyytikaItems TUserRights::AllowedAnalysisItems() const {
  TGrAnalyytikaItems items;
  // Relies on the enumerators from gaiAllyksus to gaiAnalKood being consecutive; one added outside
  // that range would not be allowed to anyone.
  for (int i = gaiAllyksus; i <= gaiAnalKood; ++i) items.insert(static_cast<TGrAnalyytikaItem>(i));
  if (!Shown(coltAllyksus)) {
    items.erase(gaiAllyksus);
    items.erase(gaiKuluYksus);
  }
  return items;
}

IAnyBOList TUserRights::AllowedCalcVariables(vix::opf::IOPF& dm) const {
  // nullptr means no limit here, the opposite of AllowedAnalyticsCodes, where a nullptr result
  // means that nothing is allowed. Callers must not treat the two alike.
  if (LisatasudeNagemine()) return nullptr;
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(cid::IBOCalcVariable);
  auto filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("Source"), vix::opf::ftoNotEq,
                                TVariant(QStringLiteral("cvsLisatasu")));
  return filter->Execute();
}

IAnyBOList TUserRights::AllowedAnalyticsCodes(vix::opf::IOPF& dm, const IAnyBOList& classes) {
  // An empty list and a null list differ: empty allows no class and ends here, while null skips
  // the Category term below and so returns the codes of every class.
  if (classes && classes->GetCount() == 0) return nullptr;
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(cid::IBOAnalyytikaKood);
  auto filter = dm.CreateFilterFor(cls);
  if (classes) filter->GetRoot()->AddTermAND(cls, QStringLiteral("Category"), vix::opf::ftoIN, IdentityArray(classes));
  return filter->Execute();
}

IAnyBOList TUserRights::OwnGroupings(vix::opf::IOPF& dm, vix::TBOID userID) {
  return OwnedByUser(dm, cid::IBOGrupp, userID);
}
IAnyBOList TUserRights::OwnRoutines(vix::opf::IOPF& dm, vix::TBOID userID) {
  return OwnedByUser(dm, cid::IBOSisestusRutiin, userID);
}
IAnyBOList TUserRights::RegisterRoutines(vix::opf::IOPF& dm, vix::TBOID userID, bool administrator) {
  // The administrator gets ownerless routines in addition to his own, but not those owned by other
  // users.
  return OwnedByUser(dm, cid::IBOSisestusRutiin, userID, administrator);
}
IAnyBOList TUserRights::OwnMarkings(vix::opf::IOPF& dm, vix::TBOID userID) {
  return OwnedByUser(dm, cid::IBOMargistus, userID);
}

TUserRights RightsOf(TBOSysUser& user) {
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user.Role());
  // This branch also catches a role object of another type, for which the cast gives null. The
  // mask sets bits 0 to 20, so a field numbered 21 or higher would stay hidden until it is
  // widened. The 0 days back opens nothing, because CanEditDate first asks for the schedule flag,
  // which is absent here.
  if (!role) return TUserRights(IsAdministrator(user), 0, 0, TToolepinguAndmevaljad((1U << 21) - 1));
  return TUserRights(IsAdministrator(user), static_cast<std::uint32_t>(role->opf_URFlags()), role->GrEditDays(),
                     role->TootajaValjad());
}

QString RoleDayRefusal(const TUserRights& rights, vix::TIntDate first, vix::TIntDate today) {
  // The missing right is tested first, because CanEditDate is also false without it and the user
  // would then be told a date that does not help. With the right, today 1000 and 7 days back, a
  // first day of 990 is refused with day 993 named.
  if (!rights.GraafikuSisestamine()) return NoScheduleRightRefusal();
  if (rights.CanEditDate(first, today)) return {};
  return DaysBackRefusal(rights.FirstEditableDate(today));
}

QString NoScheduleRightRefusal() { return QStringLiteral("Sinu roll ei luba graafikuid sisestada."); }

// A role without a day limit never arrives here from RoleDayRefusal, since CanEditDate lets it
// pass.
QString DaysBackRefusal(vix::TIntDate allowed) {
  return QStringLiteral("Sinu roll ei luba muuta graafikuid enne kuupäeva ") +
         (allowed == vix::NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), allowed)) +
         QStringLiteral(".");
}

}  // namespace qor
