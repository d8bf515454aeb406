/*
 * Answers single filter terms against a person, contract, annex, schedule item or extra pay, with
 * separate classes for texts, business objects and schedule-item values. Each test goes from the
 * object it is given to the one that holds the property: upwards by direct links, downwards by
 * trying contracts and annexes until one matches. What it finds goes to a compare step that
 * applies the operator. Combinations that no case covers end in CantMatch, so an unsuitable term
 * raises when it is tested and not when it is made.
 */
#include "schedule/filtertermmatchers.h"

#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

using namespace vix::opf;
using vix::TIntDate;

// --- the common part ---

void TMatchFilterTermCore::CantMatch() const {
  // Declared noreturn, which lets the bool methods below close a switch with this call instead of
  // a return, and keeps a case that ends in it from running on into the next.
  throw vix::Exception(QStringLiteral("Can't match: ") + FilterMainObjectName(MainObject) + QStringLiteral("; ") +
                       FilterObjPropertyName(Prop) + QStringLiteral("; ") + FilterTermOperatorName(Operator));
}

void TMatchFilterTermCore::Abstract() { throw vix::Exception(QStringLiteral("Abstract Error")); }

bool AnyLepingOf(const IBOIsik& isik, const std::function<bool(const IBOTooleping&)>& test) {
  const auto lepingud = isik->GetLepingud<TBOTooleping>();
  for (int i = 0; i < lepingud->GetCount(); ++i)
    if (test(lepingud->GetItem(i))) return true;
  return false;
}

bool AnyLisaOf(const IBOTooleping& leping, const std::function<bool(const IBOToolepinguLisa&)>& test) {
  const auto lisad = leping->GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i)
    if (test(lisad->GetItem(i))) return true;
  return false;
}

bool TMatchFilterTermCore::AnyLepingOfIsik(const IBOIsik& isik) {
  // The operator is applied to each contract on its own. With ftoNotEq and the value A, a person
  // with contract codes A and B is accepted because of B, and a person without contracts is
  // refused.
  return AnyLepingOf(isik, [this](const IBOTooleping& leping) { return MatchesTooleping(leping); });
}

bool TMatchFilterTermCore::AnyLisaOfIsik(const IBOIsik& isik) {
  return AnyLepingOf(isik, [this](const IBOTooleping& leping) { return AnyLisaOfLeping(leping); });
}

bool TMatchFilterTermCore::AnyLisaOfLeping(const IBOTooleping& leping) {
  return AnyLisaOf(leping, [this](const IBOToolepinguLisa& lisa) { return MatchesLepinguLisa(lisa); });
}

// --- texts ---

bool TMatchFilterTermString::Compare(const QString& text) const {
  switch (Operator) {
    case ftoEq:
      return text == Value;
    case ftoLT:
      return text < Value;
    case ftoGT:
      return text > Value;
    case ftoNotEq:
      return text != Value;
    case ftoIsNULL:
      return text.isEmpty();
    case ftoNotNULL:
      return !text.isEmpty();
    case ftoStarting:
      // A text shorter than the value is refused by the length test: "Õu" does not start with
      // "õun", while "Õunapuu" does. An empty value matches every text, an empty one included.
      return text.size() >= Value.size() &&
             QStringView(text).left(Value.size()).compare(Value, Qt::CaseInsensitive) == 0;
    default:
      CantMatch();
  }
}

bool TMatchFilterTermString::MatchesIsik(const IBOIsik& isik) {
  // The main object says whose text is meant, the property says which text. The walks end in the
  // branch of MatchesTooleping or MatchesLepinguLisa that compares directly, so the calls do not
  // circle back here.
  switch (MainObject) {
    case fmoIsik:
      switch (Prop) {
        case fopNimi_1:
          return Compare(isik->Eesnimi());
        case fopNimi_2:
          return Compare(isik->Perenimi());
        case fopIsikukood:
          return Compare(isik->Isikukood());
        case fopKood:
          return Compare(isik->Kood());
        default:
          CantMatch();
      }
    case fmoTooleping:
      return AnyLepingOfIsik(isik);
    case fmoLepLisa:
      return AnyLisaOfIsik(isik);
    default:
      CantMatch();
  }
}

bool TMatchFilterTermString::MatchesTooleping(const IBOTooleping& leping) {
  switch (MainObject) {
    case fmoIsik:
      return MatchesIsik(leping->Isik());
    case fmoTooleping:
      switch (Prop) {
        case fopKood:
          return Compare(leping->Kood());
        case fopUksekood:
          return Compare(leping->Uksekood());
        default:
          CantMatch();
      }
    case fmoLepLisa:
      return AnyLisaOfLeping(leping);
    default:
      CantMatch();
  }
}

