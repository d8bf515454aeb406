#include "schedule/listconvert.h"

#include <QSet>
#include <vector>

#include "model/boisik.h"
#include "model/ids.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/filtertl2blr.h"
#include "schedule/kehtivus.h"
#include "schedule/registerclasses.h"

namespace qor {

using vix::TBOID;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using vix::opf::TBasePersistentBO;
using vix::opf::TChildsBOList;
using vix::opf::TGUID;
using vix::opf::TVariant;

namespace {

std::shared_ptr<vix::opf::IOPFInternal> DataManagerOf(const std::vector<IBaseBO>& items) {
  for (const IBaseBO& bo : items)
    if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(bo))
      if (auto dm = p->GetDataManager()) return dm;
  return nullptr;
}

// Loads the objects of `objects` that are known by identity only, in one bulk request
// (none for a single one, which loads itself on first read).
template <class T>
void LoadUnloaded(vix::opf::IOPF& dm, const std::vector<std::shared_ptr<T>>& objects) {
  auto missing = std::make_shared<vix::opf::TBaseBOList<T>>();
  QSet<const T*> seen;
  for (const auto& o : objects)
    if (o && o->GetState() == vix::opf::boID && !seen.contains(o.get())) {
      seen.insert(o.get());
      missing->Add(o);
    }
  if (missing->GetCount() > 1) dm.LoadBOData(missing);
}

// The stored children of `owners` of class Child, found by the link property in one
// filter (the compiler splits long IN lists) and ordered by Alates, then grouped by owner
// into child lists that the owners adopt. Owners that already hold their list, and new
// owners, are left alone.
template <class Owner, class Child, class Adopt>
void LoadChildLists(vix::opf::IOPFInternal& dm, const std::vector<std::shared_ptr<Owner>>& owners,
                    const QString& linkProperty, std::shared_ptr<Owner> (*ownerOf)(Child&), Adopt adopt) {
  QHash<TBOID, std::shared_ptr<TChildsBOList<Child>>> lists;
  std::vector<TVariant> ids;
  for (const auto& o : owners) {
    if (!o || o->GetID() == 0 || lists.contains(o->GetID()) || adopt.has(*o)) continue;
    lists.insert(o->GetID(), std::make_shared<TChildsBOList<Child>>(o, 0, QStringLiteral("Alates"), linkProperty));
    ids.emplace_back(std::int32_t{o->GetID()});
  }
  // A single owner reads its own list on first use.
  if (ids.size() < 2) return;
  {
    const TGUID guid = Child::StaticClass().GUID();
    vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
    filter->GetRoot()->AddTermAND(guid, linkProperty, vix::opf::ftoIN,
                                  TVariant::OfArray(vix::opf::varInteger, std::move(ids)));
    filter->AddOrderBy(guid, QStringLiteral("Alates"), false);
    filter->AddOrderBy(guid, QStringLiteral("ID"), false);
    const auto rows = vix::opf::BOListCast<Child>(filter->Execute());
    if (rows) {
      std::vector<std::shared_ptr<Child>> found;
      for (int i = 0; i < rows->GetCount(); ++i) found.push_back(rows->GetItem(i));
      LoadUnloaded(dm, found);
    }
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
      const auto child = rows->GetItem(i);
      const auto owner = ownerOf(*child);
      if (!owner) continue;
      if (auto it = lists.find(owner->GetID()); it != lists.end()) (*it)->AddLoaded(child);
    }
  }
  for (const auto& o : owners)
    if (o && o->GetID() != 0)
      if (auto it = lists.find(o->GetID()); it != lists.end()) adopt.set(*o, *it);
}

struct AdoptLepingud {
  bool has(TBOIsik& isik) const { return isik.HasLepinguList(); }
  void set(TBOIsik& isik, const std::shared_ptr<TChildsBOList<TBOTooleping>>& list) const {
    isik.AdoptLepinguList(list);
  }
};
struct AdoptLisad {
  bool has(TBOTooleping& leping) const { return leping.HasLisad(); }
  void set(TBOTooleping& leping, const std::shared_ptr<TChildsBOList<TBOToolepinguLisa>>& list) const {
    leping.AdoptLisad(list);
  }
};

