#pragma once
#include <unordered_map>

#include "opf/persistentbo.h"

// Identity caches: one per registered class, owned by the class record. A cache holds a
// counted reference to every object in it, so a cached object lives until the cache
// drops it (DeleteBO or a Sweep that finds no other holder).
namespace vix::opf {

class TBaseBOCache {
 public:
  virtual ~TBaseBOCache() = default;
  // The object cached under `id`: True and `bo` set, or False and `bo` nullptr.
  virtual bool TryGet(TBOID id, IPersistentBO& bo) = 0;
  // Enters `bo` under its current ID (replacing an entry of that ID).
  virtual void Add(const IPersistentBO& bo) = 0;
  // Removes the entry under `bo`'s current ID; nothing when absent.
  virtual void Remove(const IPersistentBO& bo) = 0;
  // Drops every object that only the cache holds and refreshes (Refresh) every other.
  virtual void Sweep() = 0;
  // Number of cached objects.
  virtual int Count() const = 0;
};

class TBOCacheDictonary : public TBaseBOCache {
 public:
  bool TryGet(TBOID id, IPersistentBO& bo) override;
  void Add(const IPersistentBO& bo) override;
  void Remove(const IPersistentBO& bo) override;
  void Sweep() override;
  int Count() const override { return static_cast<int>(items_.size()); }

 private:
  std::unordered_map<TBOID, IPersistentBO> items_;
};

// Keeps nothing: every request by identity makes a new object.
class TBOCacheNOP : public TBaseBOCache {
 public:
  bool TryGet(TBOID, IPersistentBO& bo) override {
    bo.reset();
    return false;
  }
  void Add(const IPersistentBO&) override {}
  void Remove(const IPersistentBO&) override {}
  void Sweep() override {}
  int Count() const override { return 0; }
};

}  // namespace vix::opf
