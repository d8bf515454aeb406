/*
 * Holds minutes per hour kind in one small vector that lookups scan from the front, comparing
 * kinds with == and not by name. New minutes go through AddMinutid, which finds the kind's entry
 * or inserts one at its place by name, and Add feeds it another object's entries one by one.
 * CreateCopy takes over the whole vector, so its order carries over unchanged. The readers rely on
 * that order, and GetTooHLiigid re-sorts only the list it returns.
 */
#include "schedule/tootunnid.h"

#include <algorithm>

#include "lib/numeric.h"
#include "model/botnhmeetod.h"
#include "opf/errors.h"

namespace qor {

std::shared_ptr<TTootundideSumma> TTootundideSumma::CreateSingle(std::int32_t minutes, const IBOTootundideLiik& liik) {
  auto sum = std::make_shared<TTootundideSumma>();
  if (minutes != 0 && liik) sum->kirjed_.push_back({liik, minutes});
  return sum;
}

std::shared_ptr<TTootundideSumma> TTootundideSumma::CreateCopy(const std::shared_ptr<TTootundideSumma>& other) {
  auto sum = std::make_shared<TTootundideSumma>();
  if (other) sum->kirjed_ = other->kirjed_;
  return sum;
}

std::int32_t TTootundideSumma::GetKokku() const {
  // Minutes are 32-bit and wrap like them.
  std::uint32_t total = 0;
  // Summed as unsigned because signed overflow is undefined in C++. Negative entries still come
  // out right: 60 and -15 give 45.
  for (const TTooHRec& r : kirjed_) total += static_cast<std::uint32_t>(r.Minutid);
  return static_cast<std::int32_t>(total);
}

std::int32_t TTootundideSumma::GetMinutid(const IBOTootundideLiik& liik) const {
  // An entry held under a null kind is therefore not readable here, only through TryGetMinutid.
  if (!liik) return GetKokku();
  std::int32_t minutes = 0;
  TryGetMinutid(liik, minutes);
  return minutes;
}

bool TTootundideSumma::TryGetMinutid(const IBOTootundideLiik& liik, std::int32_t& minutes) const {
  for (const TTooHRec& r : kirjed_)
    if (r.Liik == liik) {
      minutes = r.Minutid;
      return true;
    }
  minutes = 0;
  return false;
}

TTooHLiikDynArray TTootundideSumma::GetLiigid(const TLiikCompare& compare) const {
  TTooHLiikDynArray liigid;
  liigid.reserve(kirjed_.size());
  for (const TTooHRec& r : kirjed_) liigid.push_back(r.Liik);
  if (compare) std::sort(liigid.begin(), liigid.end(), compare);
  return liigid;
}

TTooHLiikDynArray TTootundideSumma::GetTooHLiigid(const IBOTootundideMeetod& meetod) const {
  if (!meetod) return GetLiigid();
  const std::shared_ptr<TTooHMaarangud> osad = meetod->GetPaevaOsad();
  // The day part of each kind, looked up once: the index and its AlgMinut.
  struct Keyed {
    IBOTootundideLiik liik;
    int index;
    std::int32_t algMinut;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(kirjed_.size());
  for (const TTooHRec& r : kirjed_) {
    // -1 stands both for a method without day parts and for a kind that has none, so the two sort
    // alike.
    const int index = osad ? osad->IndexOfLiik(r.Liik) : -1;
    keyed.push_back({r.Liik, index, index >= 0 ? osad->GetItem(index)->AlgMinut() : 0});
  }
  // Kinds with equal keys keep their held order because the sort is stable. Starts of 480, none
  // and 0 come out as none, 0, 480.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.index == b.index) return false;
    if (a.index < 0 || b.index < 0) return a.index < 0;
    return a.algMinut < b.algMinut;
  });
  TTooHLiikDynArray liigid;
  liigid.reserve(keyed.size());
  for (const Keyed& k : keyed) liigid.push_back(k.liik);
  return liigid;
}

void TTootundideSumma::AddMinutid(std::int32_t minutes, const IBOTootundideLiik& liik) {
  if (minutes == 0) return;
  // An entry whose minutes reach 0 stays in the vector: adding 60 and then -60 leaves a kind with
  // 0 that Count and TryGetMinutid still report as held.
  for (TTooHRec& r : kirjed_)
    if (r.Liik == liik) {
      r.Minutid = vix::lib::AddWrapping(r.Minutid, minutes);
      return;
    }
  const QString name = liik ? liik->Name() : QString();
  // The scan passes equal names (<= 0), which puts the newer entry behind the older. A null kind
  // counts as an empty name and so lands before the named ones.
  auto at = kirjed_.begin();
  while (at != kirjed_.end() && QString::compare(at->Liik ? at->Liik->Name() : QString(), name) <= 0) ++at;
  kirjed_.insert(at, TTooHRec{liik, minutes});
}

void TTootundideSumma::SubtractMinutid(std::int32_t minutes, const IBOTootundideLiik& liik) {
  if (minutes == 0) return;
  for (TTooHRec& r : kirjed_)
    if (r.Liik == liik) {
      // Unsigned arithmetic makes an overflow wrap instead of being undefined; 30 less 45 gives
      // -15.
      r.Minutid =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Minutid) - static_cast<std::uint32_t>(minutes));
      return;
    }
  throw vix::opf::EBOError(QStringLiteral("Seda liiki tootunde ei ole"));
}

void TTootundideSumma::Add(const TTootundideSumma& other) {
  // A copy first: adding an object into itself doubles every entry.
  const std::vector<TTooHRec> kirjed = other.kirjed_;
  for (const TTooHRec& r : kirjed) AddMinutid(r.Minutid, r.Liik);
}

void TTootundideSumma::ForEach(const TForEachProc& proc) const {
  for (const TTooHRec& r : kirjed_) proc(r.Liik, r.Minutid);
}

}  // namespace qor
