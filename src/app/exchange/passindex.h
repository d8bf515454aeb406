#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/filter.h"

// The look-up maps of one row pass: the objects of a class found by a text key without a
// query per row. An importer fills one with the stored objects of a class when a pass
// begins (LoadStored: one statement) and another with the objects the pass makes, and
// clears both when the next pass begins.
namespace qor {

template <class T>
class TPassIndex {
 public:
  using TKey = std::function<QString(T&)>;
  // `foldCase`: keys equal without regard to case (Estonian letters folded); otherwise
  // exact, as the database compares a name.
  explicit TPassIndex(bool foldCase) : fold_(foldCase) {}

  void Clear() { map_.clear(); }
  void Add(const QString& key, const std::shared_ptr<T>& bo) { map_[Key(key)].push_back(bo); }
  // The objects of the key in the order they were added; empty when none.
  const std::vector<std::shared_ptr<T>>& Find(const QString& key) const {
    static const std::vector<std::shared_ptr<T>> none;
    const auto found = map_.constFind(Key(key));
    return found == map_.constEnd() ? none : *found;
  }

  // Clears the index and adds every stored object of the class `cls` (one statement, full
  // rows) under the text `key` answers for it.
  void LoadStored(vix::opf::IOPF& dm, const vix::opf::TGUID& cls, const TKey& key) {
    Clear();
    vix::opf::IFilterPtr filter = dm.CreateFilterFor(cls);
    filter->SetIDsOnly(false);
    const vix::opf::IAnyBOList found = filter->Execute();
    for (const vix::opf::IBaseBO& bo : found->Items())
      if (auto typed = std::dynamic_pointer_cast<T>(bo)) Add(key(*typed), typed);
  }
  void LoadStored(vix::opf::IOPF& dm, const TKey& key) { LoadStored(dm, T::StaticClass().GUID(), key); }

 private:
  QString Key(const QString& key) const { return fold_ ? key.toCaseFolded() : key; }
  bool fold_;
  QHash<QString, std::vector<std::shared_ptr<T>>> map_;
};

}  // namespace qor