bool TMatchFilterTermString::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) {
  switch (MainObject) {
    case fmoIsik:
      return MatchesIsik(lisa->Tooleping()->Isik());
    case fmoTooleping:
      return MatchesTooleping(lisa->Tooleping());
    case fmoLepLisa:
      if (Prop == fopKood) return Compare(lisa->Kood());
      CantMatch();
    default:
      CantMatch();
  }
}

// --- business objects ---

namespace {

IBaseBO asBO(const std::shared_ptr<TBaseBO>& bo) { return bo; }

// The nested-set left bound of a subunit; nullopt for anything else.
TNameHierarchy* asHierarchy(const IBaseBO& bo) { return dynamic_cast<TNameHierarchy*>(bo.get()); }

}  // namespace

bool TMatchFilterTermBO::Compare(const IBaseBO& x, bool subtree) const {
  // A missing object is an ordinary value here, not an unknown one as in SQL: against a given
  // Value ftoEq is False and ftoNotEq True. ftoNotEq repeats the ftoEq expression under a
  // negation, so the two must be changed together to stay exact opposites.
  switch (Operator) {
    case ftoEq:
      return Value ? (x && Value->IsSameBO(x)) : !x;
    case ftoNotEq:
      return !(Value ? (x && Value->IsSameBO(x)) : !x);
    case ftoIsNULL:
      return !x;
    case ftoNotNULL:
      return x != nullptr;
    case ftoContaining:
    case ftoNotContaining: {
      if (!subtree) CantMatch();
      // Stays False when either side is missing or is not a TNameHierarchy, so ftoNotContaining
      // then accepts.
      bool inside = false;
      TNameHierarchy* node = asHierarchy(x);
      TNameHierarchy* top = asHierarchy(Value);
      if (node && top) {
        // The left bound is enough, because nested-set ranges do not partly overlap. Both ends
        // count, so a subunit contains itself: for a top with bounds 4 to 9, left bounds 4 and 6
        // are inside and 10 is outside.
        const int lft = node->ID_Left();
        inside = lft >= top->ID_Left() && lft <= top->ID_Right();
      }
      return Operator == ftoContaining ? inside : !inside;
    }
    default:
      CantMatch();
  }
}

bool TMatchFilterTermBO::CompareCodes(const std::shared_ptr<TBOList>& codes) const {
  const int count = codes ? codes->GetCount() : 0;
  // ftoLike asks for a class of codes, ftoContaining for one code: this accepts when the Category
  // of some code is Value. Entries of another type or without a Category are passed over.
  auto anyOfClass = [&] {
    for (int i = 0; i < count; ++i) {
      auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(codes->GetItem(i));
      if (code && Value && code->Category() && Value->IsSameBO(code->Category())) return true;
    }
    return false;
  };
  switch (Operator) {
    case ftoIsNULL:
      return count == 0;
    case ftoNotNULL:
      return count != 0;
    case ftoContaining:
      return count != 0 && Value && codes->Contains(Value);
    case ftoNotContaining:
      return !(count != 0 && Value && codes->Contains(Value));
    case ftoLike:
      return anyOfClass();
    case ftoNotLike:
      return !anyOfClass();
    default:
      CantMatch();
  }
}

bool TMatchFilterTermBO::MatchesIsik(const IBOIsik& isik) {
  // The property alone chooses the way, and the main object is not looked at. Annex properties
  // such as fopAmet have no case here, so asking a person about them raises.
  switch (Prop) {
    case fopIsik:
      return Compare(asBO(isik), false);
    case fopTooleping:
      return AnyLepingOfIsik(isik);
    case fopLepingulisa:
      return AnyLisaOfIsik(isik);
    default:
      CantMatch();
  }
}

bool TMatchFilterTermBO::MatchesTooleping(const IBOTooleping& leping) {
  switch (Prop) {
    case fopIsik:
      return Compare(asBO(leping->Isik()), false);
    case fopTooleping:
      return Compare(asBO(leping), false);
    case fopLepingulisa:
      return AnyLisaOfLeping(leping);
    default:
      CantMatch();
  }
}

bool TMatchFilterTermBO::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) {
  switch (Prop) {
    case fopIsik: {
      const IBOTooleping leping = lisa->Tooleping();
      return Compare(leping ? asBO(leping->Isik()) : nullptr, false);
    }
    case fopTooleping:
      return Compare(asBO(lisa->Tooleping()), false);
    case fopLepingulisa:
      return Compare(asBO(lisa), false);
    case fopAmet:
      return Compare(asBO(lisa->Amet()), false);
    case fopTooHMeetod:
      return Compare(asBO(lisa->TooHMeetod()), false);
    case fopNormHMeetod:
      return Compare(asBO(lisa->NormHMeetod()), false);
    case fopAllyksus:
      return Compare(asBO(lisa->Allyksus()), true);
    case fopPiirang:
      return Compare(asBO(lisa->Piirangud()), false);
    default:
      CantMatch();
  }
}

