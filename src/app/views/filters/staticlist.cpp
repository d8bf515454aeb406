/*
 * Holds the editing state of one static list: whether the user may change it, the member class
 * chosen and whether that class is locked. Add passes a filter's result through conversion to the
 * chosen class and a selection step before writing to the list, and each cancel or empty result on
 * that path ends it with 0. The class held here reaches the list itself only through Add or Write.
 */
#include "views/filters/staticlist.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "schedule/listconvert.h"
#include "views/base/qorutils.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;

const std::vector<int>& StaticListClassItems() {
  static const std::vector<int> items{cid::IBOToolepinguLisa, cid::IBOTooleping, cid::IBOIsik};
  return items;
}

namespace {

bool IsStaticListClass(int classId) {
  return std::ranges::find(StaticListClassItems(), classId) != StaticListClassItems().end();
}

}  // namespace

void CheckStaticListMemberClass(int classId) {
  if (IsStaticListClass(classId)) return;
  // Only the low byte is printed, padded to two digits: class 10 gives "0A", and 300 (0x12C) gives
  // "2C".
  throw vix::Exception(QStringLiteral("Cant create columns for boClass $") +
                       QStringLiteral("%1").arg(classId & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
}

QString StaticListDateText(TIntDate day) {
  return day == vix::NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), day);
}

TStaticListRules::TStaticListRules(IBOFilter list, TSysBOSysUser& user) : list_(std::move(list)) {
  if (!list_) throw vix::Exception(QStringLiteral("Nimekiri puudub"));
  canChange_ = list_->CanEdit(user);
  const int stored = list_->BOClassID();
  // A list whose class is none of the three keeps the default class 3 and stays unlocked.
  if (IsStaticListClass(stored)) {
    classId_ = stored;
    // A stored list reads its members' identities here (their rows load with the list).
    locked_ = list_->GetItems()->GetCount() > 0;
  }
}

std::vector<int> TStaticListRules::OfferedClasses() const {
  if (locked_) return {classId_};
  return StaticListClassItems();
}

void TStaticListRules::ChooseClass(int classId) {
  // Choosing the current class again returns before the lock is tested, so it raises nothing on a
  // locked list.
  if (classId == classId_) return;
  if (locked_) throw vix::Exception(QStringLiteral("Nimekirja objektide klassi ei saa muuta"));
  CheckStaticListMemberClass(classId);
  classId_ = classId;
}

int TStaticListRules::Add(TStaticListAddWay way, const TStaticListAddHooks& hooks) {
  if (!canChange_) throw vix::Exception(QStringLiteral("Nimekirja ei saa muuta"));
  // The class is locked after any Add, also when it found nothing or failed.
  struct Lock {
    // Holds a reference to the member, so the destructor sets the lock on each return and when a
    // hook throws. It is built after the rights check, so a refused Add leaves the lock as it was.
    bool& locked;
    ~Lock() { locked = true; }
  } lock{locked_};
  const vix::opf::IFilterPtr filter = hooks.FindFilter ? hooks.FindFilter(way, classId_) : nullptr;
  if (!filter) return 0;
  const IAnyBOList found = RunFilterWithParams(filter, hooks.AskParams);
  if (!found || found->GetCount() == 0) return 0;
  IAnyBOList candidates;
  ConvertBOListWithEngine(found, vix::opf::BOClassGUID(classId_), nullptr, candidates, nullptr);
  if (!candidates || candidates->GetCount() == 0 || !hooks.SelectItems) return 0;
  TIntDate alates = vix::NoDate, kuni = vix::NoDate;
  const IAnyBOList chosen = hooks.SelectItems(candidates, alates, kuni);
  if (!chosen || chosen->GetCount() == 0) return 0;
  const int before = list_->GetItems()->GetCount();
  list_->IsStaticList.Set(true);
  list_->BOClassID.Set(classId_);
  list_->AddItems(chosen, alates, kuni);
  // The answer is the growth of the list, not the size of the choice: from 5 members to 7 gives 2.
  return list_->GetItems()->GetCount() - before;
}

void TStaticListRules::Delete(const IBOStaticFilterItem& member) {
  if (!canChange_) throw vix::Exception(QStringLiteral("Nimekirja ei saa muuta"));
  // Removing the last member does not release the class lock.
  if (member) list_->GetItems()->RemoveChild(member);
}

IAnyBOList TStaticListRules::Members() const {
  // Tests the class written in the list, not classId_, so choosing a class alone does not make
  // members appear.
  if (!IsStaticListClass(list_->BOClassID())) return nullptr;
  return list_->GetItems();
}

void TStaticListRules::Write(const QString& name, const IBOFilterCategory& category) {
  if (!canChange_) throw vix::Exception(QStringLiteral("Nimekirja ei saa muuta"));
  list_->IsStaticList.Set(true);
  list_->Name.Set(name);
  list_->Category.Set(category);
  list_->BOClassID.Set(classId_);
}

}  // namespace qor
