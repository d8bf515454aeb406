// The norm-hours method's matcher of norm-reducing schedule items.
#include "model/ids.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/matchers.h"

namespace qor {

namespace {

// Work types 4 and 7 reduce norm hours by their identity; suspension by its class.
class TNormiVahendajadFilter : public TTootunnidFilter {
 public:
  bool MatchesGrItem(const IBOGraafikuItem& item) override {
    const IBOTooliik tooliik = item->Tooliik();
    if (!tooliik) return false;
    const vix::TBOID id = tooliik->GetID();
    return id == NormiVahendavTooliik1Id || id == NormiVahendavTooliik2Id || tooliik->Liik() == tlPeatatud;
  }
};

}  // namespace

const ITootajaFilterMatcherPtr& SharedNormiVahendajadFilter() {
  static const ITootajaFilterMatcherPtr shared = std::make_shared<TNormiVahendajadFilter>();
  return shared;
}

}  // namespace qor
