/*
 * Holds absences over a date range and recorded vacation balances, and keeps the figures cached on
 * persons and contracts in step with them. A write goes to the base class first; after it
 * succeeds, an absence resets the months of the person's contracts and a balance resets the
 * person's balances. Because a changed absence also affects the place it had when loaded, the
 * first change records that place in stored_, and Save or Delete uses it. The subclasses add their
 * own rule for the work type, which the shared validation calls.
 */
#include "model/puudumised.h"

#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/months.h"
#include "model/bodecl.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/schedulehooks.h"
#include "opf/errors.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBasePuudumineBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBasePuudumineBO>(QStringLiteral("TBasePuudumineBO"), &TBaseDateRngBO::StaticClass(), {})
          .Declares(IID_IPuudumine)
          .Reference(QStringLiteral("Isik"), BOClassGUID(1), &TBasePuudumineBO::Isik)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBasePuudumineBO::Tooliik)
          .Property(TPropType::String, QStringLiteral("Kood"), &TBasePuudumineBO::Kood)
          .Build();
  return cls;
}

void TBasePuudumineBO::KeepStored() {
  // The state test leaves new objects out, and the stored_ test keeps a second change from
  // replacing the loaded values with ones already edited.
  if (!stored_ && GetState() == boData) stored_ = TStored{Isik.Raw(), Alates(), Kuni()};
}

QString TBasePuudumineBO::GetCaption() {
  const IBOTooliik liik = Tooliik();
  return (liik ? liik->Name() : QString()) + u' ' + vix::lib::DayText(Alates()) + QStringLiteral(" kuni ") +
         vix::lib::DayText(Kuni());
}

// Findings of all levels collect in one list, so the returned count also includes what the base
// class, or the caller before it, put there.
bool TBasePuudumineBO::IsValid(IBOValidityInfoList& errors) {
  TBaseDateRngBO::IsValid(errors);
  if (!Isik())
    errors->Add(ekRequired, QStringLiteral("Isik peab olema määratud"), QStringLiteral("Isik"), SharedThis());
  if (Kuni() == NoDate)
    errors->Add(ekRequired, QStringLiteral("Lõppkuupäev peab olema määratud"), QStringLiteral("Kuni"), SharedThis());
  CheckTooliik(*errors);
  return errors->GetCount() == 0;
}

void TBasePuudumineBO::ResetMonths(const IBOIsik& isik, TIntDate alates, TIntDate kuni) {
  // A missing person, an open end or a reversed range resets nothing, so callers need not test for
  // them.
  if (!isik || alates == NoDate || kuni == NoDate || kuni < alates) return;
  const auto lepingud = isik->GetLepinguList();
  for (int i = 0; i < lepingud->GetCount(); ++i) {
    IIsikuLeping& leping = IsikuLeping(*lepingud->GetItem(i));
    // A contract that the range does not touch keeps its caches; one that it touches has all
    // months of the range reset, also those outside the contract.
    if (!leping.OverlapsRange(alates, kuni)) continue;
    vix::lib::ForEachMonth(alates, kuni, [&](TIntDate, TIntDate, int aasta, int kuu) { leping.ResetKuu(aasta, kuu); });
  }
}

void TBasePuudumineBO::Save() {
  if (GetState() != boNew && GetState() != boChanged) return;
  std::optional<TStored> before = stored_;
  // A stored object without a kept place has the current values stand in for it. A new object with
  // ID 0 has no earlier place at all.
  if (!before && GetID() != 0) before = TStored{Isik.Raw(), Alates(), Kuni()};
  // Copied before the base save, so the reset below does not depend on what that save leaves in
  // the fields.
  const TStored saved{Isik.Raw(), Alates(), Kuni()};
  TBaseDateRngBO::Save();
  // Reached only when the base save did not throw; after a refusal the loaded place stays for the
  // next attempt.
  stored_.reset();
  TIntDate alates = saved.Alates, kuni = saved.Kuni;
  if (before && before->Alates != NoDate && before->Kuni != NoDate) {
    // One span covers both places: loaded as 1 to 10 March and saved as 5 to 20 March, the months
    // of 1 to 20 March are reset. Moving from January to March resets February as well.
    alates = std::min(alates, before->Alates);
    kuni = std::max(kuni, before->Kuni);
  }
  ResetMonths(saved.Isik, alates, kuni);
  // The former person's contracts lose the absence, so their months are stale too. They get the
  // same widened span.
  if (before && before->Isik && !before->Isik->IsSameBO(saved.Isik)) ResetMonths(before->Isik, alates, kuni);
}

void TBasePuudumineBO::SaveReplacing(const IBOList<TBOGraafikuItem>& replaced) {
  replaced_ = replaced;
  // The guard empties replaced_ on the way out even when Save throws. Without it a later plain
  // Save would still offer the items for deletion.
  struct TDone {
    IBOList<TBOGraafikuItem>& list;
    ~TDone() { list.reset(); }
  } done{replaced_};
  Save();
}

void TBasePuudumineBO::Delete() {
  // The place is copied before the delete. With unsaved edits the loaded place counts, since that
  // is where the stored absence lies.
  const TStored kept = stored_ ? *stored_ : TStored{Isik(), Alates(), Kuni()};
  TBaseDateRngBO::Delete();
  ResetMonths(kept.Isik, kept.Alates, kept.Kuni);
}

