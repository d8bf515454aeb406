#pragma once
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "schedule/tootunnid.h"

// Norm hours and overtime as answered for a range or an overtime period.
namespace qor {

// The norm of a range and what made it, all in minutes: the resulting norm, the base
// norm, the reduction for public holidays, the norm-reducing work, vacation and sickness.
// The norm computation fills the fields; afterwards the object is read only.
class TNormtundideInfo {
 public:
  std::int32_t Normtunnid = 0;
  std::int32_t BaasNorm = 0;
  std::int32_t PyhadeVahendus = 0;
  std::int32_t NormiVahendavad = 0;
  std::int32_t Puhkus = 0;
  std::int32_t Haigus = 0;

  // Field by field a's plus b's; a nullptr counts as all zero.
  static std::shared_ptr<TNormtundideInfo> CreateSum(const std::shared_ptr<TNormtundideInfo>& a,
                                                     const std::shared_ptr<TNormtundideInfo>& b);

  std::int32_t GetBaasNorm() const { return BaasNorm; }
  std::int32_t GetHaiguseMinutid() const { return Haigus; }
  std::int32_t GetPuhkuseMinutid() const { return Puhkus; }
  std::int32_t GetNormiVahendavadMinutid() const { return NormiVahendavad; }
  std::int32_t GetNormtunnid() const { return Normtunnid; }
  std::int32_t GetPyhadeVahendus() const { return PyhadeVahendus; }
};
using INormtunnid = std::shared_ptr<TNormtundideInfo>;

// Overtime of a range: the norm it was counted against, the overtime by hour kind, the
// downtime and the hours of overtime pay types by hour kind (each nullptr when not
// counted), and minus the norm that remained unfulfilled (0 when it was fulfilled).
class TYletundideInfo {
 public:
  // `jaak` is the remaining norm in minutes; the object keeps its negative.
  TYletundideInfo(INormtunnid norm, ITootunnid yletunnid, ITootunnid tooluus, ITootunnid yleTasu, std::int32_t jaak);
  virtual ~TYletundideInfo() = default;

  const INormtunnid& GetNormInfo() const { return norm_; }
  const ITootunnid& GetYletunnid() const { return yletunnid_; }
  const ITootunnid& GetTooluusiTunnid() const { return tooluus_; }
  const ITootunnid& GetYleTasuTunnid() const { return yleTasu_; }
  // The overtime's total when overtime by kind is held, else minus the remaining norm
  // (0 for a fulfilled norm, negative for the minutes missing).
  std::int32_t GetYletundeKokku() const;

 private:
  INormtunnid norm_;
  ITootunnid yletunnid_;
  ITootunnid tooluus_;
  ITootunnid yleTasu_;
  std::int32_t miinusJaak_;
};
using IYletunnid = std::shared_ptr<TYletundideInfo>;

// The overtime of one overtime period, with the period's first and last day.
class TPerioodiYletundideInfo : public TYletundideInfo {
 public:
  TPerioodiYletundideInfo(vix::TIntDate alates, vix::TIntDate kuni, INormtunnid norm, ITootunnid tooluus,
                          ITootunnid yletunnid, ITootunnid yleTasu, std::int32_t jaak);
  // The arguments in their order: period Alates and Kuni, the norm info, the downtime,
  // the overtime by kind, the overtime-pay-type hours and the remaining norm minutes.
  static std::shared_ptr<TPerioodiYletundideInfo> CreateForPeriod(vix::TIntDate alates, vix::TIntDate kuni,
                                                                  INormtunnid norm, ITootunnid tooluus,
                                                                  ITootunnid yletunnid, ITootunnid yleTasu,
                                                                  std::int32_t jaak);

  vix::TIntDate GetAlates() const { return alates_; }
  vix::TIntDate GetKuni() const { return kuni_; }

 private:
  vix::TIntDate alates_;
  vix::TIntDate kuni_;
};
using IPerioodiYletunnid = std::shared_ptr<TPerioodiYletundideInfo>;

}  // namespace qor
