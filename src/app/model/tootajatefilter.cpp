/*
 * Builds and restores the node tree of an employee query, and answers saved static lists from a
 * list that is loaded once. The tree's root comes either from NewRoot or from LoadFromStream,
 * which chooses its kind by the record it has read. SetPeriod writes to the current root as well
 * as to the stored dates, so a stream has to be loaded before the period is set.
 */
#include "model/tootajatefilter.h"

#include "model/bofilter.h"
#include "opf/errors.h"
#include "opf/filterstream.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

// The root gets only a weak link back, since the filter holds the root. weak_from_this needs a
// filter already owned by a shared_ptr, so no root can be made in the constructor.
IFilterNodeInternalPtr TTootajateFilterCore::NewRoot() {
  return std::make_shared<TTootajaFilterRootNode>(std::weak_ptr<IFilter>(weak_from_this()));
}

std::shared_ptr<ITootajaFilterNode> TTootajateFilterCore::GetTootajaRoot() {
  return std::dynamic_pointer_cast<ITootajaFilterNode>(Root());
}

QString TTootajateFilterCore::GetFilterName() const {
  return name_.isEmpty() ? TBaseFilterCore::GetFilterName() : name_;
}

void TTootajateFilterCore::SetPeriod(TIntDate alates, TIntDate kuni) {
  if (alates == 0 || alates == NoDate) throw vix::Exception(QStringLiteral("Alguskuupaev peab olema maaratud"));
  const int id = BOClassIDOfGUID(GetBOClass());
  if (id == 2 || id == 3) {
    IFilterNodePtr root = GetRoot();
    // An end of 0 becomes NoDate in the condition only; Kuni() still answers the 0 that was
    // passed.
    root->AddAND(root->NewRangeOverlap(GetBOClass(), QStringLiteral("Alates"), QStringLiteral("Kuni"), alates,
                                       kuni == 0 ? NoDate : kuni));
  }
  alates_ = alates;
  kuni_ = kuni;
}

void TTootajateFilterCore::LoadFromStream(QIODevice& stream, IOPF& opf) {
  TFilterStreamReader reader(stream, opf, GetFilterName());
  auto node = std::make_shared<TTootajaFilterNode>();
  node->LoadFromStream(reader);
  // Which kind of record it was is known only after reading, so a plain node is read first and its
  // content moved to a root when needed.
  if (node->ReadWithFields())
    SetRoot(node);
  else
    SetRoot(TTootajaFilterRootNode::Adopt(std::weak_ptr<IFilter>(weak_from_this()), *node));
}

// --- TStaticFilterCore ---

TStaticFilterCore::TStaticFilterCore(std::weak_ptr<IOPFInternal> dataManager, const TBOClass& elementClass,
                                     const std::shared_ptr<TBOFilter>& savedFilter)
    : TTootajateFilterCore(std::move(dataManager), elementClass), savedFilter_(savedFilter) {}

int TStaticFilterCore::GetStaticListID() const {
  auto saved = savedFilter_.lock();
  return saved ? saved->GetID() : 0;
}

IAnyBOList TStaticFilterCore::Execute() {
  if (list_) return list_;
  IAnyBOList list = GetElementTypeData().NewFilterList();
  // Used when the element class supplies no filter list of its own.
  if (!list) list = std::make_shared<TBOList>(GetBOClass());
  if (GetStaticListID() != 0) LoadInto(list);
  list_ = list;
  return list_;
}

}  // namespace qor
