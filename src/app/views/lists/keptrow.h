#pragma once
#include <vector>

#include "opf/bo.h"

// The current row of a list kept over a read of the list again ("Värskenda nimekirja", rows
// another user added or deleted meanwhile): by the stored row its object stands for, never by
// its place among the rows. Only when that row is gone does a neighbour take its place.
namespace qor {

// Whether `a` and `b` stand for one row: the same object, or two objects of one class read
// for the same stored row (a save through an owner's list can leave the owner holding another
// object for a row than the one an editor saved; a list read again may hold new objects).
bool IsSameRow(const vix::opf::IBaseBO& a, const vix::opf::IBaseBO& b);

// What a list's current row was before the list is read again.
struct TKeptRow {
  vix::opf::IBaseBO Current;   // nullptr: no row was current
  vix::opf::IBaseBO Next;      // the row below it, nullptr when none
  vix::opf::IBaseBO Previous;  // the row above it, nullptr when none
  std::vector<int> Place;      // its row number under each of its parents, top down
};

// Finds, among the rows of the list read again offered in their order, the row to make
// current: the row of the kept current object; when that is gone, the row of the object
// that stood below it, else of the one above it. One pass; no row is read from the database.
//   TKeptRowFinder find(kept);
//   for (each row while !find.Done()) if (find.Offer(objectOfRow)) best = row;
// No row found (all three gone, or nothing was current): the caller falls back to the place.
class TKeptRowFinder {
 public:
  explicit TKeptRowFinder(const TKeptRow& kept) : kept_(kept) {}

  // Looks at the next row's object; true when this row is now the one to make current (it
  // betters every row offered before).
  bool Offer(const vix::opf::IBaseBO& bo);
  // The current object's row was found: no later row can better it.
  bool Done() const { return rank_ == 0; }
  // A row was found.
  bool Found() const { return rank_ < kNone; }

 private:
  static constexpr int kNone = 3;
  const TKeptRow& kept_;
  int rank_ = kNone;  // 0 the current object, 1 the one below it, 2 the one above it
};

}  // namespace qor