IBOIsik IsikOf(TBOTooleping& leping) { return leping.Isik(); }
IBOTooleping LepingOf(TBOToolepinguLisa& lisa) { return lisa.Tooleping(); }

// The annex lists of `contracts` and of the contracts of those `persons` that hold their
// contract list, where not read yet, read together.
void LoadLisadOf(vix::opf::IOPFInternal& dm, std::vector<IBOTooleping> contracts, const std::vector<IBOIsik>& persons) {
  for (const IBOIsik& p : persons)
    if (p && p->HasLepinguList()) {
      const auto own = p->GetLepingud();
      for (int i = 0; own && i < own->GetCount(); ++i) contracts.push_back(own->GetItem(i));
    }
  LoadChildLists<TBOTooleping, TBOToolepinguLisa>(dm, contracts, QStringLiteral("Tooleping"), &LepingOf, AdoptLisad{});
}

// Identity membership of the result: stored objects by identity, new ones by address.
class TSeen {
 public:
  bool Insert(const TBasePersistentBO& bo) {
    if (bo.GetID() != 0) {
      if (ids_.contains(bo.GetID())) return false;
      ids_.insert(bo.GetID());
      return true;
    }
    if (objects_.contains(&bo)) return false;
    objects_.insert(&bo);
    return true;
  }

 private:
  QSet<TBOID> ids_;
  QSet<const TBasePersistentBO*> objects_;
};

}  // namespace

void ConvertBOListWithEngine(const IAnyBOList& source, const TGUID& target, const ITootajaFilterMatcherPtr& matcher,
                             IAnyBOList& result, vix::opf::IProgressIndicator* progress) {
  const int targetID = vix::opf::BOClassIDOfGUID(target);
  if (targetID != cid::IBOIsik && targetID != cid::IBOTooleping && targetID != cid::IBOToolepinguLisa) return;
  const int count = source ? source->GetCount() : 0;
  if (progress) {
    progress->SetStepCount(count);
    progress->SetText(QStringLiteral("Töötlen nimekirja..."));
  }

  // The source by kind, in order.
  std::vector<IBOIsik> isikud;
  std::vector<IBOTooleping> lepingud;
  std::vector<IBOToolepinguLisa> lisad;
  for (int i = 0; i < count; ++i) {
    const IBaseBO& bo = source->GetItem(i);
    if (auto p = std::dynamic_pointer_cast<TBOIsik>(bo))
      isikud.push_back(p);
    else if (auto c = std::dynamic_pointer_cast<TBOTooleping>(bo))
      lepingud.push_back(c);
    else if (auto a = std::dynamic_pointer_cast<TBOToolepinguLisa>(bo))
      lisad.push_back(a);
  }

  // Missing data in bulk: the source objects, then what the candidates are read from.
  if (const auto dm = source ? DataManagerOf(source->Items()) : nullptr) {
    LoadUnloaded(*dm, isikud);
    LoadUnloaded(*dm, lepingud);
    LoadUnloaded(*dm, lisad);
    if (targetID != cid::IBOIsik) {
      LoadChildLists<TBOIsik, TBOTooleping>(*dm, isikud, QStringLiteral("Isik"), &IsikOf, AdoptLepingud{});
    }
    if (targetID == cid::IBOToolepinguLisa) LoadLisadOf(*dm, lepingud, isikud);
    if (targetID != cid::IBOToolepinguLisa) {
      std::vector<IBOTooleping> owners;
      for (const auto& a : lisad) owners.push_back(a->Tooleping());
      LoadUnloaded(*dm, owners);
      if (targetID == cid::IBOIsik) {
        std::vector<IBOIsik> persons;
        for (const auto& c : lepingud) persons.push_back(c->Isik());
        for (const auto& c : owners)
          if (c) persons.push_back(c->Isik());
        LoadUnloaded(*dm, persons);
        // A test of persons may read their contracts.
        if (matcher) {
          persons.insert(persons.end(), isikud.begin(), isikud.end());
          LoadChildLists<TBOIsik, TBOTooleping>(*dm, persons, QStringLiteral("Isik"), &IsikOf, AdoptLepingud{});
        }
      }
    }
  }

  IAnyBOList out = BOClassOf(targetID)->NewList();
  TSeen seen;
  auto offer = [&](const IBaseBO& candidate) {
    auto p = std::dynamic_pointer_cast<TBasePersistentBO>(candidate);
    if (!p) return;
    if (matcher) {
      bool ok = false;
      switch (targetID) {
        case cid::IBOIsik:
          ok = matcher->MatchesIsik(std::static_pointer_cast<TBOIsik>(p));
          break;
        case cid::IBOTooleping:
          ok = matcher->MatchesTooleping(std::static_pointer_cast<TBOTooleping>(p));
          break;
        default:
          ok = matcher->MatchesLepinguLisa(std::static_pointer_cast<TBOToolepinguLisa>(p));
          break;
      }
      if (!ok) return;
    }
    if (seen.Insert(*p)) out->AddBO(candidate);
  };
  auto offerLeping = [&](const IBOTooleping& c) {
    if (!c) return;
    if (targetID == cid::IBOIsik) {
      offer(c->Isik());
    } else if (targetID == cid::IBOTooleping) {
      offer(c);
    } else {
      const auto l = c->GetLisad();
      for (int i = 0; i < l->GetCount(); ++i) offer(l->GetItem(i));
    }
  };

  for (int i = 0; i < count; ++i) {
    const IBaseBO& bo = source->GetItem(i);
    if (auto p = std::dynamic_pointer_cast<TBOIsik>(bo)) {
      if (targetID == cid::IBOIsik) {
        offer(p);
      } else {
        const auto l = p->GetLepingud();
        for (int j = 0; j < l->GetCount(); ++j) offerLeping(l->GetItem(j));
      }
    } else if (auto c = std::dynamic_pointer_cast<TBOTooleping>(bo)) {
      offerLeping(c);
    } else if (auto a = std::dynamic_pointer_cast<TBOToolepinguLisa>(bo)) {
      if (targetID == cid::IBOToolepinguLisa)
        offer(a);
      else
        offerLeping(a->Tooleping());
    }
    if (progress) progress->Step();
  }
  result = out;
}