bool TMatchFilterTermBO::LisaKuupaeval(const IBOTooleping& leping, TIntDate kuupaev, bool subtree) {
  // The flag used below for a missing annex has to agree with the one MatchesLepinguLisa uses for
  // the same property; otherwise a subtree operator would answer on days with an annex and raise
  // on days without.
  const IBOToolepinguLisa lisa = leping ? leping->GetLisaKuupaeval(kuupaev) : nullptr;
  if (lisa) return MatchesLepinguLisa(lisa);
  // No annex on the date: its properties are missing.
  return Compare(nullptr, subtree);
}

bool TMatchFilterTermBO::MatchesGrItem(const IBOGraafikuItem& item) {
  const IBOTooleping leping = item->Tooleping();
  // Works in two steps. Properties reached through the contract are answered at once, whatever the
  // main object, with the annex valid on the item's date. The four that break out can belong to
  // different objects, and the main object decides which one is read.
  switch (Prop) {
    case fopIsik:
      return Compare(leping ? asBO(leping->Isik()) : nullptr, false);
    case fopTooleping:
      return Compare(asBO(leping), false);
    case fopLepingulisa:
      return Compare(asBO(leping ? leping->GetLisaKuupaeval(item->Kuupaev()) : nullptr), false);
    case fopAmet:
    case fopTooHMeetod:
    case fopNormHMeetod:
      return LisaKuupaeval(leping, item->Kuupaev(), false);
    case fopAllyksus:
    case fopTooliik:
    case fopTasuliik:
    case fopAnalyytika:
      break;
    default:
      CantMatch();
  }
  // The item whose own value the main object names; nullptr: an activity term on a shift.
  IBOGraafikuItem source;
  switch (MainObject) {
    case fmoLepLisa:
      if (Prop != fopAllyksus) CantMatch();
      break;
    case fmoGrItem:
      source = item;
      break;
    case fmoGrVahetus:
      source = item->Vahetus();
      break;
    case fmoGrToo:
      if (item->Parent()) source = item;
      break;
    default:
      CantMatch();
  }
  if (Prop == fopAnalyytika) {
    // Without a source the answer is False for every operator, ftoIsNULL and ftoNotContaining
    // included. A work or pay type is instead compared as a missing object, which ftoIsNULL
    // accepts.
    if (!source) return false;
    return CompareCodes(source->GetItemAnalyytika());
  }
  if (Prop == fopTooliik) return Compare(source ? asBO(source->Tooliik()) : nullptr, false);
  if (Prop == fopTasuliik) return Compare(source ? asBO(source->Tasuliik()) : nullptr, false);
  // fopAllyksus
  const IBOToolepinguLisa lisa = leping ? leping->GetLisaKuupaeval(item->Kuupaev()) : nullptr;
  const IBaseBO annexSubunit = lisa ? asBO(lisa->Allyksus()) : nullptr;
  const IBaseBO chosen = MainObject == fmoLepLisa ? annexSubunit : source ? asBO(source->Allyksus()) : nullptr;
  // These two operators compare the chosen subunit with that of the annex valid on the day and do
  // not read Value. Two missing subunits count as the same, one missing as different.
  if (Operator == ftoLike || Operator == ftoNotLike) {
    const bool same = (!chosen && !annexSubunit) || (chosen && annexSubunit && chosen->IsSameBO(annexSubunit));
    return Operator == ftoLike ? same : !same;
  }
  return Compare(chosen, true);
}

bool TMatchFilterTermBO::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  const IBOTooleping leping = lisatasu->Tooleping();
  const TIntDate kuupaev = lisatasu->Kuupaev();
  switch (Prop) {
    case fopIsik:
      return Compare(leping ? asBO(leping->Isik()) : nullptr, false);
    case fopTooleping:
      return Compare(asBO(leping), false);
    case fopLepingulisa:
      return Compare(asBO(leping ? leping->GetLisaKuupaeval(kuupaev) : nullptr), false);
    case fopAmet:
    case fopTooHMeetod:
    case fopNormHMeetod:
      return LisaKuupaeval(leping, kuupaev, false);
    case fopAllyksus:
      if (MainObject == fmoLepLisa) return LisaKuupaeval(leping, kuupaev, true);
      if (MainObject == fmoLisatasu) return Compare(asBO(lisatasu->Allyksus()), true);
      CantMatch();
    case fopTasuliik:
      return Compare(asBO(lisatasu->Tasuliik()), false);
    case fopAnalyytika:
      return CompareCodes(lisatasu->Analyytika());
    default:
      CantMatch();
  }
}

