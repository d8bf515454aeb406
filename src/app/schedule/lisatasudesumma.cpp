#include "schedule/lisatasudesumma.h"

#include "lib/numeric.h"
#include "schedule/bolisatasu.h"

namespace qor {

using vix::lib::AddWrapping;

vix::Currency TLisatasudeSumma::GetSummaKokku() const {
  vix::Currency total;
  for (const TLTRec& r : kirjed_) total += r.Summa;
  return total;
}

std::int32_t TLisatasudeSumma::GetMinutidKokku() const {
  std::int32_t total = 0;
  for (const TLTRec& r : kirjed_) total = AddWrapping(total, r.Minutid);
  return total;
}

bool TLisatasudeSumma::GetLiigiSumma(const IBOLisatasuLiik& liik, vix::Currency& summa, std::int32_t& minutid) const {
  for (const TLTRec& r : kirjed_)
    if (r.Liik == liik) {
      summa = r.Summa;
      minutid = r.Minutid;
      return true;
    }
  summa = vix::Currency{};
  minutid = 0;
  return false;
}

void TLisatasudeSumma::AddLisatasu(const IBOLisatasu& lisatasu) {
  AddKirje(lisatasu->Tasuliik(), lisatasu->Tunnid(), lisatasu->Summa());
}

void TLisatasudeSumma::AddSummad(const std::shared_ptr<TLisatasudeSumma>& other) {
  if (!other) return;
  // A copy first: merging an object into itself doubles every entry.
  const std::vector<TLTRec> kirjed = other->kirjed_;
  for (const TLTRec& r : kirjed) AddKirje(r.Liik, r.Minutid, r.Summa);
}

void TLisatasudeSumma::AddKirje(const IBOLisatasuLiik& liik, std::int32_t minutid, vix::Currency summa) {
  for (TLTRec& r : kirjed_)
    if (r.Liik == liik) {
      r.Minutid = AddWrapping(r.Minutid, minutid);
      r.Summa += summa;
      return;
    }
  kirjed_.push_back(TLTRec{liik, summa, minutid});
}

}  // namespace qor