void TBasePuudumineBO::SetBkColor(std::int32_t color) {
  const IBOIsik isik = Isik();
  const IBOTooliik tooliik = Tooliik();
  if (!isik || !tooliik) return;
  ScheduleHooks(u"SetBkColor").VarviTooliigiItemid(*isik, Alates(), Kuni(), tooliik, color);
}

// The base class clones its own part first, then the properties declared by this class are added.
IBaseBO TBasePuudumineBO::Clone() { return bo::CopyOwnProperties(TBaseDateRngBO::Clone(), *this, StaticClass()); }

void TBasePuudumineBO::ClearData() {
  TBaseDateRngBO::ClearData();
  // The kept place belongs to the values being cleared; left standing, it would stop KeepStored
  // from recording the next ones.
  stored_.reset();
}

const TBOClass& TBOPuhkus::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPuhkus>(QStringLiteral("TBOPuhkus"), &TBasePuudumineBO::StaticClass(), BOClassGUID(40))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

void TBOPuhkus::CheckTooliik(TBOValidityInfoList& errors) {
  // A missing work type and one of the wrong kind exclude each other, so there is at most one
  // finding and Liik is read just from an existing type.
  if (const IBOTooliik liik = Tooliik(); !liik)
    errors.Add(ekRequired, QStringLiteral("Puhkuseliik peab olema määratud"), QStringLiteral("Tooliik"), SharedThis());
  else if (liik->Liik() != tlPuhkus)
    errors.Add(ekInvalid, QStringLiteral("Tegemist ei ole puhkuseliigiga"), QStringLiteral("Tooliik"), SharedThis());
}

void TBOHaigusleht::CheckTooliik(TBOValidityInfoList& errors) {
  if (const IBOTooliik liik = Tooliik(); !liik)
    errors.Add(ekRequired, QStringLiteral("Haiguslehe liik peab olema määratud"), QStringLiteral("Tooliik"),
               SharedThis());
  else if (liik->Liik() != tlHaigus)
    errors.Add(ekInvalid, QStringLiteral("Tegemist ei ole haiguslehe liigiga"), QStringLiteral("Tooliik"),
               SharedThis());
}

const TBOClass& TBOHaigusleht::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOHaigusleht>(QStringLiteral("TBOHaigusleht"), &TBasePuudumineBO::StaticClass(), BOClassGUID(41))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Eelmine"), BOClassGUID(41), &TBOHaigusleht::Eelmine)
          .Build();
  return cls;
}

IBaseBO TBOHaigusleht::Clone() { return bo::CopyOwnProperties(TBasePuudumineBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOPuhkuseSaldo::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPuhkuseSaldo>(QStringLiteral("TBOPuhkuseSaldo"), &vix::opf::TBasePersistentBO::StaticClass(),
                                       BOClassGUID(48))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Isik"), BOClassGUID(1), &TBOPuhkuseSaldo::Isik)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOPuhkuseSaldo::Kuupaev)
          .Property(TPropType::Currency, QStringLiteral("Saldo"), &TBOPuhkuseSaldo::Saldo)
          .Build();
  return cls;
}

IBaseBO TBOPuhkuseSaldo::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

QString TBOPuhkuseSaldo::GetCaption() {
  const IBOIsik isik = Isik();
  return (isik ? isik->Taisnimi() : QString()) + vix::lib::Format(QStringLiteral(" %f"), Saldo()) +
         QStringLiteral(" päeva ") + vix::lib::DayText(Kuupaev());
}

bool TBOPuhkuseSaldo::IsEqual(const IBaseBO& other) {
  auto saldo = std::dynamic_pointer_cast<TBOPuhkuseSaldo>(other);
  // An object of another class has no balance to compare, so the base comparison decides.
  if (!saldo) return vix::opf::TBasePersistentBO::IsEqual(other);
  return Kuupaev() == saldo->Kuupaev() && Saldo() == saldo->Saldo();
}

bool TBOPuhkuseSaldo::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBasePersistentBO::IsValid(errors);
  if (!Isik())
    errors->Add(ekRequired, QStringLiteral("Isik peab olema defineeritud"), QStringLiteral("Isik"), SharedThis());
  if (Kuupaev() == NoDate)
    errors->Add(ekRequired, QStringLiteral("Kuupäev peab olema defineeritud"), QStringLiteral("Kuupaev"), SharedThis());
  return errors->GetCount() == 0;
}

void TBOPuhkuseSaldo::Save() {
  const IBOIsik isik = Isik();
  // The person and the state are read before the base save, because afterwards the state need not
  // show that something was written.
  const bool changes = GetState() == boNew || GetState() == boChanged;
  vix::opf::TBasePersistentBO::Save();
  if (changes && isik) isik->ResetSaldod();
}

void TBOPuhkuseSaldo::Delete() {
  // The reference is taken while the object still exists and keeps the person alive until its
  // balances are reset.
  const IBOIsik isik = Isik();
  vix::opf::TBasePersistentBO::Delete();
  if (isik) isik->ResetSaldod();
}

}  // namespace qor
