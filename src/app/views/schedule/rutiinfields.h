#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "opf/bo.h"
#include "opf/bolist.h"
#include "views/schedule/hotkeys.h"

// The entry routine dialog's (class 46) reading and writing of the routine: its name, its
// hot key and its activities' list.
namespace qor {

struct TRutiinFields {
  QString Name;
  std::uint16_t HotKey = 0;  // a shortcut word (hotkeys.h); 0 = none
};
// The values of `bo`; nullopt when it is not an entry routine.
std::optional<TRutiinFields> RutiinFieldsOf(const vix::opf::IBaseBO& bo);
// Writes `values` into `bo`; nothing when it is not an entry routine.
void SetRutiinFields(const vix::opf::IBaseBO& bo, const TRutiinFields& values);
// The routine's activities by zOrder; nullptr when `bo` is not an entry routine.
vix::opf::IAnyBOList RutiinActivities(const vix::opf::IBaseBO& bo);
// The activities' list columns: 0 the activity's zOrder, 1 its caption; empty for an object
// that is not a routine's activity.
QString RutiinActivityText(const vix::opf::IBaseBO& activity, int column);
// HotKeyTakenMessage when the stored hot key of the routine `bo` is taken among `actions`
// (the routine's own action excepted); nullopt when it is free or `bo` is not a routine.
std::optional<QString> RutiinHotKeyError(const vix::opf::IBaseBO& bo, const std::vector<TActionShortcuts>& actions);

}  // namespace qor