ITootajaFilterMatcherPtr PeriodMatcher(const TGUID& target, vix::TIntDate alates, vix::TIntDate kuni) {
  switch (vix::opf::BOClassIDOfGUID(target)) {
    case cid::IBOIsik:
      return TTootajaFilterEngine::WrapIsikuMatcher([alates, kuni](const IBOIsik& isik) {
        const auto l = isik->GetLepingud();
        for (int i = 0; i < l->GetCount(); ++i)
          if (ValidityOverlaps(l->GetItem(i)->Alates(), l->GetItem(i)->Kuni(), alates, kuni)) return true;
        return false;
      });
    case cid::IBOTooleping:
      return TTootajaFilterEngine::WrapTooLepinguMatcher(
          [alates, kuni](const IBOTooleping& c) { return ValidityOverlaps(c->Alates(), c->Kuni(), alates, kuni); });
    case cid::IBOToolepinguLisa:
      return TTootajaFilterEngine::WrapLepinguLisaMatcher([alates, kuni](const IBOToolepinguLisa& a) {
        return ValidityOverlaps(a->Alates(), a->Kuni(), alates, kuni);
      });
    default:
      return nullptr;
  }
}

void ConvertList(const IAnyBOList& source, const TGUID& target, vix::TIntDate alates, IAnyBOList& result,
                 vix::opf::IProgressIndicator* progress, vix::TIntDate kuni) {
  ConvertBOListWithEngine(source, target, PeriodMatcher(target, alates, kuni), result, progress);
}

void LoadLepingudJaLisad(const std::vector<IBOIsik>& persons) {
  std::shared_ptr<vix::opf::IOPFInternal> dm;
  for (const IBOIsik& p : persons)
    if (p && (dm = p->GetDataManager())) break;
  if (!dm) return;
  LoadUnloaded(*dm, persons);
  LoadChildLists<TBOIsik, TBOTooleping>(*dm, persons, QStringLiteral("Isik"), &IsikOf, AdoptLepingud{});
  LoadLisadOf(*dm, {}, persons);
}

}  // namespace qor
