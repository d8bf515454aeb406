#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/childlist.h"
#include "opf/persistentbo.h"

// Fixed norms of a contract annex.
namespace qor {

// A fixed norm (NormH minutes) of one period of a contract annex (class 17; column
// LepLisa). The annex keeps its assignments, so it is held without a count. The
// properties are fields (opf/field.h): reading loads the object first, Set marks it changed.
class TBONormHMaarang : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOToolepinguLisa> Tooleping{this};
  vix::opf::TField<std::int32_t> NormH{this, 0};
  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};

  // True when the period Alates..Kuni meets A..B: Alates >= A and (B >= Alates or B not
  // set), or A within Alates..Kuni.
  bool Overlaps(vix::TIntDate a, vix::TIntDate b);
  // Annex and both dates required; the dates in order, within one month and within the
  // annex's validity; NormH fits the period; the annex counts norms by a fixed method; no
  // other assignment of the annex (Kattuv) meets the period ("Periood kattub sama
  // töölepingu lisa normtundide määranguga dd.mm.yyyy .. dd.mm.yyyy").
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // The first other assignment of the annex's list (TBOToolepinguLisa::GetNormHMaarangud;
  // this object and another of its identity left out) that meets alates..kuni; nullptr
  // when none.
  IBONormHMaarang Kattuv(vix::TIntDate alates, vix::TIntDate kuni);
  // "dd.mm.yyyy .. dd.mm.yyyy h:mm h".
  QString GetCaption() override;
  vix::opf::IBaseBO Clone() override;
};

// The fixed norms of one contract annex (its child list of TBONormHMaarang, by Alates
// ascending), with the norm of a range. Norms are minutes; dates inclusive TIntDate days.
class TNormHMaarangud : public vix::opf::TChildsBOList<TBONormHMaarang> {
 public:
  // The stored assignments of `annex` (none for an unsaved annex). Raises vix::Exception
  // "Töötundide meetod peab olema FIX" unless the annex's norm-hours method is nhmFix or
  // nhmFixGraafik. Database errors pass on.
  static std::shared_ptr<TNormHMaarangud> Create(const IBOToolepinguLisa& annex);
  using TChildsBOList::TChildsBOList;

  // The norm of A..B without assignments: whole months give the annex's NormpaevaH, a part
  // of a month its share by the working days of the annex's norm-hours method (rounded,
  // a half to the even neighbour); a month without working days adds 0.
  int GetVaikeNorm(vix::TIntDate a, vix::TIntDate b);
  // The norm of A..B: the assignments that meet it (an assignment of exactly A..B answers
  // alone; one reaching past A..B by its calendar-day share, truncated) and the default
  // norm of the days between them. Each day counts once: of assignments that overlap, the
  // earlier in the list counts the shared days and the later only its days after them.
  int GetNormH(vix::TIntDate a, vix::TIntDate b);
  // Stores the norm of A..B (clipped to the annex's validity): the assignment of exactly
  // that period gets it, else a new assignment is made. Both are saved at once (database
  // errors pass on); the list itself is not changed.
  void SetNormH(vix::TIntDate a, vix::TIntDate b, int normH);

 private:
  IBOToolepinguLisa Annex() const;
};

}  // namespace qor
