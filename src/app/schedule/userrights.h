#pragma once
#include <QString>
#include <cstdint>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/guid.h"
#include "opf/variant.h"

namespace vix::opf {
class IOPF;
}

// What the logged-in user may do and see: the role's flags and the rights they give by
// operation and class, the days back a schedule may be edited, and the employee data
// fields the role shows with their texts and the one-line descriptions of contracts and
// annexes. The user object answers these for the windows; the administrator status is the
// user object's to decide.
namespace qor {

// Operation codes of HasRight.
enum TRightOp : std::uint8_t { roView, roAdd, roEdit, roDelete };

using TGrAnalyytikaItems = EnumSet<TGrAnalyytikaItem, std::uint16_t>;

class TUserRights {
 public:
  // `flags` the role's flag bits, `grEditDays` its days back (0: no limit), `fields` the
  // employee data fields it shows.
  TUserRights(bool isAdmin, std::uint32_t flags, std::int32_t grEditDays, TToolepinguAndmevaljad fields)
      : isAdmin_(isAdmin), flags_(flags), grEditDays_(grEditDays), fields_(fields) {}

  bool IsAdmin() const { return isAdmin_; }
  bool LisatasudeNagemine() const { return Flag(rfLisatasudeNagemine); }
  bool LisatasudeSisestamine() const { return Flag(rfLisatasudeSisestamine); }
  bool PlaaniKinnitamine() const { return Flag(rfPlaaniKinnitamine); }
  bool GraafikuSisestamine() const { return Flag(rfGraafikuSisestamine); }
  bool Lukustamine() const { return Flag(rfLukustamine); }
  bool TyypGraafikuteHaldus() const { return Flag(rfTyypGraafikuteHaldus); }
  bool TootajateHaldus() const { return Flag(rfTootajateHaldus); }

  // The right of operation `op` on the class with `classID` (ids above 58 as the others).
  bool HasRight(std::uint8_t op, int classID) const;
  bool HasRight(std::uint8_t op, const vix::opf::TGUID& classGUID) const;
  // Whether a schedule of `date` may be edited on `today`.
  bool CanEditDate(vix::TIntDate date, vix::TIntDate today) const;
  // Whether the schedule of `date` may be written on `today` under the lock date `lock`
  // (NoDate: nothing locked): the schedule right, a date (not NoDate), after the lock date
  // and editable today (CanEditDate). Which schedule is shown (live or a plan) is the
  // caller's part of the rule.
  bool MayWriteDate(vix::TIntDate date, vix::TIntDate lock, vix::TIntDate today) const {
    return GraafikuSisestamine() && date != vix::NoDate && (lock == vix::NoDate || date > lock) &&
           CanEditDate(date, today);
  }
  // The first day whose schedule may be edited on `today`: today less the role's days
  // back; NoDate when the role sets no limit.
  vix::TIntDate FirstEditableDate(vix::TIntDate today) const {
    return grEditDays_ == 0 ? vix::NoDate : today - grEditDays_;
  }

  TToolepinguAndmevaljad TootajaValjad() const { return fields_; }
  // The texts of the fields the role shows (empty for others): a person answers fields 0..4;
  // a contract those of its person and 5..7, 19; an annex every field. Dates "dd.mm.yyyy",
  // an open end empty.
  QString PersonFieldText(TBOIsik& isik, TToolepinguAndmevali field) const;
  QString ContractFieldText(TBOTooleping& leping, TToolepinguAndmevali field) const;
  QString AnnexFieldText(TBOToolepinguLisa& lisa, TToolepinguAndmevali field) const;
  // The same as values: texts, day numbers, 16-bit numbers, the load as Currency; empty for
  // an unset reference and a field not shown.
  vix::opf::TVariant AnnexFieldValue(TBOToolepinguLisa& lisa, TToolepinguAndmevali field) const;
  // One line of the requested fields that the role shows.
  QString ContractDescription(TBOTooleping& leping, TToolepinguAndmevaljad fields) const;
  QString AnnexDescription(TBOToolepinguLisa& lisa, TToolepinguAndmevaljad fields) const;

  // Every analysis item but gaiNone; without the subunit field no subunit levels.
  TGrAnalyytikaItems AllowedAnalysisItems() const;
  // nullptr (no limit) with LisatasudeNagemine; otherwise the calculated variables whose
  // source is not extra pay.
  vix::opf::IAnyBOList AllowedCalcVariables(vix::opf::IOPF& dm) const;
  // The analytics codes the user may enter given the allowed classes (nullptr: every
  // class); nullptr when no class is allowed.
  static vix::opf::IAnyBOList AllowedAnalyticsCodes(vix::opf::IOPF& dm, const vix::opf::IAnyBOList& classes);
  // The user's own groupings, entry routines and row markings, by name.
  static vix::opf::IAnyBOList OwnGroupings(vix::opf::IOPF& dm, vix::TBOID userID);
  static vix::opf::IAnyBOList OwnRoutines(vix::opf::IOPF& dm, vix::TBOID userID);
  static vix::opf::IAnyBOList OwnMarkings(vix::opf::IOPF& dm, vix::TBOID userID);
  // The routines of the register "Sisestusrutiinid", by name: the user's own, and for the
  // administrator also those stored without an owner (0 or none), so that he can mend or
  // delete them (a save makes a routine without owner the saving user's).
  static vix::opf::IAnyBOList RegisterRoutines(vix::opf::IOPF& dm, vix::TBOID userID, bool administrator);

 private:
  bool Flag(TRoleFlag flag) const { return (flags_ >> flag) & 1U; }
  bool Shown(TToolepinguAndmevali field) const { return fields_.contains(field); }
  QString YleHPerAlgkuuText(TBOToolepinguLisa& lisa) const;

  bool isAdmin_;
  std::uint32_t flags_;
  std::int32_t grEditDays_;
  TToolepinguAndmevaljad fields_;
};

// The rights of `user`: the administrator by the database role, the flags, days back and
// shown fields of the user's role (none: no flags, every field).
TUserRights RightsOf(TBOSysUser& user);

// The refusal of a role that may not edit schedules from `first` on `today`:
// NoScheduleRightRefusal() without the right to enter schedules, else "Sinu roll ei luba
// muuta graafikuid enne kuupäeva " + the first allowed day "dd.mm.yyyy" + "."; empty when
// allowed.
QString RoleDayRefusal(const TUserRights& rights, vix::TIntDate first, vix::TIntDate today);
// That refusal's text for the first allowed day `allowed` (NoDate: none shown).
QString DaysBackRefusal(vix::TIntDate allowed);
// The refusal of a role without the right to enter schedules: "Sinu roll ei luba
// graafikuid sisestada.".
QString NoScheduleRightRefusal();

}  // namespace qor
