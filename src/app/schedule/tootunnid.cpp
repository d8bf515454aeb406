#include "schedule/tootunnid.h"

#include "model/botnhmeetod.h"

namespace qor {

std::shared_ptr<TTootundideSumma> TTootundideSumma::CreateSingle(std::int32_t minutes, const IBOTootundideLiik& liik) {
  auto sum = std::make_shared<TTootundideSumma>();
  if (minutes != 0 && liik) sum->kirjed_.push_back({liik, minutes});
  return sum;
}

std::int32_t TTootundideSumma::GetKokku() const {
  std::int32_t total = 0;
  for (const TTooHRec& r : kirjed_) total += r.Minutid;
  return total;
}

std::int32_t TTootundideSumma::GetMinutid(const IBOTootundideLiik& liik) const {
  if (!liik) return GetKokku();
  for (const TTooHRec& r : kirjed_)
    if (r.Liik == liik) return r.Minutid;
  return 0;
}

void TTootundideSumma::AddMinutid(std::int32_t minutes, const IBOTootundideLiik& liik) {
  if (minutes == 0) return;
  for (TTooHRec& r : kirjed_)
    if (r.Liik == liik) {
      r.Minutid += minutes;
      return;
    }
  const QString name = liik ? liik->Name() : QString();
  auto at = kirjed_.begin();
  while (at != kirjed_.end() && QString::compare(at->Liik ? at->Liik->Name() : QString(), name) <= 0) ++at;
  kirjed_.insert(at, TTooHRec{liik, minutes});
}

void TTootundideSumma::Add(const TTootundideSumma& other) {
  for (const TTooHRec& r : other.kirjed_) AddMinutid(r.Minutid, r.Liik);
}

}  // namespace qor