// --- schedule items ---

bool TMatchFilterTermGrItem::DayType(const IBOGraafikuItem& item, const IBOGraafikuItem& i) {
  // Whole division by 1440 turns absolute minutes into a day number. An item that starts on day
  // 100 at 22:00 and lasts eight hours ends at minute 145800, so fopKuni gives day 101. fopKuupaev
  // and fopAlates both take the start.
  TIntDate day;
  if (MainObject == fmoGrVahetus)
    day = Prop == fopKuni ? static_cast<TIntDate>(i->LopMinutAbs() / 1440) : i->Kuupaev();
  else
    day = static_cast<TIntDate>((Prop == fopKuni ? i->LopMinutAbs() : i->AlgMinutAbs()) / 1440);
  const int value = Value.ToInt32();
  if (value >= DayTypePyhaEelne) {
    bool answer = false;
    // The contract comes from the item tested, not from i, and the annex is the one valid on the
    // computed day, so an end past midnight uses the next day's annex.
    const IBOTooleping leping = item->Tooleping();
    const IBOToolepinguLisa lisa = leping ? leping->GetLisaKuupaeval(day) : nullptr;
    const auto meetod = lisa ? lisa->NormHMeetod() : nullptr;
    // Without an annex, a method or a calendar the day is no holiday.
    if (const auto kalender = meetod ? meetod->Kalender() : nullptr)
      answer = value == DayTypePyhaEelne ? kalender->IsPyhaEelne(day) : kalender->IsPyha(day);
    return Operator == ftoNotEq ? !answer : answer;
  }
  const bool same = vix::lib::DayOfTheWeek(day) == value;
  if (Operator == ftoEq) return same;
  if (Operator == ftoNotEq) return !same;
  CantMatch();
}

bool TMatchFilterTermGrItem::Minutes(const IBOGraafikuItem& item) {
  std::int64_t m = 0;
  switch (MainObject) {
    case fmoGrItem:
    case fmoGrVahetus:
      m = item->WorkedMinutes();
      break;
    case fmoGrToo:
      if (!item->Parent()) return false;
      m = item->WorkedMinutes();
      break;
    case fmoPaev: {
      const IBOTooleping leping = item->Tooleping();
      if (leping) {
        const TIntDate day = item->Kuupaev();
        // The total belongs to the contract's day, so its items on that day share one answer: with
        // 500 minutes in total and ftoGT 480 they all match, however short each one is.
        if (const ITootunnid tunnid = leping->GetTootunnid(day, day, nullptr)) m = tunnid->GetKokku();
      }
      break;
    }
    default:
      CantMatch();
  }
  if (const std::optional<bool> answer = CompareOrdered(m, Value.ToInt64(), Operator)) return *answer;
  CantMatch();
}

bool TMatchFilterTermGrItem::MatchesGrItem(const IBOGraafikuItem& item) {
  // Handled first because Minutes also accepts fmoPaev, which the switch below refuses.
  if (Prop == fopTooH) return Minutes(item);
  IBOGraafikuItem i;
  switch (MainObject) {
    case fmoGrItem:
      i = item;
      break;
    case fmoGrVahetus:
      i = item->Vahetus();
      break;
    case fmoGrToo:
      if (!item->Parent()) return false;
      i = item;
      break;
    default:
      CantMatch();
  }
  auto flag = [&](bool value) {
    if (Operator == ftoEq) return value;
    if (Operator == ftoNotEq) return !value;
    CantMatch();
  };
  switch (Prop) {
    case fopKuupaev:
    case fopAlates:
    case fopKuni:
      return DayType(item, i);
    case fopAnnabTooH:
    case fopVotabNormH: {
      // An item without a work type neither gives hours nor reduces the norm.
      const IBOTooliik tooliik = i->Tooliik();
      return flag(tooliik && (Prop == fopAnnabTooH ? tooliik->AnnabTooH() : tooliik->VahendabNormH()));
    }
    case fopYleH: {
      const IBOTasuliik tasuliik = i->Tasuliik();
      // Differs from the work-type flags: without a pay type both operators answer False, whereas
      // ftoNotEq accepts an item without a work type.
      if (!tasuliik) return false;
      return flag(tasuliik->Yletunnid());
    }
    case fopTooliigiKlass: {
      const IBOTooliik tooliik = i->Tooliik();
      return flag(tooliik && static_cast<int>(tooliik->Liik()) == Value.ToInt32());
    }
    default:
      CantMatch();
  }
}

}  // namespace qor
