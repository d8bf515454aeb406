#pragma once
#include <array>
#include <memory>
#include <vector>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "views/monthgrid/monthgridbands.h"

// The markings the month grid applies: each active marking's compiled condition with its
// colours, kept per employee data column (row markings) and for the schedule items (item
// markings). Qt Core only.
namespace qor {

class ITootajaFilterMatcher;
class TBOMargistus;

// Keeps (matcher, colours) pairs in 21 column lists (TToolepinguAndmevali 0..20) and one
// item list. Within a list the first marking whose matcher accepts the object wins. The
// colours of a marking are its ColorTxt and ColorBck, each only when not kColorNone (a
// marking without a text colour keeps the cell's text colour).
class TMargistuseManager {
 public:
  static constexpr int kColumns = 21;

  bool HasColumnMarkings(int column) const;
  bool HasItemMarkings() const { return !items_.empty(); }
  // The colours of the first marking of `column` accepting the annex; nullptr when none
  // (or a column outside 0..20).
  const TGridColors* GetColumnStyle(int column, const IBOToolepinguLisa& annex) const;
  // The colours of the first item marking accepting the item; nullptr when none.
  const TGridColors* GetItemStyle(const IBOGraafikuItem& item) const;
  // Appends the marking to the list of its Veerg when its BOClass is 3 (contract annexes),
  // to the item list when it is 8; other classes and columns are left out. The matcher is
  // the marking's compiled condition (compiled on first use).
  void AddMarking(TBOMargistus& marking);
  // AddMarking for each marking of the list (class 45) in list order; nullptr adds none.
  void AddMarkings(const vix::opf::IAnyBOList& markings);
  // Appends a compiled condition with its colours directly.
  void AddEntry(int boClass, int column, std::shared_ptr<ITootajaFilterMatcher> matcher, std::int32_t colorTxt,
                std::int32_t colorBck);
  void ClearItemMarkings() { items_.clear(); }
  void ClearColumnMarkings();
  void ClearColumn(int column);

 private:
  struct TMargistusInf {
    std::shared_ptr<ITootajaFilterMatcher> Matcher;
    TGridColors Style;
  };
  using TMargistused = std::vector<TMargistusInf>;
  std::array<TMargistused, kColumns> columns_;
  TMargistused items_;
};
using IMargistusManager = std::shared_ptr<TMargistuseManager>;

}  // namespace qor
