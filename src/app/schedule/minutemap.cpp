#include "schedule/minutemap.h"

#include <vector>

namespace qor {

namespace {

// The maps of one thread not leased at the moment; `shared` is the first one ever made.
struct MapPool {
  std::unique_ptr<vix::lib::TBits> shared;
  bool sharedTaken = false;
  std::vector<std::unique_ptr<vix::lib::TBits>> spare;
};

MapPool& Pool() {
  thread_local MapPool pool;
  return pool;
}

}  // namespace

TDayMinuteMap::TDayMinuteMap() {
  MapPool& pool = Pool();
  if (!pool.sharedTaken) {
    if (!pool.shared) pool.shared = std::make_unique<vix::lib::TBits>(DayMapSize);
    bits_ = std::move(pool.shared);
    pool.sharedTaken = true;
    shared_ = true;
  } else if (!pool.spare.empty()) {
    bits_ = std::move(pool.spare.back());
    pool.spare.pop_back();
  } else {
    bits_ = std::make_unique<vix::lib::TBits>(DayMapSize);
  }
  bits_->SetRange(false, 0, DayMapSize);
}

TDayMinuteMap::~TDayMinuteMap() {
  MapPool& pool = Pool();
  if (shared_) {
    pool.shared = std::move(bits_);
    pool.sharedTaken = false;
  } else if (pool.spare.size() < 8) {
    pool.spare.push_back(std::move(bits_));
  }
}

}  // namespace qor
